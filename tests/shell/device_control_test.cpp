// A host driving a simulated camera beyond its streams through the library's exports: a PTZ move and its
// stop, an account made and listed, the camera's name, a reboot, and the network settings read.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>

#include "quorix/commands.h"
#include "quorix/device_records.h"
#include "quorix/extend_records.h"
#include "quorix/interfaces.h"
#include "quorix/object.h"
#include "simulator/firmware_page.h"
#include "simulator/simulated_camera.h"
#include "support/canary.h"
#include "support/log_capture.h"
#include "support/one_camera_host.h"

namespace quorix {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

constexpr char kUser[] = "admin";
constexpr auto& kPassword = ::quorix::test::kCanaryPassword;

// Each test gets a simulator of its own with a single account and one logged-in connection to it,
// so request counts, accounts and reboots do not carry over between tests.
class DeviceControlTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_host.Loaded());
    sim::CameraSettings settings;
    settings.users = {{kUser, kPassword}};
    m_camera = std::make_unique<sim::SimulatedCamera>(settings);
    ASSERT_TRUE(m_camera->Start());
    m_object = m_host.Connect(m_camera->Port(), kUser, kPassword);
    ASSERT_NE(m_object, nullptr);
  }

  void TearDown() override {
    // The host lets go while the camera still answers. After the disconnection test this is a
    // second Disconnect.
    m_host.Disconnect();
    m_camera->Stop();
  }

  // data is input or output depending on the command, and size is that of the whole record; a
  // command without a record passes null and 0.
  bool Extend(int32_t command, void* data, int32_t size) {
    return m_object->interfaces.connection->Extend(command, data, size);
  }

  test::OneCameraHost m_host;
  std::unique_ptr<sim::SimulatedCamera> m_camera;
  IQuorixObject* m_object = nullptr;
};

TEST_F(DeviceControlTest, APtzMoveAndItsStopReachTheCamera) {
  // The two actions differ only in the third byte: 24 is expected to reach the camera as
  // ContinuousMove, 0 as Stop.
  const uint8_t up[] = {0, 0, 24};
  const uint8_t stop[] = {0, 0, 0};
  // Moves answer false even when the camera took them, as the host has always seen it.
  m_object->interfaces.ptz->SetPTZAction(0, up, sizeof up, nullptr);
  m_object->interfaces.ptz->SetPTZAction(0, stop, sizeof stop, nullptr);
  // The return values tell nothing here, so the simulator's counts show the success. One of each
  // also means that the stop was not sent as a further move.
  EXPECT_EQ(m_camera->RequestCount("ContinuousMove"), 1u);
  EXPECT_EQ(m_camera->RequestCount("Stop"), 1u);
}

TEST_F(DeviceControlTest, AnAccountMadeByTheHostIsListedBack) {
  QuorixUserInfo user{};
  std::strcpy(user.user_name, "operator1");
  std::strcpy(user.password, "Op-Pass-1");
  user.level = 1;
  ASSERT_TRUE(Extend(connection_extend::CREATE_USER, &user, sizeof user));

  QuorixUserList list{};
  ASSERT_TRUE(Extend(connection_extend::GET_USERS, &list, sizeof list));
  // The account from SetUp plus the new one. Asserted, because count bounds the search below.
  ASSERT_EQ(list.count, 2);
  const QuorixUserEntry* begin = list.users;
  const QuorixUserEntry* end = begin + list.count;
  EXPECT_NE(std::find_if(
                begin, end,
                [](const QuorixUserEntry& entry) { return std::strcmp(entry.user_name, "operator1") == 0; }),
            end);
}

TEST_F(DeviceControlTest, TheCameraTakesItsNameAndARebootFromTheHost) {
  CameraNameParam name{};
  std::strcpy(name.host_name, "Gate-West");
  EXPECT_TRUE(Extend(connection_extend::SET_CAMERA_NAME, &name, sizeof name));
  const std::vector<sim::RecordedRequest> requests = m_camera->Requests();
  const auto scopes = std::find_if(requests.begin(), requests.end(),
                                   [](const sim::RecordedRequest& r) { return r.operation == "SetScopes"; });
  ASSERT_NE(scopes, requests.end());
  // The name travels as an ONVIF scope, with Gate-West behind the name prefix. Searching for this
  // piece leaves room for other scopes in the same request.
  EXPECT_NE(scopes->body.find("onvif://www.onvif.org/name/Gate-West"), std::string::npos);

  EXPECT_TRUE(Extend(connection_extend::SYSTEM_REBOOT, nullptr, 0));
  EXPECT_EQ(m_camera->WithState([](sim::CameraState& s) { return s.reboots; }), 1);
}

