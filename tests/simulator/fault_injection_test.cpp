// Per operation the camera misbehaves as a test tells it to, and only for that operation.
#include <chrono>

#include "simulator/camera_fixture.h"

namespace quorix::sim::testing {
namespace {

using Clock = std::chrono::steady_clock;
using End = HttpReply::End;

constexpr char kDevice[] = "/onvif/device_service";
constexpr int kDelayMs = 30;
constexpr int kTruncateBytes = 40;
constexpr int kDripBytes = 16;

struct FaultCase {
  const char* name;
  Fault fault;
  End end;
  int status;          // 0: none arrives
  const char* detail;  // a header or body text that must be there
};

const FaultCase kFaults[] = {
    {"delay", {FaultKind::kDelay, kDelayMs}, End::kComplete, 200, "GetHostnameResponse"},
    {"reset", {FaultKind::kReset}, End::kReset, 0, ""},
    {"truncate", {FaultKind::kTruncate, kTruncateBytes}, End::kClosedEarly, 200, ""},
    {"drip", {FaultKind::kDrip, kDripBytes}, End::kComplete, 200, "GetHostnameResponse"},
    {"garbage", {FaultKind::kGarbage}, End::kComplete, 200, "garbage"},
    {"http_401", {FaultKind::kHttpStatus, 401}, End::kComplete, 401, "www-authenticate"},
    {"http_500", {FaultKind::kHttpStatus, 500}, End::kComplete, 500, ""},
    {"soap_fault", {FaultKind::kSoapFault, 0, "Camera busy"}, End::kComplete, 500, "Camera busy"},
    {"not_authorized", {FaultKind::kNotAuthorized}, End::kComplete, 400, "ter:NotAuthorized"},
    {"not_authorized_reason",
     {FaultKind::kNotAuthorized, 0, "Operation denied"},
     End::kComplete,
     400,
     "Operation denied"},
};

class InjectedFault : public CameraTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(InjectedFault, HitsItsOperationOnly) {
  const FaultCase& c = GetParam();
  StartCamera();
  camera->SetFault("GetHostname", c.fault);

  const auto start = Clock::now();
  const HttpReply reply = Ask(kDevice, Element("GetHostname", kDeviceNs));
  const auto elapsed = Clock::now() - start;
  EXPECT_EQ(reply.end, c.end);
  EXPECT_EQ(reply.status, c.status);
  const std::string detail = c.detail;
  if (!detail.empty()) {
    EXPECT_TRUE(reply.body.find(detail) != std::string::npos || reply.headers.count(detail)) << reply.body;
  }
  if (c.fault.kind == FaultKind::kDelay) {
    EXPECT_GE(elapsed, std::chrono::milliseconds(kDelayMs));
  }
  if (c.fault.kind == FaultKind::kTruncate) {
    EXPECT_EQ(reply.body.size(), static_cast<size_t>(kTruncateBytes));
    EXPECT_GT(reply.content_length, reply.body.size());
  }
  if (c.fault.kind == FaultKind::kGarbage) {
    EXPECT_EQ(Find(reply.body, "Name"), "<no xml>");
  }

