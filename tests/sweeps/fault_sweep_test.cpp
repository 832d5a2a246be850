// Every host command against a camera that misbehaves for every operation: it ends within its bound with its
// failure result, the camera object works again once the camera does, and the log never holds the password.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <optional>

#include "quorix/commands.h"
#include "quorix/device_records.h"
#include "quorix/interfaces.h"
#include "quorix/object.h"
#include "support/log_capture.h"
#include "sweeps/sweep_host.h"

namespace quorix::sweeps {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using std::chrono::steady_clock;

constexpr auto kBound = seconds(12);  // above one exchange's time-out of the shortest connection, 5 s
constexpr auto kPoll = milliseconds(20);
constexpr int kDripBytes = 64;
constexpr int kTruncateBytes = 60;

enum class Misbehaviour { kRefuse, kStall, kFault };

struct FaultCase {
  const char* name;
  Misbehaviour kind;
  sim::Fault fault{};
  bool answers = false;   // the whole answer arrives in the end: the command may succeed
  bool bare_200 = false;  // HTTP 200 whose body holds no whole SOAP answer
};

const FaultCase kCases[] = {
    {"refused", Misbehaviour::kRefuse},
    {"stall", Misbehaviour::kStall, {.kind = sim::FaultKind::kStall}},
    {"drip", Misbehaviour::kFault, {.kind = sim::FaultKind::kDrip, .value = kDripBytes}, true},
    {"reset", Misbehaviour::kFault, {.kind = sim::FaultKind::kReset}},
    {"truncate",
     Misbehaviour::kFault,
     {.kind = sim::FaultKind::kTruncate, .value = kTruncateBytes},
     false,
     true},
    {"garbage", Misbehaviour::kFault, {.kind = sim::FaultKind::kGarbage}, false, true},
    {"http_401", Misbehaviour::kFault, {.kind = sim::FaultKind::kHttpStatus, .value = 401}},
    {"http_500", Misbehaviour::kFault, {.kind = sim::FaultKind::kHttpStatus, .value = 500}},
    {"soap_fault", Misbehaviour::kFault, {.kind = sim::FaultKind::kSoapFault, .reason = "Camera busy"}},
};

class FaultSweep : public testing::TestWithParam<FaultCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_host.Loaded());
    m_camera = std::make_unique<sim::SimulatedCamera>(SweepCameraSettings());
    ASSERT_TRUE(m_camera->Start());
  }
  void TearDown() override {
    m_host.Disconnect();
    m_camera->Stop();
  }

  void Misbehave() {
    const FaultCase& c = GetParam();
    if (c.kind == Misbehaviour::kRefuse) {
      m_camera->RefuseConnections();
    } else {
      m_camera->SetFault(sim::FaultPlan::kAnyOperation, c.fault);
    }
  }
  void Behave() {
    m_camera->ClearFaults();
    m_camera->ReleaseStalled();
    ASSERT_TRUE(m_camera->AcceptConnections());
  }

  // The row's result; a stalled row is ended by the host's disconnection, or let go where it has no
  // connection to end.
  int32_t RunRow(const HostCommand& row) {
    if (GetParam().kind != Misbehaviour::kStall) return m_host.Run(row);
    const size_t before = m_camera->RequestCount();
    auto running = std::async(std::launch::async, [&] { return m_host.Run(row); });
    bool disconnected = false;
    while (running.wait_for(kPoll) != std::future_status::ready) {
      if (m_camera->RequestCount() == before) continue;
      if (row.connected && !disconnected) {
        m_host.Disconnect();
        disconnected = true;
      } else if (!row.connected) {
        m_camera->ReleaseStalled();
      }
    }
    m_stall_ended_by_disconnection = disconnected;
    return running.get();
  }

  // The object answers the camera's clock again once the camera behaves.
  bool StillWorks() {
    QuorixTimeInfo time{};
    return m_host.Object()->interfaces.connection->Extend(connection_extend::GET_CAMERA_TIME, &time,
                                                          sizeof time);
  }

  SweepHost m_host;
  std::unique_ptr<sim::SimulatedCamera> m_camera;
  bool m_stall_ended_by_disconnection = false;
};

TEST_P(FaultSweep, EveryHostCommandEndsInTimeWithItsFailureResult) {
  const FaultCase& c = GetParam();
  test::LogCapture log;
  ASSERT_TRUE(m_host.Connect(m_camera->Port(), test::kCanaryPassword));
  for (const HostCommand& row : HostCommands()) {
    SCOPED_TRACE(row.name);
    if (row.connected && m_host.Object() == nullptr) {
      ASSERT_TRUE(m_host.Connect(m_camera->Port(), test::kCanaryPassword));
    }
    m_stall_ended_by_disconnection = false;
    Misbehave();
    const auto start = steady_clock::now();
    const int32_t result = RunRow(row);
    const auto took = steady_clock::now() - start;
    Behave();
    EXPECT_LT(took, kBound);
    const bool may_succeed = c.answers ||
                             (c.kind == Misbehaviour::kStall && !m_stall_ended_by_disconnection) ||
                             (c.bare_200 && row.failure == Failure::kFalseUnlessBare200);
    if (row.failure != Failure::kHarmless && !may_succeed) {
      EXPECT_EQ(result, 0);
    }
    if (row.connected && m_host.Object() != nullptr) {
      EXPECT_TRUE(StillWorks());
    }
  }
  m_host.Disconnect();
  EXPECT_EQ(log.Text().find(test::kCanary), std::string::npos) << "the log shows the password";
}

// A row that must answer false under a fault proves something only if it answers true otherwise.
TEST(FaultSweepRows, ThoseThatMustFailSucceedAgainstACameraThatBehaves) {
  SweepHost host;
  ASSERT_TRUE(host.Loaded());
  sim::SimulatedCamera camera(SweepCameraSettings());
  ASSERT_TRUE(camera.Start());
  ASSERT_TRUE(host.Connect(camera.Port(), test::kCanaryPassword));
  for (const HostCommand& row : HostCommands()) {
    SCOPED_TRACE(row.name);
    if (row.connected && host.Object() == nullptr) {
      ASSERT_TRUE(host.Connect(camera.Port(), test::kCanaryPassword));
    }
    const int32_t result = host.Run(row);
    if (row.failure != Failure::kHarmless) {
      EXPECT_NE(result, 0);
    }
  }
  host.Disconnect();
  camera.Stop();
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultSweep, testing::ValuesIn(kCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace quorix::sweeps
