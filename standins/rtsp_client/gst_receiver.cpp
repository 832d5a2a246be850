// The network receiver: GStreamer's rtspsrc opens the stream, and each stream it offers ends in an appsink
// whose samples go to the object callback on GStreamer's streaming threads: video access units (H.264 and
// H.265 as Annex-B, JPEG pictures), audio frames, and the ONVIF metadata documents.
#include <gst/app/gstappsink.h>
#include <gst/rtp/gstrtpbuffer.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>

#include "back_channel.h"
#include "gst_support.h"
#include "library_receiver.h"
#include "quorix/events.h"
#include "quorix/interface_records.h"

namespace quorix::standins {
namespace {

constexpr size_t kMaxMetadataDocument = 1024 * 1024;

// Lets callbacks through until it is closed; closing waits until the last one has returned, so that none
// comes after. A callback that closes it from inside is not waited for.
class CallbackGate {
 public:
  void Open() {
    std::lock_guard guard(m_lock);
    m_open = true;
  }
  template <class Function>
  void Pass(Function&& function) {
    {
      std::lock_guard guard(m_lock);
      if (!m_open) return;
      ++m_active;
    }
    t_inside = true;
    try {
      function();
    } catch (...) {
      // The host's exception must not reach GStreamer's thread.
    }
    t_inside = false;
    std::lock_guard guard(m_lock);
    --m_active;
    m_idle.notify_all();
  }
  void Close() {
    std::unique_lock guard(m_lock);
    m_open = false;
    const int own = t_inside ? 1 : 0;
    m_idle.wait(guard, [&] { return m_active <= own; });
  }

 private:
  static thread_local bool t_inside;
  std::mutex m_lock;
  std::condition_variable m_idle;
  bool m_open = false;
  int m_active = 0;
};
thread_local bool CallbackGate::t_inside = false;

// What each stream that rtspsrc offers becomes.
enum class Sink { kH264, kH265, kJpeg, kMuLaw, kALaw, kAac, kMetadata };

struct StreamKind {
  std::string_view media;
  std::string_view encoding;
  Sink sink;
  const char* chain;  // elements between rtspsrc and the appsink; empty: none
};

constexpr StreamKind kStreamKinds[] = {
    {"video", "H264", Sink::kH264,
     "rtph264depay ! h264parse ! capsfilter caps=video/x-h264,stream-format=byte-stream,alignment=au"},
    {"video", "H265", Sink::kH265,
     "rtph265depay ! h265parse ! capsfilter caps=video/x-h265,stream-format=byte-stream,alignment=au"},
    {"video", "JPEG", Sink::kJpeg, "rtpjpegdepay"},
    {"audio", "PCMU", Sink::kMuLaw, "rtppcmudepay"},
    {"audio", "PCMA", Sink::kALaw, "rtppcmadepay"},
    {"audio", "MPEG4-GENERIC", Sink::kAac, "rtpmp4gdepay"},
    {"application", "VND.ONVIF.METADATA", Sink::kMetadata, ""},
};

const StreamKind* KindOf(const GstCaps* caps) {
  const GstStructure* s = gst_caps_get_structure(caps, 0);
  const gchar* media = gst_structure_get_string(s, "media");
  const gchar* encoding = gst_structure_get_string(s, "encoding-name");
  if (media == nullptr || encoding == nullptr) return nullptr;
  for (const StreamKind& kind : kStreamKinds) {
    if (kind.media == media && g_ascii_strcasecmp(std::string(kind.encoding).c_str(), encoding) == 0)
      return &kind;
  }
  return nullptr;
}

uint32_t VideoTag(Sink sink) {
  switch (sink) {
    case Sink::kH265: return kCodecH265;
    case Sink::kJpeg: return kCodecJpeg;
    default: return kCodecH264;
  }
}

uint32_t AudioTag(Sink sink) {
  switch (sink) {
    case Sink::kALaw: return kKsrAudioALaw;
    case Sink::kAac: return kKsrAudioAac;
    default: return kKsrAudioMuLaw;
  }
}

struct WallTime {
  int32_t seconds, microseconds;
};
WallTime Now() {
  const gint64 now = g_get_real_time();
  return {static_cast<int32_t>(now / G_USEC_PER_SEC), static_cast<int32_t>(now % G_USEC_PER_SEC)};
}

class GstReceiver;

// The user data of one appsink.
struct SinkContext {
  GstReceiver* receiver;
  Sink sink;
};

class GstReceiver final : public LibraryReceiver {
 public:
  ~GstReceiver() override { Stop(); }

