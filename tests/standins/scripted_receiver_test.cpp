// The scripted receiver of the stand-in RTSP client library: what it records of the plug-in's calls, and
// what it delivers on a thread of its own when a test tells it to.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <thread>

#include "quorix/interface_records.h"
#include "scripted_control.h"
#include "standins/recording_callback.h"
#include "standins/rtsp_library.h"

namespace quorix::test {
namespace {

using standins::ScriptedControl;
using standins::ScriptedDelivery;
using standins::ScriptedReceiverRecord;
using standins::ScriptedWhat;

// Receivers are locals of the test bodies, so they are released, through the function that rtsp
// looked up, before TearDown runs and before callback and the library handle are destroyed. Keep
// that order when adding tests, because a started receiver holds a pointer to callback.
class ScriptedReceiverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(rtsp.library.IsLoaded()) << RtspLibraryPath();
    control = standins::FindScriptedControl(rtsp.library);
    ASSERT_NE(control, nullptr);
    // The tests count from zero: they expect their first receiver at index 0 and a CreatedCount of
    // 1 after one Create. What earlier receivers left behind has to be cleared first.
    control->Reset();
    control->UseScripted(true);
  }
  void TearDown() override {
    // A fatal assertion in SetUp skips the test body but not TearDown, so control can still be
    // null here.
    if (control != nullptr) control->UseScripted(false);
  }

  // The index follows the order of creation, from 0. A failed lookup marks the test as failed
  // without stopping it, so the caller's checks on the returned record still run.
  ScriptedReceiverRecord Record(int32_t index) {
    ScriptedReceiverRecord record{};
    EXPECT_TRUE(control->Receiver(index, &record));
    return record;
  }

  RtspLibrary rtsp;
  ScriptedControl* control = nullptr;
  RecordingCallback callback;
};

