// The numbered commands of the connection, video and audio interfaces, sent as the host sends them: which
// operation each reaches with what, under which lock, and what the host hears and the log shows.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "quorix/camera_info.h"
#include "quorix/events.h"
#include "quorix/extend_records.h"
#include "quorix/fish_eye.h"
#include "shell/host_interfaces/interface_fixture.h"

namespace quorix::test {
namespace {

using ::testing::_;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::Field;
using ::testing::IsNull;
using ::testing::NotNull;
using ::testing::Return;
using ::testing::StrEq;

// The host's record, whose type the test does not need to know.
MATCHER_P(At, address, "") { return static_cast<const void*>(arg) == address; }

// True while another thread holds the lock, as the switches do around their commands.
bool HeldByAnother(RecursiveTimedMutex& lock) {
  bool free = false;
  std::thread([&] {
    if (lock.try_lock()) {
      free = true;
      lock.unlock();
    }
  }).join();
  return !free;
}

// The host's record of a command: big enough for every record that a row reads.
struct HostRecord {
  alignas(8) std::array<uint8_t, 1024> bytes{};
  void* get() { return bytes.data(); }
  void PutInt(size_t offset, int32_t value) { std::memcpy(bytes.data() + offset, &value, sizeof value); }
  void PutText(size_t offset, const char* text) {
    std::memcpy(bytes.data() + offset, text, std::strlen(text) + 1);
  }
};

struct Row {
  int32_t id;
  // Fills the record and sets what the camera object must see.
  std::function<void(MockCameraOperations&, HostRecord&)> expect;
  bool answer;
};

class ExtendTest : public InterfaceTest {
 protected:
  ExtendTest() { std::strcpy(camera.record.host, "10.1.2.3"); }

