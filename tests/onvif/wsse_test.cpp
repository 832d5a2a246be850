// The UsernameToken against a camera that checks the digest and the token's age on its own clock.
#include "onvif/wsse.h"

#include <gtest/gtest.h>

#include <chrono>

#include "onvif/soap_context.h"
#include "platform/clock.h"
#include "simulator/simulated_camera.h"
#include "soapDeviceBindingProxy.h"

namespace quorix::onvif {
namespace {

using std::chrono::hours;

constexpr char kUser[] = "admin";
constexpr char kPassword[] = "pa55-Word";

class WsseTest : public testing::Test {
 protected:
  // Returns void because ASSERT_TRUE needs that. It must run before AskHostname, which uses
  // m_camera unchecked. A negative offset puts the camera's clock behind the computer's.
  void StartCamera(std::chrono::seconds clock_offset) {
    sim::CameraSettings settings;
    settings.users = {{kUser, kPassword}};
    settings.clock_offset = clock_offset;
    settings.worker_threads = 4;
    m_camera = std::make_unique<sim::SimulatedCamera>(settings);
    ASSERT_TRUE(m_camera->Start());
  }

  // Sends GetHostname with a token created at `created` (nullptr: the computer's time); the proxy's result.
  int AskHostname(const char* created, const char* password = kPassword) {
    const std::string endpoint = m_camera->DeviceServiceUrl();  // the proxy keeps only the pointer
    DeviceBindingProxy proxy(endpoint.c_str());
    PrepareSoapContext(proxy.soap);
    SetSoapTimeouts(proxy.soap, 5);
    EXPECT_EQ(AddUsernameTokenDigestAt(proxy.soap, kUser, password, created), 0);
    _tds__GetHostname request;
    _tds__GetHostnameResponse response;
    return proxy.GetHostname(&request, response);
  }

  std::unique_ptr<sim::SimulatedCamera> m_camera;
};

TEST_F(WsseTest, ACameraWithTheComputersTimeTakesTheDigestAndRefusesAWrongPassword) {
  StartCamera(std::chrono::seconds(0));
  EXPECT_EQ(AskHostname(nullptr), SOAP_OK);
  EXPECT_EQ(AskHostname(""), SOAP_OK) << "an empty time counts as none given";
  EXPECT_NE(AskHostname(nullptr, "wrong"), SOAP_OK);
  // The wrong-password call was the latest, so the last recorded request is the one whose body
  // could have leaked that text.
  const auto last = m_camera->Requests().back();
  EXPECT_EQ(last.body.find("wrong"), std::string::npos) << "the password travels only as a digest";
}

TEST_F(WsseTest, ACameraHoursOffTakesOnlyATokenCreatedOnItsOwnClock) {
  // With the computer at 12:00 the camera has 07:00, so a token with the computer's time lies five
  // hours in its future and is refused. One created at 07:00 is taken.
  StartCamera(hours(-5));
  EXPECT_NE(AskHostname(nullptr), SOAP_OK);
  const std::time_t camera_now = std::chrono::system_clock::to_time_t(m_camera->CameraNow());
  std::tm parts{};
  ASSERT_TRUE(platform::ToUtc(camera_now, parts));
  // std::tm counts years from 1900 and months from 0: March 2024 is stored as 124 and 2, and
  // becomes 2024 and 3.
  const std::string created = CameraTimeText(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                                             parts.tm_hour, parts.tm_min, parts.tm_sec);
  EXPECT_EQ(AskHostname(created.c_str()), SOAP_OK);
}

TEST(WsseTime, TextsFollowTheirForms) {
  EXPECT_EQ(CameraTimeText(1950, 1, 2, 3, 4, 5), "1950-01-02T03:04:05Z");
  struct FixedClock final : platform::ClockSource {
    uint32_t TickCountMs() override { return 0; }
    // 86400 * 365 is 31,536,000 seconds. The year 1970 had 365 days, so this is the first second
    // of 1971.
    std::time_t UtcNow() override { return 86400 * 365; }
    void SleepMs(uint32_t) override {}
  } clock;
  platform::SetClockForTesting(&clock);
  EXPECT_EQ(ComputerUtcTimeText(), "1971-01-01T00:00:00Z");
  // The clock is a local object, so the pointer to it must be withdrawn before the test returns.
  // The check above is an EXPECT and not an ASSERT, so this line is reached even when it fails.
  platform::SetClockForTesting(nullptr);
}

}  // namespace
}  // namespace quorix::onvif
