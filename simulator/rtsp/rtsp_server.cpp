/*
 * Serves one RTSP mount per media profile from a GLib main loop on its own thread. Start copies
 * the profile tokens, makes a factory for each and runs the loop. When a client asks for a mount,
 * the factory builds a launch text from the camera's present state, and Configure enters the new
 * media in the list of playing ones until its "unprepared" signal takes it out. Motion documents
 * go from Publish through Send to the metadata sources in that list, while audio from clients goes
 * through Record into one byte buffer. The list and the buffer share one lock, and the camera's
 * state is always read before that lock is taken. Stop ends the loop first and releases what is
 * left after the join.
 */
#include "rtsp_server.h"

#include <gst/app/gstappsink.h>
#include <gst/app/gstappsrc.h>
#include <gst/gst.h>
#include <gst/rtp/gstrtpbuffer.h>
#include <gst/rtsp-server/rtsp-server.h>
// These two lack the C linkage declarations of the others.
extern "C" {
#include <gst/rtsp-server/rtsp-onvif-media-factory.h>
#include <gst/rtsp-server/rtsp-onvif-media.h>
#include <gst/rtsp-server/rtsp-onvif-server.h>
}

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <list>
#include <mutex>
#include <thread>

#include "../camera_state.h"
#include "stream_launch.h"

namespace quorix::sim {
namespace {

// Ties the token that MakeAuth gives to each user to the permissions that Start sets on each
// factory. Both sides must use the same role, or a user with the right password still gets no
// access.
constexpr char kRole[] = "viewer";
constexpr char kMountPrefix[] = "/Streaming/";
constexpr guint kBackChannelBandwidth = 64000;
// Once this much audio is held, further bytes are dropped, so a long session cannot grow the
// buffer without end.
constexpr size_t kMaxBackChannelBytes = 16 * 1024 * 1024;
// Leaves room for the RTP, UDP and IP headers within a usual 1500-byte Ethernet packet.
constexpr size_t kMetadataPacketPayload = 1200;
constexpr guint kMetadataClockRate = 90000;

// Elements that the server needs; without one of them it does not start.
constexpr const char* kNeededElements[] = {
    "videotestsrc", "x264enc",  "x265enc",    "jpegenc", "rtph264pay", "rtph265pay",  "rtpjpegpay",
    "audiotestsrc", "mulawenc", "rtppcmupay", "appsrc",  "appsink",    "rtppcmudepay"};

// The metadata stream's source: an appsrc that also has the payload type property that the RTSP server
// reads of every stream's payloader, so that the server asks it without a warning.
enum { kPropertyPayloadType = 1 };

void MetadataSourceGet(GObject* object, guint id, GValue* value, GParamSpec* property) {
  if (id == kPropertyPayloadType) {
    g_value_set_uint(value, kMetadataPayloadType);
  } else {
    G_OBJECT_WARN_INVALID_PROPERTY_ID(object, id, property);
  }
}

// A write to the payload type is accepted and ignored: the getter always reports the constant that
// the launch text's caps use too.
void MetadataSourceSet(GObject* object, guint id, const GValue*, GParamSpec* property) {
  if (id != kPropertyPayloadType) G_OBJECT_WARN_INVALID_PROPERTY_ID(object, id, property);
}

void MetadataSourceClassInit(gpointer klass, gpointer) {
  auto* object_class = G_OBJECT_CLASS(klass);
  object_class->get_property = MetadataSourceGet;
  object_class->set_property = MetadataSourceSet;
  g_object_class_install_property(
      object_class, kPropertyPayloadType,
      g_param_spec_uint("pt", "Payload type", "The RTP payload type of the documents", 0, 127,
                        kMetadataPayloadType,
                        static_cast<GParamFlags>(G_PARAM_READWRITE | G_PARAM_STATIC_STRINGS)));
}

bool RegisterMetadataSource() {
  // The subclass adds no fields of its own, so it takes the class and instance sizes of appsrc as
  // GLib reports them at run time.
  GTypeQuery query;
  g_type_query(GST_TYPE_APP_SRC, &query);
  const GType type =
      g_type_register_static_simple(GST_TYPE_APP_SRC, "QuorixSimMetadataSource", query.class_size,
                                    MetadataSourceClassInit, query.instance_size, nullptr, GTypeFlags{});
  return gst_element_register(nullptr, kMetadataSourceElement, GST_RANK_NONE, type);
}

bool GStreamerReady() {
  // Runs once per process and keeps the result, a failure included. The metadata element is
  // registered here because the launch texts name it, and a second registration of the same type
  // name would fail.
  static const bool ready = [] {
    if (!gst_init_check(nullptr, nullptr, nullptr) || !RegisterMetadataSource()) return false;
    return std::all_of(std::begin(kNeededElements), std::end(kNeededElements), [](const char* name) {
      GstElementFactory* factory = gst_element_factory_find(name);
      // A found factory comes with a reference, and only its presence matters here.
      if (factory != nullptr) gst_object_unref(factory);
      return factory != nullptr;
    });
  }();
  return ready;
}

template <class T>
struct GUnref {
  void operator()(T* object) const { g_object_unref(object); }
};
template <class T>
using GPtr = std::unique_ptr<T, GUnref<T>>;

// A media profile's mount. The launch text is made anew for every media from the camera's current state,
// so that an encoding or size set through the media services takes effect at the next DESCRIBE.
struct ProfileFactory {
  // Must stay the first member: GObject treats a pointer to this struct as a pointer to its
  // parent.
  GstRTSPOnvifMediaFactory parent;
  RtspServer::Impl* server;
  // A plain array, because GObject allocates the instance as zeroed memory and runs no C++
  // constructors or destructors. It holds a token of up to 63 bytes and the terminator.
  char token[64];
};

GstRTSPMedia* (*g_parent_construct)(GstRTSPMediaFactory*, const GstRTSPUrl*) = nullptr;
GstRTSPMedia* ConstructProfileMedia(GstRTSPMediaFactory* factory, const GstRTSPUrl* url);

void ProfileFactoryClassInit(gpointer klass, gpointer) {
  auto* factory_class = static_cast<GstRTSPMediaFactoryClass*>(klass);
  // The parent's function is saved before it is replaced, since ConstructProfileMedia calls it to
  // do the actual building.
  g_parent_construct = factory_class->construct;
  factory_class->construct = ConstructProfileMedia;
}

GType ProfileFactoryType() {
  static const GType type = g_type_register_static_simple(
      GST_TYPE_RTSP_ONVIF_MEDIA_FACTORY, "QuorixSimProfileFactory", sizeof(GstRTSPOnvifMediaFactoryClass),
      ProfileFactoryClassInit, sizeof(ProfileFactory), nullptr, GTypeFlags{});
  return type;
}

}  // namespace

struct RtspServer::Impl {
  Impl(RtspSettings s, std::string bind, StateReader reader)
      : settings(s), bind_address(std::move(bind)), read_state(std::move(reader)) {}

