#include "back_channel.h"

#include <gst/rtp/gstrtpbuffer.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <random>
#include <string_view>
#include <thread>

#include "gst_support.h"

namespace quorix::standins {
namespace {

constexpr size_t kPacketBytes = 160;  // 20 ms at 8000 samples per second
constexpr std::chrono::microseconds kPacketTime{20000};
constexpr size_t kMaxPendingBytes = 8000 * 4;  // 4 s; what does not fit is refused
// A sender that fell this far behind (after a pause) starts its pace anew instead of sending a burst.
constexpr std::chrono::milliseconds kMaxLag{200};
constexpr guint8 kPcmuPayloadType = 0;

}  // namespace

struct BackChannel::State {
  gst::Pipeline pipeline;
  GstElement* source = nullptr;  // owned by the pipeline

  std::mutex lock;
  std::condition_variable changed;
  guint stream = 0;
  GstCaps* caps = nullptr;  // of the back channel stream, once rtspsrc offered it
  bool playing = false;
  bool failed = false;

  uint16_t sequence = 0;
  uint32_t timestamp = 0;
  uint32_t ssrc = 0;

  // Audio waiting to be sent, and the thread that sends it at its own pace: 20 ms a packet, as a camera's
  // jitter buffer expects, not in the bursts that the blocks come in.
  std::deque<uint8_t> pending;
  bool closing = false;
  std::thread sender;

  void Run();
  void Push(const uint8_t* data, size_t length);

  ~State() {
    {
      std::lock_guard guard(lock);
      closing = true;
    }
    changed.notify_all();
    if (sender.joinable()) sender.join();
    pipeline.Close();
    if (caps != nullptr) gst_caps_unref(caps);
  }
};

void BackChannel::State::Run() {
  using Clock = std::chrono::steady_clock;
  uint8_t packet[kPacketBytes];
  auto due = Clock::now();
  std::unique_lock guard(lock);
  for (;;) {
    changed.wait(guard, [&] { return closing || !pending.empty(); });
    if (closing) return;
    const size_t length = std::min(kPacketBytes, pending.size());
    std::copy_n(pending.begin(), length, packet);
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(length));
    guard.unlock();
    Push(packet, length);
    const auto now = Clock::now();
    const auto paced =
        due + std::chrono::duration_cast<Clock::duration>(kPacketTime * static_cast<int64_t>(length) /
                                                          static_cast<int64_t>(kPacketBytes));
    due = std::max<Clock::time_point>(paced, now - kMaxLag);
    guard.lock();
    if (changed.wait_until(guard, due, [&] { return closing; })) return;
  }
}

void BackChannel::State::Push(const uint8_t* data, size_t length) {
  GstBuffer* packet = gst_rtp_buffer_new_allocate(static_cast<guint>(length), 0, 0);
  GstRTPBuffer rtp = GST_RTP_BUFFER_INIT;
  gst_rtp_buffer_map(packet, GST_MAP_WRITE, &rtp);
  gst_rtp_buffer_set_payload_type(&rtp, kPcmuPayloadType);
  gst_rtp_buffer_set_seq(&rtp, sequence++);
  gst_rtp_buffer_set_timestamp(&rtp, timestamp);
  gst_rtp_buffer_set_ssrc(&rtp, ssrc);
  std::copy_n(data, length, static_cast<uint8_t*>(gst_rtp_buffer_get_payload(&rtp)));
  gst_rtp_buffer_unmap(&rtp);
  timestamp += static_cast<uint32_t>(length);
  GstSample* sample = gst_sample_new(packet, caps, nullptr, nullptr);
  gst_buffer_unref(packet);
  GstFlowReturn result = GST_FLOW_ERROR;
  // The signal takes the sample over; a packet the session refuses is lost, as on the wire.
  g_signal_emit_by_name(source, "push-backchannel-sample", stream, sample, &result);
}

