// The nine objects as the host finds them, what they answer without a camera object, and what becomes of
// an exception or of the host's destructor call.
#include "shell/host_interfaces/host_interface_set.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <stdexcept>
#include <thread>

#include "quorix/camera_info.h"
#include "quorix/destroy.h"
#include "quorix/interface_records.h"
#include "shell/host_interfaces/interface_fixture.h"

namespace quorix::test {
namespace {

using ::testing::_;
using ::testing::Return;
using ::testing::Throw;

// The test compares addresses, so host and set must share the same objects rather than copies. The
// fixture builds the camera, then the set, then the pointers, because each is initialised from the
// one before it. The two calls at the end show that a handed-out pointer can be used as it stands.
TEST_F(InterfaceTest, HostFindsNineObjectsInItsOrderAndBothReservedPlacesNull) {
  EXPECT_EQ(host.connection, set.connection.get());
  EXPECT_EQ(host.video, set.video.get());
  EXPECT_EQ(host.audio, set.audio.get());
  EXPECT_EQ(host.io_ctrl, set.io_ctrl.get());
  EXPECT_EQ(host.motion, set.motion.get());
  EXPECT_EQ(host.ptz, set.ptz.get());
  EXPECT_EQ(host.network, set.network.get());
  EXPECT_EQ(host.account, set.account.get());
  EXPECT_EQ(host.rs485, set.rs485.get());
  EXPECT_EQ(host.reserved_24, nullptr);
  EXPECT_EQ(host.reserved_2c, nullptr);
  EXPECT_TRUE(host.connection->IsConnected(0));
  EXPECT_TRUE(host.rs485->IsReady2(0, 0, 0));
}

// Without a camera object every slot answers false and does nothing, except the stubs with a constant.
TEST(HostInterfacesWithoutCamera, AnswerFalseExceptTheirConstantStubs) {
  // A null camera is a valid argument: the set still makes its objects, and the calls below go
  // through real pointers.
  HostInterfaceSet set(nullptr);
  const QuorixObjectInterfaces h = set.Pointers();
  // The sevens are markers. A slot that wrote to its output before noticing that there is no
  // camera would replace them, and the checks after the loop would show it.
  int32_t word = 7;
  uint16_t half = 7;
  uint32_t relays = 7;
  uint32_t idle = 7;
  QuorixCapability capability{};
  QuorixOutputStatus status{.value = 7, .reserved_4 = 7};
  QuorixAccountInfo account{};
  account.reserved_000[0] = 7;
  const uint8_t ptz_bytes[] = {0, 1, 5};
  // The call is kept as a function so that building the table runs nothing; each slot is called in
  // the loop, where a wrong answer can be reported under its name.
  struct Case {
    const char* slot;
    std::function<bool()> call;
    bool answer;
  };
  // SetStreamMode(5) is true here, although the same code is refused when a camera is attached, so
  // a true answer from this slot does not prove that the code is known.
  const Case cases[] = {
      {"Connection::Extend", [&] { return h.connection->Extend(0x181, nullptr, 0); }, false},
      {"Connection::Reserved2", [&] { return h.connection->Reserved2(0); }, false},
      {"Connection::IsConnected", [&] { return h.connection->IsConnected(0); }, false},
      {"Connection::IsConnected2", [&] { return h.connection->IsConnected2(0); }, false},
      {"Connection::Reserved7", [&] { return h.connection->Reserved7(0); }, true},
      {"Connection::GetCapability", [&] { return h.connection->GetCapability(&capability, 0); }, false},
      {"Connection::GetVersion", [&] { return h.connection->GetVersion(&word, 0, 0); }, false},
      {"Video::Extend", [&] { return h.video->Extend(0x16, nullptr, 0); }, false},
      {"Video::Reserved2", [&] { return h.video->Reserved2(&word, 0, 0); }, false},
      {"Video::SetStreamMode", [&] { return h.video->SetStreamMode(5, 0, 0); }, true},
      {"Video::Reserved4", [&] { return h.video->Reserved4(1, 0, 0); }, true},
      {"Video::EnableVideo", [&] { return h.video->EnableVideo(1, 0, 0); }, false},
      {"Video::SetStreamValue", [&] { return h.video->SetStreamValue(0, 1, 5, 0); }, false},
      {"Audio::Extend", [&] { return h.audio->Extend(164, &word, 0); }, false},
      {"Audio::Reserved4", [&] { return h.audio->Reserved4(1, 0, 0); }, true},
      {"Audio::IsReady", [&] { return h.audio->IsReady(0, 0, 0); }, false},
      {"Audio::EnableAudio", [&] { return h.audio->EnableAudio(1, 0, 0); }, false},
      {"Audio::Reserved15", [&] { return h.audio->Reserved15(&half, 0, 0); }, false},
      {"IOCtrl::GetIOCount", [&] { return h.io_ctrl->GetIOCount(0, &relays, &idle, 0, 0); }, false},
      {"IOCtrl::Reserved4", [&] { return h.io_ctrl->Reserved4(0, 0, 0, 0); }, true},
      {"IOCtrl::Reserved5", [&] { return h.io_ctrl->Reserved5(0, 0); }, true},
      {"IOCtrl::Reserved9", [&] { return h.io_ctrl->Reserved9(0, 0, 0, 0); }, true},
      {"IOCtrl::IsReady", [&] { return h.io_ctrl->IsReady(0, 0, 0, 0); }, false},
      {"IOCtrl::GetOutputStatus", [&] { return h.io_ctrl->GetOutputStatus(&status, 0, 0); }, false},
      {"Motion::IsReady3", [&] { return h.motion->IsReady3(0, 0, 0); }, false},
      {"PTZ::SetPTZAction", [&] { return h.ptz->SetPTZAction(0, ptz_bytes, 2, nullptr); }, false},
      {"PTZ::IsReady", [&] { return h.ptz->IsReady(0, 0, 0); }, false},
      {"Network::IsReady", [&] { return h.network->IsReady(0, 0, 0); }, false},
      {"Account::ClearAccountInfo", [&] { return h.account->ClearAccountInfo(&account, 0); }, false},
      {"RS485::IsReady", [&] { return h.rs485->IsReady(0, 0, 0, 0); }, false},
  };
  // EXPECT lets the loop go on after a wrong answer, so one run reports every slot that differs.
  // All calls are finished before the markers are read.
  for (const Case& c : cases) EXPECT_EQ(c.call(), c.answer) << c.slot;
  EXPECT_EQ(word, 7);
  EXPECT_EQ(half, 7);
  EXPECT_EQ(relays, 7u);
  EXPECT_EQ(idle, 7u);
  // With a camera GetCapability sets this flag to 1, so 0 means that the record was left as it
  // was.
  EXPECT_EQ(capability.flags[0], 0);
  EXPECT_EQ(status.value, 7u);
  // With a camera ClearAccountInfo zeroes this byte, so the 7 shows that nothing was cleared.
  EXPECT_EQ(account.reserved_000[0], 7);
}

// The camera object frees the objects; the host's destructor call only cuts one off from the camera.
TEST_F(InterfaceTest, HostsDestructorCallDetachesOnlyThatObject) {
  // The mock's default answer is false too, so the false from EnableVideo proves nothing by
  // itself. Forbidding StartStopVideo is what shows that the call stopped before the camera.
  EXPECT_CALL(camera, StartStopVideo(_)).Times(0);
  // The set still owns the video object after this call, which is why the next line may use it.
  host.video->Destroy(kDestroyFree);
  EXPECT_FALSE(host.video->EnableVideo(1, 0, 0));
  EXPECT_TRUE(host.connection->IsConnected(0));
}

TEST_F(InterfaceTest, ExceptionInTheCameraObjectGivesFalseAndFreesTheLock) {
  // The exception must end inside the slot: if it came through to the test, the EXPECT_FALSE below
  // would fail.
  EXPECT_CALL(camera, StartStopVideo(1)).WillOnce(Throw(std::runtime_error("stream")));
  EXPECT_FALSE(host.video->EnableVideo(1, 0, 0));

  // Extend with 0x40 leads to SendSystemReboot, a second path on which the camera throws.
  EXPECT_CALL(camera, SendSystemReboot()).WillOnce(Throw(std::runtime_error("reboot")));
  EXPECT_FALSE(host.connection->Extend(0x40, nullptr, 0));
  bool free = false;
  // The lock is tried from a second thread because a recursive mutex still held by the test thread
  // would be granted to that thread again, and a leaked lock would go unnoticed. The join comes
  // before the flag is read, so a plain bool is enough.
  std::thread([&] {
    if (camera.lock.try_lock()) {
      free = true;
      // The thread has to give the lock back before it ends, or the mutex would stay owned by a
      // finished thread.
      camera.lock.unlock();
    }
  }).join();
  EXPECT_TRUE(free);
}

TEST_F(InterfaceTest, ConnectionSlotsReportVersionCapabilitiesAndForwardTheRecords) {
  int32_t version = 0;
  EXPECT_TRUE(host.connection->GetVersion(&version, 0, 0));
  EXPECT_EQ(version, 62);

  QuorixCapability capability{};
  EXPECT_TRUE(host.connection->GetCapability(&capability, 0));
  // The whole record is compared, so the eighth flag must be 0 just as the first seven must be 1.
  const QuorixCapability expected{{1, 1, 1, 1, 1, 1, 1, 0}};
  EXPECT_EQ(std::memcmp(&capability, &expected, sizeof expected), 0);

  // A null record is to be refused in the slot itself, without asking the camera.
  EXPECT_CALL(camera, GetCameraInfo(_)).Times(0);
  EXPECT_FALSE(host.connection->GetCameraInfo(nullptr, 0));
  ::testing::Mock::VerifyAndClearExpectations(&camera);
  QuorixCameraInfo info{};
  // The two operations give opposite answers, so a slot with a constant result, or one that
  // reached the other operation, would fail. The matchers compare addresses: the camera has to
  // fill the host's own record, and for the access slot the part inside it.
  EXPECT_CALL(camera, GetCameraInfo(&info)).WillOnce(Return(true));
  EXPECT_CALL(camera, GetCameraAccess(&info.access)).WillOnce(Return(false));
  EXPECT_TRUE(host.connection->GetCameraInfo(&info, 0));
  EXPECT_FALSE(host.connection->GetCameraAccess(&info.access, 0));
}

TEST_F(InterfaceTest, ClearAccountInfoKeepsItsOneWordAndStillAnswersFalse) {
  QuorixAccountInfo account;
  // The fill must be neither 0 nor the kept word, so that cleared, untouched and preserved bytes
  // can be told apart. It comes before the word is set, as it would overwrite it.
  std::memset(&account, 0xAB, sizeof account);
  account.preserved_f00 = 0x12345678;
  // False is also the answer without a camera, so a caller can't tell from it whether the record
  // was cleared.
  EXPECT_FALSE(host.account->ClearAccountInfo(&account, 0));
  EXPECT_EQ(account.preserved_f00, 0x12345678u);
  // ASSERT stops at the first wrong byte instead of reporting each byte of a large array.
  for (uint8_t byte : account.reserved_000) ASSERT_EQ(byte, 0);
  for (uint8_t byte : account.reserved_f04) ASSERT_EQ(byte, 0);
}

}  // namespace
}  // namespace quorix::test
