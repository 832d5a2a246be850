// The camera serves as many connections at once as a full camera table can open.
#include <memory>
#include <vector>

#include "simulator/camera_fixture.h"

namespace quorix::sim::testing {
namespace {

constexpr size_t kConnections = 256;

TEST_F(CameraTest, ServesTwoHundredFiftySixConnectionsAtOnce) {
  CameraSettings settings = DefaultSettings();
  settings.worker_threads = CameraSettings{}.worker_threads;
  StartCamera(settings);
  // Every request stalls, so all of them must be inside the camera at the same time before any is answered.
  camera->SetFault("GetSystemDateAndTime", {FaultKind::kStall});
  const std::string request = Envelope(Element("GetSystemDateAndTime", kDeviceNs));
  std::vector<std::unique_ptr<HttpConnection>> connections;
  for (size_t i = 0; i < kConnections; ++i) {
    connections.push_back(std::make_unique<HttpConnection>(camera->Port()));
    ASSERT_TRUE(connections.back()->Connected()) << i;
    ASSERT_TRUE(connections.back()->SendPost("/onvif/device_service", request)) << i;
  }
  ASSERT_TRUE(camera->WaitForRequests(kConnections, std::chrono::seconds(20)));

  camera->ClearFaults();
  camera->ReleaseStalled();
  for (size_t i = 0; i < kConnections; ++i) {
    const HttpReply reply = connections[i]->Read();
    ASSERT_EQ(reply.status, 200) << i;
    EXPECT_EQ(Find(reply.body, "DateTimeType"), "Manual");
  }
  // The connections stay open for more.
  ASSERT_TRUE(connections.front()->SendPost("/onvif/device_service", request));
  EXPECT_EQ(connections.front()->Read().status, 200);
}

}  // namespace
}  // namespace quorix::sim::testing