  void RunRows(const std::vector<Row>& rows, const std::function<bool(int32_t, void*)>& send) {
    for (const Row& row : rows) {
      HostRecord record;
      row.expect(camera, record);
      EXPECT_EQ(send(row.id, record.get()), row.answer) << std::hex << "id 0x" << row.id;
      ::testing::Mock::VerifyAndClearExpectations(&camera);
    }
  }
};

// Expects the operation to run while the switch holds the object lock, and answers `answer`.
auto UnderLock(MockCameraOperations& camera, bool answer) {
  return [&camera, answer](auto&&...) {
    EXPECT_TRUE(HeldByAnother(camera.lock));
    return answer;
  };
}

TEST_F(ExtendTest, ConnectionRowsReachTheirOperationsUnderTheLock) {
  const std::vector<Row> rows = {
      {0x40, [](auto& c, auto&) { EXPECT_CALL(c, SendSystemReboot()).WillOnce(UnderLock(c, true)); }, true},
      {0x73, [](auto& c, auto& r) { EXPECT_CALL(c, TimeSync(At(r.get()))).WillOnce(UnderLock(c, false)); },
       false},
      {0x74, [](auto& c, auto& r) { EXPECT_CALL(c, GetCameraTime(At(r.get()))).WillOnce(Return(true)); },
       true},
      {0xF6, [](auto& c, auto& r) { EXPECT_CALL(c, UpdateUserPwd(At(r.get()))).WillOnce(Return(true)); },
       true},
      {0x141,
       [](auto& c, auto& r) { EXPECT_CALL(c, GetNetworkSettings(At(r.get()))).WillOnce(Return(true)); },
       true},
      {0x142, [](auto& c, auto& r) { EXPECT_CALL(c, setIPAddress(At(r.get()))).WillOnce(Return(false)); },
       false},
      {0x143,
       [](auto& c, auto& r) {
         r.PutText(424, "Gate 2");
         EXPECT_CALL(c, SetScopes(ElementsAre("onvif://www.onvif.org/name/Gate 2"))).WillOnce(Return(true));
       },
       true},
      {0x144, [](auto& c, auto& r) { EXPECT_CALL(c, FirmwareUpdate(At(r.get()))).WillOnce(Return(true)); },
       true},
      // The user commands hand their operation's result on.
      {0x167, [](auto& c, auto& r) { EXPECT_CALL(c, GetUsers(At(r.get()))).WillOnce(UnderLock(c, true)); },
       true},
      {0x168,
       [](auto& c, auto& r) {
         r.PutText(12, "ann");
         r.PutText(140, "s3cret");
         r.PutInt(268, 1);
         EXPECT_CALL(c, CreateUsers(StrEq("ann"), StrEq("s3cret"), 1)).WillOnce(Return(true));
       },
       true},
      {0x169,
       [](auto& c, auto& r) {
         r.PutText(12, "ann");
         EXPECT_CALL(c, DeleteUsers(StrEq("ann"))).WillOnce(Return(true));
       },
       true},
      {0x16A,
       [](auto& c, auto& r) {
         r.PutText(12, "bob");
         r.PutText(140, "pw");
         r.PutInt(268, 2);
         EXPECT_CALL(c, SetUser(StrEq("bob"), StrEq("pw"), 2)).WillOnce(Return(false));
       },
       false},
      {0x170,
       [](auto& c, auto& r) {
         r.PutInt(4, 0x30);
         EXPECT_CALL(c, SetStreamDisableMask(0x30));
       },
       true},
      {0x171,
       [](auto& c, auto& r) {
         EXPECT_CALL(c, ExportUniviewConfiguration(At(r.get()))).WillOnce(Return(true));
       },
       true},
      {0x172,
       [](auto& c, auto& r) {
         r.PutText(4, "C:\\backup\\cam.cfg");
         EXPECT_CALL(c, ImportUniviewConfiguration("C:\\backup\\cam.cfg")).WillOnce(Return(true));
       },
       true},
      {0x173,
       [](auto& c, auto& r) { EXPECT_CALL(c, GetUniviewDiagnosisFile(At(r.get()))).WillOnce(Return(false)); },
       false},
      {0x178,
       [](auto& c, auto& r) {
         r.PutInt(4, 0xFFFF);
         EXPECT_CALL(c, Enable_Onvif_Event2(At(r.get()))).WillOnce(UnderLock(c, true));
       },
       true},
      {0x17B,
       [](auto& c, auto& r) {
         r.PutInt(4, 2);
         EXPECT_CALL(c, SetStrictMode(2));
       },
       true},
      {0x181, [](auto&, auto&) {}, true},
      {0x182, [](auto& c, auto& r) { EXPECT_CALL(c, LapiPassThrough(At(r.get()))).WillOnce(Return(true)); },
       true},
      {0x183,
       [](auto& c, auto& r) {
         r.PutInt(4, 1500);
         EXPECT_CALL(c, SetRtspBufferTime(1500));
       },
       true},
      {0x184,
       [](auto& c, auto& r) {
         EXPECT_CALL(c, Get_OnVif_VideoSource_Count(At(r.get()), IsNull())).WillOnce(Return(true));
       },
       true},
      {0x186, [](auto& c, auto& r) { EXPECT_CALL(c, setNewPresetCmd(At(r.get()))).WillOnce(Return(false)); },
       false},
      {0x18F,
       [](auto& c, auto& r) {
         r.PutInt(0, 1);
         EXPECT_CALL(c, SetExternalSei(1));
       },
       true},
      {0x999, [](auto&, auto&) {}, false},
  };
  RunRows(rows, [&](int32_t id, void* data) { return host.connection->Extend(id, data, 0); });
}

TEST_F(ExtendTest, ConnectionCommandIsFramedByItsBeforeAndAfterLines) {
  LogLines log;
  EXPECT_TRUE(host.connection->Extend(0x181, nullptr, 0));
  EXPECT_FALSE(host.connection->Extend(0x999, nullptr, 0));
  const auto lines = log.Lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].rfind("<ONVIF_SETINFO_EXTEND> Bf id(385) ip(10.1.2.3) object(", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1].rfind("<ONVIF_SETINFO_EXTEND> Af id(385) ip(10.1.2.3) res(1) object(", 0), 0u)
      << lines[1];
  EXPECT_EQ(lines[3].rfind("<ONVIF_SETINFO_EXTEND> Af id(2457) ip(10.1.2.3) res(0) object(", 0), 0u)
      << lines[3];
}