  bool Start();
  void Stop();
  std::string LaunchFor(const std::string& token);
  GstRTSPAuth* MakeAuth();
  void Configure(GstRTSPMedia* media);
  void Forget(GstRTSPMedia* media);
  void Publish(bool motion);
  void Record(GstAppSink* sink);
  std::string Document(bool motion);

  // A media being played: its metadata source, if it has one, and the RTP numbers of its packets.
  struct Playing {
    // Both pointers own a reference, which Forget or Stop gives back.
    GstRTSPMedia* media;
    GstElement* metadata;  // an appsrc, or null
    uint16_t sequence = 0;
  };
  void Send(Playing& entry, const std::string& document);

  RtspSettings settings;
  std::string bind_address;
  StateReader read_state;

  GMainContext* context = nullptr;
  GMainLoop* loop = nullptr;
  GstRTSPServer* server = nullptr;
  GSource* source = nullptr;
  guint motion_timer = 0;
  // Atomic because it is used without the lock, by Publish on any caller's thread and by the timer
  // on the loop's thread.
  std::atomic<bool> motion_state{false};
  std::thread thread;
  int port = 0;

  mutable std::mutex lock;
  mutable std::condition_variable arrived;
  std::list<Playing> playing;
  std::vector<uint8_t> back_channel;
};

namespace {

GstRTSPMedia* ConstructProfileMedia(GstRTSPMediaFactory* factory, const GstRTSPUrl* url) {
  auto* own = reinterpret_cast<ProfileFactory*>(factory);
  const std::string launch = own->server->LaunchFor(own->token);
  // An empty text means that the profile is gone or its encoding cannot be played. Returning null
  // makes the client's request fail instead of serving an outdated launch.
  if (launch.empty()) return nullptr;
  gst_rtsp_media_factory_set_launch(factory, launch.c_str());
  return g_parent_construct(factory, url);
}

void OnMediaConfigure(GstRTSPMediaFactory*, GstRTSPMedia* media, gpointer impl) {
  static_cast<RtspServer::Impl*>(impl)->Configure(media);
}

void OnMediaUnprepared(GstRTSPMedia* media, gpointer impl) {
  static_cast<RtspServer::Impl*>(impl)->Forget(media);
}

GstFlowReturn OnBackChannelSample(GstAppSink* sink, gpointer impl) {
  static_cast<RtspServer::Impl*>(impl)->Record(sink);
  return GST_FLOW_OK;
}

// Every client gets the camera's users as they are when it connects.
void OnClientConnected(GstRTSPServer*, GstRTSPClient* client, gpointer impl) {
  GstRTSPAuth* auth = static_cast<RtspServer::Impl*>(impl)->MakeAuth();
  // The client takes its own reference, so the one from MakeAuth is dropped right after. A user
  // added later can log in on a new connection, not on one that is already open.
  gst_rtsp_client_set_auth(client, auth);
  g_object_unref(auth);
}

gboolean OnMotionTimer(gpointer impl) {
  auto* self = static_cast<RtspServer::Impl*>(impl);
  self->Publish(!self->motion_state.load());
  return G_SOURCE_CONTINUE;
}

GstRTSPFilterResult RemoveClient(GstRTSPServer*, GstRTSPClient*, gpointer) { return GST_RTSP_FILTER_REMOVE; }
GstRTSPFilterResult RemoveSession(GstRTSPSessionPool*, GstRTSPSession*, gpointer) {
  return GST_RTSP_FILTER_REMOVE;
}

// Runs as a callback of the server's context. The timer and the listening source go first, so that
// no new motion or client comes in while the clients and sessions are removed. The loop quits
// last.
gboolean QuitLoop(gpointer impl) {
  auto* self = static_cast<RtspServer::Impl*>(impl);
  if (self->motion_timer != 0) {
    // The timer is attached to the server's own context, so it has to be looked up there;
    // g_source_remove would search the default context.
    GSource* timer = g_main_context_find_source_by_id(self->context, self->motion_timer);
    if (timer != nullptr) g_source_destroy(timer);
    self->motion_timer = 0;
  }
  g_source_destroy(self->source);
  gst_rtsp_server_client_filter(self->server, RemoveClient, nullptr);
  GPtr<GstRTSPSessionPool> pool(gst_rtsp_server_get_session_pool(self->server));
  if (pool)
    g_list_free_full(gst_rtsp_session_pool_filter(pool.get(), RemoveSession, nullptr), g_object_unref);
  g_main_loop_quit(self->loop);
  return G_SOURCE_REMOVE;
}

}  // namespace

std::string RtspServer::Impl::LaunchFor(const std::string& token) {
  std::string launch;
  read_state([&](const CameraState& state) {
    const Profile* profile = state.FindProfile(token);
    if (profile == nullptr) return;
    // The first profile of a source is its main one. With profiles A and B on source 1 and C on
    // source 2, A and C get audio and metadata, and B has video alone.
    const auto first = std::find_if(state.profiles.begin(), state.profiles.end(),
                                    [&](const Profile& p) { return p.source == profile->source; });
    const bool main = &*first == profile;
    launch = StreamLaunch(profile->encoder, main, settings);
  });
  return launch;
}

GstRTSPAuth* RtspServer::Impl::MakeAuth() {
  GstRTSPAuth* auth = gst_rtsp_auth_new();
  gst_rtsp_auth_set_supported_methods(
      auth, static_cast<GstRTSPAuthMethod>(GST_RTSP_AUTH_BASIC | GST_RTSP_AUTH_DIGEST));
  GstRTSPToken* token = gst_rtsp_token_new(GST_RTSP_TOKEN_MEDIA_FACTORY_ROLE, G_TYPE_STRING, kRole, nullptr);
  read_state([&](const CameraState& state) {
    for (const UserAccount& user : state.users) {
      // Each user is entered twice, once per login method. Both entries take their own reference
      // to the token, which is why one unref after the loop is enough.
      gchar* basic = gst_rtsp_auth_make_basic(user.name.c_str(), user.password.c_str());
      gst_rtsp_auth_add_basic(auth, basic, token);
      g_free(basic);
      gst_rtsp_auth_add_digest(auth, user.name.c_str(), user.password.c_str(), token);
    }
  });
  gst_rtsp_token_unref(token);
  return auth;
}

void RtspServer::Impl::Configure(GstRTSPMedia* media) {
  GstElement* element = gst_rtsp_media_get_element(media);
  // Both lookups return a new reference, or null when the media has no such element. The sink's is
  // dropped below, while the metadata source's stays with the list entry.
  GstElement* metadata = gst_bin_get_by_name(GST_BIN(element), kMetadataSourceName);
  GstElement* sink = gst_bin_get_by_name(GST_BIN(element), kBackChannelSinkName);
  gst_object_unref(element);
  if (sink != nullptr) {
    GstAppSinkCallbacks callbacks{};
    callbacks.new_sample = OnBackChannelSample;
    gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks, this, nullptr);
    gst_object_unref(sink);
  }
  g_signal_connect(media, "unprepared", G_CALLBACK(OnMediaUnprepared), this);
  // The media is described only once every stream has data; a metadata stream opens with the state.
  const std::string document = metadata != nullptr ? Document(motion_state.load()) : std::string();
  // The document is already made at this point, because making it takes the camera's lock and the
  // two locks must not nest. The entry is added and sent its first document under one hold, so a
  // Publish on another thread comes wholly before or after it.
  std::lock_guard guard(lock);
  Playing& entry = playing.emplace_back(Playing{GST_RTSP_MEDIA(g_object_ref(media)), metadata});
  if (metadata != nullptr) Send(entry, document);
}

