// The live stream of a camera object on a simulated camera: the connection as the camera object hands it
// over, the stream component and its callback object, and the receiver options as the tests read them.
#pragma once

#include <array>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "media/streaming/live_stream.h"
#include "media/streaming/stream_callback.h"
#include "media/streaming/stream_camera_fixture.h"

namespace quorix::media::testing {

inline constexpr char kProfile[] = "Profile_1";
inline constexpr std::array<uint8_t, 6> kMac = {2, 0, 0x5e, 0, 0, 1};

// A SetInfo call as "code" or "code:value".
inline std::vector<std::string> Describe(const std::vector<SetInfoCall>& calls, const void* owner) {
  std::vector<std::string> described;
  for (const SetInfoCall& call : calls) {
    std::string text = std::to_string(static_cast<int>(call.code));
    if (call.code == KsrSetInfoCode::kOwner) {
      text += call.value == static_cast<int64_t>(reinterpret_cast<uintptr_t>(owner)) ? ":owner" : ":other";
    } else if (call.code != KsrSetInfoCode::kMacAddress) {
      text += ":" + std::to_string(call.value);
    }
    described.push_back(text);
  }
  return described;
}

class LiveStreamTest : public StreamCameraTest {
 protected:
  void Connect(sim::MediaKind media = sim::MediaKind::kMedia2, int profiles = 2) {
    StartCamera(media, profiles, m_serveRtsp);
    m_callback = std::make_unique<CEventCallBack>(m_folder.string());
    m_stream = std::make_unique<LiveStream>(m_create, m_release, *m_callback);
    m_connection = StreamConnection{.link = m_link.get(),
                                    .object = &m_object,
                                    .host = kLoopback,
                                    .port = m_camera->Port(),
                                    .user_name = sim::testing::kUser,
                                    .password = sim::testing::kPassword,
                                    .set_index = 1,
                                    .media2 = media != sim::MediaKind::kMediaOnly,
                                    .manufacturer = "SimCam",
                                    .model = "SC-1000",
                                    .mac = kMac,
                                    .rule_folders = {m_folder.string(), m_folder.string(), m_folder.string()},
                                    .profile_token = &m_token,
                                    .profile_name = "MainStream",
                                    .event_mask = [this] { return m_eventMask; },
                                    .start_event_pull = [this] { ++m_pullStarts; }};
  }

  void Attach() { m_stream->Attach(m_connection); }

  bool Start(uint8_t get_stream = 1) {
    m_stream->SetGetStream(get_stream);
    return m_stream->StartStopVideo(1);
  }

  void WriteFile(const std::string& name, const std::string& text) { std::ofstream(m_folder / name) << text; }

  // The receiver library and whether the camera really streams; the test's own library by default.
  CreateKSRFunc m_create = FakeLibrary::Create();
  ReleaseKSRFunc m_release = FakeLibrary::Release();
  bool m_serveRtsp = false;

  int m_object = 0;
  std::string m_token = kProfile;
  uint32_t m_eventMask = 0xFFFF;
  int m_pullStarts = 0;
  std::unique_ptr<CEventCallBack> m_callback;
  std::unique_ptr<LiveStream> m_stream;
  StreamConnection m_connection;
};

}  // namespace quorix::media::testing