TEST_F(ExtendTest, EventsOffAndAMissingRecordLeaveWithoutTheLock) {
  LogLines log;
  EXPECT_CALL(camera, Enable_Onvif_Event2(_)).Times(0);
  EXPECT_FALSE(host.connection->Extend(0x178, nullptr, 0));
  EXPECT_FALSE(HeldByAnother(camera.lock));
  EXPECT_EQ(log.Count("pExtendData ==NULL"), 1);
  EXPECT_EQ(log.Count("res("), 0);
  ::testing::Mock::VerifyAndClearExpectations(&camera);

  // Stopping the pull thread waits for it, and it may need the object: the lock is let go first.
  HostEventSettings off{};
  EXPECT_CALL(camera, Enable_Onvif_Event2(&off)).WillOnce([&](HostEventSettings*) {
    EXPECT_FALSE(HeldByAnother(camera.lock));
    return false;
  });
  EXPECT_TRUE(host.connection->Extend(0x178, &off, 0));
  EXPECT_EQ(log.Count("dwBitMask =0"), 1);
  EXPECT_EQ(log.Count("res("), 0);
}

TEST_F(ExtendTest, ConnectionRecordsThatAreMissingOrUnterminatedReachNoOperation) {
  EXPECT_CALL(camera, TimeSync).Times(0);
  EXPECT_CALL(camera, CreateUsers).Times(0);
  EXPECT_CALL(camera, SetScopes).Times(0);
  EXPECT_CALL(camera, ImportUniviewConfiguration).Times(0);
  EXPECT_FALSE(host.connection->Extend(0x73, nullptr, 0));
  EXPECT_FALSE(host.connection->Extend(0x180, nullptr, 0));

  HostRecord user;
  std::memset(user.bytes.data() + 12, 'a', 128);  // a name that fills its field with no end
  user.PutText(140, "pw");
  EXPECT_FALSE(host.connection->Extend(0x168, user.get(), 0));

  HostRecord name;
  std::memset(name.bytes.data() + 424, 'n', 64);
  EXPECT_FALSE(host.connection->Extend(0x143, name.get(), 0));

  HostRecord path;
  std::memset(path.bytes.data() + 4, 'p', 260);
  EXPECT_FALSE(host.connection->Extend(0x172, path.get(), 0));
}

TEST_F(ExtendTest, ModelTextAndProfileFlagTableAreWrittenIntoTheHostsRecord) {
  ModelTextParam model{};
  model.value = 77;
  EXPECT_CALL(camera, ModelText()).WillOnce(Return(std::string("X")));
  EXPECT_FALSE(host.connection->Extend(0x11F, &model, 0));
  EXPECT_EQ(model.marker, 0u);

  EXPECT_CALL(camera, ModelText()).WillOnce(Return(std::string(40, 'M')));
  EXPECT_TRUE(host.connection->Extend(0x11F, &model, 0));
  EXPECT_EQ(model.value_copy, 77u);
  EXPECT_EQ(model.marker, 0xF0000000u);
  EXPECT_EQ(std::string(model.model), std::string(31, 'M'));

  int table = 0;
  void* out = nullptr;
  EXPECT_CALL(camera, ProfileFlagTable()).WillOnce(Return(nullptr)).WillOnce(Return(&table));
  EXPECT_TRUE(host.connection->Extend(0x180, &out, 0));
  EXPECT_EQ(out, nullptr);
  EXPECT_TRUE(host.connection->Extend(0x180, &out, 0));
  EXPECT_EQ(out, &table);
}