void RtspServer::Impl::Forget(GstRTSPMedia* media) {
  std::list<Playing> gone;
  {
    std::lock_guard guard(lock);
    for (auto it = playing.begin(); it != playing.end();) {
      // The next position is taken before the splice, which moves the current node into the other
      // list.
      const auto next = std::next(it);
      if (it->media == media) gone.splice(gone.end(), playing, it);
      it = next;
    }
  }
  // The references are dropped outside the lock, since releasing the last one can run teardown
  // code that should not hold up other threads.
  for (auto& entry : gone) {
    if (entry.metadata != nullptr) gst_object_unref(entry.metadata);
    g_object_unref(entry.media);
  }
}

void RtspServer::Impl::Record(GstAppSink* sink) {
  GstSample* sample = gst_app_sink_pull_sample(sink);
  if (sample == nullptr) return;
  GstBuffer* buffer = gst_sample_get_buffer(sample);
  GstMapInfo map;
  if (buffer != nullptr && gst_buffer_map(buffer, &map, GST_MAP_READ)) {
    {
      std::lock_guard guard(lock);
      // The inner min keeps the subtraction from wrapping below zero. With 16,777,200 bytes held,
      // 16 are left, so a 160-byte buffer adds its first 16 bytes.
      const size_t room = kMaxBackChannelBytes - std::min(kMaxBackChannelBytes, back_channel.size());
      back_channel.insert(back_channel.end(), map.data, map.data + std::min(room, map.size));
    }
    arrived.notify_all();
    gst_buffer_unmap(buffer, &map);
  }
  gst_sample_unref(sample);
}