  // The camera answers every other operation as usual, and the recording shows the faulty request too.
  EXPECT_EQ(Ask(kDevice, Element("GetScopes", kDeviceNs)).status, 200);
  EXPECT_EQ(camera->RequestCount("GetHostname"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Faults, InjectedFault, ::testing::ValuesIn(kFaults),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(CameraTest, FaultWithACountWearsOffAndOneForAllHitsEveryOperation) {
  StartCamera();
  camera->SetFault("GetHostname", {FaultKind::kHttpStatus, 500, "", 2});
  EXPECT_EQ(Ask(kDevice, Element("GetHostname", kDeviceNs)).status, 500);
  EXPECT_EQ(Ask(kDevice, Element("GetHostname", kDeviceNs)).status, 500);
  EXPECT_EQ(Ask(kDevice, Element("GetHostname", kDeviceNs)).status, 200);
  camera->SetFault(FaultPlan::kAnyOperation, {FaultKind::kSoapFault, 0, "Down"});
  EXPECT_EQ(Find(Ask(kDevice, Element("GetScopes", kDeviceNs)).body, "Text"), "Down");
  camera->ClearFaults();
  EXPECT_EQ(Ask(kDevice, Element("GetScopes", kDeviceNs)).status, 200);
}

TEST_F(CameraTest, StalledRequestAnswersWhenReleased) {
  StartCamera();
  camera->SetFault("GetHostname", {FaultKind::kStall});
  HttpConnection connection(camera->Port());
  ASSERT_TRUE(connection.SendPost(
      kDevice, Envelope(Element("GetHostname", kDeviceNs), SecurityHeader({kUser, kPassword}))));
  ASSERT_TRUE(camera->WaitForRequests(1, std::chrono::seconds(10)));
  camera->ReleaseStalled();
  const HttpReply reply = connection.Read();
  EXPECT_EQ(reply.status, 200);
  EXPECT_EQ(Find(reply.body, "Name"), "sim-camera");
}

TEST_F(CameraTest, StopDropsAStalledRequestAndReturnsAtOnce) {
  StartCamera();
  camera->SetFault("GetHostname", {FaultKind::kStall});
  HttpConnection stalled(camera->Port());
  HttpConnection idle(camera->Port());
  ASSERT_TRUE(stalled.SendPost(kDevice, Envelope(Element("GetHostname", kDeviceNs))));
  ASSERT_TRUE(camera->WaitForRequests(1, std::chrono::seconds(10)));

  const auto start = Clock::now();
  camera->Stop();
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(1));
  const HttpReply reply = stalled.Read();
  EXPECT_EQ(reply.status, 0);
  EXPECT_NE(reply.end, End::kTimedOut);
}

TEST_F(CameraTest, RefusedConnectionsComeBackOnTheSamePort) {
  StartCamera();
  const int port = camera->Port();
  camera->RefuseConnections();
  HttpConnection refused(port);
  EXPECT_FALSE(refused.Connected());
  EXPECT_EQ(refused.ConnectError(), ECONNREFUSED);
  ASSERT_TRUE(camera->AcceptConnections());
  EXPECT_EQ(camera->Port(), port);
  EXPECT_EQ(Ask(kDevice, Element("GetSystemDateAndTime", kDeviceNs), false).status, 200);
}

}  // namespace
}  // namespace quorix::sim::testing

namespace quorix::sim::testing {
namespace {

struct FaultText {
  const char* text;
  bool valid;
  FaultKind kind;
  int value;
  const char* reason;
};

// The program's --fault syntax.
const FaultText kFaultTexts[] = {
    {"delay:250", true, FaultKind::kDelay, 250, ""},
    {"stall", true, FaultKind::kStall, 0, ""},
    {"truncate:0", true, FaultKind::kTruncate, 0, ""},
    {"http:401", true, FaultKind::kHttpStatus, 401, ""},
    {"fault:Camera busy: try later", true, FaultKind::kSoapFault, 0, "Camera busy: try later"},
    {"fault", true, FaultKind::kSoapFault, 0, "Simulated fault"},
    {"refuse", true, FaultKind::kNotAuthorized, 0, ""},
    {"refuse:Operation denied", true, FaultKind::kNotAuthorized, 0, "Operation denied"},
    {"delay", false, FaultKind::kDelay, 0, ""},
    {"delay:-5", false, FaultKind::kDelay, 0, ""},
    {"http:40x", false, FaultKind::kHttpStatus, 0, ""},
    {"explode", false, FaultKind::kDelay, 0, ""},
};

TEST(FaultText, ReadsTheProgramsFaultSyntax) {
  for (const FaultText& t : kFaultTexts) {
    const auto fault = ParseFault(t.text);
    ASSERT_EQ(fault.has_value(), t.valid) << t.text;
    if (!fault) continue;
    EXPECT_EQ(fault->kind, t.kind) << t.text;
    EXPECT_EQ(fault->value, t.value) << t.text;
    EXPECT_EQ(fault->reason, t.reason) << t.text;
  }
}

}  // namespace
}  // namespace quorix::sim::testing
