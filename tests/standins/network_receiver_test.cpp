// The stand-in RTSP client library's network receiver against the simulated camera's RTSP server: what
// arrives at the object callback, over TCP and over UDP, and what reaches the camera's back channel.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "quorix/interface_records.h"
#include "simulator/rtsp/rtsp_server.h"
#include "simulator/simulated_camera.h"
#include "standins/recording_callback.h"
#include "standins/rtsp_library.h"
#include "support/canary.h"

namespace quorix::test {
namespace {

using sim::CameraSettings;
using sim::CameraState;
using sim::SimulatedCamera;

constexpr char kUser[] = "viewer";
constexpr auto& kPassword = ::quorix::test::kCanaryPassword;

// One camera for the whole program: three profiles, one per encoding, each at a small size of its own.
class NetworkReceiverTest : public ::testing::Test {
 protected:
  // GoogleTest runs this once per suite, so the suites derived from this class each create and
  // delete a camera through the same static pointer. That works because suites run one after
  // another.
  static void SetUpTestSuite() {
    CameraSettings settings;
    settings.users = {{kUser, kPassword, "User"}};
    settings.profiles_per_source = 3;
    settings.worker_threads = 4;
    settings.rtsp.enabled = true;
    camera = new SimulatedCamera(settings);
    // The encoders are changed before Start, so the server never serves the default sizes.
    camera->WithState([](CameraState& state) {
      const struct {
        const char* encoding;
        int width, height;
      } kinds[] = {{"H264", 320, 176}, {"H265", 256, 144}, {"JPEG", 320, 240}};
      // Index i picks both the row and the profile, so profiles_per_source must not be smaller
      // than the number of rows.
      for (size_t i = 0; i < std::size(kinds); ++i) {
        state.profiles[i].encoder.encoding = kinds[i].encoding;
        state.profiles[i].encoder.width = kinds[i].width;
        state.profiles[i].encoder.height = kinds[i].height;
      }
    });
    // The result is only stored here; SetUp turns a failure into a clear message for each test.
    started = camera->Start();
  }
  static void TearDownTestSuite() {
    delete camera;
    camera = nullptr;
  }
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so tests may use the server and
    // the library without asking again.
    ASSERT_TRUE(started) << "the simulated camera's RTSP server did not start";
    ASSERT_TRUE(rtsp.library.IsLoaded()) << RtspLibraryPath();
  }

  // The port is asked from the running server, so this can be used only after the camera has
  // started.
  static std::string Uri(const std::string& profile) {
    return "rtsp://127.0.0.1:" + std::to_string(camera->Rtsp()->Port()) + "/Streaming/" + profile;
  }

