// The authenticated call against a camera that checks tokens on its own clock.
#include "camera/camera_link.h"
#include "support/canary.h"

#include <gtest/gtest.h>

#include <atomic>

#include "platform/clock.h"
#include "simulator/simulated_camera.h"
#include "soapDeviceBindingProxy.h"

namespace quorix::camera {
namespace {

constexpr char kUser[] = "operator";
constexpr auto& kPassword = ::quorix::test::kCanaryPassword;

class CameraLinkTest : public testing::Test {
 protected:
  void Start(std::chrono::seconds clock_offset) {
    sim::CameraSettings settings;
    settings.users = {{kUser, kPassword}};
    settings.clock_offset = clock_offset;
    settings.worker_threads = 4;
    m_camera = std::make_unique<sim::SimulatedCamera>(settings);
    ASSERT_TRUE(m_camera->Start());
    m_link = std::make_unique<CameraLink>(
        LinkSettings{.host = "127.0.0.1", .port = m_camera->Port(), .user = kUser, .password = kPassword},
        [this] { return m_useCameraClock.load(); });
    m_link->Addresses().device = m_camera->DeviceServiceUrl();
  }

  bool AskHostname() {
    const std::string& endpoint = m_link->Addresses().device;
    DeviceBindingProxy proxy(endpoint.c_str());
    onvif::PrepareSoapContext(proxy.soap);
    const onvif::AnswerScope answer(proxy.soap);
    _tds__GetHostname request;
    _tds__GetHostnameResponse response;
    return m_link
        ->Call(proxy.soap, endpoint,
               [&] { return proxy.GetHostname(endpoint.c_str(), nullptr, &request, response); })
        .Ok();
  }

  std::unique_ptr<sim::SimulatedCamera> m_camera;
  std::unique_ptr<CameraLink> m_link;
  std::atomic<bool> m_useCameraClock{true};
};

TEST_F(CameraLinkTest, ACameraHoursOffLogsInOnItsOwnClock) {
  Start(std::chrono::hours(7));
  EXPECT_TRUE(AskHostname());
  EXPECT_EQ(m_camera->RequestCount("GetSystemDateAndTime"), 1u);
  const auto requests = m_camera->Requests();
  EXPECT_EQ(requests.front().operation, "GetSystemDateAndTime") << "the clock is asked first";
}

TEST_F(CameraLinkTest, WithoutTheCameraClockNoClockQueryGoesOutAndTheStaleTokenIsRefused) {
  Start(std::chrono::hours(7));
  m_useCameraClock = false;
  EXPECT_FALSE(AskHostname());
  EXPECT_EQ(m_camera->RequestCount("GetSystemDateAndTime"), 0u);
}

TEST_F(CameraLinkTest, AClockQueryThatFailsStillLetsTheRequestGoOutOnTheComputersClock) {
  Start(std::chrono::seconds(0));
  m_camera->SetFault("GetSystemDateAndTime", {.kind = sim::FaultKind::kSoapFault, .reason = "no clock"});
  EXPECT_TRUE(AskHostname());
  EXPECT_EQ(m_camera->RequestCount("GetHostname"), 1u);
}

TEST_F(CameraLinkTest, AClockOutOfRangeGivesTheComputersUtcNotItsLocalTime) {
  Start(std::chrono::hours(-24 * 365 * 230));  // the camera thinks it is before 1900
  struct FixedClock final : platform::ClockSource {
    uint32_t TickCountMs() override { return 0; }
    std::time_t UtcNow() override { return 1700000000; }  // 2023-11-14T22:13:20Z
    void SleepMs(uint32_t) override {}
  } clock;
  platform::SetClockForTesting(&clock);
  const auto text = m_link->GetCameraUtcTime();
  platform::SetClockForTesting(nullptr);
  EXPECT_EQ(text, std::optional<std::string>("2023-11-14T22:13:20Z"));
}

TEST_F(CameraLinkTest, TheCameraClockIsReadInItsForm) {
  Start(std::chrono::seconds(0));
  const auto text = m_link->GetCameraUtcTime();
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(text->size(), 20u);
  EXPECT_EQ(text->back(), 'Z');
  m_camera->Stop();
  EXPECT_FALSE(m_link->GetCameraUtcTime().has_value()) << "an unreachable camera gives no time";
}

}  // namespace
}  // namespace quorix::camera
