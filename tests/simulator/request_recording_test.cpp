// Every request is recorded as it arrived, so that a test can say what the camera received.
#include "simulator/camera_fixture.h"

namespace quorix::sim::testing {
namespace {

TEST_F(CameraTest, RecordsPathOperationHeadersBodyAndLogin) {
  StartCamera();
  // Kept in a variable because the header holds a random nonce: a second call would give other
  // bytes, and the record is compared with exactly what was sent.
  const std::string body = Envelope(Element("GetProfiles", kMediaNs), SecurityHeader({kUser, kPassword}));
  // Three requests share one connection, each reply read before the next request is sent, so a
  // refused request must not end the connection.
  HttpConnection connection(camera->Port());
  ASSERT_TRUE(connection.SendPost("/onvif/media", body, "application/soap+xml", "X-Probe: 7\r\n"));
  EXPECT_EQ(connection.Read().status, 200);
  ASSERT_TRUE(connection.SendPost("/onvif/nowhere", Envelope(Element("GetProfiles", kMediaNs))));
  EXPECT_EQ(connection.Read().status, 404);
  ASSERT_TRUE(connection.SendPost("/onvif/media", "not xml at all"));
  EXPECT_EQ(connection.Read().status, 400);

  const auto requests = camera->Requests();
  ASSERT_EQ(requests.size(), 3u);
  const RecordedRequest& first = requests[0];
  EXPECT_EQ(first.method, "POST");
  EXPECT_EQ(first.path, "/onvif/media");
  EXPECT_EQ(first.service, "media");
  EXPECT_EQ(first.operation, "GetProfiles");
  EXPECT_EQ(first.operation_namespace, kMediaNs);
  EXPECT_EQ(first.Header("x-probe"), "7");
  EXPECT_EQ(first.body, body);
  EXPECT_TRUE(first.authenticated);
  EXPECT_EQ(first.user, kUser);
  EXPECT_LE(first.time, requests[1].time);

  EXPECT_EQ(requests[1].service, "");
  EXPECT_FALSE(requests[1].authenticated);
  EXPECT_EQ(requests[2].operation, "");
  // Two, as the request to the unknown path counts as well: its operation is read from the body
  // even though no service took it.
  EXPECT_EQ(camera->RequestCount("GetProfiles"), 2u);
  camera->ClearRequests();
  EXPECT_EQ(camera->RequestCount(), 0u);
}

TEST_F(CameraTest, RecordWithALimitKeepsTheLatestButCountsAll) {
  CameraSettings settings = DefaultSettings();
  settings.recorded_requests = 2;
  StartCamera(settings);
  for (const char* operation : {"GetHostname", "GetScopes", "GetUsers"})
    Ask("/onvif/device_service", Element(operation, kDeviceNs));
  const auto kept = camera->Requests();
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0].operation, "GetScopes");
  EXPECT_EQ(kept[1].operation, "GetUsers");
  // The limit drops GetHostname, the oldest, from the kept requests but not from the count. The
  // wait goes by the count too: with a zero timeout it has to find 3 at once, while 2 are kept.
  EXPECT_EQ(camera->RequestCount(), 3u);
  EXPECT_TRUE(camera->WaitForRequests(3, std::chrono::milliseconds(0)));
}

TEST(CameraAddress, ServesLoopbackOnly) {
  CameraSettings settings;
  settings.bind_address = "0.0.0.0";
  EXPECT_FALSE(SimulatedCamera(settings).Start());
  settings.bind_address = "::1";
  SimulatedCamera camera(settings);
  if (!camera.Start()) GTEST_SKIP() << "no IPv6 loopback here";
  // An IPv6 address needs brackets in a URL, to set its colons apart from the one before the port.
  EXPECT_EQ(camera.DeviceServiceUrl(),
            "http://[::1]:" + std::to_string(camera.Port()) + "/onvif/device_service");
}

}  // namespace
}  // namespace quorix::sim::testing
