// The dual-stream pre-test: the simulated camera gives the addresses, the test's receivers send first frames
// from their own threads, and the check says whether each stream is what its profile promised.
#include "media/streaming/stream_pretest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "media/streaming/stream_camera_fixture.h"

namespace quorix::media {
namespace {

using ::testing::ElementsAre;

// A stream that sends nothing fails the check whatever the bound; the test need not sit it out.
constexpr std::chrono::milliseconds kSilentWait{1};

// What the stream of one receiver sends first, relative to its profile's promise.
enum class Send { kMatching, kOtherCodec, kOtherHeight, kNothing, kMatchingThenOther, kUnknownTag };

class PreTestTest : public testing::StreamCameraTest {
 protected:
  void Connect(int profiles = 2) {
    StartCamera(sim::MediaKind::kMediaOnly, profiles);
    m_connection.link = m_link.get();
    m_connection.host = testing::kLoopback;
    m_camera->WithState([&](sim::CameraState& state) {
      for (const sim::Profile& profile : state.profiles) {
        m_connection.profiles.push_back({.token = profile.token,
                                         .video_source_token = "Source_of_" + profile.token,
                                         .has_resolution = true,
                                         .encoding = profile.encoder.encoding == "JPEG" ? 0 : 2,
                                         .width = profile.encoder.width,
                                         .height = profile.encoder.height});
      }
    });
  }

  // Receivers of the run send per `sends`, indexed by the order in which they were made.
  void Script(const std::vector<Send>& sends) {
    m_library.feeder = [this, sends](size_t index, CQuorixObjectCallback& callback,
                                     const std::atomic<bool>&) {
      const Send send = sends.at(index % sends.size());
      if (send == Send::kNothing) return;
      const PreTestProfile& promised = m_connection.profiles.at(index % 2);
      QuorixVideoFrame frame{};
      frame.codec = promised.encoding == 0 ? kCodecJpeg : kCodecH264;
      if (send == Send::kUnknownTag) frame.codec = FourCc('K', 'X', 'Y', 'Z');
      if (send == Send::kOtherCodec) frame.codec = kCodecMpeg4;
      frame.width = promised.width;
      frame.height = promised.height + (send == Send::kOtherHeight ? 8 : 0);
      callback.VideoRawCallback(&frame, 0);
      frame.height += 100;
      callback.VideoRawCallback(&frame, 0);
    };
  }

  bool Run(std::chrono::milliseconds wait = DualStreamPreTest::kFirstFrameWait) {
    DualStreamPreTest test(testing::FakeLibrary::Create(), testing::FakeLibrary::Release(),
                           sim::testing::kUser, sim::testing::kPassword, wait);
    return PrepareStreamPreTest(test, m_connection, &m_sourceToken);
  }