TEST_F(ExtendTest, VideoRowsReachTheirOperationsUnderTheLock) {
  camera.record.port = 8080;
  std::strcpy(camera.record.user_name, "admin");
  std::strcpy(camera.record.password, "pw");
  static const char* kLapiHost = "10.9.9.9";
  static const char* kLapiUser = "root";
  static const char* kLapiPassword = "lapi";
  const std::vector<Row> rows = {
      {0x16, [](auto& c, auto&) { EXPECT_CALL(c, RequestKeyFrame()).WillOnce(UnderLock(c, true)); }, true},
      {0x150, [](auto& c, auto&) { EXPECT_CALL(c, RequestKeyFrame()).WillOnce(Return(true)); }, true},
      {0x5B, [](auto& c, auto& r) { EXPECT_CALL(c, GetVideoAttribute(At(r.get()))).WillOnce(Return(true)); },
       true},
      {0x5C, [](auto& c, auto& r) { EXPECT_CALL(c, SetVideoAttribute(At(r.get()))).WillOnce(Return(false)); },
       false},
      {0x6D, [](auto& c, auto&) { EXPECT_CALL(c, SystemReboot()).WillOnce(Return(true)); }, true},
      {0x6F, [](auto& c, auto& r) { EXPECT_CALL(c, SetReso(At(r.get()))).WillOnce(Return(true)); }, true},
      {0x70, [](auto& c, auto& r) { EXPECT_CALL(c, GetReso(At(r.get()))).WillOnce(Return(true)); }, true},
      {0x73, [](auto& c, auto& r) { EXPECT_CALL(c, TimeSync(At(r.get()))).WillOnce(Return(true)); }, true},
      {0x74, [](auto& c, auto& r) { EXPECT_CALL(c, GetCameraTime(At(r.get()))).WillOnce(Return(false)); },
       false},
      {0xA6, [](auto& c, auto&) { EXPECT_CALL(c, FactoryReset()).WillOnce(Return(true)); }, true},
      {0xAE, [](auto& c, auto& r) { EXPECT_CALL(c, GetReso2(At(r.get()))).WillOnce(Return(true)); }, true},
      {0xBF, [](auto& c, auto& r) { EXPECT_CALL(c, GetCODEC_DETAIL3(At(r.get()))).WillOnce(Return(true)); },
       true},
      {0x13D,
       [](auto& c, auto& r) {
         EXPECT_CALL(c, GetOnvifProfiles(At(r.get()), NotNull())).WillOnce(Return(true));
       },
       true},
      {0x13E,
       [](auto& c, auto& r) { EXPECT_CALL(c, GetEncoderOptionsForHost(At(r.get()))).WillOnce(Return(true)); },
       true},
      {0x147, [](auto& c, auto& r) { EXPECT_CALL(c, SetCurProfile(At(r.get()))).WillOnce(Return(true)); },
       true},
      {0x148, [](auto& c, auto& r) { EXPECT_CALL(c, GetCurProfile(At(r.get()), 0)).WillOnce(Return(true)); },
       true},
      {0x14F, [](auto& c, auto& r) { EXPECT_CALL(c, GetProfileIni(At(r.get()))).WillOnce(Return(true)); },
       true},
      {0x152,
       [](auto& c, auto& r) { EXPECT_CALL(c, GetProfileVideoList(At(r.get()))).WillOnce(Return(true)); },
       true},
      {0x163, [](auto& c, auto& r) { EXPECT_CALL(c, GetSnapshotUri(At(r.get()))).WillOnce(Return(true)); },
       true},
      {0x17D,
       [](auto& c, auto& r) {
         EXPECT_CALL(c, GetProfileList(At(r.get()), NotNull())).WillOnce(Return(false));
       },
       false},
      // All streams on or off go to the connected camera, on the LAPI's port 80 whatever the connection's.
      {0x16D,
       [](auto& c, auto& r) {
         r.PutInt(8, 1);
         r.PutInt(12, 44);
         EXPECT_CALL(c, SendLapiCommand(StrEq("10.1.2.3"), StrEq("admin"), StrEq("pw"), 64, 1, NotNull(), 80))
             .WillOnce([](auto, auto, auto, auto, auto, int32_t* out, auto) {
               EXPECT_EQ(*out, 44);
               *out = 5;
               return true;
             });
       },
       true},
      {0x33451,
       [](auto& c, auto& r) {
         LapiCommandParam request{kLapiHost, kLapiUser, kLapiPassword, 60, 3};
         std::memcpy(r.get(), &request, sizeof request);
         EXPECT_CALL(c,
                     SendLapiCommand(StrEq("10.9.9.9"), StrEq("root"), StrEq("lapi"), 60, 3, NotNull(), 80))
             .WillOnce([](auto, auto, auto, auto, auto, int32_t* out, auto) { return *out == -1; });
       },
       true},
      {0x999, [](auto&, auto&) {}, false},
  };
  RunRows(rows, [&](int32_t id, void* data) { return host.video->Extend(id, data, 0); });
}