  bool QUORIX_THISCALL Start(const char* uri, const char* user_name, const char* password, int32_t transport,
                             int32_t /*stream_value*/, int32_t /*mode*/, CQuorixObjectCallback* callback,
                             int32_t /*last_value*/) override {
    Stop();
    if (uri == nullptr || *uri == '\0' || callback == nullptr) return false;
    m_uri = uri;
    m_user = user_name != nullptr ? user_name : "";
    m_password = password != nullptr ? password : "";
    m_transport = transport;
    m_callback = callback;
    m_local_address = gst::LocalAddressTowards(uri);
    {
      std::lock_guard guard(m_lock);
      m_failed = m_flowing = false;
    }
    m_bind_sent = false;
    m_metadata.clear();

    m_pipeline = gst::Pipeline(gst_pipeline_new(nullptr));
    GstElement* source = gst::MakeSource(uri, user_name, password, transport);
    if (!m_pipeline || source == nullptr) return false;
    g_signal_connect(source, "pad-added", G_CALLBACK(OnPadAdded), this);
    gst_bin_add(GST_BIN(m_pipeline.get()), source);
    GstBus* bus = gst_element_get_bus(m_pipeline.get());
    gst_bus_set_sync_handler(bus, OnMessage, this, nullptr);
    gst_object_unref(bus);

    m_gate.Open();
    gst_element_set_state(m_pipeline.get(), GST_STATE_PLAYING);
    // Open means that the first sample of a stream has arrived: the login, the set-up and the play all went
    // through and the camera sends.
    std::unique_lock guard(m_lock);
    const bool opened =
        m_opened.wait_for(guard, gst::kOpenTimeout, [&] { return m_failed || m_flowing; }) && !m_failed;
    guard.unlock();
    if (!opened) Stop();
    return opened;
  }

  void QUORIX_THISCALL Decode() override { m_gate.Open(); }

  void QUORIX_THISCALL Stop() override {
    m_gate.Close();
    {
      std::lock_guard guard(m_back_lock);
      m_back_channel.reset();
    }
    m_pipeline.Close();
  }

  void QUORIX_THISCALL EnableAudio(int32_t on) override { m_audio = on != 0; }

  bool QUORIX_THISCALL SetInfo(KsrSetInfoCode code, void* data) override {
    switch (code) {
      case KsrSetInfoCode::kBackChannelOn: return OpenBackChannel(static_cast<int32_t*>(data));
      case KsrSetInfoCode::kBackChannelOff: {
        std::lock_guard guard(m_back_lock);
        m_back_channel.reset();
        return true;
      }
      case KsrSetInfoCode::kBackChannelAudio: {
        const auto* block = static_cast<const KsrAudioBlock*>(data);
        if (block == nullptr || block->data == nullptr || block->length < 0) return false;
        std::lock_guard guard(m_back_lock);
        return m_back_channel && m_back_channel->Send(block->data, static_cast<size_t>(block->length));
      }
      case KsrSetInfoCode::kTwoWayAudioUdp: m_back_channel_udp = true; return true;
      default: return true;  // the options of other libraries; this one needs none of them
    }
  }