std::string RtspServer::Impl::Document(bool motion) {
  std::string source_token;
  std::chrono::system_clock::time_point now;
  read_state([&](const CameraState& state) {
    // The time is the camera's clock, which a client may have set, and not the host's. Without a
    // video source the token stays empty.
    now = state.clock.Now();
    if (!state.video_sources.empty()) source_token = state.video_sources.front().configuration_token;
  });
  return MotionMetadataDocument(motion, now, source_token);
}

// One document is a run of RTP packets, the last with the marker. Called under the lock, so that two
// documents never interleave.
void RtspServer::Impl::Send(Playing& entry, const std::string& document) {
  // Microseconds become ticks of the 90 kHz clock: 2,000,000 us give 180,000. The cast keeps the
  // low 32 bits, as RTP timestamps wrap. All packets of one document share this value.
  const auto rtp_time = static_cast<guint32>(g_get_monotonic_time() * kMetadataClockRate / G_USEC_PER_SEC);
  // A document of 2,500 bytes becomes packets of 1,200, 1,200 and 100 bytes, and the third has the
  // marker. An empty document sends nothing.
  for (size_t offset = 0; offset < document.size(); offset += kMetadataPacketPayload) {
    const size_t length = std::min(kMetadataPacketPayload, document.size() - offset);
    GstBuffer* packet = gst_rtp_buffer_new_allocate(static_cast<guint>(length), 0, 0);
    GstRTPBuffer rtp = GST_RTP_BUFFER_INIT;
    gst_rtp_buffer_map(packet, GST_MAP_WRITE, &rtp);
    gst_rtp_buffer_set_payload_type(&rtp, kMetadataPayloadType);
    // The number runs on from one document to the next within a media and wraps from 65,535 to 0,
    // as RTP expects.
    gst_rtp_buffer_set_seq(&rtp, entry.sequence++);
    gst_rtp_buffer_set_timestamp(&rtp, rtp_time);
    gst_rtp_buffer_set_marker(&rtp, offset + length == document.size());
    std::copy_n(document.data() + offset, length, static_cast<char*>(gst_rtp_buffer_get_payload(&rtp)));
    gst_rtp_buffer_unmap(&rtp);
    // The push takes ownership of the packet, so it is not released here.
    gst_app_src_push_buffer(GST_APP_SRC(entry.metadata), packet);
  }
}