TEST_F(ScriptedReceiverTest, RecordsStartAndEverySetInfoWithTheValueBehindItsPointer) {
  auto receiver = rtsp.Create();
  ASSERT_NE(receiver, nullptr);
  uint8_t mac[6] = {0x02, 0x00, 0x5e, 0x10, 0x20, 0x30};
  int owner_object = 0;
  int32_t mask = 4;
  uint8_t sei = 1;
  // Unlike the other values this one is written to: kBackChannelOn answers through the pointer,
  // and the check after the calls expects kAudioCodecMuLaw there.
  int32_t codec = 0;
  // Twenty bytes make the block longer than the 16 that are compared in its SetInfo record; the
  // whole block is checked through BackChannel.
  const std::array<uint8_t, 20> g711 = {0xff, 0x7f, 0x80, 0x00, 0xce, 1,  2,  3,  4,  5,
                                        6,    7,    8,    9,    10,   11, 12, 13, 14, 15};
  KsrAudioBlock block{g711.data(), static_cast<int32_t>(g711.size())};
  EXPECT_TRUE(receiver->SetInfo(KsrSetInfoCode::kMacAddress, mac));
  EXPECT_TRUE(receiver->SetInfo(KsrSetInfoCode::kOwner, &owner_object));
  EXPECT_TRUE(receiver->SetInfo(KsrSetInfoCode::kStreamDisableMask, &mask));
  EXPECT_TRUE(receiver->SetInfo(KsrSetInfoCode::kSei, &sei));
  EXPECT_TRUE(receiver->SetInfo(KsrSetInfoCode::kBackChannelOn, &codec));
  EXPECT_TRUE(receiver->SetInfo(KsrSetInfoCode::kBackChannelAudio, &block));
  EXPECT_TRUE(receiver->SetInfo(KsrSetInfoCode::kBackChannelAudio, &block));
  EXPECT_TRUE(receiver->SetInfo(KsrSetInfoCode::kBackChannelOff, nullptr));
  // A null block is refused but still counted: it is the ninth call in set_info_calls, and it adds
  // nothing to the back-channel bytes.
  EXPECT_FALSE(receiver->SetInfo(KsrSetInfoCode::kBackChannelAudio, nullptr));
  EXPECT_EQ(codec, kAudioCodecMuLaw);
  EXPECT_TRUE(
      receiver->Start("rtsp://10.0.0.2:554/live", "admin", "pw", kKsrTransportTcp, 3, 1, &callback, 30));
  receiver->Decode();
  receiver->EnableAudio(1);
  receiver->EnableAudio(0);
  receiver->Stop();

  const ScriptedReceiverRecord record = Record(0);
  EXPECT_EQ(record.start_calls, 1);
  EXPECT_STREQ(record.start.uri, "rtsp://10.0.0.2:554/live");
  EXPECT_STREQ(record.start.user_name, "admin");
  EXPECT_STREQ(record.start.password, "pw");
  EXPECT_EQ(record.start.transport, kKsrTransportTcp);
  EXPECT_EQ(record.start.stream_value, 3);
  EXPECT_EQ(record.start.mode, 1);
  EXPECT_EQ(record.start.last_value, 30);
  EXPECT_EQ(record.start.callback, &callback);
  EXPECT_EQ(record.decode_calls, 1);
  EXPECT_EQ(record.stop_calls, 1);
  ASSERT_EQ(record.enable_audio_calls, 2);
  EXPECT_EQ(record.enable_audio[0], 1);
  EXPECT_EQ(record.enable_audio[1], 0);

  // Entries are in call order from 0, so the audio blocks are 5 and 6, switching off is 7 and the
  // refused block is 8. The codes are plain numbers on purpose of the check: renumbering
  // KsrSetInfoCode fails here.
  ASSERT_EQ(record.set_info_calls, 9);
  const auto& calls = record.set_info;
  EXPECT_EQ(calls[0].code, 1);
  ASSERT_EQ(calls[0].value_size, 6u);
  EXPECT_EQ(std::memcmp(calls[0].value, mac, 6), 0);
  EXPECT_EQ(calls[1].code, 2);
  // The owner is compared by address, so the record must hold the pointer that was passed and not
  // that of a copy.
  EXPECT_EQ(calls[1].data, &owner_object);
  EXPECT_EQ(calls[2].code, 8);
  ASSERT_EQ(calls[2].value_size, 4u);
  // This reads the lowest byte of the int32_t, which comes first on a little-endian machine: 4 is
  // stored as 04 00 00 00.
  EXPECT_EQ(calls[2].value[0], 4);
  EXPECT_EQ(calls[3].code, 12);
  ASSERT_EQ(calls[3].value_size, 1u);
  EXPECT_EQ(calls[3].value[0], 1);
  EXPECT_EQ(calls[4].code, 4);
  EXPECT_EQ(calls[5].code, 6);
  EXPECT_EQ(calls[5].block_length, 20);
  EXPECT_EQ(std::memcmp(calls[5].value, g711.data(), 16), 0);
  EXPECT_EQ(calls[7].code, 5);

  // Two accepted blocks of 20 bytes give 40, and the second one starts at offset 20.
  EXPECT_EQ(record.back_channel_bytes, 40u);
  // The buffer is larger than the 40 bytes expected, so the returned count cannot be just its
  // capacity.
  std::array<uint8_t, 64> sent{};
  ASSERT_EQ(control->BackChannel(0, sent.data(), sent.size()), 40u);
  EXPECT_EQ(std::memcmp(sent.data(), g711.data(), g711.size()), 0);
  EXPECT_EQ(std::memcmp(sent.data() + 20, g711.data(), g711.size()), 0);
}

TEST_F(ScriptedReceiverTest, CountsReceiversAndAnswersTheStartResultItWasGiven) {
  control->SetStartResult(false);
  {
    // The inner scope fixes the moment of release: ReleasedCount is 0 inside it and 1 after it,
    // once the deleter has run.
    auto refused = rtsp.Create();
    EXPECT_FALSE(refused->Start("rtsp://x/", "", "", kKsrTransportUdp, 0, 0, &callback, 0));
    ScriptedDelivery frame;
    EXPECT_FALSE(control->Deliver(0, &frame)) << "a receiver that did not start delivers nothing";
    EXPECT_EQ(control->CreatedCount(), 1);
    EXPECT_EQ(control->ReleasedCount(), 0);
  }
  EXPECT_EQ(control->ReleasedCount(), 1);
  // A record outlives its receiver and keeps its index, so the next receiver is found at 1 and not
  // at 0.
  EXPECT_TRUE(Record(0).released);
  control->SetStartResult(true);
  auto second = rtsp.Create();
  EXPECT_TRUE(second->Start("rtsp://x/", "", "", kKsrTransportUdp, 0, 0, &callback, 0));
  EXPECT_EQ(control->CreatedCount(), 2);
  EXPECT_EQ(Record(1).start.transport, kKsrTransportUdp);
  ScriptedReceiverRecord none{};
  EXPECT_FALSE(control->Receiver(2, &none));
}

