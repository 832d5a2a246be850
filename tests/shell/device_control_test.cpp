// A host driving a simulated camera beyond its streams through the library's exports: a PTZ move and its
// stop, an account made and listed, the camera's name, and a reboot.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "quorix/commands.h"
#include "quorix/device_records.h"
#include "quorix/extend_records.h"
#include "quorix/interfaces.h"
#include "quorix/object.h"
#include "simulator/simulated_camera.h"
#include "support/canary.h"
#include "support/one_camera_host.h"

namespace quorix {
namespace {

constexpr char kUser[] = "admin";
constexpr auto& kPassword = ::quorix::test::kCanaryPassword;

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
    m_host.Disconnect();
    m_camera->Stop();
  }

  bool Extend(int32_t command, void* data, int32_t size) {
    return m_object->interfaces.connection->Extend(command, data, size);
  }

  test::OneCameraHost m_host;
  std::unique_ptr<sim::SimulatedCamera> m_camera;
  IQuorixObject* m_object = nullptr;
};

TEST_F(DeviceControlTest, APtzMoveAndItsStopReachTheCamera) {
  const uint8_t up[] = {0, 0, 24};
  const uint8_t stop[] = {0, 0, 0};
  // Moves answer false even when the camera took them, as the host has always seen it.
  m_object->interfaces.ptz->SetPTZAction(0, up, sizeof up, nullptr);
  m_object->interfaces.ptz->SetPTZAction(0, stop, sizeof stop, nullptr);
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
  EXPECT_NE(scopes->body.find("onvif://www.onvif.org/name/Gate-West"), std::string::npos);

  EXPECT_TRUE(Extend(connection_extend::SYSTEM_REBOOT, nullptr, 0));
  EXPECT_EQ(m_camera->WithState([](sim::CameraState& s) { return s.reboots; }), 1);
}

}  // namespace
}  // namespace quorix
