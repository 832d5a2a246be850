#include "media/streaming/stream_pretest.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "base/log.h"
#include "base/uri_for_log.h"
#include "camera/camera_link.h"
#include "camera/questions/stream_uri.h"
#include "media/streaming/live_stream.h"

namespace quorix::media {
namespace {

constexpr int32_t kPreTestStreamValue = 0;
constexpr int32_t kPreTestMode = 0;
constexpr int32_t kPreTestLastValue = 0;

}  // namespace

CodecClass CodecClassOf(uint32_t codec_tag) {
  switch (codec_tag) {
    case kCodecMpeg4H:
    case kCodecMpeg40:
    case kCodecMpeg4: return CodecClass::kMpeg4;
    case kCodecH264: return CodecClass::kH264;
    default: return CodecClass::kJpeg;
  }
}

// --- CVideoCallBack

void CVideoCallBack::Expect(CodecClass codec, int32_t width, int32_t height, KesOS::KesEvent* first_frame) {
  const LockGuard guard(m_lock);
  m_codec = codec;
  m_width = width;
  m_height = height;
  m_event = first_frame;
  m_frameSeen = false;
  m_match = false;
}

bool CVideoCallBack::Matched() const {
  const LockGuard guard(m_lock);
  return m_match;
}

void QUORIX_THISCALL CVideoCallBack::VideoRawCallback(QuorixVideoFrame* frame, uintptr_t /*value*/) {
  try {
    if (frame == nullptr) return;
    const LockGuard guard(m_lock);
    // Only the first frame tells whether the stream is what its profile says.
    if (m_frameSeen) return;
    m_match = CodecClassOf(frame->codec) == m_codec && frame->width == m_width && frame->height == m_height;
    m_frameSeen = true;
    if (m_event != nullptr) m_event->Set();
  } catch (...) {
  }
}

void QUORIX_THISCALL CVideoCallBack::CameraInfoCallback(uintptr_t, uintptr_t) {
  Log("<vFun> CameraInfoCallback");
}
void QUORIX_THISCALL CVideoCallBack::AccessPermissionCallback(uintptr_t, uintptr_t) {
  Log("<vFun> AccessPermissionCallback");
}
void QUORIX_THISCALL CVideoCallBack::VideoBmpCallback(uintptr_t, uintptr_t) {
  Log("<vFun> VideoBmpCallback");
}
void QUORIX_THISCALL CVideoCallBack::GetVideoInfoCallback(uintptr_t, uintptr_t) {
  Log("<vFun> GetVideoInfoCallback");
}
void QUORIX_THISCALL CVideoCallBack::AudioRawCallback(uintptr_t, uintptr_t) {
  Log("<vFun> AudioRawCallback");
}
void QUORIX_THISCALL CVideoCallBack::AudioStreamCallback(uintptr_t, uintptr_t) {
  Log("<vFun> AudioStreamCallback");
}
void QUORIX_THISCALL CVideoCallBack::GetAudioInfoCallback(uintptr_t, uintptr_t) {
  Log("<vFun> GetAudioInfoCallback");
}
void QUORIX_THISCALL CVideoCallBack::EventCallback(HostEventRecord*, uintptr_t) {
  Log("<vFun> EventCallback");
}
void QUORIX_THISCALL CVideoCallBack::Extend(int32_t, void*, uintptr_t) { Log("<vFun> Extend"); }

// --- DualStreamPreTest

DualStreamPreTest::DualStreamPreTest(CreateKSRFunc create, ReleaseKSRFunc release, std::string user_name,
                                     std::string password, std::chrono::milliseconds first_frame_wait)
    : m_create(create),
      m_release(release),
      m_userName(std::move(user_name)),
      m_password(std::move(password)),
      m_wait(first_frame_wait) {}

DualStreamPreTest::~DualStreamPreTest() { ReleaseReceivers(); }

void DualStreamPreTest::SetStreams(PreTestStream first, PreTestStream second) {
  m_streams[0] = std::move(first);
  m_streams[1] = std::move(second);
}

void DualStreamPreTest::ReleaseReceivers() {
  for (KsrReceiver*& receiver : m_receivers) {
    if (receiver == nullptr) continue;
    receiver->Stop();
    m_release(receiver);
    receiver = nullptr;
  }
}

bool DualStreamPreTest::RunStreamPreTest(int32_t transport) {
  if (m_create == nullptr || m_release == nullptr) return false;
  for (KsrReceiver*& receiver : m_receivers) {
    if (receiver == nullptr) receiver = m_create();
    if (receiver == nullptr) {
      ReleaseReceivers();
      return false;
    }
  }
  for (std::size_t i = 0; i < kPreTestStreams; ++i) {
    m_callbacks[i].Expect(m_streams[i].codec, m_streams[i].width, m_streams[i].height, &m_events[i]);
  }
  for (std::size_t i = 0; i < kPreTestStreams; ++i) {
    if (!m_receivers[i]->Start(m_streams[i].uri.c_str(), m_userName.c_str(), m_password.c_str(), transport,
                               kPreTestStreamValue, kPreTestMode, &m_callbacks[i], kPreTestLastValue)) {
      ReleaseReceivers();
      return false;
    }
  }
  const auto wait_ms = static_cast<uint32_t>(m_wait.count());
  for (KesOS::KesEvent& first_frame : m_events) first_frame.Wait(wait_ms);
  ReleaseReceivers();
  return std::all_of(std::begin(m_callbacks), std::end(m_callbacks),
                     [](const CVideoCallBack& callback) { return callback.Matched(); });
}

// --- Preparing the test from the camera's profiles

namespace {

CodecClass ClassOfEncoding(int32_t encoding) {
  switch (encoding) {
    case static_cast<int32_t>(CodecClass::kMpeg4): return CodecClass::kMpeg4;
    case static_cast<int32_t>(CodecClass::kH264): return CodecClass::kH264;
    default: return CodecClass::kJpeg;
  }
}

}  // namespace

bool PrepareStreamPreTest(DualStreamPreTest& test, const PreTestConnection& connection,
                          std::string* video_source_token) {
  if (connection.link == nullptr || connection.profiles.size() < kPreTestStreams) return false;
  if (!connection.profiles[0].has_resolution || !connection.profiles[1].has_resolution) return false;
  PreTestStream streams[kPreTestStreams];
  // The second profile is first asked over the transport that gave the first one its address.
  camera::MediaTransport protocol = camera::MediaTransport::kTcp;
  int32_t transport = kKsrTransportTcp;
  for (std::size_t i = 0; i < kPreTestStreams; ++i) {
    const PreTestProfile& profile = connection.profiles[i];
    if (video_source_token != nullptr) *video_source_token = profile.video_source_token;
    auto uri = camera::AskMediaStreamUri(*connection.link, profile.token, protocol).uri;
    if (!uri && protocol == camera::MediaTransport::kTcp) {
      protocol = camera::MediaTransport::kUdp;
      if (i == 0) transport = kKsrTransportUdp;
      uri = camera::AskMediaStreamUri(*connection.link, profile.token, protocol).uri;
    }
    if (!uri) return false;
    Log("<PRE_TEST> Stream(%d) Uri(%s)\n", static_cast<int>(i), UriForLog(*uri).c_str());
    FixStreamUriHost(*uri, connection.host);
    streams[i] = {.uri = *uri,
                  .codec = ClassOfEncoding(profile.encoding),
                  .width = profile.width,
                  .height = profile.height};
  }
  test.SetStreams(std::move(streams[0]), std::move(streams[1]));
  return test.RunStreamPreTest(transport);
}

}  // namespace quorix::media
