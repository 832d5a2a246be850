// The host's video and audio slots: what reaches the camera object, what the host's records receive.
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "quorix/interface_records.h"
#include "shell/host_interfaces/interface_fixture.h"
#include "shell/host_interfaces/resolution_codes.h"

namespace quorix::test {
namespace {

using ::testing::_;
using ::testing::AllOf;
using ::testing::Field;
using ::testing::InSequence;
using ::testing::Pointee;
using ::testing::Return;

TEST_F(InterfaceTest, StreamModeAcceptsOnlyTheHostsKnownCodes) {
  // The code is added to the message because all rounds of the loop fail on the same line.
  for (int32_t code : {2, 3, 4, 16, 53, 54}) EXPECT_TRUE(host.video->SetStreamMode(code, 0, 0)) << code;
  // Most of these lie right beside an accepted code, such as 15 and 17 around 16, so a range check
  // in place of the exact list would fail.
  for (int32_t code : {0, 1, 5, 15, 17, 52, 55, -2})
    EXPECT_FALSE(host.video->SetStreamMode(code, 0, 0)) << code;
}

TEST_F(InterfaceTest, ResolutionCodesKeepTheHostsSizeAndAlwaysAnswerFalse) {
  struct Case {
    uint32_t code;
    // No size means that the camera must not be told anything.
    std::optional<PictureSize> size;
  };
  // A code with a nonzero upper half carries the size itself: 0x07800438 is 0x0780 = 1920 wide and
  // 0x0438 = 1080 high. Smaller codes are looked up. 0xFFFF has an empty upper half and is no
  // known code, so it gives no size.
  const Case cases[] = {
      {1, PictureSize{80, 60}},
      {11, PictureSize{640, 480}},
      {21, PictureSize{176, 144}},
      {34, PictureSize{2048, 1536}},
      {35, PictureSize{2569, 1920}},
      {36, PictureSize{1284, 960}},
      {40, PictureSize{1280, 800}},
      {41, PictureSize{2032, 1536}},
      {0x07800438, PictureSize{1920, 1080}},
      {0x00010000, PictureSize{1, 0}},
      {0, std::nullopt},
      {42, std::nullopt},
      {0xFFFF, std::nullopt},
  };
  for (const Case& c : cases) {
    if (c.size) {
      // With no count given, exactly one call is expected. As the slot answers false for every
      // code, this call is the only sign that the code was understood.
      EXPECT_CALL(camera, SetRequestedPictureSize(c.size->width, c.size->height));
    } else {
      EXPECT_CALL(camera, SetRequestedPictureSize(_, _)).Times(0);
    }
    EXPECT_FALSE(host.video->SetResolution(c.code, 0, 0)) << c.code;
    ::testing::Mock::VerifyAndClearExpectations(&camera);
  }
}

TEST_F(InterfaceTest, EachVideoSwitchIsStoredBeforeTheStreamStartsOrStops) {
  {
    // The sequence covers the expectations made in this block, so the four camera calls must come
    // in the order written, across both slots.
    InSequence order;
    EXPECT_CALL(camera, SetGetStream(1));
    EXPECT_CALL(camera, StartStopVideo(1)).WillOnce(Return(true));
    EXPECT_CALL(camera, SetSecondVideoSwitch(0));
    EXPECT_CALL(camera, StartStopVideo(0)).WillOnce(Return(false));
  }
  // 0x101 has the low byte 0x01, so the camera is told 1.
  EXPECT_TRUE(host.video->EnableVideo(0x101, 0, 0));  // only the low byte counts
  EXPECT_FALSE(host.video->EnableVideo2(0, 0, 0));
}

TEST_F(InterfaceTest, AttributeDefaultsNeedNoCameraAndKeepTheHostsLastTwoBytes) {
  EXPECT_CALL(camera, GetCameraAttribute(_)).Times(0);
  // The nines must all be replaced by defaults, while the last two bytes have to come back
  // unchanged.
  uint8_t bytes[8] = {9, 9, 9, 9, 9, 9, 0xA6, 0xA7};
  VIDEO_ATTRIBUTE attribute;
  std::memcpy(&attribute, bytes, sizeof bytes);
  EXPECT_TRUE(host.video->GetCameraAttribute(&attribute, 1, 0, 0));
  std::memcpy(bytes, &attribute, sizeof bytes);
  const uint8_t expected[8] = {0x00, 0x80, 0x00, 0x00, 0x00, 0x08, 0xA6, 0xA7};
  EXPECT_EQ(std::memcmp(bytes, expected, sizeof expected), 0);
  // Null is refused even where the defaults are wanted and no camera would be asked.
  EXPECT_FALSE(host.video->GetCameraAttribute(nullptr, 1, 0, 0));

  ::testing::Mock::VerifyAndClearExpectations(&camera);
  // With 0 as the second argument the same slot asks the camera, which fills the host's own
  // record.
  EXPECT_CALL(camera, GetCameraAttribute(&attribute)).WillOnce(Return(true));
  EXPECT_TRUE(host.video->GetCameraAttribute(&attribute, 0, 0, 0));
}

TEST_F(InterfaceTest, AttributeByValueReachesTheCameraWithTheThirdWord) {
  VIDEO_ATTRIBUTE attribute{};
  // Four different values, one of them negative, so swapped fields or a lost sign would show.
  attribute.brightness = 200;
  attribute.contrast = -5;
  attribute.saturation = 7;
  attribute.sharpness = 3;
  // The contents are compared, not the address, because the host passes the record by value. It
  // fills two 32-bit words, so the 9 is the third word.
  EXPECT_CALL(
      camera,
      SetCameraAttribute(
          Pointee(AllOf(Field(&VIDEO_ATTRIBUTE::brightness, 200), Field(&VIDEO_ATTRIBUTE::contrast, -5),
                        Field(&VIDEO_ATTRIBUTE::saturation, 7), Field(&VIDEO_ATTRIBUTE::sharpness, 3))),
          9))
      .WillOnce(Return(true));
  EXPECT_TRUE(host.video->SetCameraAttribute(attribute, 9, 0));
}

TEST_F(InterfaceTest, StreamValueReachesTheReceiverOnlyWhenItChanges) {
  RecordingReceiver receiver;
  receiver.AttachTo(camera);

  // The second argument is the selector. With 1 the slot answers true, but the 5 is dropped.
  EXPECT_TRUE(host.video->SetStreamValue(0, 1, 5, 0));  // another selector: nothing kept
  EXPECT_EQ(camera.stream_value, 0);
  EXPECT_TRUE(host.video->SetStreamValue(0, 0, 0, 0));  // unchanged
  EXPECT_TRUE(receiver.infos.empty());

  EXPECT_TRUE(host.video->SetStreamValue(0, 0, 5, 0));
  EXPECT_EQ(camera.stream_value, 5);
  // ASSERT, since the next lines read the first entry and must not run on an empty list.
  ASSERT_EQ(receiver.infos.size(), 1u);
  EXPECT_EQ(receiver.infos[0].first, KsrSetInfoCode::kStreamValue);
  // The receiver gets a pointer, not the number, so it has to lead to storage that outlives the
  // call.
  EXPECT_EQ(receiver.infos[0].second, &camera.passed_stream_value);
  EXPECT_EQ(camera.passed_stream_value, 5);

  int32_t read = 0;
  EXPECT_TRUE(host.video->GetStreamValue(0, 0, &read, 0));
  EXPECT_EQ(read, 5);
  EXPECT_FALSE(host.video->GetStreamValue(0, 0, nullptr, 0));
}

TEST_F(InterfaceTest, StreamValueIsKeptWithoutTheReceiverWhileTheLockIsBusy) {
  RecordingReceiver receiver;
  receiver.AttachTo(camera);
  std::mutex held_lock;
  std::condition_variable held_signal;
  bool held = false;
  bool release = false;
  std::thread holder([&] {
    // The camera's lock is taken before held is set, so the test thread goes on only once it is
    // really busy. The wait below releases held_lock but keeps the camera's lock.
    std::unique_lock guard(camera.lock);
    std::unique_lock state(held_lock);
    held = true;
    held_signal.notify_all();
    held_signal.wait(state, [&] { return release; });
  });
  {
    std::unique_lock state(held_lock);
    held_signal.wait(state, [&] { return held; });
  }
  // Called while the other thread still holds the lock. A slot that waited for it without a limit
  // would hang here, because the release comes later.
  EXPECT_TRUE(host.video->SetStreamValue(0, 0, 8, 0));
  EXPECT_EQ(camera.stream_value, 8);
  EXPECT_TRUE(receiver.infos.empty());
  {
    // The flag is changed under the mutex, so the holder can't miss it between its check and its
    // wait.
    const std::lock_guard state(held_lock);
    release = true;
  }
  held_signal.notify_all();
  // The thread uses this function's locals and must end before they go.
  holder.join();
}

TEST_F(InterfaceTest, AudioSwitchReachesTheReceiverWhenThereIsOne) {
  // No receiver is attached yet and the mock answers false, but the slot still answers true.
  EXPECT_TRUE(host.audio->EnableAudio(1, 0, 0));
  RecordingReceiver receiver;
  receiver.AttachTo(camera);
  EXPECT_TRUE(host.audio->EnableAudio(1, 0, 0));
  EXPECT_TRUE(host.audio->EnableAudio(0, 0, 0));
  // The first switch came before the receiver was attached and isn't delivered later, so two
  // entries remain.
  EXPECT_EQ(receiver.audio, (std::vector<int32_t>{1, 0}));
}

TEST_F(InterfaceTest, TwoWayAudioForwardsTheModeAndTakesEveryBlock) {
  EXPECT_CALL(camera, Aud2WayEnable(2)).WillOnce(Return(true));
  EXPECT_TRUE(host.audio->Enable2WayAudio(2, 0, 0));

  QuorixAudioData block{};
  // The camera refuses the block, yet the slot answers true; false is left for a null block.
  EXPECT_CALL(camera, Convert2WayAudioData(&block)).WillOnce(Return(false));
  EXPECT_TRUE(host.audio->Send2WayAudio(&block, 0));
  EXPECT_FALSE(host.audio->Send2WayAudio(nullptr, 0));

  uint16_t out = 7;
  EXPECT_FALSE(host.audio->Reserved16(&out, 0, 0));
  // The slot answers false but still clears the host's word, from 7 to 0.
  EXPECT_EQ(out, 0);
}

}  // namespace
}  // namespace quorix::test
