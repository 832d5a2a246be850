// Two-way audio of one camera: host PCM and microphone audio reach the back channel as G.711 mu-law, host
// G.711 unchanged; what a camera without two-way support refuses; the microphone's threads start and stop.
#include "media/audio/two_way_audio.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
#include <vector>

#include "media/audio/audio_fakes.h"
#include "media/audio/g72x_encoder.h"

namespace quorix::media {
namespace {

using test::LogLines;
using test::MicrophoneScript;
using test::PcmBytes;
using test::RecordingBackChannel;

// One record as the host hands it over; it points into itself, so it stays where it was made.
struct HostBlock {
  // `bytes` takes over the audio before the body runs, so record.data points at the block's own
  // storage. The length and pointers are plain fields that a test may spoil afterwards.
  HostBlock(int32_t codec, std::vector<uint8_t> audio) : bytes(std::move(audio)) {
    extra.codec = codec;
    record.data = bytes.data();
    record.length = static_cast<int32_t>(bytes.size());
    record.extra_kind = kAudioExtraData1;
    record.extra = &extra;
  }
  // A copy's record would still point into the block it was copied from.
  HostBlock(const HostBlock&) = delete;
  HostBlock& operator=(const HostBlock&) = delete;

  std::vector<uint8_t> bytes;
  AUD_EXTRA_DATA1 extra{};
  QuorixAudioData record{};
};

// The remainder keeps the sign of the sum, so every value lies between -29999 and 29999 and fits
// 16 bits.
std::vector<int16_t> Ramp(std::size_t count, int start, int step) {
  std::vector<int16_t> samples(count);
  for (std::size_t i = 0; i < count; ++i) {
    samples[i] = static_cast<int16_t>((start + static_cast<int>(i) * step) % 30000);
  }
  return samples;
}

// The expected mu-law codes, counted in samples: `from` + `count` must not pass the end of
// `samples`.
std::vector<uint8_t> MuLaw(const std::vector<int16_t>& samples, std::size_t from, std::size_t count) {
  std::vector<uint8_t> codes;
  for (std::size_t i = from; i < from + count; ++i) codes.push_back(MuLawOf(samples[i]));
  return codes;
}

// Counts in bytes, so a cut may fall inside a 16-bit sample if `from` or `count` is odd.
std::vector<uint8_t> Slice(const std::vector<uint8_t>& bytes, std::size_t from, std::size_t count) {
  return {bytes.begin() + static_cast<std::ptrdiff_t>(from),
          bytes.begin() + static_cast<std::ptrdiff_t>(from + count)};
}

class TwoWayAudioTest : public ::testing::Test {
 protected:
  void SetUp() override { Make(); }

  // Builds a fresh TwoWayAudio on the same channel, log and script. Recorded calls and lines carry
  // over, so a test that calls this again must count from a new start.
  void Make(platform::MicrophoneOpener opener = {}) {
    // The old object goes first, so its switching off cannot land among the commands of the new
    // one.
    audio.reset();
    TwoWayAudioServices services;
    // Reads the fixture's field at the time of the call, so a test sets `support` and then calls
    // Make.
    services.support = [this] { return support; };
    services.host_text = [] { return std::string("192.0.2.7"); };
    services.open_microphone = opener ? std::move(opener) : test::ScriptedOpener(microphone);
    audio = std::make_unique<TwoWayAudio>(channel, std::move(services));
  }

  std::vector<KsrSetInfoCode> Codes() {
    std::vector<KsrSetInfoCode> codes;
    for (const test::BackChannelCall& call : channel.Calls()) codes.push_back(call.code);
    return codes;
  }