TEST_F(ExtendTest, VideoCommandsWaitForALoggedInCameraAndAFreeLock) {
  LogLines log;
  ON_CALL(camera, LoggedIn()).WillByDefault(Return(false));
  EXPECT_CALL(camera, GetVideoAttribute).Times(0);
  HostRecord record;
  EXPECT_FALSE(host.video->Extend(0x5B, record.get(), 0));
  ::testing::Mock::VerifyAndClearExpectations(&camera);

  ON_CALL(camera, LoggedIn()).WillByDefault(Return(true));
  EXPECT_CALL(camera, RequestKeyFrame).Times(0);
  std::promise<void> held;
  std::promise<void> done;
  std::thread holder([&] {
    const std::lock_guard busy(camera.lock);
    held.set_value();
    done.get_future().wait();
  });
  held.get_future().wait();
  EXPECT_FALSE(host.video->Extend(0x16, nullptr, 0));
  done.set_value();
  holder.join();
  EXPECT_EQ(log.Count("<ONVIF_VIDEO_EXTEND> Af Lock Fail!! id(22) ip(10.1.2.3)"), 1);
  EXPECT_EQ(log.Count("<ONVIF_VIDEO_EXTEND> Af id(22) ip(10.1.2.3)"), 1);

  // A host-given LAPI command names its camera; one without an address goes nowhere.
  EXPECT_CALL(camera, SendLapiCommand).Times(0);
  LapiCommandParam nowhere{nullptr, "root", "lapi", 60, 3};
  EXPECT_FALSE(host.video->Extend(0x33451, &nowhere, 0));
}

TEST_F(ExtendTest, FishEyeSettingsReachTheHostOnlyWhenFound) {
  std::memset(camera.record.host, 'h', 100);
  camera.record.host[100] = '\0';
  camera.record.port = 81;
  std::strcpy(camera.record.user_name, "admin");
  std::strcpy(camera.record.password, "pw");
  auto login =
      AllOf(Field(&FishEyeParam::host, StrEq(std::string(63, 'h'))), Field(&FishEyeParam::port, 81),
            Field(&FishEyeParam::user_name, StrEq("admin")), Field(&FishEyeParam::password, StrEq("pw")));

  QuorixFishEyeInfo found;
  std::memset(&found, 0x55, sizeof found);
  EXPECT_CALL(camera, OnGetFishEyesSetting(login, NotNull()))
      .WillOnce([](const FishEyeParam&, QuorixFishEyeInfo* out) {
        out->fish_eye_type = 104;
        out->radius = 500;
        return true;
      });
  EXPECT_TRUE(host.video->Extend(0xA9, &found, 0));
  EXPECT_EQ(found.fish_eye_type, 104);
  EXPECT_EQ(found.radius, 500);
  EXPECT_EQ(found.view_width, 0);

  std::memset(&found, 0x55, sizeof found);
  EXPECT_CALL(camera, OnGetFishEyesSetting(_, _)).WillOnce(Return(false));
  EXPECT_FALSE(host.video->Extend(0xA9, &found, 0));
  const QuorixFishEyeInfo zero{};
  EXPECT_EQ(std::memcmp(&found, &zero, sizeof zero), 0);
}

TEST_F(ExtendTest, AudioBackChannelTakesOnOrOffFromTheHostsWord) {
  int32_t word = 2;
  EXPECT_CALL(camera, EnableAudioBackChannel(1)).WillOnce(Return(true));
  EXPECT_TRUE(host.audio->Extend(164, &word, 0));
  word = 0;
  EXPECT_CALL(camera, EnableAudioBackChannel(0)).WillOnce(Return(false));
  EXPECT_FALSE(host.audio->Extend(164, &word, 0));
  ::testing::Mock::VerifyAndClearExpectations(&camera);

  EXPECT_CALL(camera, EnableAudioBackChannel).Times(0);
  EXPECT_FALSE(host.audio->Extend(164, nullptr, 0));
  EXPECT_FALSE(host.audio->Extend(165, &word, 0));
  // The interfaces without commands refuse every one.
  EXPECT_FALSE(host.ptz->Extend(164, &word, 0));
  EXPECT_FALSE(host.io_ctrl->Extend(0x181, &word, 0));
}

}  // namespace
}  // namespace quorix::test
