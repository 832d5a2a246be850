// Every request is recorded as it arrived, so that a test can say what the camera received.
#include "simulator/camera_fixture.h"

namespace quorix::sim::testing {
namespace {

TEST_F(CameraTest, RecordsPathOperationHeadersBodyAndLogin) {
  StartCamera();
  const std::string body = Envelope(Element("GetProfiles", kMediaNs), SecurityHeader({kUser, kPassword}));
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
  EXPECT_EQ(camera->RequestCount("GetProfiles"), 2u);
  camera->ClearRequests();
  EXPECT_EQ(camera->RequestCount(), 0u);
}

}  // namespace
}  // namespace quorix::sim::testing