  // Members are destroyed in reverse order: `audio` goes first, while the channel, script and log
  // it uses still exist, and the log goes last.
  LogLines log;
  std::shared_ptr<MicrophoneScript> microphone = std::make_shared<MicrophoneScript>();
  RecordingBackChannel channel;
  TwoWayAudioSupport support{.two_way_audio = true, .g711_bitrates = {64}, .g711_sample_rates = {8}};
  std::unique_ptr<TwoWayAudio> audio;
};

TEST_F(TwoWayAudioTest, HostPcmGoesOutAsMuLawInWholeBlocksAndTheRestWaits) {
  const std::vector<int16_t> samples = Ramp(2048, -15000, 17);
  const std::vector<uint8_t> pcm = PcmBytes(samples);

  // 3000 bytes are one block of 2048 and 952 left over. The block's 1024 samples become 1024
  // mu-law bytes.
  HostBlock first(kAudioCodecPcm, Slice(pcm, 0, 3000));
  EXPECT_TRUE(audio->Convert2WayAudioData(&first.record));
  ASSERT_EQ(channel.Sends().size(), 1u);
  EXPECT_EQ(channel.Sends()[0], MuLaw(samples, 0, 1024));
  EXPECT_TRUE(log.Has("[ONVIF] Af Input2WayAudioData  Codec(7) InputSize(3000) EncodSize(1024) \n"));

  // The 952 bytes kept and these 1096 make the second block.
  HostBlock second(kAudioCodecPcm, Slice(pcm, 3000, 1096));
  EXPECT_TRUE(audio->Convert2WayAudioData(&second.record));
  ASSERT_EQ(channel.Sends().size(), 2u);
  EXPECT_EQ(channel.Sends()[1], MuLaw(samples, 1024, 1024));
}

TEST_F(TwoWayAudioTest, LessThanABlockOfHostPcmSendsNothingAndIsTaken) {
  // 100 bytes are far below the 2048 of a block, so they are held and the call still succeeds.
  HostBlock block(kAudioCodecPcm, std::vector<uint8_t>(100, 0x11));
  EXPECT_TRUE(audio->Convert2WayAudioData(&block.record));
  EXPECT_TRUE(channel.Sends().empty());
}

TEST_F(TwoWayAudioTest, HostPcmThatDoesNotFitIsRefusedAndWhatWasHeldStays) {
  const std::vector<int16_t> samples = Ramp(1024, 300, 29);
  const std::vector<uint8_t> pcm = PcmBytes(samples);
  HostBlock start(kAudioCodecPcm, Slice(pcm, 0, 1500));
  ASSERT_TRUE(audio->Convert2WayAudioData(&start.record));
  // With 1500 bytes held, 47000 more would make 48500, over the buffer's 48000, so the whole
  // record is refused.
  HostBlock too_much(kAudioCodecPcm, std::vector<uint8_t>(47000, 0x22));
  EXPECT_FALSE(audio->Convert2WayAudioData(&too_much.record));
  HostBlock rest(kAudioCodecPcm, Slice(pcm, 1500, 548));
  // 1500 and 548 make exactly one block. Its codes match the ramp only if no byte of the refused
  // record got in.
  ASSERT_TRUE(audio->Convert2WayAudioData(&rest.record));
  ASSERT_EQ(channel.Sends().size(), 1u);
  EXPECT_EQ(channel.Sends()[0], MuLaw(samples, 0, 1024));
}

TEST_F(TwoWayAudioTest, HostMuLawIsSentUnchangedWithItsLength) {
  // 777 is no multiple of a block, which shows that G.711 does not wait in the ring buffer.
  std::vector<uint8_t> codes(777);
  for (std::size_t i = 0; i < codes.size(); ++i) codes[i] = static_cast<uint8_t>(i * 7);
  HostBlock block(kAudioCodecMuLaw, codes);
  EXPECT_TRUE(audio->Convert2WayAudioData(&block.record));
  ASSERT_EQ(channel.Sends().size(), 1u);
  EXPECT_EQ(channel.Sends()[0], codes);
  EXPECT_TRUE(log.Has("<2Way> OnVif Send G711 Audio Length(777) \n"));
}

TEST_F(TwoWayAudioTest, RecordsThatCannotBeConvertedSendNothing) {
  EXPECT_FALSE(audio->Convert2WayAudioData(nullptr));

  HostBlock no_extra(kAudioCodecMuLaw, std::vector<uint8_t>(10));
  no_extra.record.extra_kind = 0;
  EXPECT_FALSE(audio->Convert2WayAudioData(&no_extra.record));
  EXPECT_TRUE(log.Has("[ONVIF] Convert2WayAudioData NO AUD_EXTRA_DATA1\n"));

  HostBlock null_extra(kAudioCodecMuLaw, std::vector<uint8_t>(10));
  null_extra.record.extra = nullptr;
  EXPECT_FALSE(audio->Convert2WayAudioData(&null_extra.record));

  // PCM and G.711 are handled differently, so the bad length and the null pointer are tried with
  // both.
  for (const int32_t codec : {kAudioCodecMuLaw, kAudioCodecPcm}) {
    HostBlock negative(codec, std::vector<uint8_t>(10));
    negative.record.length = -1;
    EXPECT_FALSE(audio->Convert2WayAudioData(&negative.record));
    HostBlock no_bytes(codec, std::vector<uint8_t>(10));
    no_bytes.record.data = nullptr;
    EXPECT_FALSE(audio->Convert2WayAudioData(&no_bytes.record));
  }

  // An unknown codec is logged and the call still returns true. The 4096 bytes would fill two PCM
  // blocks, so the empty send list shows that they were not taken as PCM.
  HostBlock other_codec(3, std::vector<uint8_t>(4096));
  EXPECT_TRUE(audio->Convert2WayAudioData(&other_codec.record));
  EXPECT_TRUE(log.Has("[ONVIF] Convert2WayAudio NO support audio format\n"));
  EXPECT_TRUE(channel.Sends().empty());
}

struct RefusalCase {
  bool two_way_audio;
  std::vector<int> bitrates;
  std::vector<int> sample_rates;
  bool refused;
};

// A camera that lists G.711 decoding but was found without two-way support is refused.
TEST_F(TwoWayAudioTest, TheRefusalRule) {
  // Refused just when two-way support is false and both lists have entries. With either list
  // empty, or with support found, the calls go through.
  const RefusalCase cases[] = {
      {false, {64000}, {8000}, true}, {false, {}, {8000}, false},     {false, {64000}, {}, false},
      {false, {}, {}, false},         {true, {64000}, {8000}, false},
  };
  for (const RefusalCase& c : cases) {
    support = {c.two_way_audio, c.bitrates, c.sample_rates};
    Make();
    // Taken after Make, because destroying the previous object can add a command to the shared
    // channel.
    const std::size_t calls_before = channel.Calls().size();
    EXPECT_EQ(audio->Aud2WayEnable(2), !c.refused);
    EXPECT_EQ(audio->EnableAudioBackChannel(1), !c.refused);
    // Aud2WayEnable(2) and EnableAudioBackChannel(1) send one command each when accepted; a
    // refusal must not reach the channel at all.
    EXPECT_EQ(channel.Calls().size() - calls_before, c.refused ? 0u : 2u);
    // Microphone mode follows the same rule. It is tried after the count because it may send
    // commands of its own.
    EXPECT_EQ(audio->Aud2WayEnable(1), !c.refused);
  }
  EXPECT_TRUE(log.Has("[ONVIF QRX] IP(192.0.2.7) Enable(1) EnableAudioBackChannel value error!! \n"));
}

TEST_F(TwoWayAudioTest, HostModeSwitchesTheBackChannelOnAndStartsNoMicrophone) {
  EXPECT_TRUE(audio->Aud2WayEnable(2));
  EXPECT_EQ(Codes(), std::vector<KsrSetInfoCode>{KsrSetInfoCode::kBackChannelOn});
  EXPECT_TRUE(log.Has("Aud2WayEnable Ret(1) Codec(7)\n"));
  EXPECT_EQ(microphone->Opened(), 0);
  EXPECT_TRUE(audio->Aud2WayEnable(0));
  EXPECT_EQ(Codes().back(), KsrSetInfoCode::kBackChannelOff);
}

TEST_F(TwoWayAudioTest, WithoutAReceiverTheMicrophoneStillRunsAndTheBackChannelIsFalse) {
  // SetInfo now fails without writing a codec, hence Ret(0) Codec(0) in the line below.
  // Aud2WayEnable still returns true because the microphone opened, while EnableAudioBackChannel
  // reports the failure.
  channel.SetReceiver(false);
  EXPECT_TRUE(audio->Aud2WayEnable(1));
  EXPECT_TRUE(log.Has("Aud2WayEnable Ret(0) Codec(0)\n"));
  EXPECT_EQ(microphone->Opened(), 1);
  EXPECT_FALSE(audio->EnableAudioBackChannel(1));
  EXPECT_TRUE(channel.Calls().empty());
}

TEST_F(TwoWayAudioTest, SixWaitingMicrophoneBlocksGiveOneSendOfFourAndTheOtherTwoAreDropped) {
  ASSERT_TRUE(audio->Aud2WayEnable(1));
  ASSERT_EQ(microphone->Opened(), 1);
  const std::vector<int16_t> six = Ramp(6 * 1024, -20000, 7);
  // One delivery of 12288 bytes, so the sender cannot see fewer than six blocks of 2048. It takes
  // four, 8192 bytes that become 4096 codes, and drops the other 4096 bytes.
  microphone->Deliver(PcmBytes(six));  // all six land in the ring buffer at once
  ASSERT_TRUE(channel.WaitForSends(1));
  EXPECT_EQ(channel.Sends()[0].size(), 4096u);
  EXPECT_EQ(channel.Sends()[0], MuLaw(six, 0, 4096));

  const std::vector<int16_t> next = Ramp(1024, 5000, 11);
  microphone->Deliver(PcmBytes(next));
  ASSERT_TRUE(channel.WaitForSends(2));
  // Starting with the new samples proves the drop: kept blocks five and six would come out first.
  EXPECT_EQ(channel.Sends()[1], MuLaw(next, 0, 1024));

  EXPECT_TRUE(audio->Aud2WayEnable(0));
  // Read without waiting: the microphone must be gone by the time the disabling call returns.
  EXPECT_EQ(microphone->Alive(), 0);
  EXPECT_TRUE(log.Has("[ONVIF QRX] Stop AudCalProc\n"));
  EXPECT_EQ(channel.Sends().size(), 2u);
}

TEST_F(TwoWayAudioTest, ASecondMicrophoneEnableChangesNothing) {
  ASSERT_TRUE(audio->Aud2WayEnable(1));
  ASSERT_TRUE(audio->Aud2WayEnable(1));
  // A second opening would leave two microphones taking halves from one queue.
  EXPECT_EQ(microphone->Opened(), 1);
  EXPECT_EQ(microphone->Alive(), 1);
}

TEST_F(TwoWayAudioTest, AHalfThatOverflowsTheRingBufferIsDroppedWithItsLine) {
  ASSERT_TRUE(audio->Aud2WayEnable(1));
  // Two bytes more than the ring buffer's capacity, so the half is refused even when the buffer is
  // empty.
  microphone->Deliver(std::vector<uint8_t>(CBlockFIFO::kCapacity + 2, 0));
  // The line comes from another thread, so the test waits for it. It also shows that the large
  // half is dealt with before the next one is delivered.
  EXPECT_TRUE(log.WaitFor("<Brin>MIC Capture FIFO Full \n"));
  const std::vector<int16_t> next = Ramp(1024, 100, 3);
  microphone->Deliver(PcmBytes(next));
  ASSERT_TRUE(channel.WaitForSends(1));
  EXPECT_EQ(channel.Sends()[0], MuLaw(next, 0, 1024));
}

struct OpenFailureCase {
  platform::MicrophoneFailure failure;
  const char* line;
};

TEST_F(TwoWayAudioTest, AMicrophoneThatCannotOpenIsFalseAndTriedAgainNextTime) {
  const OpenFailureCase cases[] = {
      {platform::MicrophoneFailure::kDevice, "Can't Initialize the DSound Capture system \n"},
      {platform::MicrophoneFailure::kBuffer, "Error -5\n"},
      {platform::MicrophoneFailure::kNotifyInterface, "QueryInterface fail\n "},
      {platform::MicrophoneFailure::kNotifyPositions, "Set Notification fail\n "},
  };
  // Counts the attempts expected so far. A failed enable must leave nothing behind that makes the
  // next one think a microphone is already running.
  int opened = 0;
  for (const OpenFailureCase& c : cases) {
    {
      std::lock_guard<std::mutex> hold(microphone->lock);
      microphone->failure = c.failure;
      // Set for every case, though just the kBuffer line prints it, as "Error -5".
      microphone->error = -5;
    }
    EXPECT_FALSE(audio->Aud2WayEnable(1));
    EXPECT_EQ(microphone->Opened(), ++opened);
    // No wait is needed: the line must be there once the call has returned.
    EXPECT_TRUE(log.Has(c.line)) << c.line;
  }
  EXPECT_TRUE(log.Has("[ONVIF QRX] Open Mic  Fail!! \n"));
  // The log holds all four attempts, so this shows that none of them got as far as starting the
  // processing.
  EXPECT_FALSE(log.Has("[ONVIF QRX] Start AudCalProc\n"));
}

TEST_F(TwoWayAudioTest, TheComputersOwnMicrophoneWhenThereIsNone) {
  // Opens the real device as a probe. The result is a temporary, so a microphone found here is
  // released before the test skips.
  if (platform::OpenDefaultMicrophone({2048, 8000, 16}).microphone != nullptr) {
    GTEST_SKIP() << "this computer has a microphone";
  }
  Make(platform::OpenDefaultMicrophone);
  EXPECT_FALSE(audio->Aud2WayEnable(1));
  EXPECT_TRUE(log.Has("[ONVIF QRX] Open Mic  Fail!! \n"));
}

TEST_F(TwoWayAudioTest, SwitchingTheBackChannelOffDropsTheHostAudioHeld) {
  const std::vector<uint8_t> pcm = PcmBytes(Ramp(2048, 0, 5));
  HostBlock first(kAudioCodecPcm, Slice(pcm, 0, 3000));
  // Sends one block and leaves 952 bytes held.
  ASSERT_TRUE(audio->Convert2WayAudioData(&first.record));
  EXPECT_TRUE(audio->EnableAudioBackChannel(0));
  EXPECT_EQ(Codes().back(), KsrSetInfoCode::kBackChannelOff);
  HostBlock second(kAudioCodecPcm, Slice(pcm, 3000, 1096));
  ASSERT_TRUE(audio->Convert2WayAudioData(&second.record));
  // 952 held bytes and these 1096 would have made a second block. With the 952 dropped, 1096 are
  // too few and the count stays at 1.
  EXPECT_EQ(channel.Sends().size(), 1u);
}

TEST_F(TwoWayAudioTest, DestructionSwitchesTheBackChannelAndTheMicrophoneOff) {
  ASSERT_TRUE(audio->Aud2WayEnable(1));
  // Destroyed with the microphone still running, so the destructor itself has to stop it and
  // switch the channel off. The checks that follow read the fakes, which outlive it.
  audio.reset();
  EXPECT_EQ(microphone->Alive(), 0);
  EXPECT_EQ(Codes().back(), KsrSetInfoCode::kBackChannelOff);
  EXPECT_TRUE(log.Has("[ONVIF QRX] Stop AudCalProc\n"));
}

// Enabling, disabling and converting from several host threads while the microphone delivers and the
// stream's receiver comes and goes. Every send is whole: the host's G.711 as it was, the rest in blocks.
TEST_F(TwoWayAudioTest, EnableDisableAndConvertRaceSafely) {
  constexpr int kRounds = 200;
  // 333 is no multiple of 1024, so the size alone tells the host's G.711 from converted audio in
  // the checks at the end.
  const std::vector<uint8_t> host_codes(333, 0x5A);
  std::vector<std::thread> threads;
  threads.emplace_back([&] {
    const std::vector<uint8_t> half = PcmBytes(Ramp(1024, 77, 13));
    for (int i = 0; i < kRounds; ++i) {
      // Cycles through off, microphone and host mode.
      audio->Aud2WayEnable(static_cast<uint8_t>(i % 3));
      // Delivered in every mode. A half that comes while no microphone is open waits in the script
      // for the next one.
      microphone->Deliver(half);
    }
  });
  threads.emplace_back([&] {
    // 3000 bytes a round leave a remainder in the buffer, which the next round completes or a
    // switch-off on another thread drops.
    const std::vector<uint8_t> pcm = PcmBytes(Ramp(1500, 0, 9));
    for (int i = 0; i < kRounds; ++i) {
      HostBlock pcm_block(kAudioCodecPcm, pcm);
      audio->Convert2WayAudioData(&pcm_block.record);
      HostBlock codes(kAudioCodecMuLaw, host_codes);
      audio->Convert2WayAudioData(&codes.record);
    }
  });
  threads.emplace_back([&] {
    for (int i = 0; i < kRounds; ++i) audio->EnableAudioBackChannel(static_cast<uint8_t>(i % 2));
  });
  threads.emplace_back([&] {
    for (int i = 0; i < kRounds; ++i) channel.SetReceiver(i % 5 != 0);
    channel.SetReceiver(true);
  });
  for (std::thread& thread : threads) thread.join();
  // The threads use `audio` without owning it, so it goes after they have all been joined.
  // Destroying it also stops the microphone, so the checks below look at a finished record.
  audio.reset();

  EXPECT_EQ(microphone->Alive(), 0);
  for (const std::vector<uint8_t>& sent : channel.Sends()) {
    if (sent.size() == host_codes.size()) {
      EXPECT_EQ(sent, host_codes);
    } else {
      // Blocks convert to 1024 codes each, and at most four go out in one send: 1024, 2048, 3072
      // or 4096 bytes. Another size would mean a torn or mixed send.
      EXPECT_EQ(sent.size() % 1024, 0u);
      EXPECT_LE(sent.size(), 4096u);
    }
  }
}

}  // namespace
}  // namespace quorix::media
