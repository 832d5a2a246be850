// A host reaching cameras that keep to the standard more strictly than the simulated camera does by default,
// through the library's exports: events from a pull point served only at its subscription address,
// subscriptions cancelled when they are left, relays and inputs found only at the device-IO service, and a
// camera whose capabilities name no service in the schema's namespace.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "media/events/event_host.h"
#include "quorix/commands.h"
#include "quorix/events.h"
#include "quorix/interface_records.h"
#include "quorix/interfaces.h"
#include "quorix/object.h"
#include "simulator/simulated_camera.h"
#include "simulator/strict_camera.h"
#include "support/canary.h"
#include "support/one_camera_host.h"

namespace quorix {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

constexpr char kUser[] = "admin";
constexpr auto& kPassword = ::quorix::test::kCanaryPassword;
constexpr auto kArrival = std::chrono::seconds(20);  // only a fault reaches it
// A disconnection, or events switched off, returns within this even when the camera stalls.
constexpr auto kStopBound = milliseconds(1000);
// What a camera behind address translation names in its answers.
constexpr char kPrivateHost[] = "192.0.2.7";
constexpr int kPrivatePort = 8899;

// Whether `count` events of `type` have reached the host.
bool HostHeard(media::testing::EventHost& host, uint32_t type, std::size_t count) {
  const auto deadline = steady_clock::now() + kArrival;
  for (;;) {
    const auto events = host.Events();
    const auto seen = std::count_if(events.begin(), events.end(), [&](const media::testing::HostEvent& e) {
      return e.record.type == type;
    });
    if (static_cast<std::size_t>(seen) >= count) return true;
    const auto left = std::chrono::duration_cast<milliseconds>(deadline - steady_clock::now());
    if (left.count() <= 0 || !host.WaitForEvents(events.size() + 1, left)) return false;
  }
}

sim::CameraSettings Settings() {
  sim::CameraSettings settings;
  settings.users = {{kUser, kPassword}};
  settings.worker_threads = 16;
  return settings;
}

// The strict camera as the library meets it outside the preview dialog, which alone speaks SOAP 1.1.
sim::CameraSettings StrictSettings() {
  sim::CameraSettings settings = Settings();
  sim::ApplyStrictPreset(settings);
  settings.soap11_only = false;
  return settings;
}

class StrictCameraTest : public testing::Test {
 protected:
  void Start(sim::CameraSettings settings) {
    m_host = std::make_unique<test::OneCameraHost>();
    ASSERT_TRUE(m_host->Loaded());
    m_camera = std::make_unique<sim::SimulatedCamera>(std::move(settings));
    ASSERT_TRUE(m_camera->Start());
  }
  void TearDown() override {
    if (m_host) m_host->Disconnect();
    if (m_camera) m_camera->Stop();
  }

  IQuorixObject* Connect() {
    IQuorixObject* object = m_host->Connect(m_camera->Port(), kUser, kPassword);
    EXPECT_NE(object, nullptr) << "code " << m_host->LastCode();
    if (object != nullptr) {
      EXPECT_TRUE(object->SetEventCallback(&m_events));
    }
    return object;
  }
  static bool SwitchEvents(IQuorixObject* object, bool on) {
    HostEventSettings settings{};
    settings.mask = on ? 0xFFFF : 0;
    return object->interfaces.connection->Extend(connection_extend::EVENT_SETTINGS, &settings,
                                                 sizeof settings);
  }