  // GStreamer's callbacks.
  static void OnPadAdded(GstElement* source, GstPad* pad, gpointer self) {
    static_cast<GstReceiver*>(self)->Link(source, pad);
  }
  static GstFlowReturn OnSample(GstAppSink* sink, gpointer data) {
    auto* context = static_cast<SinkContext*>(data);
    context->receiver->Take(sink, context->sink);
    return GST_FLOW_OK;
  }
  static GstBusSyncReply OnMessage(GstBus*, GstMessage* message, gpointer self) {
    if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) static_cast<GstReceiver*>(self)->Fail();
    return GST_BUS_DROP;
  }

 private:
  void Fail() {
    std::lock_guard guard(m_lock);
    m_failed = true;
    m_opened.notify_all();
  }

  void Flowing() {
    std::lock_guard guard(m_lock);
    if (m_flowing) return;
    m_flowing = true;
    m_opened.notify_all();
  }

  // Each stream gets its depayloader chain and an appsink; a stream of no known kind is dropped.
  void Link(GstElement* source, GstPad* pad) {
    GstCaps* caps = gst_pad_get_current_caps(pad);
    if (caps == nullptr) caps = gst_pad_query_caps(pad, nullptr);
    const StreamKind* kind = caps != nullptr ? KindOf(caps) : nullptr;
    if (caps != nullptr) gst_caps_unref(caps);
    GstElement* bin = nullptr;
    if (kind != nullptr) {
      const std::string description = std::string(kind->chain) + (*kind->chain != '\0' ? " ! " : "") +
                                      "appsink name=sink sync=false emit-signals=false";
      bin = gst_parse_bin_from_description(description.c_str(), TRUE, nullptr);
    }
    if (bin == nullptr) bin = gst_parse_bin_from_description("fakesink sync=false", TRUE, nullptr);
    if (bin == nullptr) return;
    if (kind != nullptr) {
      GstElement* sink = gst_bin_get_by_name(GST_BIN(bin), "sink");
      GstAppSinkCallbacks callbacks{};
      callbacks.new_sample = OnSample;
      gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks, new SinkContext{this, kind->sink},
                                 [](gpointer data) { delete static_cast<SinkContext*>(data); });
      gst_object_unref(sink);
    }
    gst::AttachToSource(source, pad, bin);
  }

  void Take(GstAppSink* appsink, Sink sink) {
    GstSample* sample = gst_app_sink_pull_sample(appsink);
    if (sample == nullptr) return;
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    if (buffer != nullptr) {
      Flowing();
      m_gate.Pass([&] {
        SendBindAddressOnce();
        switch (sink) {
          case Sink::kH264:
          case Sink::kH265:
          case Sink::kJpeg: SendVideo(sample, buffer, sink); break;
          case Sink::kMuLaw:
          case Sink::kALaw:
          case Sink::kAac: SendAudio(sample, buffer, sink); break;
          case Sink::kMetadata: TakeMetadata(buffer); break;
        }
      });
    }
    gst_sample_unref(sample);
  }

  void SendBindAddressOnce() {
    if (m_bind_sent.exchange(true)) return;
    KsrBindIpEvent bind{};
    const size_t length = std::min(m_local_address.size(), sizeof bind.bind_address - 1);
    std::memcpy(bind.bind_address, m_local_address.data(), length);
    HostEventRecord event{};
    event.type = STA_RTSP_BIND_IP;
    event.attachment = &bind;
    event.attachment_size = sizeof bind;
    m_callback->EventCallback(&event, 0);
  }

  void SendVideo(GstSample* sample, GstBuffer* buffer, Sink sink) {
    GstMapInfo map;
    if (!gst_buffer_map(buffer, &map, GST_MAP_READ)) return;
    QuorixVideoFrame frame{};
    frame.data = map.data;
    frame.size = static_cast<uint32_t>(map.size);
    frame.flags = GST_BUFFER_FLAG_IS_SET(buffer, GST_BUFFER_FLAG_DELTA_UNIT) ? 0 : kFrameKey;
    frame.codec = VideoTag(sink);
    if (const GstCaps* caps = gst_sample_get_caps(sample)) {
      const GstStructure* s = gst_caps_get_structure(caps, 0);
      gst_structure_get_int(s, "width", &frame.width);
      gst_structure_get_int(s, "height", &frame.height);
    }
    m_callback->VideoRawCallback(&frame, 0);
    gst_buffer_unmap(buffer, &map);
  }