void RtspServer::Impl::Publish(bool motion) {
  // Stored before anything is sent, so that a media configured from now on opens with the new
  // state. This also holds when nothing is playing yet.
  motion_state = motion;
  const std::string document = Document(motion);
  std::lock_guard guard(lock);
  for (Playing& entry : playing) {
    if (entry.metadata != nullptr) Send(entry, document);
  }
}

bool RtspServer::Impl::Start() {
  if (!GStreamerReady()) return false;
  // The tokens are copied out so that the mounts are built without the camera's lock. A profile
  // added afterwards has no mount until the server is stopped and started again.
  std::vector<std::string> tokens;
  read_state([&](const CameraState& state) {
    for (const Profile& profile : state.profiles) tokens.push_back(profile.token);
  });

  context = g_main_context_new();
  loop = g_main_loop_new(context, FALSE);
  server = gst_rtsp_onvif_server_new();
  gst_rtsp_server_set_address(server, bind_address.c_str());
  // Port 0 lets the system choose a free one; the number really bound is read back once the source
  // exists.
  gst_rtsp_server_set_service(server, std::to_string(std::max(0, settings.port)).c_str());
  g_signal_connect(server, "client-connected", G_CALLBACK(OnClientConnected), this);

  GPtr<GstRTSPMountPoints> mounts(gst_rtsp_server_get_mount_points(server));
  for (const std::string& token : tokens) {
    auto* factory = static_cast<ProfileFactory*>(g_object_new(ProfileFactoryType(), nullptr));
    factory->server = this;
    g_strlcpy(factory->token, token.c_str(), sizeof factory->token);
    auto* media_factory = GST_RTSP_MEDIA_FACTORY(factory);
    // The ONVIF factory makes nothing but ONVIF media.
    gst_rtsp_media_factory_set_media_gtype(media_factory, GST_TYPE_RTSP_ONVIF_MEDIA);
    gst_rtsp_onvif_media_factory_set_backchannel_launch(GST_RTSP_ONVIF_MEDIA_FACTORY(factory),
                                                        BackChannelLaunch().c_str());
    gst_rtsp_onvif_media_factory_set_backchannel_bandwidth(GST_RTSP_ONVIF_MEDIA_FACTORY(factory),
                                                           kBackChannelBandwidth);
    gst_rtsp_media_factory_add_role(media_factory, kRole, GST_RTSP_PERM_MEDIA_FACTORY_ACCESS, G_TYPE_BOOLEAN,
                                    TRUE, GST_RTSP_PERM_MEDIA_FACTORY_CONSTRUCT, G_TYPE_BOOLEAN, TRUE,
                                    nullptr);
    g_signal_connect(factory, "media-configure", G_CALLBACK(OnMediaConfigure), this);
    // The mount points take over the factory's reference, so it is not released here. A token
    // "main" would be served at /Streaming/main.
    gst_rtsp_mount_points_add_factory(mounts.get(), (kMountPrefix + token).c_str(), media_factory);
  }

  GError* error = nullptr;
  source = gst_rtsp_server_create_source(server, nullptr, &error);
  // The socket could not be opened. Everything made so far is released and reset, and as the
  // thread was never started, a later Start can try again.
  if (source == nullptr) {
    g_clear_error(&error);
    g_clear_object(&server);
    g_main_loop_unref(loop);
    g_main_context_unref(context);
    loop = nullptr;
    context = nullptr;
    return false;
  }
  g_source_attach(source, context);
  port = gst_rtsp_server_get_bound_port(server);
  if (settings.motion_interval.count() > 0) {
    GSource* timer = g_timeout_source_new(static_cast<guint>(settings.motion_interval.count()));
    g_source_set_callback(timer, OnMotionTimer, this, nullptr);
    motion_timer = g_source_attach(timer, context);
    // The context keeps its own reference to the timer. The server's source is different: its
    // reference is held until Stop, because QuitLoop still uses it.
    g_source_unref(timer);
  }
  // Started last, when every field that the callbacks use has been set.
  thread = std::thread([this] {
    g_main_context_push_thread_default(context);
    g_main_loop_run(loop);
    g_main_context_pop_thread_default(context);
  });
  return true;
}