  PreTestConnection m_connection;
  std::string m_sourceToken;
};

struct CheckCase {
  const char* name;
  std::vector<Send> sends;
  bool jpeg_first;  // the first profile streams JPEG
  bool result;
};

class PreTestCheckTest : public PreTestTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(PreTestCheckTest, FirstFrameOfEachStreamDecides) {
  const CheckCase& c = GetParam();
  Connect();
  if (c.jpeg_first) m_connection.profiles[0].encoding = 0;
  Script(c.sends);
  const bool silent = std::find(c.sends.begin(), c.sends.end(), Send::kNothing) != c.sends.end();
  EXPECT_EQ(Run(silent ? kSilentWait : DualStreamPreTest::kFirstFrameWait), c.result);
  EXPECT_EQ(m_library.created.load(), 2);
  EXPECT_EQ(m_library.released.load(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Streams, PreTestCheckTest,
    ::testing::Values(
        CheckCase{"BothAsPromised", {Send::kMatching, Send::kMatching}, false, true},
        CheckCase{"OnlyTheFirstFrameCounts", {Send::kMatching, Send::kMatchingThenOther}, false, true},
        CheckCase{"OtherCodec", {Send::kMatching, Send::kOtherCodec}, false, false},
        CheckCase{"OtherSize", {Send::kOtherHeight, Send::kMatching}, false, false},
        CheckCase{"SilentStream", {Send::kMatching, Send::kNothing}, false, false},
        CheckCase{"UnknownTagCountsAsJpeg", {Send::kUnknownTag, Send::kMatching}, true, true},
        CheckCase{"UnknownTagIsNoH264", {Send::kUnknownTag, Send::kMatching}, false, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(PreTestTest, BothStreamsOpenOverTcpWithTheLoginOnTheConnectionsHost) {
  Connect();
  Script({Send::kMatching});
  ASSERT_TRUE(Run());
  EXPECT_THAT(AskedProtocols(), ElementsAre("media:TCP", "media:TCP"));
  const auto receivers = m_library.Receivers();
  ASSERT_EQ(receivers.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const auto start = receivers[i]->Starts().at(0);
    EXPECT_THAT(start.uri, ::testing::StartsWith("rtsp://127.0.0.1:"));
    EXPECT_THAT(start.uri, ::testing::EndsWith(m_connection.profiles[i].token));
    EXPECT_EQ(start.user, sim::testing::kUser);
    EXPECT_EQ(start.password, sim::testing::kPassword);
    EXPECT_EQ(start.transport, kKsrTransportTcp);
    EXPECT_EQ(start.stream_value, 0);
    EXPECT_EQ(start.mode, 0);
    EXPECT_EQ(start.last_value, 0);
    EXPECT_EQ(receivers[i]->stops.load(), 1);
  }
  EXPECT_NE(receivers[0]->Starts()[0].callback, receivers[1]->Starts()[0].callback);
  EXPECT_EQ(m_sourceToken, "Source_of_Profile_2");
}

TEST_F(PreTestTest, FirstProfileOverUdpMakesTheRunUdpAndTheSecondIsAskedOverUdpFirst) {
  Connect();
  Script({Send::kMatching});
  m_camera->SetFault("GetStreamUri", {.kind = sim::FaultKind::kSoapFault, .reason = "no TCP", .times = 1});
  ASSERT_TRUE(Run());
  EXPECT_THAT(AskedProtocols(), ElementsAre("media:TCP", "media:UDP", "media:UDP"));
  EXPECT_EQ(m_library.Receivers()[0]->Starts()[0].transport, kKsrTransportUdp);
}

TEST_F(PreTestTest, CameraWithOneProfileFailsAtOnce) {
  Connect(1);
  EXPECT_FALSE(Run());
  EXPECT_EQ(m_camera->RequestCount(), 0u);
  EXPECT_EQ(m_library.created.load(), 0);
}

TEST_F(PreTestTest, ProfileWithoutResolutionOrAddressFails) {
  Connect();
  m_connection.profiles[1].has_resolution = false;
  EXPECT_FALSE(Run());
  m_connection.profiles[1].has_resolution = true;
  m_camera->SetFault("GetStreamUri", {.kind = sim::FaultKind::kSoapFault, .reason = "no"});
  EXPECT_FALSE(Run());
  EXPECT_EQ(m_library.created.load(), 0);
}

TEST_F(PreTestTest, RefusedStartReleasesBothReceivers) {
  Connect();
  m_library.start_result = false;
  EXPECT_FALSE(Run());
  EXPECT_EQ(m_library.created.load(), 2);
  EXPECT_EQ(m_library.released.load(), 2);
}

TEST_F(PreTestTest, MissingFactoryFailsTheRun) {
  DualStreamPreTest test(nullptr, nullptr, "u", "p");
  test.SetStreams({.uri = "rtsp://a/1"}, {.uri = "rtsp://a/2"});
  EXPECT_FALSE(test.RunStreamPreTest(kKsrTransportTcp));
}

TEST(CodecClassOf, NamesTheFiveTagsAndCountsEveryOtherAsJpeg) {
  EXPECT_EQ(CodecClassOf(kCodecJpeg), CodecClass::kJpeg);
  EXPECT_EQ(CodecClassOf(kCodecMpeg4H), CodecClass::kMpeg4);
  EXPECT_EQ(CodecClassOf(kCodecMpeg40), CodecClass::kMpeg4);
  EXPECT_EQ(CodecClassOf(kCodecMpeg4), CodecClass::kMpeg4);
  EXPECT_EQ(CodecClassOf(kCodecH264), CodecClass::kH264);
  EXPECT_EQ(CodecClassOf(FourCc('K', 'H', '6', '5')), CodecClass::kJpeg);
}

}  // namespace
}  // namespace quorix::media