  // The requests of one operation, in order.
  std::vector<sim::RecordedRequest> Received(const std::string& operation) const {
    std::vector<sim::RecordedRequest> found;
    for (auto& request : m_camera->Requests()) {
      if (request.operation == operation) found.push_back(request);
    }
    return found;
  }
  std::vector<std::string> Targets(const std::string& operation) const {
    std::vector<std::string> targets;
    for (const auto& request : Received(operation)) targets.push_back(request.target);
    return targets;
  }
  // Waits until the camera has had `count` requests of the operation.
  bool WaitForRequests(const std::string& operation, std::size_t count) const {
    const auto deadline = steady_clock::now() + kArrival;
    while (m_camera->RequestCount(operation) < count) {
      if (steady_clock::now() > deadline) return false;
      m_camera->WaitForRequests(m_camera->RequestCount() + 1, milliseconds(100));
    }
    return true;
  }
  size_t LiveSubscriptions() {
    return m_camera->WithState(
        [](sim::CameraState& state) { return state.events.LiveCount(state.clock.Now()); });
  }
  // The camera may still be serving the last request that it recorded.
  bool NoSubscriptionLeft() {
    const auto deadline = steady_clock::now() + kArrival;
    while (LiveSubscriptions() != 0) {
      if (steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(milliseconds(5));
    }
    return true;
  }
  // Events on, one pull under way, then motion to the host.
  void MotionReachesTheHost(IQuorixObject* object, std::size_t seen_before) {
    const size_t pulls = m_camera->RequestCount("PullMessages");
    ASSERT_TRUE(SwitchEvents(object, true));
    ASSERT_TRUE(WaitForRequests("PullMessages", pulls + 1));
    m_camera->RaiseEvent(sim::MotionEvent("VideoSource_1", true));
    ASSERT_TRUE(HostHeard(m_events, kEventMotion, seen_before + 1));
  }

  std::unique_ptr<test::OneCameraHost> m_host;  // one connection each
  std::unique_ptr<sim::SimulatedCamera> m_camera;
  media::testing::EventHost m_events;
};

TEST_F(StrictCameraTest, PullsGoToTheSubscriptionAddressCorrectedToTheConnectionsHost) {
  sim::CameraSettings settings = StrictSettings();
  settings.advertised_host = kPrivateHost;
  settings.advertised_port = kPrivatePort;
  Start(std::move(settings));
  IQuorixObject* object = Connect();
  ASSERT_NE(object, nullptr);
  MotionReachesTheHost(object, 0);

  const auto pulls = Received("PullMessages");
  ASSERT_FALSE(pulls.empty());
  for (const auto& pull : pulls) {
    EXPECT_EQ(pull.target, "/onvif/pull_point?sub=1");
    // The address that the camera handed out travels in the header as it stands.
    EXPECT_NE(pull.body.find(std::string("http://") + kPrivateHost + ":" + std::to_string(kPrivatePort) +
                             "/onvif/pull_point?sub=1"),
              std::string::npos);
  }
}

TEST_F(StrictCameraTest, ASubscriptionAddressWithoutAPullPointSendsThatSubscriptionsPullsToTheEventService) {
  // Today's camera hands out an address of its own for each subscription and serves the pulls at its event
  // service only: the first pull finds nothing there, every later one goes to the event service.
  Start(Settings());
  IQuorixObject* object = Connect();
  ASSERT_NE(object, nullptr);
  MotionReachesTheHost(object, 0);
  m_camera->RaiseEvent(sim::MotionEvent("VideoSource_1", false));
  ASSERT_TRUE(HostHeard(m_events, kEventMotion, 2));

  const auto targets = Targets("PullMessages");
  ASSERT_GE(targets.size(), 3u);
  EXPECT_EQ(targets[0], "/onvif/events/subscription_1");
  for (std::size_t i = 1; i < targets.size(); ++i) EXPECT_EQ(targets[i], "/onvif/events") << i;
}

TEST_F(StrictCameraTest, EveryReconnectionCancelsItsSubscriptionSoThatACameraOfTwoKeepsSendingEvents) {
  Start(StrictSettings());
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE(round);
    if (round > 1) m_host = std::make_unique<test::OneCameraHost>();
    IQuorixObject* object = Connect();
    ASSERT_NE(object, nullptr);
    MotionReachesTheHost(object, static_cast<std::size_t>(round - 1));
    const auto started = steady_clock::now();
    m_host->Disconnect();
    EXPECT_LT(steady_clock::now() - started, kStopBound);
    const auto cancelled = Targets("Unsubscribe");
    ASSERT_EQ(cancelled.size(), static_cast<std::size_t>(round));
    EXPECT_EQ(cancelled.back(), "/onvif/pull_point?sub=" + std::to_string(round));
    EXPECT_TRUE(NoSubscriptionLeft());
  }
  EXPECT_EQ(m_camera->RequestCount("CreatePullPointSubscription"), 3u);
}

TEST_F(StrictCameraTest, EventsSwitchedOffAndAFailedPullCycleCancelTheSubscriptionLeft) {
  Start(StrictSettings());
  IQuorixObject* object = Connect();
  ASSERT_NE(object, nullptr);
  MotionReachesTheHost(object, 0);

  const auto started = steady_clock::now();
  ASSERT_TRUE(SwitchEvents(object, false));
  EXPECT_LT(steady_clock::now() - started, kStopBound);
  EXPECT_EQ(Targets("Unsubscribe"), std::vector<std::string>{"/onvif/pull_point?sub=1"});
  EXPECT_TRUE(NoSubscriptionLeft());

  // A pull cut off ends the cycle; its subscription goes before the next is made.
  MotionReachesTheHost(object, 1);
  m_camera->SetFault("PullMessages", {.kind = sim::FaultKind::kReset, .times = 1});
  ASSERT_TRUE(WaitForRequests("Unsubscribe", 2));
  EXPECT_EQ(Targets("Unsubscribe").back(), "/onvif/pull_point?sub=2");
  EXPECT_TRUE(NoSubscriptionLeft());
}

TEST_F(StrictCameraTest, ACameraThatStallsTheCancellingHoldsNeitherTheDisconnectionNorEventsOff) {
  Start(StrictSettings());
  m_camera->SetFault("Unsubscribe", {.kind = sim::FaultKind::kStall});
  IQuorixObject* object = Connect();
  ASSERT_NE(object, nullptr);
  MotionReachesTheHost(object, 0);
  auto started = steady_clock::now();
  ASSERT_TRUE(SwitchEvents(object, false));
  EXPECT_LT(steady_clock::now() - started, kStopBound);

  MotionReachesTheHost(object, 1);
  started = steady_clock::now();
  m_host->Disconnect();
  EXPECT_LT(steady_clock::now() - started, kStopBound);
  EXPECT_EQ(m_camera->RequestCount("Unsubscribe"), 2u);
  m_camera->ReleaseStalled();
}

TEST_F(StrictCameraTest, RelaysAndInputsListedOnlyAtTheDeviceIoServiceAreSwitchedAndSetThere) {
  sim::CameraSettings settings = StrictSettings();
  settings.relay_outputs = 2;
  Start(std::move(settings));
  IQuorixObject* object = Connect();
  ASSERT_NE(object, nullptr);
  IQuorixIOCtrl* io = object->interfaces.io_ctrl;

  uint32_t relays = 0;
  uint32_t idle_open = 0;
  ASSERT_TRUE(io->GetIOCount(0, &relays, &idle_open, 0, 0));
  EXPECT_EQ(relays, 0x30002u);
  EXPECT_EQ(idle_open, 0x30002u);

  ASSERT_TRUE(io->SetOutputPinValue(1, 1, 0, 0));
  IoDetailInfo detail{};
  ASSERT_TRUE(io->GetIODetail(&detail, 0, 0));
  EXPECT_EQ(detail.output_count, 2);
  EXPECT_STREQ(detail.output_names[1], "RelayOutput_2");
  detail.output_mode_mask = 0;  // both monostable
  detail.relay_delay_seconds[0] = 3;
  ASSERT_TRUE(io->SetIODetail(&detail, 0, 0));

  const auto relay_state = m_camera->WithState([](sim::CameraState& state) { return state.relays; });
  EXPECT_EQ(relay_state[1].logical_state, "active");
  EXPECT_EQ(relay_state[0].mode, "Monostable");
  EXPECT_EQ(relay_state[0].delay_time, "PT00H00M03S");
  EXPECT_EQ(Targets("SetRelayOutputState"), std::vector<std::string>{"/onvif/deviceio"});
  EXPECT_EQ(Targets("SetRelayOutputSettings"),
            (std::vector<std::string>{"/onvif/deviceio", "/onvif/deviceio"}));
  for (const auto& request : Received("SetRelayOutputSettings"))
    EXPECT_EQ(request.operation_namespace, "http://www.onvif.org/ver10/deviceIO/wsdl");
  // The inputs' tokens, for the pins of input events, came from there too.
  const auto inputs = Targets("GetDigitalInputs");
  ASSERT_FALSE(inputs.empty());
  EXPECT_EQ(inputs.back(), "/onvif/deviceio");
}

TEST_F(StrictCameraTest, CapabilitiesInTheDeviceNamespaceTakeTheAddressesThatGetServicesListed) {
  sim::CameraSettings settings = Settings();
  settings.capabilities_in_device_namespace = true;
  Start(std::move(settings));
  IQuorixObject* object = Connect();
  ASSERT_NE(object, nullptr) << "the login ended with code " << m_host->LastCode();
  EXPECT_FALSE(Targets("GetProfiles").empty());
  for (const auto& target : Targets("GetProfiles")) EXPECT_NE(target, "");
  // Events and PTZ reach their services too.
  MotionReachesTheHost(object, 0);
  EXPECT_EQ(Targets("CreatePullPointSubscription").front(), "/onvif/events");
  EXPECT_FALSE(Targets("GetNodes").empty());
  for (const auto& target : Targets("GetNodes")) EXPECT_EQ(target, "/onvif/ptz");
}

}  // namespace
}  // namespace quorix
