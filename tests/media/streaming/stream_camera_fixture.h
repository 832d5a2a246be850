// A simulated camera that names itself 192.168.1.9 in its stream addresses, the connection to it over
// loopback, the test's own RTSP client library, and the log lines written meanwhile.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/log.h"
#include "base/url.h"
#include "camera/camera_link.h"
#include "media/streaming/fake_receiver.h"
#include "simulator/camera_fixture.h"
#include "simulator/simulated_camera.h"

namespace quorix::media::testing {

inline constexpr char kAdvertisedHost[] = "192.168.1.9";
inline constexpr char kLoopback[] = "127.0.0.1";

class StreamCameraTest : public ::testing::Test {
 protected:
  void StartCamera(sim::MediaKind media = sim::MediaKind::kMedia2, int profiles = 2,
                   bool serve_rtsp = false) {
    sim::CameraSettings settings;
    settings.users = {{sim::testing::kUser, sim::testing::kPassword}};
    settings.advertised_host = kAdvertisedHost;
    settings.media = media;
    settings.profiles_per_source = profiles;
    settings.worker_threads = 4;
    settings.rtsp.enabled = serve_rtsp;
    m_camera = std::make_unique<sim::SimulatedCamera>(settings);
    ASSERT_TRUE(m_camera->Start());
    // Tokens on the computer's clock, which the simulated camera shares, so that no clock query goes out.
    m_link = std::make_unique<camera::CameraLink>(camera::LinkSettings{.host = kLoopback,
                                                                       .port = m_camera->Port(),
                                                                       .user = sim::testing::kUser,
                                                                       .password = sim::testing::kPassword},
                                                  [] { return false; });
    auto& addresses = m_link->Addresses();
    addresses.device = Local("device");
    addresses.media = Local("media");
    addresses.media2 = Local("media2");
    m_folder =
        std::filesystem::temp_directory_path() /
        ("quorix-stream-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);
    SetLogWatcher([this](std::string_view line) {
      const std::lock_guard guard(m_logLock);
      m_log.emplace_back(line);
    });
  }

  void TearDown() override {
    SetLogWatcher(nullptr);
    if (!m_folder.empty()) std::filesystem::remove_all(m_folder);
  }

  // A service address of the camera on the loopback address that it listens on.
  std::string Local(const char* service) {
    return FixServiceUrlHost(m_camera->ServiceUrl(service), kLoopback, m_camera->Port());
  }

  // Requests of one operation that reached the camera, by service.
  std::vector<sim::RecordedRequest> Received(const std::string& service, const std::string& operation) {
    std::vector<sim::RecordedRequest> found;
    for (auto& request : m_camera->Requests()) {
      if (request.service == service && request.operation == operation) found.push_back(std::move(request));
    }
    return found;
  }

  // The Protocol of each GetStreamUri that the camera received, in order, "media2:RTSP" or "media:TCP".
  std::vector<std::string> AskedProtocols() {
    std::vector<std::string> asked;
    for (const auto& request : m_camera->Requests()) {
      if (request.operation != "GetStreamUri") continue;
      EXPECT_TRUE(request.authenticated) << request.body;
      asked.push_back(request.service + ":" + sim::testing::Find(request.body, "Protocol"));
    }
    return asked;
  }

  bool Logged(const std::string& line) {
    const std::lock_guard guard(m_logLock);
    return std::find(m_log.begin(), m_log.end(), line) != m_log.end();
  }

  std::unique_ptr<sim::SimulatedCamera> m_camera;
  std::unique_ptr<camera::CameraLink> m_link;
  FakeLibrary m_library;
  std::filesystem::path m_folder;

 private:
  std::mutex m_logLock;
  std::vector<std::string> m_log;
};

}  // namespace quorix::media::testing
