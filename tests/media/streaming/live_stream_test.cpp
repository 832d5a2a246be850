// The host's live video against the simulated camera: which stream address requests the camera receives,
// what the stream receiver is told and in which order, and what start, resume and stop answer.
#include "media/streaming/live_stream.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <thread>

#include "base/uri_for_log.h"
#include "media/streaming/live_stream_fixture.h"
#include "media/streaming/recording_host.h"
#include "media/streaming/stream_callback.h"

namespace quorix::media {
namespace {

using ::testing::ElementsAre;
using testing::FakeReceiver;
using testing::kMac;
using testing::kProfile;
using testing::LiveStreamTest;
using testing::RecordingHost;

TEST_F(LiveStreamTest, Media2StartAsksForRtspAndStartsTheReceiverOnTheConnectionsHost) {
  Connect();
  Attach();
  m_stream->StreamValue() = 5;
  ASSERT_TRUE(Start());

  EXPECT_THAT(AskedProtocols(), ElementsAre("media2:RTSP"));
  EXPECT_EQ(sim::testing::Find(Received("media2", "GetStreamUri")[0].body, "ProfileToken"), kProfile);
  ASSERT_EQ(m_library.created.load(), 1);
  FakeReceiver& receiver = m_library.Last();
  ASSERT_EQ(receiver.Starts().size(), 1u);
  const auto start = receiver.Starts()[0];
  const auto uri = SplitUrl(start.uri);
  ASSERT_TRUE(uri) << start.uri;
  EXPECT_EQ(uri->host, testing::kLoopback);
  EXPECT_THAT(uri->path, ::testing::EndsWith("/Streaming/Profile_1"));
  EXPECT_EQ(start.user, sim::testing::kUser);
  EXPECT_EQ(start.password, sim::testing::kPassword);
  EXPECT_EQ(start.transport, kKsrTransportTcp);
  EXPECT_EQ(start.stream_value, 5);
  EXPECT_EQ(start.mode, 0);
  EXPECT_EQ(start.callback, m_callback.get());
  EXPECT_EQ(start.last_value, 30);
  EXPECT_THAT(testing::Describe(receiver.Infos(), &m_object), ElementsAre("1", "2:owner", "12:0"));
  EXPECT_THAT(receiver.Infos()[0].bytes, ElementsAre(2, 0, 0x5e, 0, 0, 1));
  EXPECT_EQ(m_pullStarts, 1);
  EXPECT_TRUE(m_stream->HasReceiver());
}

// One start against a camera that refuses some GetStreamUri requests.
struct AddressCase {
  const char* name;
  sim::MediaKind camera;
  int32_t forced_transport;
  int refusals;  // of the first GetStreamUri requests
  std::vector<std::string> asked;
  bool result;
  bool token_kept;
  bool started;
  int32_t transport;
  bool has_address;
};

class LiveStreamAddressTest : public LiveStreamTest, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(LiveStreamAddressTest, CameraIsAskedOverEachTransportInTurn) {
  const AddressCase& c = GetParam();
  Connect(c.camera);
  m_connection.forced_transport = c.forced_transport;
  Attach();
  if (c.refusals > 0) {
    m_camera->SetFault("GetStreamUri",
                       {.kind = sim::FaultKind::kSoapFault, .reason = "Not supported", .times = c.refusals});
  }
  EXPECT_EQ(Start(), c.result);
  EXPECT_EQ(AskedProtocols(), c.asked);
  EXPECT_EQ(m_token, c.token_kept ? kProfile : "");
  ASSERT_EQ(m_library.created.load(), c.started ? 1 : 0);
  if (!c.started) return;
  const auto start = m_library.Last().Starts().at(0);
  EXPECT_EQ(start.transport, c.transport);
  if (c.has_address) {
    EXPECT_THAT(start.uri, ::testing::StartsWith("rtsp://127.0.0.1:"));
  } else {
    EXPECT_EQ(start.uri, "");
  }
}

constexpr auto kMedia2 = sim::MediaKind::kMedia2;
constexpr auto kMedia = sim::MediaKind::kMediaOnly;

INSTANTIATE_TEST_SUITE_P(
    Attempts, LiveStreamAddressTest,
    ::testing::Values(
        AddressCase{"Media2Rtsp", kMedia2, -1, 0, {"media2:RTSP"}, true, true, true, 1, true},
        AddressCase{"Media2RtspUnicastAfterRefusal",
                    kMedia2,
                    -1,
                    1,
                    {"media2:RTSP", "media2:RtspUnicast"},
                    true,
                    true,
                    true,
                    1,
                    true},
        AddressCase{"Media2BothRefused",
                    kMedia2,
                    -1,
                    2,
                    {"media2:RTSP", "media2:RtspUnicast"},
                    false,
                    false,
                    false,
                    0,
                    false},
        AddressCase{"MediaRtsp", kMedia, -1, 0, {"media:RTSP"}, true, true, true, 1, true},
        AddressCase{"MediaTcpAfterRefusalKeepsToken",
                    kMedia,
                    -1,
                    1,
                    {"media:RTSP", "media:TCP"},
                    true,
                    true,
                    true,
                    1,
                    true},
        AddressCase{"MediaUdpAfterTwoRefusals",
                    kMedia,
                    -1,
                    2,
                    {"media:RTSP", "media:TCP", "media:UDP"},
                    true,
                    true,
                    true,
                    0,
                    true},
        AddressCase{"MediaNoneStartsWithoutAddress",
                    kMedia,
                    -1,
                    3,
                    {"media:RTSP", "media:TCP", "media:UDP"},
                    true,
                    false,
                    true,
                    0,
                    false},
        AddressCase{
            "ForcedUdpAsksMediaEvenOnMedia2", kMedia2, 0, 0, {"media:UDP"}, true, true, true, 0, true},
        AddressCase{"ForcedTcp", kMedia2, 1, 0, {"media:TCP"}, true, true, true, 1, true},
        AddressCase{"ForcedHttp", kMedia, 2, 0, {"media:HTTP"}, true, true, true, 0, true},
        AddressCase{"ForcedRefusedStillStarts", kMedia, 1, 1, {"media:TCP"}, true, true, true, 1, false},
        AddressCase{"ForcedUnknownAsksNothing", kMedia2, 7, 0, {}, true, true, true, 1, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(LiveStreamTest, EmptyProfileTokenSendsNothingAndFails) {
  Connect();
  m_token.clear();
  Attach();
  EXPECT_FALSE(Start());
  EXPECT_EQ(m_camera->RequestCount(), 0u);
  EXPECT_EQ(m_library.created.load(), 0);
  EXPECT_TRUE(Logged("<GET_PROFILE> ProfieToken is NULL  IP(127.0.0.1) Port(" +
                     std::to_string(m_camera->Port()) + ") SetIndex(1) \n"));
}

TEST_F(LiveStreamTest, Media2ProfileRefusedForEveryProtocolIsNotAskedForAgain) {
  Connect();
  Attach();
  m_camera->SetFault("GetStreamUri", {.kind = sim::FaultKind::kSoapFault, .reason = "No", .times = 2});
  EXPECT_FALSE(Start());
  EXPECT_FALSE(Start());
  EXPECT_EQ(m_camera->RequestCount("GetStreamUri"), 2u);
  EXPECT_EQ(m_pullStarts, 0);
}

TEST_F(LiveStreamTest, SecondStartWhileLoadedAsksAgainButKeepsTheReceiver) {
  Connect();
  Attach();
  ASSERT_TRUE(Start());
  ASSERT_TRUE(Start());
  EXPECT_EQ(m_camera->RequestCount("GetStreamUri"), 2u);
  EXPECT_EQ(m_library.created.load(), 1);
  EXPECT_EQ(m_library.Last().Starts().size(), 1u);
  EXPECT_EQ(m_library.Last().decodes.load(), 0);

  // With the second switch on, a start only resumes delivery.
  m_stream->SetSecondVideoSwitch(1);
  EXPECT_TRUE(m_stream->StartStopVideo(1));
  EXPECT_EQ(m_camera->RequestCount("GetStreamUri"), 2u);
  EXPECT_EQ(m_library.Last().decodes.load(), 1);
}

TEST_F(LiveStreamTest, StopStopsAndReleasesTheReceiverWithoutAskingTheCamera) {
  Connect();
  Attach();
  ASSERT_TRUE(Start());
  FakeReceiver& first = m_library.Last();
  m_camera->ClearRequests();
  // The camera answers nothing at all: a stop needs no answer.
  m_camera->SetFault(sim::FaultPlan::kAnyOperation, {.kind = sim::FaultKind::kSoapFault, .reason = "down"});

  EXPECT_TRUE(m_stream->StartStopVideo(0));
  EXPECT_EQ(m_camera->RequestCount(), 0u);
  EXPECT_EQ(first.stops.load(), 1);
  EXPECT_TRUE(first.released.load());
  EXPECT_FALSE(m_stream->HasReceiver());
  EXPECT_FALSE(m_stream->Loaded());

  m_camera->ClearFaults();
  ASSERT_TRUE(Start());
  EXPECT_EQ(m_library.created.load(), 2);
}

TEST_F(LiveStreamTest, FailedStartReleasesTheReceiverAndTheNextStartTriesAgain) {
  Connect();
  Attach();
  m_library.start_result = false;
  EXPECT_FALSE(Start());
  EXPECT_FALSE(m_stream->Loaded());
  EXPECT_FALSE(m_stream->HasReceiver());
  EXPECT_EQ(m_library.Last().stops.load(), 1);
  EXPECT_TRUE(m_library.Last().released.load());

  m_library.start_result = true;
  EXPECT_TRUE(Start());
  EXPECT_EQ(m_library.created.load(), 2);
  EXPECT_EQ(m_library.Last().Starts().size(), 1u);
}

TEST_F(LiveStreamTest, NewReceiverIsStartedEvenWithBothSwitchesOn) {
  Connect();
  Attach();
  m_stream->SetSecondVideoSwitch(1);
  ASSERT_TRUE(Start(1));
  EXPECT_EQ(m_library.Last().Starts().size(), 1u);
  EXPECT_EQ(m_library.Last().decodes.load(), 0);
}

TEST_F(LiveStreamTest, StreamStartBeginsThePullThreadOnlyWhileEventsAreOn) {
  Connect();
  m_eventMask = 0;
  Attach();
  ASSERT_TRUE(Start());
  EXPECT_EQ(m_pullStarts, 0);
  m_stream->StartStopVideo(0);
  m_eventMask = 0x10;
  ASSERT_TRUE(Start());
  EXPECT_EQ(m_pullStarts, 1);
  EXPECT_TRUE(Logged("<GetStreamV2> Bf CreatePullThread Object(" + [&] {
    char id[16];
    std::snprintf(id, sizeof(id), "%x", static_cast<unsigned>(reinterpret_cast<uintptr_t>(&m_object)));
    return std::string(id);
  }() + ") ip=(127.0.0.1) m_ulEventMask(16) profile(MainStream)\n"));
}

// The receiver's options, in the order it receives them, for a camera and the installation's settings.
struct OptionsCase {
  const char* name;
  const char* manufacturer;
  void (*prepare)(LiveStream& stream, StreamConnection& connection, LiveStreamTest& test);
  std::vector<std::string> expected;
};

class LiveStreamOptionsTest : public LiveStreamTest, public ::testing::WithParamInterface<OptionsCase> {
 public:
  using LiveStreamTest::WriteFile;
};

TEST_P(LiveStreamOptionsTest, ReceiverGetsTheOptionsInTheirFixedOrder) {
  const OptionsCase& c = GetParam();
  Connect();
  m_connection.manufacturer = c.manufacturer;
  if (c.prepare != nullptr) c.prepare(*m_stream, m_connection, *this);
  Attach();
  ASSERT_TRUE(Start());
  EXPECT_EQ(testing::Describe(m_library.Last().Infos(), &m_object), c.expected);
}

void NoOptions(LiveStream&, StreamConnection&, LiveStreamTest&) {}

INSTANTIATE_TEST_SUITE_P(
    Cameras, LiveStreamOptionsTest,
    ::testing::Values(OptionsCase{"Plain", "SimCam", NoOptions, {"1", "2:owner", "12:0"}},
                      OptionsCase{"Kestravon7", "Kestravon_7", NoOptions, {"1", "15:1", "2:owner", "12:0"}},
                      OptionsCase{"Milesight", "Milesight", NoOptions, {"1", "15:1", "2:owner", "12:0"}},
                      OptionsCase{"Kestravon9", "KESTRAVON_9", NoOptions, {"1", "18:1", "2:owner", "12:0"}},
                      OptionsCase{
                          "Kestravon9MustBeExact", "KESTRAVON_9X", NoOptions, {"1", "2:owner", "12:0"}},
                      OptionsCase{"Kestravon2", "kestravon_2", NoOptions, {"1", "10:1", "2:owner", "12:0"}},
                      OptionsCase{"Uniview", "Uniview", NoOptions, {"1", "10:1", "2:owner", "12:0"}},
                      OptionsCase{"Avigilon", "Avigilon", NoOptions, {"1", "2:owner", "8:4", "12:0"}},
                      OptionsCase{"SeiByManufacturer",
                                  "SimCam",
                                  [](LiveStream&, StreamConnection& connection, LiveStreamTest&) {
                                    connection.sei_by_manufacturer = true;
                                  },
                                  {"1", "2:owner", "12:1"}},
                      OptionsCase{"MetadataSwitchedOn",
                                  "SimCam",
                                  [](LiveStream&, StreamConnection&, LiveStreamTest& test) {
                                    static_cast<LiveStreamOptionsTest&>(test).WriteFile(
                                        "ONVIF_METADATA.ini", "[SIMCAM]\nDisable=0\n");
                                  },
                                  {"1", "2:owner", "8:0", "12:0"}},
                      OptionsCase{"Everything",
                                  "SimCam",
                                  [](LiveStream& stream, StreamConnection&, LiveStreamTest& test) {
                                    stream.SetStreamDisableMask(0x10);
                                    stream.SetStrictMode(2);
                                    stream.SetRtspBufferTime(300);
                                    stream.SetExternalSei(1);
                                    auto& options = static_cast<LiveStreamOptionsTest&>(test);
                                    options.WriteFile("ONVIF_METADATA.ini", "[SIMCAM]\nDisable=1\n");
                                    options.WriteFile("KesQuorixList.ini",
                                                      "[2WAY_UDP]\nNum=1\nPD1=SC-1000\n");
                                  },
                                  {"1", "17:1", "2:owner", "8:16", "8:4", "9:2", "16:300", "12:1"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(LiveStreamTest, DetachClearsTheSwitchesAndTheBufferTimeButKeepsTheOtherOptions) {
  Connect();
  Attach();
  m_stream->SetStreamDisableMask(1);
  m_stream->SetRtspBufferTime(300);
  ASSERT_TRUE(Start(1));
  m_stream->Detach();
  EXPECT_TRUE(m_library.Last().released.load());
  EXPECT_FALSE(m_stream->StartStopVideo(1));  // nothing attached

  Attach();
  ASSERT_TRUE(m_stream->StartStopVideo(1));
  const auto start = m_library.Last().Starts().at(0);
  EXPECT_EQ(start.mode, 1);
  EXPECT_EQ(testing::Describe(m_library.Last().Infos(), &m_object),
            (std::vector<std::string>{"1", "2:owner", "8:1", "12:0"}));
}

TEST_F(LiveStreamTest, ReceiverOptionsFromOtherThreadsMeetAStreamThatComesAndGoes) {
  Connect();
  Attach();
  std::atomic<bool> stop{false};
  std::atomic<int> reached{0};
  std::thread audio([&] {
    while (!stop.load()) {
      bool had = false;
      int32_t value = 3;
      if (m_stream->SetReceiverInfo(KsrSetInfoCode::kStreamValue, &value, &had)) ++reached;
      m_stream->EnableReceiverAudio(1);
    }
  });
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(Start());
    m_stream->StartStopVideo(0);
  }
  ASSERT_TRUE(Start());
  while (reached.load() == 0) std::this_thread::yield();
  m_stream->Release();
  stop = true;
  audio.join();
  bool had = true;
  int32_t value = 0;
  EXPECT_FALSE(m_stream->SetReceiverInfo(KsrSetInfoCode::kStreamValue, &value, &had));
  EXPECT_FALSE(had);
  EXPECT_FALSE(m_stream->EnableReceiverAudio(1));
  EXPECT_EQ(m_library.created.load(), m_library.released.load());
}

// Frames come from the receiver's own thread; the disconnection's clear and release end them for the host.
TEST_F(LiveStreamTest, FramesFromTheReceiverReachTheHostStampedUntilTheDisconnection) {
  Connect();
  RecordingHost host;
  StreamIdentity identity;
  identity.camera_number = 3;
  identity.brand_id = 201;
  identity.mac = kMac;
  m_callback->SetIdentity(identity);
  m_callback->SetHostCallback(&host);
  m_library.feeder = [](size_t, CQuorixObjectCallback& callback, const std::atomic<bool>& stop) {
    while (!stop.load()) {
      QuorixVideoFrame frame{};
      frame.codec = kCodecH264;
      callback.VideoRawCallback(&frame, 0);
      std::this_thread::yield();
    }
  };
  Attach();
  ASSERT_TRUE(Start());
  while (host.Frames().size() < 10) std::this_thread::yield();
  m_callback->ClearHostCallback();
  m_stream->Release();
  host.gone = true;
  EXPECT_EQ(host.late.load(), 0);
  const auto frame = host.Frames().front();
  EXPECT_EQ(frame.camera_number, 3);
  EXPECT_EQ(frame.source.brand_id, 201u);
  EXPECT_THAT(frame.source.mac_address, ElementsAre(2, 0, 0x5e, 0, 0, 1));
}

TEST(FixStreamUriHost, PutsTheConnectionsHostInPlaceOfTheCamerasKeepingThePort) {
  const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
      {"rtsp://192.168.1.9:554/live", "10.0.0.2", "rtsp://10.0.0.2:554/live"},
      {"rtsp://192.168.1.9/live?channel=1", "10.0.0.2", "rtsp://10.0.0.2/live?channel=1"},
      {"rtsp://10.0.0.25:554/live", "10.0.0.2", "rtsp://10.0.0.25:554/live"},  // holds the text: kept
      {"rtsp://[fe80::9]:554/live", "[fe80::1]", "rtsp://[fe80::1]:554/live"},
      {"", "10.0.0.2", ""},
      {"no address", "10.0.0.2", "no address"},
  };
  for (const auto& [address, host, expected] : cases) {
    std::string uri = address;
    FixStreamUriHost(uri, host);
    EXPECT_EQ(uri, expected) << address;
  }
}

TEST(UriForLog, HidesLoginsAndCredentialItems) {
  EXPECT_EQ(UriForLog("rtsp://admin:s3cret@10.0.0.2:554/live?channel=1&password=abc&Token=x"),
            "rtsp://***@10.0.0.2:554/live?channel=1&password=***&Token=***");
  EXPECT_EQ(UriForLog("rtsp://10.0.0.2/live?subtype=0"), "rtsp://10.0.0.2/live?subtype=0");
  EXPECT_EQ(UriForLog("rtsp://10.0.0.2/a@b"), "rtsp://10.0.0.2/a@b");
}

}  // namespace
}  // namespace quorix::media
