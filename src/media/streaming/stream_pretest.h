// The dual-stream pre-test: opens the camera's first two profiles at once through the RTSP client library and
// checks that the first frame of each has the codec and size that its video encoder configuration gives.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "base/kes_event.h"
#include "base/thread_annotations.h"
#include "quorix/object_callback.h"
#include "quorix/rtsp_client.h"

namespace quorix::camera {
class CameraLink;
}

namespace quorix::media {

// Codec classes of the comparison: the values of the Media service's encoding.
enum class CodecClass : int32_t { kJpeg = 0, kMpeg4 = 1, kH264 = 2 };

// The class of a frame's codec tag; a tag that names none of them counts as JPEG.
CodecClass CodecClassOf(uint32_t codec_tag);

// Receives one stream of the pre-test and compares its first frame. Its other slots only log.
class CVideoCallBack final : public CQuorixObjectCallback {
 public:
  void Expect(CodecClass codec, int32_t width, int32_t height, KesOS::KesEvent* first_frame);
  // Whether the first frame matched; read under the callback's lock.
  bool Matched() const;

  void QUORIX_THISCALL CameraInfoCallback(uintptr_t word1, uintptr_t word2) override;
  void QUORIX_THISCALL AccessPermissionCallback(uintptr_t word1, uintptr_t word2) override;
  void QUORIX_THISCALL VideoRawCallback(QuorixVideoFrame* frame, uintptr_t value) override;
  void QUORIX_THISCALL VideoBmpCallback(uintptr_t word1, uintptr_t word2) override;
  void QUORIX_THISCALL GetVideoInfoCallback(uintptr_t word1, uintptr_t word2) override;
  void QUORIX_THISCALL AudioRawCallback(uintptr_t word1, uintptr_t word2) override;
  void QUORIX_THISCALL AudioStreamCallback(uintptr_t word1, uintptr_t word2) override;
  void QUORIX_THISCALL GetAudioInfoCallback(uintptr_t word1, uintptr_t word2) override;
  void QUORIX_THISCALL EventCallback(HostEventRecord* event, uintptr_t value) override;
  void QUORIX_THISCALL Extend(int32_t kind, void* data, uintptr_t value) override;

 private:
  mutable Mutex m_lock;
  bool m_frameSeen GUARDED_BY(m_lock) = false;
  bool m_match GUARDED_BY(m_lock) = false;
  CodecClass m_codec GUARDED_BY(m_lock) = CodecClass::kJpeg;
  int32_t m_width GUARDED_BY(m_lock) = 0;
  int32_t m_height GUARDED_BY(m_lock) = 0;
  KesOS::KesEvent* m_event GUARDED_BY(m_lock) = nullptr;
};

// One stream of the test: its address and what its first frame must show.
struct PreTestStream {
  std::string uri;
  CodecClass codec = CodecClass::kJpeg;
  int32_t width = 0;
  int32_t height = 0;
};

// The pre-test compares the camera's first two profiles.
inline constexpr std::size_t kPreTestStreams = 2;

class DualStreamPreTest {
 public:
  static constexpr std::chrono::milliseconds kFirstFrameWait{10000};

  // `create` and `release` are the RTSP client library's factory functions; null ones fail the run.
  DualStreamPreTest(CreateKSRFunc create, ReleaseKSRFunc release, std::string user_name, std::string password,
                    std::chrono::milliseconds first_frame_wait = kFirstFrameWait);
  // Stops and releases any receiver still held.
  ~DualStreamPreTest();
  DualStreamPreTest(const DualStreamPreTest&) = delete;
  DualStreamPreTest& operator=(const DualStreamPreTest&) = delete;

  void SetStreams(PreTestStream first, PreTestStream second);
  // Opens both streams with `transport`, waits for the first frame of each, and compares: true only when
  // both matched.
  bool RunStreamPreTest(int32_t transport);

 private:
  void ReleaseReceivers();

  const CreateKSRFunc m_create;
  const ReleaseKSRFunc m_release;
  const std::string m_userName;
  const std::string m_password;
  const std::chrono::milliseconds m_wait;
  CVideoCallBack m_callbacks[kPreTestStreams];
  KsrReceiver* m_receivers[kPreTestStreams] = {nullptr, nullptr};
  PreTestStream m_streams[kPreTestStreams];
  KesOS::KesEvent m_events[kPreTestStreams];
};

// A profile of the Media GetProfiles answer that the probe kept, as far as the pre-test reads it.
struct PreTestProfile {
  std::string token;
  std::string video_source_token;
  bool has_resolution = false;  // the profile has a video encoder configuration with a resolution
  int32_t encoding = 0;         // the encoder's Media encoding: 0 JPEG, 1 MPEG-4, 2 H.264
  int32_t width = 0;
  int32_t height = 0;
};

struct PreTestConnection {
  camera::CameraLink* link = nullptr;
  std::string host;  // the connection record's host text
  std::vector<PreTestProfile> profiles;
};

// Asks the camera for the stream addresses of the first two profiles (TCP, else UDP), hands them to `test`
// and runs it. `video_source_token` becomes each profile's source token in turn. False when the camera has
// fewer than two profiles with a resolution, gives no address, or the check fails.
bool PrepareStreamPreTest(DualStreamPreTest& test, const PreTestConnection& connection,
                          std::string* video_source_token);

}  // namespace quorix::media
