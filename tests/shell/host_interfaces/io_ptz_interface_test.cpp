// The host's relay and PTZ slots: which operation they reach with which arguments, and the output status
// word.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "quorix/interface_records.h"
#include "shell/host_interfaces/interface_fixture.h"

namespace quorix::test {
namespace {

using ::testing::_;
using ::testing::AllOf;
using ::testing::Field;
using ::testing::IsNull;
using ::testing::NotNull;
using ::testing::Return;

TEST_F(InterfaceTest, IoCountStartsFromZeroAndReportsTheCameraObjectsCount) {
  // Both counts start at 99, so a slot that left the host's words alone would show.
  uint32_t relays = 99;
  uint32_t idle = 99;
  EXPECT_CALL(camera, GetRelayOutputCount(NotNull(), NotNull())).WillOnce([](uint32_t* all, uint32_t* open) {
    EXPECT_EQ(*all, 0u);
    EXPECT_EQ(*open, 0u);
    *all += 0x10001;
    return true;
  });
  EXPECT_TRUE(host.io_ctrl->GetIOCount(0, &relays, &idle, 0, 0));
  // The value needs more than 16 bits, so a count cut to its low half would come out as 1.
  EXPECT_EQ(relays, 0x10001u);
  EXPECT_EQ(idle, 0u);
  // The one expected camera call is used up by now, so passing the null pointer on would fail the
  // test as an extra call.
  EXPECT_FALSE(host.io_ctrl->GetIOCount(0, nullptr, &idle, 0, 0));

  // RefreshIO has no output words of its own to offer, yet the camera must still receive two valid
  // pointers. The newer expectation takes this call.
  EXPECT_CALL(camera, GetRelayOutputCount(NotNull(), NotNull())).WillOnce(Return(false));
  EXPECT_FALSE(host.io_ctrl->RefreshIO(0, 0, 0));
}

TEST_F(InterfaceTest, BothRelaySlotsTakePinAndTriggerInTheirOwnOrder) {
  // The watcher sees only lines written while it exists, so it must be in place before the slot is
  // called.
  LogLines log;
  // Here the pin comes first and the trigger second: 2, 1 arrives as relay 2, state 1.
  EXPECT_CALL(camera, SetRelayState(2u, 1)).WillOnce(Return(true));
  EXPECT_TRUE(host.io_ctrl->SetOutputPinValue(2, 1, 0, 0));
  // The line end is part of the searched text, so a line that goes on after the slot's name isn't
  // counted.
  EXPECT_EQ(log.Count("[ONVIF.dll]SetOutputPinValue\n"), 1);

  // Here the trigger comes before the pin: 0, 3 arrives as relay 3, state 0. Pin and trigger
  // differ in both calls, so a swap can't pass unnoticed.
  EXPECT_CALL(camera, SetRelayState(3u, 0)).WillOnce(Return(false));
  EXPECT_FALSE(host.io_ctrl->SetOutput(0, 3, 0));
}

TEST_F(InterfaceTest, IoDetailGoesOnWithoutATimeAndANullRecordIsNotSet) {
  IoDetailInfo detail{};
  // The slot has no time to give and passes null for it, which must not keep the call from
  // reaching the camera.
  EXPECT_CALL(camera, getiodetail(&detail, IsNull())).WillOnce(Return(true));
  EXPECT_TRUE(host.io_ctrl->GetIODetail(&detail, 0, 0));
  EXPECT_CALL(camera, SetIODetail(_)).Times(0);
  EXPECT_FALSE(host.io_ctrl->SetIODetail(nullptr, 0, 0));
}

// The word itself is the I/O component's; the slot hands the host's record on and passes the answer back.
TEST_F(InterfaceTest, OutputStatusIsTheCamerasAnswerAndNeedsARecord) {
  QuorixOutputStatus status{};
  // The two answers are used up in this order, so the slot has to ask the camera each time and
  // can't keep the first result. The null call must not become a third one.
  EXPECT_CALL(camera, GetOutputStatus(&status)).WillOnce(Return(true)).WillOnce(Return(false));
  EXPECT_TRUE(host.io_ctrl->GetOutputStatus(&status, 0, 0));
  EXPECT_FALSE(host.io_ctrl->GetOutputStatus(&status, 0, 0));
  EXPECT_FALSE(host.io_ctrl->GetOutputStatus(nullptr, 0, 0));
}

// SetPTZAction: byte 1 the command, byte 2 its value; the first rule that fits decides.
TEST_F(InterfaceTest, PtzByteCommandsReachTheOperationThatTheirSizeAndNumberPick) {
  // Its address is what counts: the rows use it to tell the host's record from null and from a
  // record that the slot makes.
  PtzCommandRecord host_record{};
  // Each row sets its expectation through a function, because some need the address of the byte
  // buffer, which exists only once the loop has allocated it.
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    std::function<void(MockCameraOperations&, const uint8_t*)> expect;
    bool answer;
  };
  const Case cases[] = {
      {"3 bytes, command 100 takes the host's record",
       {0, 100, 7},
       [&](MockCameraOperations& c, const uint8_t*) {
         // The third argument is the camera number counted from one: the loop passes index 2, so
         // the operation gets 3.
         EXPECT_CALL(c, SendPTZCommand(100, 7, 3, &host_record)).WillOnce(Return(true));
       },
       true},
      {"3 bytes, command 51 takes the host's record",
       {0, 51, 7},
       [&](MockCameraOperations& c, const uint8_t*) {
         EXPECT_CALL(c, SendPTZCommand(51, 7, 3, &host_record)).WillOnce(Return(false));
       },
       false},
      {"3 bytes, other commands take none; the value is unsigned",
       {0, 1, 200},
       [](MockCameraOperations& c, const uint8_t*) {
         // Byte 200 must arrive as 200, not as -56, which a signed byte would give.
         EXPECT_CALL(c, SendPTZCommand(1, 200, 3, IsNull())).WillOnce(Return(true));
       },
       true},
      {"5 bytes, a combined move of signed bytes",
       {0, 12, 0xFF, 3, 0x80},
       [](MockCameraOperations& c, const uint8_t*) {
         // Here the bytes are signed, unlike the value in the 3-byte form: 0xFF becomes -1 and
         // 0x80 becomes -128.
         EXPECT_CALL(c, CombinedMove(12, -1, 3, -128)).WillOnce(Return(true));
       },
       true},
      {"2 bytes, the maker's CGI, sign-extended, with the dome's answer",
       {0, 200},
       [](MockCameraOperations& c, const uint8_t*) {
         // Byte 200 is 0xC8, which is -56 as a signed byte; widened to 16 unsigned bits that is
         // 65536 - 56 = 65480. Numbers below 128, such as the 7 in the next row, stay as they are.
         EXPECT_CALL(c, SendPTZCgi(65480, NotNull())).WillOnce(Return(false));
       },
       false},
      {"2 bytes, a CGI command the dome took",
       {0, 7},
       [](MockCameraOperations& c, const uint8_t*) {
         EXPECT_CALL(c, SendPTZCgi(7, NotNull())).WillOnce(Return(true));
       },
       true},
      {"4 bytes take the host's record",
       {0, 2, 9, 0},
       [&](MockCameraOperations& c, const uint8_t*) {
         EXPECT_CALL(c, SendPTZCommand(2, 9, 3, &host_record)).WillOnce(Return(true));
       },
       true},
      {"8 bytes take the host's record",
       {0, 3, 9, 0, 0, 0, 0, 0},
       [&](MockCameraOperations& c, const uint8_t*) {
         EXPECT_CALL(c, SendPTZCommand(3, 9, 3, &host_record)).WillOnce(Return(false));
       },
       false},
      {"9 bytes of '4', an absolute move with a record of our own",
       {0, '4', 6, 1, 2, 3, 4, 5, 6},
       [&](MockCameraOperations& c, const uint8_t* bytes) {
         // The host's record is deliberately refused here. The slot's own record carries the size
         // and points at the host's bytes themselves, so it is good only as long as that buffer
         // is.
         EXPECT_CALL(c, SendPTZCommand('4', 6, 3,
                                       AllOf(NotNull(), ::testing::Ne(&host_record),
                                             Field(&PtzCommandRecord::command_size, 9u),
                                             Field(&PtzCommandRecord::command, bytes))))
             .WillOnce(Return(true));
       },
       true},
      {"9 bytes of another command",
       {0, '5', 6, 1, 2, 3, 4, 5, 6},
       [](MockCameraOperations& c, const uint8_t*) { EXPECT_CALL(c, SendPTZCommand).Times(0); },
       false},
      {"'x' is an area zoom whatever the size",
       {0, 'x', 1, 2, 3, 4, 5},
       [](MockCameraOperations& c, const uint8_t* bytes) {
         // The letter is looked at before the size: 7 bytes fit none of the size rules, yet the
         // command goes through.
         EXPECT_CALL(c, AreaZoomInOut(AllOf(Field(&PtzCommandRecord::command_size, 7u),
                                            Field(&PtzCommandRecord::command, bytes))))
             .WillOnce(Return(true));
       },
       true},
      {"'y' is an area zoom out",
       {0, 'y', 1},
       [](MockCameraOperations& c, const uint8_t*) {
         // These 3 bytes would also fit the 3-byte rule, so the row shows that the letter wins and
         // that no plain PTZ command is sent.
         EXPECT_CALL(c, AreaZoomInOut(NotNull())).WillOnce(Return(false));
         EXPECT_CALL(c, SendPTZCommand).Times(0);
       },
       false},
      {"other sizes",
       {0, 1, 2, 3, 4, 5},
       [](MockCameraOperations& c, const uint8_t*) { EXPECT_CALL(c, SendPTZCommand).Times(0); },
       false},
  };
  for (const Case& c : cases) {
    // The host's bytes, exactly as many as it says, so that reading beyond them shows.
    auto bytes = std::make_unique<uint8_t[]>(c.bytes.size());
    std::copy(c.bytes.begin(), c.bytes.end(), bytes.get());
    // The expectation has to be set before the slot runs. It is checked and cleared at the end of
    // each turn, so no row can satisfy or disturb another.
    c.expect(camera, bytes.get());
    EXPECT_EQ(host.ptz->SetPTZAction(2, bytes.get(), static_cast<int32_t>(c.bytes.size()), &host_record),
              c.answer)
        << c.what;
    ::testing::Mock::VerifyAndClearExpectations(&camera);
  }
}

TEST_F(InterfaceTest, PtzByteCommandTooShortForItsNumberReadsNothingAndFails) {
  EXPECT_CALL(camera, SendPTZCommand).Times(0);
  EXPECT_CALL(camera, AreaZoomInOut).Times(0);
  EXPECT_CALL(camera, SendPTZCgi).Times(0);
  // The buffer holds one byte, so even reading the command at byte 1 would go past its end.
  auto one = std::make_unique<uint8_t[]>(1);
  EXPECT_FALSE(host.ptz->SetPTZAction(0, one.get(), 1, nullptr));
  EXPECT_FALSE(host.ptz->SetPTZAction(0, one.get(), 0, nullptr));
  // The size is signed. Treated as unsigned, -3 would be a huge length and would pass a simple
  // minimum check.
  EXPECT_FALSE(host.ptz->SetPTZAction(0, one.get(), -3, nullptr));
  EXPECT_FALSE(host.ptz->SetPTZAction(0, nullptr, 3, nullptr));
}

TEST_F(InterfaceTest, PtzSlotsCountTheCameraFromOneAndGotoPresetAlwaysAnswersFalse) {
  // Index 0 becomes camera 1, and 24, the sixth argument, is the value. The numbers 11 to 14 are
  // there to show up if the slot picked the wrong argument.
  EXPECT_CALL(camera, SendPTZCommand(4, 24, 1, IsNull())).WillOnce(Return(true));
  EXPECT_TRUE(host.ptz->PTZControl(0, 4, 11, 12, 13, 24, 14));
  EXPECT_CALL(camera, SendPTZCommand(5, 10, 3, IsNull())).WillOnce(Return(false));
  EXPECT_FALSE(host.ptz->PTZCommand(2, 5, 10, 0));

  // A preset is sent as command 9 with the preset number as value. The camera accepts it, and the
  // slot still answers false.
  EXPECT_CALL(camera, SendPTZCommand(9, 3, 1, IsNull())).WillOnce(Return(true));
  EXPECT_FALSE(host.ptz->GotoPreset(3, "three", 0, 0));
  ::testing::Mock::VerifyAndClearExpectations(&camera);
  // As the answer is false either way, only the absence of a camera call tells a refused preset
  // from one that was sent.
  EXPECT_CALL(camera, SendPTZCommand).Times(0);
  EXPECT_FALSE(host.ptz->GotoPreset(16, "sixteen", 0, 0));
  EXPECT_FALSE(host.ptz->GotoPreset(3, nullptr, 0, 0));
}

TEST_F(InterfaceTest, PresetNameAndDomeInfoForwardTheHostsBuffers) {
  char name[32] = {};
  // The matcher compares the address, so the camera writes straight into the host's buffer.
  EXPECT_CALL(camera, PresetNumberToName(4, name)).WillOnce(Return(true));
  EXPECT_TRUE(host.ptz->GetPresetToken(4, name, 0, 0));
  EXPECT_FALSE(host.ptz->GetPresetToken(4, nullptr, 0, 0));

  QuorixDomeInfo dome{};
  EXPECT_CALL(camera, GetDomeInfo(&dome)).WillOnce(Return(true));
  EXPECT_TRUE(host.ptz->GetDomeInfo(&dome, 0, 0));
}

}  // namespace
}  // namespace quorix::test