void RtspServer::Impl::Stop() {
  // The running thread marks a started server. This makes a second Stop, or one without a
  // successful Start, do nothing, and so lets the destructor always call it.
  if (!thread.joinable()) return;
  g_main_context_invoke(context, QuitLoop, this);
  thread.join();
  g_source_unref(source);
  source = nullptr;
  g_clear_object(&server);
  g_main_loop_unref(loop);
  g_main_context_unref(context);
  loop = nullptr;
  context = nullptr;
  std::list<Playing> left;
  {
    std::lock_guard guard(lock);
    left.swap(playing);
  }
  // These media never reported "unprepared". Their handlers are disconnected before the release,
  // as a late signal would otherwise call into an Impl that may be gone.
  for (auto& entry : left) {
    if (entry.metadata != nullptr) gst_object_unref(entry.metadata);
    g_signal_handlers_disconnect_by_data(entry.media, this);
    g_object_unref(entry.media);
  }
}

RtspServer::RtspServer(RtspSettings settings, std::string bind_address, StateReader read_state)
    : m_impl(std::make_unique<Impl>(settings, std::move(bind_address), std::move(read_state))) {}

RtspServer::~RtspServer() { Stop(); }

// Starting a running server succeeds and changes nothing.
bool RtspServer::Start() { return m_impl->thread.joinable() || m_impl->Start(); }

void RtspServer::Stop() { m_impl->Stop(); }

int RtspServer::Port() const { return m_impl->port; }

void RtspServer::PublishMotion(bool motion) { m_impl->Publish(motion); }

size_t RtspServer::MetadataStreams() const {
  std::lock_guard guard(m_impl->lock);
  return static_cast<size_t>(std::count_if(m_impl->playing.begin(), m_impl->playing.end(),
                                           [](const Impl::Playing& p) { return p.metadata != nullptr; }));
}

std::vector<uint8_t> RtspServer::BackChannelBytes() const {
  std::lock_guard guard(m_impl->lock);
  return m_impl->back_channel;
}

bool RtspServer::WaitForBackChannelBytes(size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock guard(m_impl->lock);
  // The condition is tested before waiting, so bytes that are already there count and a count of 0
  // returns true at once. A count above the buffer's limit can only time out.
  return m_impl->arrived.wait_for(guard, timeout, [&] { return m_impl->back_channel.size() >= count; });
}

}  // namespace quorix::sim
