// The module's queries as a component, with a plain token: the requests whose camera is not the record's.
#include "shell/set_info/set_info_queries.h"
#include "support/canary.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "onvif/wsse.h"
#include "quorix/camera_setting.h"
#include "quorix/commands.h"
#include "simulator/simulated_camera.h"

namespace quorix::set_info {
namespace {

constexpr char kUser[] = "admin";
constexpr auto& kPassword = ::quorix::test::kCanaryPassword;

SetInfoServices PlainTokens() {
  SetInfoServices services;
  services.add_token = [](soap* context, const QueryTarget& target) {
    onvif::AddUsernameTokenDigestAt(context, target.user, target.password, nullptr);
  };
  services.add_default_token = [](soap* context, const std::string&) {
    return onvif::AddUsernameTokenDigestAt(context, kUser, kPassword, nullptr);
  };
  return services;
}

sim::CameraSettings Camera(int port = 0) {
  sim::CameraSettings settings;
  settings.port = port;
  settings.users = {{kUser, kPassword}};
  return settings;
}

TEST(DigestLoginTest, AChallengeIsAnsweredOnceWithTheTestLoginForItsRealm) {
  sim::SimulatedCamera camera(Camera());
  ASSERT_TRUE(camera.Start());
  sim::CameraSettings challenging = Camera();
  challenging.auth = sim::AuthMode::kHttp401;
  sim::SimulatedCamera test_camera(challenging);
  ASSERT_TRUE(test_camera.Start());

  QueryCaches caches;
  SetInfoQueries queries(PlainTokens(), caches);
  WebCfgDlgParam record{};
  std::strcpy(record.host, "127.0.0.1");
  record.port = camera.Port();
  std::strcpy(record.user_name, kUser);
  std::strcpy(record.password, kPassword);
  // Nothing is configured: only the common part reaches the record's camera.
  EXPECT_EQ(queries.ONVIFSetInfo(onvif_set_info::ONVIF_TEST_DIGEST_LOGIN, 0, 0, nullptr, &record), 0);
  EXPECT_EQ(test_camera.RequestCount(), 0u);

  queries.SetDigestTest({.address = test_camera.DeviceServiceUrl(), .user = "tester", .password = "t3st"});
  EXPECT_EQ(queries.ONVIFSetInfo(onvif_set_info::ONVIF_TEST_DIGEST_LOGIN, 0, 0, nullptr, &record), 0);
  const auto requests = test_camera.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].Header("Authorization"), "");
  const std::string authorization = requests[1].Header("Authorization");
  EXPECT_EQ(authorization.rfind("Digest ", 0), 0u) << authorization;
  EXPECT_NE(authorization.find("username=\"tester\""), std::string::npos) << authorization;
}

TEST(IrCutSetting, TheFilterAloneIsSetOnTheCameraOfTheAddressGiven) {
  // The command names the camera by address alone, on the HTTP port.
  sim::SimulatedCamera camera(Camera(80));
  if (!camera.Start()) GTEST_SKIP() << "port 80 is not free here";
  QueryCaches caches;
  SetInfoQueries queries(PlainTokens(), caches);
  char ip[] = "127.0.0.1";
  EXPECT_EQ(queries.ONVIFSetInfo(onvif_set_info::ONVIF_SET_ICR_MODE, 0, 0, ip, nullptr), 0);
  EXPECT_EQ(queries.ONVIFSetInfo(onvif_set_info::ONVIF_SET_ICR_MODE, 1, 0, ip, nullptr), 0);
  char crafted[] = "127.0.0.1/onvif/x?";
  EXPECT_EQ(queries.ONVIFSetInfo(onvif_set_info::ONVIF_SET_ICR_MODE, 1, 0, crafted, nullptr), 0);
  std::vector<std::string> bodies;
  for (const auto& request : camera.Requests())
    if (request.operation == "SetImagingSettings") bodies.push_back(request.body);
  ASSERT_EQ(bodies.size(), 2u);
  EXPECT_NE(bodies[0].find("video_source"), std::string::npos);
  EXPECT_NE(bodies[0].find(">OFF<"), std::string::npos);
  EXPECT_NE(bodies[1].find(">AUTO<"), std::string::npos);
  EXPECT_EQ(bodies[1].find("Brightness"), std::string::npos);
}

}  // namespace
}  // namespace quorix::set_info
