// A simulated camera with the link of one connection to it, on a clock whose tick count the test moves, and
// the camera's requests by operation.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

#include "camera/camera_link.h"
#include "platform/clock.h"
#include "simulator/simulated_camera.h"

namespace quorix::media::settings::test {

inline constexpr const char* kUser = "admin";
inline constexpr const char* kPassword = "Picture-7";

class SteppedClock final : public platform::ClockSource {
 public:
  uint32_t TickCountMs() override { return m_tick.load(); }
  std::time_t UtcNow() override { return platform::SystemClock().UtcNow(); }
  void SleepMs(uint32_t) override {}
  void Advance(uint32_t ms) { m_tick += ms; }

 private:
  std::atomic<uint32_t> m_tick{1000};
};

class CameraFixture : public ::testing::Test {
 protected:
  void StartCamera(sim::CameraSettings settings) {
    settings.users = {{kUser, kPassword}};
    m_camera = std::make_unique<sim::SimulatedCamera>(std::move(settings));
    ASSERT_TRUE(m_camera->Start());
    platform::SetClockForTesting(&m_clock);
    // Tokens on the computer's clock, so that only the questions' own requests go out.
    m_link = std::make_unique<camera::CameraLink>(
        camera::LinkSettings{
            .host = "127.0.0.1", .port = m_camera->Port(), .user = kUser, .password = kPassword},
        [] { return false; });
    camera::ServiceAddresses& addresses = m_link->Addresses();
    addresses.device = m_camera->DeviceServiceUrl();
    addresses.media = m_camera->ServiceUrl("media");
    addresses.media2 = m_camera->ServiceUrl("media2");
    addresses.imaging = m_camera->ServiceUrl("imaging");
  }
  void TearDown() override {
    platform::SetClockForTesting(nullptr);
    if (m_camera) m_camera->Stop();
  }

  size_t Sent(std::string_view operation) const { return m_camera->RequestCount(operation); }
  // The body of the last request of `operation`; empty when none came.
  std::string LastBody(std::string_view operation) const {
    std::string body;
    for (const auto& request : m_camera->Requests()) {
      if (request.operation == operation) body = request.body;
    }
    return body;
  }

  SteppedClock m_clock;
  std::unique_ptr<sim::SimulatedCamera> m_camera;
  std::unique_ptr<camera::CameraLink> m_link;
};

}  // namespace quorix::media::settings::test