  static SimulatedCamera* camera;
  static bool started;
  // Built anew for each test, as is the callback. A receiver made in a test body is destroyed
  // before either of them.
  RtspLibrary rtsp;
  RecordingCallback callback;
};

SimulatedCamera* NetworkReceiverTest::camera = nullptr;
bool NetworkReceiverTest::started = false;

struct StreamCase {
  const char* profile;
  int32_t transport;
  uint32_t codec;
  int32_t width, height;
};

class NetworkStreamTest : public NetworkReceiverTest, public ::testing::WithParamInterface<StreamCase> {};

TEST_P(NetworkStreamTest, KeyFramesArriveWithTheirCodecSizeAndDimensions) {
  const StreamCase c = GetParam();
  auto receiver = rtsp.Create();
  ASSERT_NE(receiver, nullptr);
  ASSERT_TRUE(receiver->Start(Uri(c.profile).c_str(), kUser, kPassword, c.transport, 0, 1, &callback, 30));
  // The condition runs with the callback's lock held, so it may read the vectors directly but must
  // not call Calls() or take the lock again. Three frames are required so that more than the
  // opening key frame gets checked.
  ASSERT_TRUE(callback.WaitFor([&] {
    return std::count_if(callback.frames.begin(), callback.frames.end(),
                         [](const SeenFrame& f) { return f.flags & kFrameKey; }) >= 1 &&
           callback.frames.size() >= 3;
  }));
  // Stop comes before taking the lock. A callback still in progress needs that lock to finish, and
  // holding it here could block both sides.
  receiver->Stop();
  std::lock_guard guard(callback.lock);
  for (const SeenFrame& frame : callback.frames) {
    EXPECT_EQ(frame.codec, c.codec);
    EXPECT_EQ(frame.width, c.width);
    EXPECT_EQ(frame.height, c.height);
    // More than four bytes means there is data beyond a four-byte start code.
    EXPECT_GT(frame.size, 4u);
  }
  // The search can't run off the end, because the wait saw a key frame and nothing is removed from
  // the list.
  const SeenFrame key = *std::find_if(callback.frames.begin(), callback.frames.end(),
                                      [](const SeenFrame& f) { return f.flags & kFrameKey; });
  // Annex-B access units open with a start code, JPEG pictures with their marker.
  EXPECT_EQ(key.first_byte, c.codec == kCodecJpeg ? 0xff : 0x00);
}

// The codecs and sizes repeat the table in SetUpTestSuite and have to be changed together with it.
INSTANTIATE_TEST_SUITE_P(EncodingsAndTransports, NetworkStreamTest,
                         ::testing::Values(StreamCase{"Profile_1", kKsrTransportTcp, kCodecH264, 320, 176},
                                           StreamCase{"Profile_1", kKsrTransportUdp, kCodecH264, 320, 176},
                                           StreamCase{"Profile_2", kKsrTransportTcp, kCodecH265, 256, 144},
                                           StreamCase{"Profile_2", kKsrTransportUdp, kCodecH265, 256, 144},
                                           StreamCase{"Profile_3", kKsrTransportTcp, kCodecJpeg, 320, 240},
                                           StreamCase{"Profile_3", kKsrTransportUdp, kCodecJpeg, 320, 240}));

TEST_F(NetworkReceiverTest, AWrongPasswordOrAnUnknownProfileFailsTheStart) {
  auto receiver = rtsp.Create();
  // Each of the three attempts spoils one argument and leaves the others valid.
  EXPECT_FALSE(
      receiver->Start(Uri("Profile_1").c_str(), kUser, "wrong", kKsrTransportTcp, 0, 1, &callback, 30));
  EXPECT_FALSE(receiver->Start(Uri("Profile_1").c_str(), kUser, "", kKsrTransportTcp, 0, 1, &callback, 30));
  EXPECT_FALSE(
      receiver->Start(Uri("NoSuchProfile").c_str(), kUser, kPassword, kKsrTransportTcp, 0, 1, &callback, 30));
  // Events are counted too, so even the bind address must not be told for a start that fails.
  EXPECT_EQ(callback.Calls(), 0u);
}

TEST_F(NetworkReceiverTest, TellsTheBindAddressOnceAndDeliversMetadataAndAudio) {
  auto receiver = rtsp.Create();
  // Audio has to be asked for before the start; the next test leaves this out and gets none.
  receiver->EnableAudio(1);
  ASSERT_TRUE(
      receiver->Start(Uri("Profile_1").c_str(), kUser, kPassword, kKsrTransportTcp, 0, 1, &callback, 30));
  // Published once the receiver is running, so that the change reaches an open session.
  camera->Rtsp()->PublishMotion(true);
  ASSERT_TRUE(callback.WaitFor([&] {
    return std::any_of(callback.extends.begin(), callback.extends.end(),
                       [](const SeenExtend& e) {
                         return e.payload.find("Name=\"IsMotion\" Value=\"true\"") != std::string::npos;
                       }) &&
           !callback.audios.empty();
  }));
  receiver->Stop();

  std::lock_guard guard(callback.lock);
  // Exactly one event is allowed over the whole session, and the check is fatal because the next
  // lines index it.
  ASSERT_EQ(callback.events.size(), 1u);
  EXPECT_EQ(callback.events[0].type, STA_RTSP_BIND_IP);
  EXPECT_EQ(callback.events[0].bind_address, "127.0.0.1");
  // This covers all metadata that came, not just the message with the motion the wait looked for.
  for (const SeenExtend& extend : callback.extends) {
    EXPECT_EQ(extend.kind, kKsrExtendMetadata);
    EXPECT_EQ(extend.payload.find("<?xml"), 0u);
    EXPECT_NE(extend.payload.find("tt:MetadataStream"), std::string::npos);
    EXPECT_NE(extend.payload.find("tns1:RuleEngine/CellMotionDetector/Motion"), std::string::npos);
    EXPECT_GT(extend.seconds, 0);
  }
  EXPECT_EQ(callback.audios[0].codec, kKsrAudioMuLaw);
  EXPECT_EQ(callback.audios[0].sample_rate, 8000);
  EXPECT_GT(callback.audios[0].size, 0u);
}

TEST_F(NetworkReceiverTest, AudioStaysAwayWhileSwitchedOff) {
  auto receiver = rtsp.Create();
  ASSERT_TRUE(
      receiver->Start(Uri("Profile_1").c_str(), kUser, kPassword, kKsrTransportTcp, 0, 1, &callback, 30));
  // Waiting for video first proves that media is flowing; without it an empty audio list would
  // mean nothing.
  ASSERT_TRUE(callback.WaitFor([&] { return callback.frames.size() >= 3; }));
  receiver->Stop();
  std::lock_guard guard(callback.lock);
  EXPECT_TRUE(callback.audios.empty());
}

class BackChannelTest : public NetworkReceiverTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(BackChannelTest, BytesReachTheCameraUnchanged) {
  auto receiver = rtsp.Create();
  ASSERT_TRUE(receiver->Start(Uri("Profile_1").c_str(), kUser, kPassword, GetParam(), 0, 1, &callback, 30));
  // Starts at a value that isn't the expected codec, so the check shows that the library wrote its
  // answer here.
  int32_t codec = -1;
  ASSERT_TRUE(receiver->SetInfo(KsrSetInfoCode::kBackChannelOn, &codec));
  EXPECT_EQ(codec, kAudioCodecMuLaw);
  // The camera is shared by the suite and keeps the bytes of earlier tests. If the first transport
  // has left 4096 bytes, the second compares from offset 4096 on.
  const size_t before = camera->Rtsp()->BackChannelBytes().size();
  std::vector<uint8_t> g711(4096);
  // The values count up and wrap after 255, giving sixteen rounds in 4096 bytes. Each byte value
  // is sent, and a lost or swapped byte shows as a break in the count.
  std::iota(g711.begin(), g711.end(), uint8_t{0});
  // The block only points at the vector's bytes, so the vector has to stay alive and unchanged
  // while they are being sent.
  KsrAudioBlock block{g711.data(), static_cast<int32_t>(g711.size())};
  ASSERT_TRUE(receiver->SetInfo(KsrSetInfoCode::kBackChannelAudio, &block));
  // The camera plays what it received once the session's media has started, which under the sanitizers
  // takes seconds; the bytes are paced at 20 ms a packet besides.
  ASSERT_TRUE(camera->Rtsp()->WaitForBackChannelBytes(before + g711.size(), std::chrono::seconds(30)));
  const std::vector<uint8_t> received = camera->Rtsp()->BackChannelBytes();
  // Reading a full block from this offset is in range because the wait above required before plus
  // 4096 bytes.
  EXPECT_TRUE(std::equal(g711.begin(), g711.end(), received.begin() + static_cast<std::ptrdiff_t>(before)));
  EXPECT_TRUE(receiver->SetInfo(KsrSetInfoCode::kBackChannelOff, nullptr));
  EXPECT_FALSE(receiver->SetInfo(KsrSetInfoCode::kBackChannelAudio, &block)) << "the channel is closed";
  receiver->Stop();
}

INSTANTIATE_TEST_SUITE_P(Transports, BackChannelTest, ::testing::Values(kKsrTransportTcp, kKsrTransportUdp));

TEST_F(NetworkReceiverTest, NoCallbackComesAfterStopReturns) {
  auto first = rtsp.Create();
  ASSERT_TRUE(
      first->Start(Uri("Profile_1").c_str(), kUser, kPassword, kKsrTransportTcp, 0, 1, &callback, 30));
  ASSERT_TRUE(callback.WaitFor([&] { return callback.frames.size() >= 2; }));
  first->Stop();
  // Must follow Stop: calls that arrive while the stream is still stopping are legitimate and
  // would otherwise count as late.
  callback.Forbid();
  // While a second stream of the same camera comes up and delivers, the first one stays silent.
  RecordingCallback other;
  auto second = rtsp.Create();
  // Five frames of a second stream give a stray callback of the first one real time and traffic to
  // show itself in. The second stream has its own recorder, so its calls can't be mistaken for
  // late ones.
  ASSERT_TRUE(second->Start(Uri("Profile_1").c_str(), kUser, kPassword, kKsrTransportTcp, 0, 1, &other, 30));
  ASSERT_TRUE(other.WaitFor([&] { return other.frames.size() >= 5; }));
  second->Stop();
  EXPECT_EQ(callback.LateCalls(), 0u);
}

}  // namespace
}  // namespace quorix::test