  void SendAudio(GstSample* sample, GstBuffer* buffer, Sink sink) {
    if (!m_audio) return;
    GstMapInfo map;
    if (!gst_buffer_map(buffer, &map, GST_MAP_READ)) return;
    const WallTime now = Now();
    KsrAudioFrame frame{map.data,        static_cast<uint32_t>(map.size), AudioTag(sink), 0, 1, now.seconds,
                        now.microseconds};
    if (const GstCaps* caps = gst_sample_get_caps(sample)) {
      const GstStructure* s = gst_caps_get_structure(caps, 0);
      gst_structure_get_int(s, "rate", &frame.sample_rate);
      gst_structure_get_int(s, "channels", &frame.channels);
    }
    m_callback->AudioRawCallback(reinterpret_cast<uintptr_t>(&frame), 0);
    gst_buffer_unmap(buffer, &map);
  }

  // A document spans RTP packets up to the one with the marker. One that grows beyond all reason is
  // dropped up to its end.
  void TakeMetadata(GstBuffer* buffer) {
    GstRTPBuffer rtp = GST_RTP_BUFFER_INIT;
    if (!gst_rtp_buffer_map(buffer, GST_MAP_READ, &rtp)) return;
    const auto* payload = static_cast<const char*>(gst_rtp_buffer_get_payload(&rtp));
    const guint length = gst_rtp_buffer_get_payload_len(&rtp);
    const bool last = gst_rtp_buffer_get_marker(&rtp);
    if (m_metadata.size() + length > kMaxMetadataDocument) {
      m_metadata_overflow = true;
      m_metadata.clear();
    } else if (!m_metadata_overflow) {
      m_metadata.append(payload, length);
    }
    gst_rtp_buffer_unmap(&rtp);
    if (!last) return;
    if (!m_metadata_overflow && !m_metadata.empty()) {
      const WallTime now = Now();
      KsrExtendData data{};
      data.payload = reinterpret_cast<const uint8_t*>(m_metadata.data());
      data.payload_length = static_cast<int32_t>(m_metadata.size());
      data.seconds = now.seconds;
      data.microseconds = now.microseconds;
      m_callback->Extend(kKsrExtendMetadata, &data, 0);
    }
    m_metadata.clear();
    m_metadata_overflow = false;
  }

  bool OpenBackChannel(int32_t* codec) {
    if (codec == nullptr || m_uri.empty()) return false;
    const int transport = m_back_channel_udp ? kKsrTransportUdp : m_transport;
    auto channel = BackChannel::Open(m_uri, m_user, m_password, transport);
    if (!channel) return false;
    *codec = kAudioCodecMuLaw;
    std::lock_guard guard(m_back_lock);
    m_back_channel = std::move(channel);
    return true;
  }

  std::string m_uri, m_user, m_password, m_local_address;
  int32_t m_transport = kKsrTransportTcp;
  CQuorixObjectCallback* m_callback = nullptr;
  gst::Pipeline m_pipeline;
  CallbackGate m_gate;

  std::mutex m_lock;
  std::condition_variable m_opened;
  bool m_failed = false;
  bool m_flowing = false;

  std::atomic<bool> m_bind_sent{false};
  std::atomic<bool> m_audio{false};
  bool m_back_channel_udp = false;
  // Only the metadata stream's thread touches these.
  std::string m_metadata;
  bool m_metadata_overflow = false;

  std::mutex m_back_lock;
  std::unique_ptr<BackChannel> m_back_channel;
};

}  // namespace

bool HasNetworkReceiver() { return true; }

std::unique_ptr<LibraryReceiver> MakeNetworkReceiver() {
  if (!gst::Ready()) return nullptr;
  return std::make_unique<GstReceiver>();
}

}  // namespace quorix::standins
