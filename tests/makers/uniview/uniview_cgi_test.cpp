// A Uniview camera behind its Digest login: the host's calls through the client and the line, what reached
// the camera, and what came back into the host's records.
#include "makers/uniview/uniview_cgi.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "makers/client/capability_text.h"
#include "makers/uniview/uniview_line.h"
#include "quorix/profile_ini.h"
#include "uniview_camera.h"

namespace quorix::makers {
namespace {

using sim::MakerCall;
using sim::UniviewFault;

constexpr char kCaps1[] = "/LAPI/V1.0/Channels/1/Media/Video/Capabilities";
constexpr char kDetail1[] = "/LAPI/V1.0/Channels/1/Media/Video/Streams/DetailInfos";
constexpr char kMode1[] = "/LAPI/V1.0/Channels/1/Media/Video/Mode";
constexpr char kSyncMode[] = "/LAPI/V1.0/System/Time/SyncMode";

std::string Golden(const std::string& name) {
  std::ifstream file(std::string(QUORIX_TEST_DATA) + "/makers/uniview/" + name, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The host's capability record over a buffer of `size` bytes, filled with a mark so that writes show.
struct HostRecord {
  explicit HostRecord(uint32_t size, int32_t channel = 1) : buffer(size + 1, '#') {
    record.camera_index = channel;
    record.text = buffer.data();
    record.size = size;
    record.needed = 0xdead;
  }
  std::string Text() const { return std::string(buffer.data()); }
  std::vector<char> buffer;
  ProfileIniBuffer record{};
};

// The lines of a text that begin with `prefix`.
std::vector<std::string> LinesFrom(const std::string& text, const std::string& prefix) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(prefix, 0) == 0) lines.push_back(line);
  }
  return lines;
}

class UniviewCgiTest : public UniviewCamera {
 protected:
  std::unique_ptr<CUniviewCgi> Client() const {
    auto client = std::make_unique<CUniviewCgi>();
    client->SetInfo("127.0.0.1", Port(), "admin", "Uni\"View 9");
    return client;
  }
  std::string CapabilityText(int32_t channel = 1) {
    HostRecord host(64 * 1024, channel);
    EXPECT_TRUE(Client()->GetVideoCapabilitiesIni(&host.record));
    return host.Text();
  }
  MakerStreamSettings Read(bool expect_ok = true) {
    MakerStreamSettings settings{};
    settings.channel = 1;
    EXPECT_EQ(Client()->GetStreamDetailInfos(&settings), expect_ok);
    return settings;
  }
  Json::Value SentStreams() const {
    Json::Value streams = m_page->Streams()["VideoStreamInfos"];
    return streams;
  }
};

TEST_F(UniviewCgiTest, CapabilityTextOfTheChannelComesFromItsVideoCapabilitiesBehindDigest) {
  HostRecord host(64 * 1024, 1);
  ASSERT_TRUE(Client()->GetVideoCapabilitiesIni(&host.record));
  EXPECT_EQ(host.Text(), Golden("capabilities.txt"));
  EXPECT_EQ(host.record.needed, host.Text().size() + 1);

  const auto calls = m_page->Calls().All();
  ASSERT_EQ(calls.size(), 2U);
  EXPECT_FALSE(calls[0].HasHeader("Authorization"));
  EXPECT_EQ(calls[1].method, "GET");
  EXPECT_EQ(calls[1].target, kCaps1);
  EXPECT_EQ(sim::DigestField(calls[1].Header("Authorization"), "nc"), "00000001");
  EXPECT_EQ(calls[1].Header("User-Agent"), "UniviewCGI");
  EXPECT_EQ(calls[1].Header("Accpet-Encoding"), "gzip, deflate");
  EXPECT_EQ(calls[1].Header("Connection"), "keep-alive");
}

TEST_F(UniviewCgiTest, CapabilityTextTakesTheChannelFromTheRecordAsTheCallerLeavesIt) {
  HostRecord host(64 * 1024, 3);
  ASSERT_TRUE(
      MakeUniviewLine(
          {.host = "127.0.0.1", .port = Port(), .user = "admin", .password = "Uni\"View 9", .onvif_ini = {}})
          ->GetStreamCapsIni(&host.record));
  EXPECT_EQ(Requests(), std::vector<std::string>{"GET /LAPI/V1.0/Channels/3/Media/Video/Capabilities"});
}

TEST_F(UniviewCgiTest, CapabilityTextFollowsWhatTheCameraListsWithinTheBounds) {
  sim::UniviewPageSettings camera = sim::TypicalUniviewCamera();
  Json::Value& caps = camera.capabilities;
  // Modes: a repeat that follows its twin is dropped, one that comes back later is kept; the stated count
  // is more than the list holds.
  caps["VideoModeNum"] = 500;
  caps["VideoModeInfoList"] = Json::Value(Json::arrayValue);
  for (const auto& size : {std::pair{1920, 1080}, {1920, 1080}, {1280, 960}, {1920, 1080}, {1280, 960}}) {
    Json::Value mode;
    mode["Resolution"]["Width"] = size.first;
    mode["Resolution"]["Height"] = size.second;
    caps["VideoModeInfoList"].append(mode);
  }
  caps["StreamCapabilityList"][0]["MaxFrameRate"] = 5000;
  // The second stream states resolutions it does not send.
  caps["StreamCapabilityList"][1]["ResolutionNum"] = 7;
  caps["StreamCapabilityList"][1]["ResolutionCapabilityList"] = Json::Value(Json::arrayValue);
  Serve(camera);

  const std::string text = CapabilityText();
  EXPECT_EQ(LinesFrom(text, "Stream00.ResolutionType="),
            std::vector<std::string>{"Stream00.ResolutionType=1920x1080,1280x960,1920x1080,1280x960"});
  EXPECT_EQ(LinesFrom(text, "Stream00.H264.Resolution.Ratio="),
            std::vector<std::string>{"Stream00.H264.Resolution.Ratio=4_3"});
  const auto rates = LinesFrom(text, "Stream00.All.1920x1080.FPS=");
  ASSERT_EQ(rates.size(), 2U);
  EXPECT_EQ(std::count(rates[0].begin(), rates[0].end(), ','), static_cast<long>(kMaxFrameRates) - 1);
  EXPECT_EQ(rates[0].substr(0, 32), "Stream00.All.1920x1080.FPS=5000,");
  EXPECT_EQ(LinesFrom(text, "CBR.1280x960.5000.Bitrate=").size(), 2U);
  // A stream without resolutions keeps the ratio left by the one before and its layer falls back to 30.
  EXPECT_EQ(LinesFrom(text, "Stream01.ResolutionType="),
            std::vector<std::string>{"Stream01.ResolutionType="});
  EXPECT_EQ(LinesFrom(text, "Stream01.MJPEG.Resolution.Ratio"),
            (std::vector<std::string>{"Stream01.MJPEG.Resolution.Ratio=4_3",
                                      "Stream01.MJPEG.Resolution.Ratio.4_3="}));
  EXPECT_EQ(LinesFrom(text, "CBR.FPS.LAYER="),
            (std::vector<std::string>{"CBR.FPS.LAYER=5000", "CBR.FPS.LAYER=30"}));
}

TEST_F(UniviewCgiTest, CapabilityResolutionsStopAtTwenty) {
  sim::UniviewPageSettings camera = sim::TypicalUniviewCamera();
  Json::Value& stream = camera.capabilities["StreamCapabilityList"][1];
  stream["ResolutionNum"] = 30;
  stream["ResolutionCapabilityList"] = Json::Value(Json::arrayValue);
  for (int i = 0; i < 30; ++i) {
    Json::Value size;
    size["Width"] = 100 + i;
    size["Height"] = 100;
    stream["ResolutionCapabilityList"].append(size);
  }
  Serve(camera);

  const std::string text = CapabilityText();
  const auto list = LinesFrom(text, "Stream01.ResolutionType=");
  ASSERT_EQ(list.size(), 1U);
  EXPECT_EQ(std::count(list[0].begin(), list[0].end(), 'x'), 20);
  EXPECT_EQ(LinesFrom(text, "Stream01.All.").size(), 20U);
  EXPECT_TRUE(LinesFrom(text, "Stream01.119x100=").size() == 1 &&
              LinesFrom(text, "Stream01.120x100=").empty());
}

TEST_F(UniviewCgiTest, CapabilityTextIsReadWholeFromALongAnswer) {
  sim::UniviewPageSettings camera = sim::TypicalUniviewCamera();
  camera.capabilities["Notes"] = std::string(40000, 'n');
  Serve(camera);
  EXPECT_EQ(CapabilityText(), Golden("capabilities.txt"));
}

TEST_F(UniviewCgiTest, CapabilityTextGivesTheNeededLengthAndCopiesOnlyWhenItFits) {
  const std::string golden = Golden("capabilities.txt");
  HostRecord exact(static_cast<uint32_t>(golden.size() + 1));
  ASSERT_TRUE(Client()->GetVideoCapabilitiesIni(&exact.record));
  EXPECT_EQ(exact.Text(), golden);

  HostRecord small(static_cast<uint32_t>(golden.size()));
  ASSERT_TRUE(Client()->GetVideoCapabilitiesIni(&small.record));
  EXPECT_EQ(small.record.needed, golden.size() + 1);
  EXPECT_EQ(small.buffer.front(), '#');
}

TEST_F(UniviewCgiTest, CapabilityTextFailsWithTheRecordUntouchedOnABadAnswer) {
  for (const UniviewFault fault : kFaults) {
    SCOPED_TRACE(FaultName(fault));
    m_page->SetFault(kCaps1, fault);
    HostRecord host(64 * 1024);
    EXPECT_FALSE(Client()->GetVideoCapabilitiesIni(&host.record));
    EXPECT_EQ(host.record.needed, 0xdeadU);
    EXPECT_EQ(host.buffer.front(), '#');
  }
  // A login that the camera refuses twice reads nothing.
  CUniviewCgi stranger;
  stranger.SetInfo("127.0.0.1", Port(), "admin", "wrong");
  HostRecord refused(64 * 1024);
  m_page->SetFault(kCaps1, UniviewFault::kNone);
  EXPECT_FALSE(stranger.GetVideoCapabilitiesIni(&refused.record));
  EXPECT_EQ(refused.record.needed, 0xdeadU);

  const auto client = Client();
  EXPECT_FALSE(client->GetVideoCapabilitiesIni(nullptr));
  HostRecord no_buffer(100);
  no_buffer.record.text = nullptr;
  const std::size_t before = m_page->Calls().Count();
  EXPECT_FALSE(client->GetVideoCapabilitiesIni(&no_buffer.record));
  EXPECT_EQ(m_page->Calls().Count(), before);
}

TEST_F(UniviewCgiTest, StreamSettingsReadTheEnabledStreamsIntoTheirOwnBlocks) {
  sim::UniviewPageSettings camera = sim::TypicalUniviewCamera();
  Json::Value& streams = camera.streams["VideoStreamInfos"];
  streams[1]["Enabled"] = false;
  streams[2]["Enabled"] = true;
  streams[2]["VideoEncodeInfo"]["SmartEncodeMode"] = 1;
  streams[2]["VideoEncodeInfo"]["BitRateType"] = 1;
  Serve(camera);

  const MakerStreamSettings read = Read();
  EXPECT_EQ(Requests(), std::vector<std::string>{std::string("GET ") + kDetail1});
  EXPECT_EQ(read.stream_count, 2);
  const MakerStreamBlock& main = read.streams[0];
  EXPECT_EQ(main.codec, kMakerH265);
  EXPECT_EQ(main.width, 1920);
  EXPECT_EQ(main.height, 1080);
  EXPECT_EQ(main.gop, 50);
  EXPECT_EQ(main.rate_control, kRateVbr);
  EXPECT_EQ(main.vbr_frame_rate, 25);
  EXPECT_EQ(main.vbr_bitrate, 4096);
  EXPECT_EQ(main.vbr_quality, 4);  // ImageQuality 3
  EXPECT_EQ(read.streams[1].width, 0) << "the disabled entry's block stays as the caller left it";
  const MakerStreamBlock& third = read.streams[2];
  EXPECT_EQ(third.codec, kMakerMjpeg);
  EXPECT_EQ(third.rate_control, kRateSmart) << "smart stream wins over the variable rate";
  EXPECT_EQ(third.smart_frame_rate, 5);
  EXPECT_EQ(third.smart_bitrate, 2048);
  EXPECT_EQ(third.vbr_bitrate, 0);
}

TEST_F(UniviewCgiTest, StreamSettingsMapTheCamerasQualityAndRateControl) {
  struct Case {
    int image_quality, bitrate_type, smart;
    int32_t rate_control, vbr_quality;
  };
  const Case cases[] = {{1, 1, 0, kRateVbr, 5},
                        {9, 1, 0, kRateVbr, 1},
                        {4, 1, 0, kRateVbr, 3},
                        {5, 0, 0, kRateCbr, 0},
                        {5, 0, 1, kRateSmart, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.image_quality);
    sim::UniviewPageSettings camera = sim::TypicalUniviewCamera();
    Json::Value& info = camera.streams["VideoStreamInfos"][0]["VideoEncodeInfo"];
    info["ImageQuality"] = c.image_quality;
    info["BitRateType"] = c.bitrate_type;
    info["SmartEncodeMode"] = c.smart;
    Serve(camera);
    const MakerStreamSettings read = Read();
    EXPECT_EQ(read.streams[0].rate_control, c.rate_control);
    EXPECT_EQ(read.streams[0].vbr_quality, c.vbr_quality);
  }
}

TEST_F(UniviewCgiTest, StreamSettingsFailWithTheRecordUntouchedOnABadAnswer) {
  const MakerStreamSettings good = Read();
  for (const UniviewFault fault : kFaults) {
    SCOPED_TRACE(FaultName(fault));
    m_page->SetFault(kDetail1, fault);
    EXPECT_EQ(Read(false).streams[0].width, 0);
    EXPECT_FALSE(Client()->SetVideoMode(&good));
  }
  for (const MakerCall& call : m_page->Calls().All()) EXPECT_EQ(call.method, "GET");
  EXPECT_FALSE(Client()->GetStreamDetailInfos(nullptr));
  EXPECT_FALSE(Client()->SetVideoMode(nullptr));
}

TEST_F(UniviewCgiTest, WrittenRatesAndBitratesReadBackWithoutTouchingTheCaptureMode) {
  MakerStreamSettings settings = Read();
  settings.stream_count = 1;
  settings.streams[0].vbr_frame_rate = 20;
  settings.streams[0].vbr_bitrate = 6144;
  settings.streams[0].vbr_quality = 1;
  settings.streams[0].gop = 40;
  ASSERT_TRUE(Client()->SetVideoMode(&settings));
  const auto requests = Requests();
  ASSERT_EQ(requests.size(), 3U);
  EXPECT_EQ(requests[2], std::string("PUT ") + kDetail1);

  const MakerStreamSettings back = Read();
  EXPECT_EQ(back.streams[0].vbr_frame_rate, 20);
  EXPECT_EQ(back.streams[0].vbr_bitrate, 6144);
  EXPECT_EQ(back.streams[0].vbr_quality, 1);
  EXPECT_EQ(back.streams[0].gop, 40);
  EXPECT_EQ(back.streams[1].cbr_bitrate, 1024)
      << "streams from the record's count on keep the camera's values";
  const Json::Value streams = SentStreams();
  EXPECT_EQ(streams[0]["VideoEncodeInfo"]["ImageQuality"], 9);
  EXPECT_EQ(streams[1]["Enabled"], 1) << "the first two streams stay on whatever the record says";
  EXPECT_EQ(streams[2]["Enabled"], 0);
  EXPECT_EQ(streams[0]["VideoEncodeInfo"]["GOPType"], 0) << "members the client does not know go back";
  EXPECT_EQ(m_page->Mode()["Resolution"]["Width"], 1920);
}

TEST_F(UniviewCgiTest, AnMjpegStreamRunsAtAConstantFiveFrames) {
  MakerStreamSettings settings = Read();
  settings.streams[1].codec = kMakerMjpeg;
  settings.streams[1].rate_control = kRateVbr;
  settings.streams[1].vbr_frame_rate = 25;
  ASSERT_TRUE(Client()->SetVideoMode(&settings));
  const Json::Value info = SentStreams()[1]["VideoEncodeInfo"];
  EXPECT_EQ(info["EncodeFormat"], 0);
  EXPECT_EQ(info["BitRateType"], 0);
  EXPECT_EQ(info["SmartEncodeMode"], 0);
  EXPECT_EQ(info["FrameRate"], 5);
}

TEST_F(UniviewCgiTest, ANewMainResolutionFirstSwitchesToACaptureModeThatCarriesIt) {
  // The camera captures 1920x1080 at 30 frames; its modes run 1280x720@30, 1920x1080@30, 1920x1080@25 and
  // 2592x1944@20.
  struct Case {
    int32_t width, height, frame_rate;
    const char* mode_body;  // none: no capture-mode PUT
  };
  const Case cases[] = {
      {2592, 1944, 20, R"({"Resolution":{"Width":"2592", "Height":"1944"}, "FrameRate":"20"})"},
      {2592, 1944, 25, nullptr},  // no mode of that size runs at 25 frames
      // Smaller, but at another rate than the capture's: the last mode of the list that carries it.
      {1280, 720, 25, R"({"Resolution":{"Width":"1920", "Height":"1080"}, "FrameRate":"25"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width + c.frame_rate);
    Serve(sim::TypicalUniviewCamera());
    MakerStreamSettings settings = Read();
    settings.stream_count = 2;
    settings.streams[0].width = c.width;
    settings.streams[0].height = c.height;
    settings.streams[0].vbr_frame_rate = c.frame_rate;
    settings.streams[1].cbr_frame_rate = 10;
    ASSERT_TRUE(Client()->SetVideoMode(&settings));

    std::vector<std::string> expected = {std::string("GET ") + kDetail1, std::string("GET ") + kDetail1,
                                         std::string("GET ") + kMode1, std::string("GET ") + kCaps1};
    if (c.mode_body != nullptr) expected.push_back(std::string("PUT ") + kMode1);
    expected.push_back(std::string("PUT ") + kDetail1);
    EXPECT_EQ(Requests(), expected);
    if (c.mode_body != nullptr) {
      EXPECT_EQ(Authorized()[4].body, c.mode_body);
    }
    const MakerStreamSettings back = Read();
    EXPECT_EQ(back.streams[0].width, c.width);
    EXPECT_EQ(back.streams[0].vbr_frame_rate, c.frame_rate);
  }
}

TEST_F(UniviewCgiTest, AStreamDocumentThatTheCameraDoesNotTakeIsFalse) {
  const MakerStreamSettings settings = Read();
  for (const UniviewFault fault : kFaults) {
    SCOPED_TRACE(FaultName(fault));
    m_page->SetFault(kDetail1, fault, "PUT");
    EXPECT_FALSE(Client()->SetVideoMode(&settings));
  }
}

TEST_F(UniviewCgiTest, TimeSyncModeFiveArrivesAndTheCamerasAnswerDecides) {
  const auto client = Client();
  ASSERT_TRUE(client->SetTimeSyncMode());
  EXPECT_EQ(m_page->SyncMode(), 5);
  const auto calls = Authorized();
  ASSERT_EQ(calls.size(), 1U);
  EXPECT_EQ(calls[0].method, "PUT");
  EXPECT_EQ(calls[0].target, kSyncMode);
  EXPECT_EQ(calls[0].body, R"({"Mode":5})");
  EXPECT_EQ(calls[0].Header("Content-Length"), "10");
  // The client's count goes on over its requests.
  ASSERT_TRUE(client->SetTimeSyncMode());
  EXPECT_EQ(sim::DigestField(Authorized()[1].Header("Authorization"), "nc"), "00000002");

  for (const UniviewFault fault : kFaults) {
    SCOPED_TRACE(FaultName(fault));
    m_page->SetFault(kSyncMode, fault);
    EXPECT_FALSE(Client()->SetTimeSyncMode());
  }
}

TEST_F(UniviewCgiTest, TimeSyncModeNeedsTheWholeNumberZero) {
  const std::pair<const char*, bool> answers[] = {
      {R"({"Response":{"StatusCode":0}})", true},    {R"({"Response":{"StatusCode":"0"}})", false},
      {R"({"Response":{"StatusCode":0.0}})", false}, {R"({"Response":{}})", false},
      {R"({"Response":{"StatusCode":1}})", false},   {R"([0])", false},
  };
  for (const auto& [body, expected] : answers) {
    SCOPED_TRACE(body);
    struct Fixed : sim::MakerPage {
      std::string text;
      std::optional<sim::MakerReply> Answer(const MakerCall&) override {
        return sim::MakerReply{
            .status = 200, .body = text, .content_type = "application/json", .headers = {}};
      }
    };
    auto page = std::make_shared<Fixed>();
    page->text = body;
    sim::MakerServer server(page);
    ASSERT_TRUE(server.Start());
    CUniviewCgi client;
    client.SetInfo("127.0.0.1", server.Port(), "admin", "x");
    EXPECT_EQ(client.SetTimeSyncMode(), expected);
  }
}

TEST_F(UniviewCgiTest, TheLineHasNoRotation) {
  const auto line = MakeUniviewLine(
      {.host = "127.0.0.1", .port = Port(), .user = "admin", .password = "Uni\"View 9", .onvif_ini = {}});
  EXPECT_FALSE(line->SetRotation(kImageHalfTurn));
  EXPECT_EQ(m_page->Calls().Count(), 0U);
}

}  // namespace
}  // namespace quorix::makers
