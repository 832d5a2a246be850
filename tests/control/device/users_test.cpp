// The camera's users: listed into the host's record, created, changed and deleted, and the host's one-record
// update, as the camera receives and keeps them.
#include <cstring>

#include "control/device/device_fixture.h"

namespace quorix::control::testing {
namespace {

std::vector<sim::UserAccount> CameraUsers(DeviceTest& test) {
  return test.State([](sim::CameraState& state) { return state.users; });
}

const sim::UserAccount* Find(const std::vector<sim::UserAccount>& users, const std::string& name) {
  const auto found = std::find_if(users.begin(), users.end(), [&](const auto& u) { return u.name == name; });
  return found == users.end() ? nullptr : &*found;
}

QuorixUserUpdate Update(int32_t mode, const char* current, const char* name, const char* password) {
  QuorixUserUpdate update{};
  update.mode = mode;
  std::strcpy(update.current_user_name, current);
  std::strcpy(update.user_name, name);
  std::strcpy(update.password, password);
  return update;
}

TEST_F(DeviceTest, UsersAreListedIntoTheRecordWithTheirLevels) {
  Start();
  State([](sim::CameraState& state) {
    state.users.push_back({"viewer", "v", "User"});
    state.users.push_back({"op", "o", "Operator"});
  });
  QuorixUserList list{};
  list.users[3].level = 77;
  ASSERT_TRUE(m_device->Users().GetUsers(&list));
  EXPECT_EQ(list.count, 3);
  EXPECT_STREQ(list.users[0].user_name, kUser);
  EXPECT_EQ(list.users[0].level, 0);
  EXPECT_STREQ(list.users[1].user_name, "viewer");
  EXPECT_EQ(list.users[1].level, 2);
  EXPECT_STREQ(list.users[2].user_name, "op");
  EXPECT_EQ(list.users[2].level, 1);
  EXPECT_EQ(list.users[3].level, 77) << "entries past the camera's users are not touched";
  EXPECT_TRUE(Logged("[ONVIF QRX] Get User OK\n"));
}

TEST_F(DeviceTest, AListLongerThanTheRecordFillsItsThirtyTwoEntriesAndCutsLongNames) {
  Start();
  State([](sim::CameraState& state) {
    state.users.push_back({std::string(300, 'n'), "x", "User"});
    for (int i = 0; i < 40; ++i) state.users.push_back({"user" + std::to_string(i), "x", "User"});
  });
  QuorixUserList list{};
  ASSERT_TRUE(m_device->Users().GetUsers(&list));
  EXPECT_EQ(list.count, QuorixUserList::kMaxUsers);
  EXPECT_EQ(std::string(list.users[1].user_name), std::string(127, 'n'));
  EXPECT_STREQ(list.users[31].user_name, "user29");
}

TEST_F(DeviceTest, ARefusedListLeavesTheRecordAlone) {
  Start();
  m_camera->SetFault("GetUsers", {.kind = sim::FaultKind::kSoapFault, .reason = "busy"});
  QuorixUserList list{};
  list.count = -5;
  EXPECT_FALSE(m_device->Users().GetUsers(&list));
  EXPECT_EQ(list.count, -5);
  EXPECT_TRUE(Logged("[ONVIF QRX] Get User err=busy\n"));
  EXPECT_FALSE(m_device->Users().GetUsers(nullptr));
}

TEST_F(DeviceTest, CreateSetAndDeleteReachTheCameraAndReadBack) {
  Start();
  ASSERT_TRUE(m_device->Users().CreateUsers("op", "first-pw", 1));
  ASSERT_NE(Find(CameraUsers(*this), "op"), nullptr);
  EXPECT_EQ(Find(CameraUsers(*this), "op")->level, "Operator");
  EXPECT_EQ(Find(CameraUsers(*this), "op")->password, "first-pw");

  ASSERT_TRUE(m_device->Users().SetUser("op", "second-pw", 2));
  EXPECT_EQ(Find(CameraUsers(*this), "op")->level, "User");
  EXPECT_EQ(Find(CameraUsers(*this), "op")->password, "second-pw");

  ASSERT_TRUE(m_device->Users().DeleteUsers("op"));
  EXPECT_EQ(Find(CameraUsers(*this), "op"), nullptr);
  EXPECT_FALSE(m_device->Users().DeleteUsers("op")) << "the camera refuses an unknown name";
  EXPECT_FALSE(m_device->Users().SetUser("nobody", "x", 0));
  EXPECT_TRUE(Logged("[ONVIF QRX] CreateUsers OK\n"));
  EXPECT_TRUE(LoggedAnywhere("[ONVIF QRX] SetUser err="));
}

TEST_F(DeviceTest, ALevelOutsideTheFiveSendsNothing) {
  Start();
  for (const int32_t level : {-1, 5, 7}) {
    EXPECT_FALSE(m_device->Users().CreateUsers("op", "pw", level)) << level;
    EXPECT_FALSE(m_device->Users().SetUser(kUser, "pw", level)) << level;
  }
  EXPECT_FALSE(m_device->Users().CreateUsers(nullptr, "pw", 0));
  EXPECT_FALSE(m_device->Users().CreateUsers("op", nullptr, 0));
  EXPECT_EQ(m_camera->RequestCount(), 0u);
}

TEST_F(DeviceTest, TheHostsUpdateTakesTheRoadOfItsMode) {
  struct Case {
    const char* what;
    int32_t mode;
    const char* current;
    const char* name;
    std::vector<std::string> sent;
    bool result;
  };
  const Case cases[] = {
      {"a new password for the same name", 1, "guest", "guest", {"SetUser"}, true},
      {"a rename", 1, "guest", "renamed", {"CreateUsers", "DeleteUsers"}, true},
      {"a rename onto a taken name", 1, "guest", kUser, {"CreateUsers"}, false},
      {"a creation", 2, "ignored", "added", {"CreateUsers"}, true},
      {"a deletion names the user, not the current one", 3, kUser, "guest", {"DeleteUsers"}, true},
      {"mode 0", 0, "guest", "guest", {}, true},
      {"mode 4", 4, "guest", "guest", {}, true},
  };
  Start();
  for (const Case& c : cases) {
    State([](sim::CameraState& state) {
      state.users.resize(1);
      state.users.push_back({"guest", "old", "User"});
    });
    m_camera->ClearRequests();
    const QuorixUserUpdate update = Update(c.mode, c.current, c.name, "n3w-secret");
    EXPECT_EQ(m_device->Users().UpdateUserPwd(&update), c.result) << c.what;
    EXPECT_EQ(Operations(), c.sent) << c.what;
  }
  // What the last three roads left on the camera.
  State([](sim::CameraState& state) {
    state.users.resize(1);
    state.users.push_back({"guest", "old", "User"});
  });
  QuorixUserUpdate rename = Update(1, "guest", "renamed", "n3w-secret");
  ASSERT_TRUE(m_device->Users().UpdateUserPwd(&rename));
  const auto users = CameraUsers(*this);
  EXPECT_EQ(Find(users, "guest"), nullptr);
  ASSERT_NE(Find(users, "renamed"), nullptr);
  EXPECT_EQ(Find(users, "renamed")->level, "Administrator") << "every account made by the update";
  EXPECT_EQ(Find(users, "renamed")->password, "n3w-secret");

  for (const std::string& line : Log()) EXPECT_EQ(line.find("n3w-secret"), std::string::npos) << line;
  EXPECT_TRUE(LoggedAnywhere("[ONVIF QRX] Create user fail"));
}

TEST_F(DeviceTest, AnUpdateWhoseTextsRunPastTheirFieldsSendsNothing) {
  Start();
  QuorixUserUpdate update = Update(2, "a", "b", "c");
  std::memset(update.user_name, 'x', sizeof update.user_name);
  EXPECT_FALSE(m_device->Users().UpdateUserPwd(&update));
  update = Update(2, "a", "b", "c");
  std::memset(update.password, 'x', sizeof update.password);
  EXPECT_FALSE(m_device->Users().UpdateUserPwd(&update));
  EXPECT_FALSE(m_device->Users().UpdateUserPwd(nullptr));
  EXPECT_EQ(m_camera->RequestCount(), 0u);
}

TEST_F(DeviceTest, WithoutAConnectionEveryUserOperationIsFalse) {
  Start();
  const auto device = Unconnected();
  QuorixUserList list{};
  const QuorixUserUpdate update = Update(2, "a", "b", "c");
  EXPECT_FALSE(device->Users().GetUsers(&list));
  EXPECT_FALSE(device->Users().CreateUsers("a", "b", 0));
  EXPECT_FALSE(device->Users().SetUser("a", "b", 0));
  EXPECT_FALSE(device->Users().DeleteUsers("a"));
  EXPECT_FALSE(device->Users().UpdateUserPwd(&update));
}

}  // namespace
}  // namespace quorix::control::testing