namespace {

// Every stream is set up, as a camera's media may not start its back channel without the others; the
// others' packets are dropped. The back channel counts only when it takes PCMU.
gboolean OnSelectStream(GstElement*, guint stream, GstCaps* caps, gpointer data) {
  auto* state = static_cast<BackChannel::State*>(data);
  const GstStructure* structure = gst_caps_get_structure(caps, 0);
  if (!gst_structure_has_field(structure, "a-sendonly")) return TRUE;
  const gchar* encoding = gst_structure_get_string(structure, "encoding-name");
  if (encoding == nullptr || g_ascii_strcasecmp(encoding, "PCMU") != 0) return FALSE;
  std::lock_guard guard(state->lock);
  if (state->caps != nullptr) return FALSE;
  state->stream = stream;
  state->caps = gst_caps_copy(caps);
  return TRUE;
}

void OnPadAdded(GstElement* source, GstPad* pad, gpointer) {
  GstElement* sink = gst_element_factory_make("fakesink", nullptr);
  if (sink == nullptr) return;
  g_object_set(sink, "sync", FALSE, "async", FALSE, nullptr);
  gst::AttachToSource(source, pad, sink);
}

GstBusSyncReply OnMessage(GstBus*, GstMessage* message, gpointer data) {
  auto* state = static_cast<BackChannel::State*>(data);
  const GstMessageType type = GST_MESSAGE_TYPE(message);
  if (type == GST_MESSAGE_ERROR) {
    std::lock_guard guard(state->lock);
    state->failed = true;
    state->changed.notify_all();
  } else if (type == GST_MESSAGE_PROGRESS) {
    // rtspsrc completes its "request" progress once the camera has answered PLAY.
    GstProgressType progress = GST_PROGRESS_TYPE_START;
    gchar* code = nullptr;
    gst_message_parse_progress(message, &progress, &code, nullptr);
    if (progress == GST_PROGRESS_TYPE_COMPLETE && code != nullptr && std::string_view(code) == "request") {
      std::lock_guard guard(state->lock);
      state->playing = true;
      state->changed.notify_all();
    }
    g_free(code);
  }
  return GST_BUS_DROP;
}

}  // namespace

BackChannel::BackChannel(std::unique_ptr<State> state) : m_state(std::move(state)) {}

BackChannel::~BackChannel() = default;

std::unique_ptr<BackChannel> BackChannel::Open(const std::string& uri, const std::string& user_name,
                                               const std::string& password, int transport) {
  if (!gst::Ready()) return nullptr;
  auto state = std::make_unique<State>();
  state->ssrc = std::random_device{}();
  state->pipeline = gst::Pipeline(gst_pipeline_new(nullptr));
  state->source = gst::MakeSource(uri.c_str(), user_name.c_str(), password.c_str(), transport);
  if (!state->pipeline || state->source == nullptr) return nullptr;
  gst_util_set_object_arg(G_OBJECT(state->source), "backchannel", "onvif");
  g_signal_connect(state->source, "select-stream", G_CALLBACK(OnSelectStream), state.get());
  g_signal_connect(state->source, "pad-added", G_CALLBACK(OnPadAdded), nullptr);
  gst_bin_add(GST_BIN(state->pipeline.get()), state->source);
  GstBus* bus = gst_element_get_bus(state->pipeline.get());
  gst_bus_set_sync_handler(bus, OnMessage, state.get(), nullptr);
  gst_object_unref(bus);

  gst_element_set_state(state->pipeline.get(), GST_STATE_PLAYING);
  std::unique_lock guard(state->lock);
  const bool opened = state->changed.wait_for(guard, gst::kOpenTimeout, [&] {
    return state->failed || (state->playing && state->caps != nullptr);
  }) && !state->failed;
  guard.unlock();
  if (!opened) return nullptr;
  state->sender = std::thread([raw = state.get()] { raw->Run(); });
  return std::unique_ptr<BackChannel>(new BackChannel(std::move(state)));
}

bool BackChannel::Send(const uint8_t* data, size_t size) {
  State& state = *m_state;
  {
    std::lock_guard guard(state.lock);
    if (state.pending.size() + size > kMaxPendingBytes) return false;
    state.pending.insert(state.pending.end(), data, data + size);
  }
  state.changed.notify_all();
  return true;
}

}  // namespace quorix::standins