// A camera whose interfaces cannot be read still gives the connection's own fields and what its other four
// network queries answer; the interface's fields keep the host's bytes.
TEST_F(DeviceControlTest, TheNetworkSettingsReadGoesOnWithoutTheInterfaces) {
  m_camera->WithState([](sim::CameraState& state) {
    state.network.gateways = {"10.1.0.1"};
    state.network.protocols = {{"HTTP", true, {8080}}};
    state.hostname = "gate-west";
  });
  m_camera->SetFault("GetNetworkInterfaces", {.kind = sim::FaultKind::kSoapFault, .reason = "busy"});
  // Drops what the log-in sent, so the counts at the end cover this read alone.
  m_camera->ClearRequests();
  QuorixNetworkInfo network;
  // Filling with a pattern instead of zeros shows which fields were written: ipv6 must become 0,
  // while mac[0] must still be 0x5A.
  std::memset(&network, 0x5A, sizeof network);
  EXPECT_TRUE(Extend(connection_extend::GET_NETWORK_SETTINGS, &network, sizeof network));
  EXPECT_STREQ(network.ip_address, "127.0.0.1");
  EXPECT_EQ(network.connection_port, static_cast<uint32_t>(m_camera->Port()));
  EXPECT_EQ(network.ipv6, 0u);
  EXPECT_EQ(network.http_port, 8080u);
  EXPECT_STREQ(network.gateway, "10.1.0.1");
  EXPECT_STREQ(network.host_name, "gate-west");
  EXPECT_EQ(network.mac[0], 0x5A);
  EXPECT_EQ(m_camera->RequestCount("GetNetworkProtocols"), 1u);
  EXPECT_EQ(m_camera->RequestCount("GetDNS"), 1u);
}

// Waits until the library's log holds `line` or `call` has ended; false when the bound passed first.
template <class Result>
bool LoggedWhileRunning(test::LogCapture& log, const std::string& line, std::future<Result>& call) {
  const auto deadline = steady_clock::now() + std::chrono::seconds(10);
  while (log.Text().find(line) == std::string::npos) {
    // The 10 ms wait on the call also paces the polling. Once the call has ended, the line is no
    // longer expected, so the rest of the bound is not waited out.
    if (call.wait_for(milliseconds(10)) == std::future_status::ready || steady_clock::now() > deadline)
      return false;
  }
  return true;
}

TEST_F(DeviceControlTest, ADisconnectionEndsTheFirmwareUpdatesWaitForTheCameraAndNothingIsUploaded) {
  test::LogCapture log;
  sim::FirmwarePage page({});
  ASSERT_TRUE(page.Start());
  // PT30S is an ISO 8601 duration of 30 seconds, far longer than the one-second bounds below, so
  // an update that sat out the delay would fail them.
  m_camera->WithState([&](sim::CameraState& state) {
    state.firmware.upload_uri = page.Url();
    state.firmware.upload_delay = "PT30S";
  });
  const auto file = std::filesystem::temp_directory_path() / ("firmware-wait-" + std::to_string(::getpid()));
  std::ofstream(file, std::ios::binary) << "firmware";
  QuorixFirmwareInfo firmware{};
  // Copies at most one byte less than the field holds; the zeroed record supplies the terminator.
  std::strncpy(firmware.path, file.c_str(), sizeof firmware.path - 1);

  // launch::async forces a thread of its own, as a deferred call would not start before get(). The
  // future is declared after firmware and so is destroyed first, waiting for the call that still
  // uses the record.
  auto update = std::async(std::launch::async, [&] {
    return Extend(connection_extend::FIRMWARE_UPDATE, &firmware, sizeof firmware);
  });
  ASSERT_TRUE(LoggedWhileRunning(log, "<FM> get update URL(", update)) << "the camera's delay has begun";
  const auto disconnected = steady_clock::now();
  m_host.Disconnect();
  // Checked before get(), which would block until the update ended, however late.
  ASSERT_EQ(update.wait_for(std::chrono::seconds(1)), std::future_status::ready);
  EXPECT_FALSE(update.get());
  EXPECT_LT(steady_clock::now() - disconnected, std::chrono::seconds(1));
  EXPECT_TRUE(page.Arrivals().empty());
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace quorix