TEST_F(ScriptedReceiverTest, DeliversFramesEventsExtendDataAndAudioOnItsOwnThread) {
  auto receiver = rtsp.Create();
  ASSERT_TRUE(receiver->Start("rtsp://x/", "", "", kKsrTransportTcp, 0, 0, &callback, 0));
  // Deliveries refer to their data by pointer, so picture, bind and xml live until the end of the
  // test, past the wait for the other thread.
  const std::array<uint8_t, 5> picture = {0xff, 0xd8, 0xff, 0xe0, 0x00};
  ScriptedDelivery frame;
  frame.data = picture.data();
  frame.size = picture.size();
  frame.codec = kCodecJpeg;
  frame.flags = kFrameKey;
  frame.width = 640;
  frame.height = 360;
  // One delivery can stand for several callbacks: this one must arrive as three frames.
  frame.count = 3;
  KsrBindIpEvent bind{};
  std::strcpy(bind.bind_address, "192.168.1.20");
  ScriptedDelivery event;
  event.what = ScriptedWhat::kEvent;
  event.event_type = STA_RTSP_BIND_IP;
  event.data = &bind;
  event.size = sizeof bind;
  const std::string xml = "<tt:MetadataStream/>";
  ScriptedDelivery extend;
  extend.what = ScriptedWhat::kExtend;
  extend.extend_kind = kKsrExtendMetadata;
  extend.sub_code = 9;
  extend.data = xml.data();
  extend.size = static_cast<uint32_t>(xml.size());
  extend.seconds = 1767000000;
  ScriptedDelivery audio;
  audio.what = ScriptedWhat::kAudio;
  audio.audio_codec = kKsrAudioMuLaw;
  audio.data = picture.data();
  // Two of the five bytes are announced, so the size checked later has to come from the delivery
  // and not from the array.
  audio.size = 2;
  for (const ScriptedDelivery* d : {&frame, &event, &extend, &audio}) ASSERT_TRUE(control->Deliver(0, d));
  ASSERT_TRUE(control->WaitDelivered(0, 10000));

  // The callback fills these lists on the receiver's thread, so they are read under its lock.
  std::lock_guard guard(callback.lock);
  ASSERT_EQ(callback.frames.size(), 3u);
  EXPECT_EQ(callback.frames[2].codec, kCodecJpeg);
  EXPECT_EQ(callback.frames[2].size, 5u);
  EXPECT_EQ(callback.frames[2].flags, kFrameKey);
  EXPECT_EQ(callback.frames[2].width, 640);
  EXPECT_EQ(callback.frames[2].height, 360);
  ASSERT_EQ(callback.events.size(), 1u);
  EXPECT_EQ(callback.events[0].bind_address, "192.168.1.20");
  ASSERT_EQ(callback.extends.size(), 1u);
  EXPECT_EQ(callback.extends[0].kind, kKsrExtendMetadata);
  EXPECT_EQ(callback.extends[0].sub_code, 9);
  EXPECT_EQ(callback.extends[0].payload, xml);
  EXPECT_EQ(callback.extends[0].seconds, 1767000000);
  ASSERT_EQ(callback.audios.size(), 1u);
  EXPECT_EQ(callback.audios[0].codec, kKsrAudioMuLaw);
  EXPECT_EQ(callback.audios[0].size, 2u);
  // Callbacks are counted, not Deliver calls: 3 frames + 1 event + 1 extend + 1 audio = 6.
  EXPECT_EQ(Record(0).delivered, 6);
}

TEST_F(ScriptedReceiverTest, StopJoinsTheDeliveringThreadAndRefusesLaterDeliveries) {
  auto receiver = rtsp.Create();
  ASSERT_TRUE(receiver->Start("rtsp://x/", "", "", kKsrTransportTcp, 0, 0, &callback, 0));
  ScriptedDelivery burst;
  // The burst has to be long enough to be still running when Stop is called; a short one could
  // finish first and leave the join untested.
  burst.count = 20000;
  ASSERT_TRUE(control->Deliver(0, &burst));
  // Waiting for the first frame proves that the delivering thread is already calling back before
  // Stop.
  ASSERT_TRUE(callback.WaitFor([&] { return !callback.frames.empty(); }));
  EXPECT_NE(callback.LastThread(), std::this_thread::get_id());
  receiver->Stop();
  // Forbid must follow Stop directly: frames that arrive before Stop returns are allowed, and a
  // call after this point counts as late.
  callback.Forbid();
  ScriptedDelivery one;
  EXPECT_FALSE(control->Deliver(0, &one));
  // The burst was under way when Stop came; whatever it had left is dropped, none of it after Stop.
  receiver.reset();
  // The check comes after the receiver is released, so a callback made during the release would be
  // caught too.
  EXPECT_EQ(callback.LateCalls(), 0u);
}

}  // namespace
}  // namespace quorix::test
