// A RaySharp camera behind its Digest login, token and cookie: the host's calls through the client, what
// reached the camera, and what came back into the host's records.
#include "makers/raysharp/raysharp_cgi.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "makers/raysharp/raysharp_line.h"
#include "quorix/profile_ini.h"
#include "simulator/makers/raysharp/raysharp_page.h"

namespace quorix::makers {
namespace {

using sim::MakerCall;
using sim::RaySharpFault;
using sim::RaySharpPage;
using sim::RaySharpPageSettings;

// These paths select both the recorded calls and the place where a fault is set. Where tests
// compare them, they go through std::string, since comparing the pointers would not compare the
// text.
constexpr const char* kLogin = "/API/Web/Login";
constexpr const char* kDeviceInfo = "/API/Login/DeviceInfo/Get";
constexpr const char* kLogout = "/API/Web/Logout";
constexpr const char* kImageGet = "/API/ChannelConfig/ImageControl/Get";
constexpr const char* kImageSet = "/API/ChannelConfig/ImageControl/Set";
constexpr const char* kMainRange = "/API/StreamConfig/MainStream/Range";
constexpr const char* kSubRange = "/API/StreamConfig/SubStream/Range";
constexpr const char* kMainGet = "/API/StreamConfig/MainStream/Get";
constexpr const char* kSubGet = "/API/StreamConfig/SubStream/Get";
constexpr const char* kMainSet = "/API/StreamConfig/MainStream/Set";
constexpr const char* kSubSet = "/API/StreamConfig/SubStream/Set";

// The faults that the failure tests walk through; kNone is left out because it is the normal
// camera.
constexpr RaySharpFault kFaults[] = {RaySharpFault::kRefused, RaySharpFault::kNotJson,
                                     RaySharpFault::kWrongKind, RaySharpFault::kError};

// Names a fault in failure messages. The switch has no default, so a compiler that warns about
// unhandled enumerators can point out a new one.
const char* FaultName(RaySharpFault fault) {
  switch (fault) {
    case RaySharpFault::kRefused: return "refused";
    case RaySharpFault::kNotJson: return "not JSON";
    case RaySharpFault::kWrongKind: return "wrong kind";
    case RaySharpFault::kError: return "status 500";
    case RaySharpFault::kNone: break;
  }
  return "none";
}

// A file that cannot be opened gives an empty string, so the comparison with the capability text
// fails.
std::string Golden(const std::string& name) {
  std::ifstream file(std::string(QUORIX_TEST_DATA) + "/makers/raysharp/" + name, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Each test starts with a typical camera and may call Serve() again for a different one. The
// helpers read the current page and port, so clients, logins and call lists must be taken after
// the last Serve().
class RaySharpTest : public ::testing::Test {
 protected:
  // Replaces page and server, so the list of calls starts empty again. A failed start returns from
  // this function only; the calling test goes on.
  void Serve(RaySharpPageSettings settings) {
    m_page = std::make_shared<RaySharpPage>(std::move(settings));
    m_server = std::make_unique<sim::MakerServer>(m_page);
    ASSERT_TRUE(m_server->Start());
  }
  void SetUp() override { Serve(sim::TypicalRaySharpCamera()); }

  // Gives a new client that has not logged in: no token, no cookie and a nonce count that starts
  // afresh.
  std::unique_ptr<CRaySharpCgi> Client(const std::string& password = "Ray#Sharp1") const {
    auto client = std::make_unique<CRaySharpCgi>();
    client->SetInfo("127.0.0.1", m_server->Port(), "admin", password.c_str());
    return client;
  }
  // Must hold the same user and password as the default of Client(), since both log in to the same
  // camera.
  MakerLogin Login() const {
    return {.host = "127.0.0.1",
            .port = m_server->Port(),
            .user = "admin",
            .password = "Ray#Sharp1",
            .onvif_ini = {}};
  }

  // Keeps the order in which the calls arrived, so index 0 is the first request to that path.
  // Calls are copied and stay valid when the page is replaced.
  std::vector<MakerCall> CallsTo(const std::string& path) const {
    std::vector<MakerCall> calls;
    for (const MakerCall& call : m_page->Calls().All()) {
      if (call.path == path) calls.push_back(call);
    }
    return calls;
  }
  std::vector<std::string> Paths() const {
    std::vector<std::string> paths;
    for (const MakerCall& call : m_page->Calls().All()) paths.push_back(call.path);
    return paths;
  }

  std::shared_ptr<RaySharpPage> m_page;
  std::unique_ptr<sim::MakerServer> m_server;
};

// --- Login ---

TEST_F(RaySharpTest, LoginAnswersTheDigestChallengeAndCarriesTheTokenAndCookieAfterwards) {
  const auto client = Client();
  ASSERT_TRUE(client->Login());

  const auto logins = CallsTo(kLogin);
  // One Login() makes two requests to the same path: the first goes without credentials and brings
  // back the challenge, the second answers it.
  ASSERT_EQ(logins.size(), 2u);
  EXPECT_FALSE(logins[0].HasHeader("Authorization"));
  EXPECT_EQ(logins[1].body, R"({"data":{"oem_type":313}})");
  EXPECT_EQ(logins[1].Header("User-Agent"), "RaySharpCGI");
  EXPECT_EQ(logins[1].Header("Accpet-Encoding"), "gzip, deflate");
  EXPECT_EQ(logins[1].Header("Connection"), "keep-alive");
  // The line's table names no Accept or content type of its own, and the client adds none.
  EXPECT_FALSE(logins[1].HasHeader("Accept"));
  EXPECT_FALSE(logins[1].HasHeader("Content-Type"));

  const auto info = CallsTo(kDeviceInfo);
  ASSERT_EQ(info.size(), 1u);
  const auto [token, cookie] = m_page->Session();
  EXPECT_EQ(info[0].Header("X-csrftoken"), token);
  EXPECT_EQ(info[0].Header("Cookie"), cookie);  // the pair alone, without the cookie's attributes
  EXPECT_EQ(info[0].Header("Content-Type"), "application/json");
  // After the login the token and the cookie stand for the user; the Digest answer is not
  // repeated.
  EXPECT_FALSE(info[0].HasHeader("Authorization"));
}

// The count belongs to the client and not to the camera. Two logins of one client give 1 and 2,
// and a second client starts at 1 again although it talks to the same camera.
TEST_F(RaySharpTest, DigestNonceCountsGrowPerClientAndStartAtOneForEachNewClient) {
  const auto first = Client();
  ASSERT_TRUE(first->Login());
  ASSERT_TRUE(first->Login());
  const auto second = Client();
  ASSERT_TRUE(second->Login());

  std::vector<std::string> counts;
  for (const MakerCall& call : CallsTo(kLogin)) {
    // Half of the six login calls carry no answer to a challenge and have no count to read.
    if (call.HasHeader("Authorization"))
      counts.push_back(sim::DigestField(call.Header("Authorization"), "nc"));
  }
  EXPECT_EQ(counts, (std::vector<std::string>{"00000001", "00000002", "00000001"}));
}

// A client that took the first offer would answer with Basic. Finding a realm in the answer's
// Digest fields shows that the later offer was chosen.
TEST_F(RaySharpTest, LoginAnswersTheDigestOfferEvenWhenABasicOneComesFirst) {
  RaySharpPageSettings settings = sim::TypicalRaySharpCamera();
  settings.basic_offer_first = true;
  Serve(settings);
  ASSERT_TRUE(Client()->Login());
  const auto logins = CallsTo(kLogin);
  ASSERT_EQ(logins.size(), 2u);
  EXPECT_EQ(sim::DigestField(logins[1].Header("Authorization"), "realm"), "IPC Web");
}

// After the second refusal the client stops: no device information is asked for. The rotation that
// follows fails as well, and without a session there is nothing to log out of.
TEST_F(RaySharpTest, LoginRefusedTwiceIsFalseAndSendsNothingFurther) {
  const auto client = Client("wrong");
  EXPECT_FALSE(client->Login());
  EXPECT_EQ(Paths(), (std::vector<std::string>{kLogin, kLogin}));
  EXPECT_FALSE(client->SetImageControl(kImageHalfTurn));
  EXPECT_TRUE(CallsTo(kLogout).empty());
}

TEST_F(RaySharpTest, ACookieThatRunsIntoTheNextHeaderLineAddsNoHeaderToLaterRequests) {
  RaySharpPageSettings settings = sim::TypicalRaySharpCamera();
  // With no attributes the cookie's line holds no semicolon, and the next one stands in the
  // following header. A search that ran on to it would take that header into the cookie, so the
  // value has to end with its own line.
  settings.cookie_attributes = "";  // the cookie's line ends without a ";"
  settings.login_headers = {{"Z-Injected", "yes; path=/"}};
  Serve(settings);
  const auto client = Client();
  ASSERT_TRUE(client->Login());

  const auto info = CallsTo(kDeviceInfo);
  ASSERT_EQ(info.size(), 1u);
  EXPECT_EQ(info[0].Header("Cookie"), m_page->Session().second);
  EXPECT_FALSE(info[0].HasHeader("Z-Injected"));
}

TEST_F(RaySharpTest, LogoutEmptiesTheTokenLinesEvenWhenTheCameraRefusesIt) {
  const auto client = Client();
  ASSERT_TRUE(client->Login());
  // The fault stays set, so both logouts below fail. The first one must still forget its token.
  m_page->SetFault(kLogout, RaySharpFault::kError);
  EXPECT_FALSE(client->Logout());
  // The next request goes with empty token lines, which the camera no longer knows.
  EXPECT_FALSE(client->Logout());
  const auto logouts = CallsTo(kLogout);
  ASSERT_EQ(logouts.size(), 3u);  // the second one was challenged and answered with Digest
  EXPECT_EQ(logouts[1].Header("X-csrftoken"), "");
  EXPECT_EQ(logouts[1].Header("Cookie"), "");
}

// --- Image control ---

TEST_F(RaySharpTest, RotationAndMirrorArriveAndTheRestOfTheImageSettingsStay) {
  struct Case {
    int32_t host_value;
    const char* mirror_before;
    const char* mirror_after;
    const char* angle_after;
  };
  // The mirror values work as switches: host value 1 turns horizontal mirroring off if it is on
  // and sets it otherwise, even from vertical; 2 does the same for vertical. The values 0 and 3
  // set the angle to 0 or 180 and leave the mirror alone.
  const Case cases[] = {
      {0, "HorizontalMirroring", "HorizontalMirroring", "0"},
      {3, "Close", "Close", "180"},
      {1, "HorizontalMirroring", "Close", "0"},
      {1, "Close", "HorizontalMirroring", "0"},
      {1, "VerticalMirroring", "HorizontalMirroring", "0"},
      {2, "Close", "VerticalMirroring", "0"},
      {2, "VerticalMirroring", "Close", "0"},
  };
  for (const Case& c : cases) {
    // Each case needs a new camera, because the result of a mirror switch depends on the state
    // before it.
    RaySharpPageSettings settings = sim::TypicalRaySharpCamera();
    settings.image["mirror_mode"] = c.mirror_before;
    Serve(settings);
    const auto line = MakeRaySharpLine(Login());
    EXPECT_TRUE(line->SetRotation(ImageCodeOfHostValue(c.host_value))) << c.host_value;

    const Json::Value image = m_page->Image();
    EXPECT_EQ(image["mirror_mode"].asString(), c.mirror_after) << c.host_value << " " << c.mirror_before;
    EXPECT_EQ(image["angle_rotation"].asString(), c.angle_after) << c.host_value;
    // The writer has to read the settings, change its two members and send the rest back. The
    // unchanged brightness shows that it does.
    EXPECT_EQ(image["brightness"].asInt(), 50);
    const auto set = CallsTo(kImageSet);
    ASSERT_EQ(set.size(), 1u);
    EXPECT_NE(set[0].body.find(R"("version":"1.0")"), std::string::npos);
    EXPECT_EQ(set[0].body.back(), '\n');
    EXPECT_EQ(m_page->Session().first, "") << "logged out afterwards";
  }
}

// The refusal comes before the login, so not even a challenge is fetched.
TEST_F(RaySharpTest, QuarterTurnsAreNotOfferedAndSendNothing) {
  const auto line = MakeRaySharpLine(Login());
  EXPECT_FALSE(line->SetRotation(kImageQuarterTurn));
  EXPECT_FALSE(line->SetRotation(kImageThreeQuarterTurn));
  EXPECT_EQ(m_page->Calls().Count(), 0u);
  EXPECT_EQ(m_page->Image()["angle_rotation"].asString(), "0");
}

// A failed step in the middle must not leave the session open. If the read fails, nothing may be
// written, as there are no settings to send back; if the write fails, the image stays as it was.
// Either way there is exactly one logout.
TEST_F(RaySharpTest, AnUnusableImageAnswerIsFalseWritesNothingAndStillLogsOut) {
  for (const char* path : {kImageGet, kImageSet}) {
    for (const RaySharpFault fault : kFaults) {
      Serve(sim::TypicalRaySharpCamera());
      m_page->SetFault(path, fault);
      const auto client = Client();
      EXPECT_FALSE(client->SetImageControl(kImageHalfTurn)) << path << " " << FaultName(fault);
      if (std::string(path) == kImageGet) {
        EXPECT_TRUE(CallsTo(kImageSet).empty()) << FaultName(fault);
      }
      EXPECT_EQ(m_page->Image()["angle_rotation"].asString(), "0");
      EXPECT_EQ(CallsTo(kLogout).size(), 1u) << path << " " << FaultName(fault);
    }
  }
}

// --- Capability text ---

struct CapsRecord {
  // The mark shows whether a call wrote anything; an untouched first byte is what the failure
  // tests look at.
  std::vector<char> buffer = std::vector<char>(16384, '#');
  ProfileIniBuffer record{};
  // The size is what the record claims, while the buffer itself stays at 16384 bytes. A smaller
  // size therefore tests the limit without a real overrun, and a larger one must not be passed.
  explicit CapsRecord(int32_t camera_index = 0, uint32_t size = 16384) {
    record.camera_index = camera_index;
    record.text = buffer.data();
    record.size = size;
  }
  std::string Text() const { return std::string(buffer.data()); }
};

// Besides the text, this checks that each range is asked for once, with an empty body and the
// session's token.
TEST_F(RaySharpTest, CapabilityTextOfATypicalCameraMatchesItsGoldenFile) {
  CapsRecord caps;
  ASSERT_TRUE(MakeRaySharpLine(Login())->GetStreamCapsIni(&caps.record));
  EXPECT_EQ(caps.Text(), Golden("typical_caps.txt"));
  EXPECT_EQ(caps.record.needed, caps.Text().size() + 1);
  for (const char* path : {kMainRange, kSubRange}) {
    const auto calls = CallsTo(path);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].body, "");
    EXPECT_EQ(calls[0].Header("X-csrftoken"), m_page->Session().first);
  }
}

// The lists have different lengths: four resolutions, one of them without a name, two frame rates
// and one bitrate. The golden file fixes what the entries without a partner get.
TEST_F(RaySharpTest, ASquareMainStreamGivesTheSubStreamTheSquareSensorsLists) {
  RaySharpPageSettings settings = sim::TypicalRaySharpCamera();
  settings.main_offer.resolutions = {"1088x1088", "3840x3000", "", "1280x720"};
  settings.main_offer.frame_rates = {{1, 25}, {1, 20}};  // shorter than the resolutions
  settings.main_offer.bitrates = {{1024, 8192}};
  settings.main_offer.codecs = {"H.264"};
  Serve(settings);
  CapsRecord caps;
  ASSERT_TRUE(MakeRaySharpLine(Login())->GetStreamCapsIni(&caps.record));
  EXPECT_EQ(caps.Text(), Golden("square_caps.txt"));
}

// The capability text is made of lines, so a line break inside a camera's name would start a new
// key. It is taken out: "H.264\nnCam=9" ends up as the single value "H264nCam=9", without the
// break and the dot.
TEST_F(RaySharpTest, ACamerasNamesCannotAddLinesToTheCapabilityText) {
  RaySharpPageSettings settings = sim::TypicalRaySharpCamera();
  settings.main_offer.codecs = {"H.264\nnCam=9"};
  settings.main_offer.resolutions = {"1920 x 1080\r\nStreamTotal=7"};
  settings.sub_offer.reset();
  Serve(settings);
  CapsRecord caps;
  ASSERT_TRUE(Client()->GetStreamCapsIni(&caps.record));
  EXPECT_NE(caps.Text().find("Stream00.CodecType=H264nCam=9\n"), std::string::npos);
  EXPECT_EQ(caps.Text().find("\nnCam=9"), std::string::npos);
  EXPECT_EQ(caps.Text().find("\nStreamTotal=7"), std::string::npos);
}

TEST_F(RaySharpTest, CapabilityTextReadsTheRecordsChannelAndCopiesOnlyIntoABufferThatHoldsIt) {
  RaySharpPageSettings settings = sim::TypicalRaySharpCamera();
  settings.channel = "CH4";
  settings.sub_offer.reset();
  Serve(settings);
  // The record's index counts from 0 and the camera's channels from 1, so index 3 reads "CH4".
  // Index 0 at the end finds no such channel on this camera and fails.
  CapsRecord fits(3);
  ASSERT_TRUE(Client()->GetStreamCapsIni(&fits.record));
  EXPECT_NE(fits.Text().find("StreamTotal=1\n"), std::string::npos);
  EXPECT_EQ(fits.Text().find("Stream01."), std::string::npos);

  const uint32_t needed = fits.record.needed;
  CapsRecord exact(3, needed);
  ASSERT_TRUE(Client()->GetStreamCapsIni(&exact.record));
  EXPECT_EQ(exact.Text(), fits.Text());
  // One byte less than needed still answers true and reports the same length, but copies nothing.
  CapsRecord small(3, needed - 1);
  ASSERT_TRUE(Client()->GetStreamCapsIni(&small.record));
  EXPECT_EQ(small.record.needed, needed);
  EXPECT_EQ(small.buffer[0], '#');

  CapsRecord other_channel(0);
  EXPECT_FALSE(Client()->GetStreamCapsIni(&other_channel.record));
  EXPECT_EQ(other_channel.record.needed, 0u);
}

// A sub stream's answer that is not JSON, or that reports no success, is a camera without a sub stream:
// the main stream alone. Every other unusable answer is false and leaves the record alone.
bool SubStreamLeftOut(const char* path, RaySharpFault fault) {
  // The part "/SubStream/" matches both the range and the settings path, so the two failure tests
  // share this rule.
  return std::string(path).find("/SubStream/") != std::string::npos &&
         (fault == RaySharpFault::kNotJson || fault == RaySharpFault::kRefused);
}

// Of the eight combinations two are a success with one stream. A status of 500 on the sub stream's
// range is a failure here, whereas on the sub stream's settings it counts as no sub stream.
TEST_F(RaySharpTest, AnUnusableRangeAnswerIsFalseAndLeavesTheRecordAlone) {
  for (const char* path : {kMainRange, kSubRange}) {
    for (const RaySharpFault fault : kFaults) {
      Serve(sim::TypicalRaySharpCamera());
      m_page->SetFault(path, fault);
      CapsRecord caps;
      const bool result = Client()->GetStreamCapsIni(&caps.record);
      if (SubStreamLeftOut(path, fault)) {
        EXPECT_TRUE(result) << FaultName(fault);
        EXPECT_NE(caps.Text().find("StreamTotal=1\n"), std::string::npos);
        EXPECT_EQ(caps.Text().find("Stream01."), std::string::npos);
        continue;
      }
      EXPECT_FALSE(result) << path << " " << FaultName(fault);
      EXPECT_EQ(caps.record.needed, 0u);
      EXPECT_EQ(caps.buffer[0], '#');
    }
  }
  EXPECT_FALSE(Client()->GetStreamCapsIni(nullptr));
}

// --- Encoder settings ---

TEST_F(RaySharpTest, StreamSettingsAreReadFromBothStreams) {
  MakerStreamSettings settings{};
  ASSERT_TRUE(MakeRaySharpLine(Login())->GetStreamSettings(settings));
  ASSERT_EQ(settings.stream_count, 2);
  const MakerStreamBlock& main = settings.streams[0];
  EXPECT_EQ(main.codec, kMakerH265);
  EXPECT_EQ(main.width, 2560);
  EXPECT_EQ(main.height, 1440);
  EXPECT_EQ(main.gop, 50);
  EXPECT_EQ(main.rate_control, kRateVbr);
  EXPECT_EQ(main.vbr_bitrate, 4096);  // the custom bitrate, as the mode is UserDefined
  EXPECT_EQ(main.vbr_frame_rate, 25);
  EXPECT_EQ(main.vbr_quality, 2);
  EXPECT_EQ(main.cbr_bitrate, 0);
  const MakerStreamBlock& sub = settings.streams[1];
  EXPECT_EQ(sub.codec, kMakerH264);
  EXPECT_EQ(sub.width, 704);
  EXPECT_EQ(sub.height, 576);
  EXPECT_EQ(sub.rate_control, kRateCbr);
  EXPECT_EQ(sub.cbr_bitrate, 768);  // the plain bitrate, as the mode is not UserDefined
  EXPECT_EQ(sub.cbr_frame_rate, 15);
  EXPECT_EQ(sub.vbr_quality, 0);

  // The two reads differ: the main stream's request carries a small JSON body and the sub stream's
  // carries none.
  EXPECT_EQ(CallsTo(kMainGet)[0].body, R"({"version": "1.0","data" : {}})");
  EXPECT_EQ(CallsTo(kSubGet)[0].body, "");
  EXPECT_EQ(CallsTo(kSubGet)[0].Header("Content-Type"), "application/json");
}

// Starts from what the camera reports, changes some fields, writes and reads again, so it covers
// the translation in both directions.
TEST_F(RaySharpTest, StreamSettingsThatWereWrittenReadBack) {
  const auto line = MakeRaySharpLine(Login());
  MakerStreamSettings settings{};
  ASSERT_TRUE(line->GetStreamSettings(settings));
  MakerStreamBlock& main = settings.streams[0];
  main.codec = kMakerH264;
  main.width = 1920;
  main.height = 1080;
  main.gop = 30;
  main.rate_control = kRateCbr;
  main.cbr_bitrate = 2048;
  main.cbr_frame_rate = 20;
  MakerStreamBlock& sub = settings.streams[1];
  sub.codec = kMakerMjpeg;
  sub.width = 0;  // keeps the camera's resolution
  sub.rate_control = kRateVbr;
  sub.vbr_bitrate = 512;
  sub.vbr_frame_rate = 10;
  sub.vbr_quality = 4;
  // The writer must stop at the streams the camera has and still report success.
  settings.stream_count = 5;  // the camera has two
  ASSERT_TRUE(line->SetStreamSettings(settings));

  MakerStreamSettings read{};
  ASSERT_TRUE(line->GetStreamSettings(read));
  EXPECT_EQ(read.streams[0].codec, kMakerH264);
  EXPECT_EQ(read.streams[0].width, 1920);
  EXPECT_EQ(read.streams[0].height, 1080);
  EXPECT_EQ(read.streams[0].gop, 30);
  EXPECT_EQ(read.streams[0].rate_control, kRateCbr);
  EXPECT_EQ(read.streams[0].cbr_bitrate, 2048);
  EXPECT_EQ(read.streams[0].cbr_frame_rate, 20);
  EXPECT_EQ(read.streams[1].codec, kMakerMjpeg);
  EXPECT_EQ(read.streams[1].width, 704);
  EXPECT_EQ(read.streams[1].rate_control, kRateVbr);
  EXPECT_EQ(read.streams[1].vbr_bitrate, 512);
  EXPECT_EQ(read.streams[1].vbr_quality, 4);

  // The host's record has no field for audio. It survives only because the writer changes the
  // camera's own answer and sends that back.
  EXPECT_EQ(m_page->Config(0)["audio"].asString(), "Enable") << "members the record lacks stay";
  EXPECT_EQ(m_page->Config(1)["video_quality"].asString(), "Lower");
  // Index 0 is the read at the top of the test and index 1 the one the writer makes. Unlike the
  // plain read, it has a body.
  EXPECT_EQ(CallsTo(kSubGet)[1].body, R"({"version": "1.0","data" : {}})") << "the writer's read has a body";
  EXPECT_EQ(CallsTo(kMainSet).size(), 1u);
}

TEST_F(RaySharpTest, AStreamCountOfOneWritesTheMainStreamOnlyAndZeroWritesNothing) {
  MakerStreamSettings settings{};
  settings.stream_count = 1;
  settings.streams[0].rate_control = kRateSmart;  // leaves the camera's rate control as it is
  ASSERT_TRUE(Client()->SetStreamConfig(&settings));
  EXPECT_EQ(m_page->Config(0)["bitrate_control"].asString(), "VBR");
  // The typical camera starts with H.265. The blank block's codec is written as H.264, so a codec
  // left unset is not kept as it was, unlike the rate control.
  EXPECT_EQ(m_page->Config(0)["video_encode_type"].asString(), "H.264");
  EXPECT_TRUE(CallsTo(kSubSet).empty());

  settings.stream_count = 0;
  EXPECT_FALSE(Client()->SetStreamConfig(&settings));
  // The one read comes from the first write. A count of 0 is refused before anything is read.
  EXPECT_EQ(CallsTo(kMainGet).size(), 1u);
  EXPECT_FALSE(Client()->SetStreamConfig(nullptr));
}

TEST_F(RaySharpTest, AnUnusableStreamAnswerIsFalse) {
  for (const char* path : {kMainGet, kSubGet}) {
    for (const RaySharpFault fault : kFaults) {
      // A sub stream that cannot be reached is a camera without one.
      if (std::string(path) == kSubGet && fault == RaySharpFault::kError) continue;
      Serve(sim::TypicalRaySharpCamera());
      m_page->SetFault(path, fault);
      MakerStreamSettings settings{};
      if (SubStreamLeftOut(path, fault)) {
        EXPECT_TRUE(Client()->GetStreamConfig(&settings)) << FaultName(fault);
        EXPECT_EQ(settings.stream_count, 1);
        continue;
      }
      EXPECT_FALSE(Client()->GetStreamConfig(&settings)) << path << " " << FaultName(fault);
    }
  }
  // The page is the last one the loop served, with the wrong-kind fault on this path, since the
  // kError turn was skipped before Serve(). Setting kError replaces that fault.
  m_page->SetFault(kSubGet, RaySharpFault::kError);
  MakerStreamSettings settings{};
  EXPECT_TRUE(Client()->GetStreamConfig(&settings));
  EXPECT_EQ(settings.stream_count, 1);
}

// The streams are written one after the other, and a failure of the main stream does not stop the
// sub stream. The result is false even though part of the settings has been taken.
TEST_F(RaySharpTest, AWriteIsFalseWhenAnyStreamWasNotTaken) {
  for (const char* path : {kMainGet, kMainSet}) {
    for (const RaySharpFault fault : kFaults) {
      // The writer reads none of the stream's members; it sends them back as they came.
      if (std::string(path) == kMainGet && fault == RaySharpFault::kWrongKind) continue;
      Serve(sim::TypicalRaySharpCamera());
      m_page->SetFault(path, fault);
      MakerStreamSettings settings{};
      settings.stream_count = 2;
      // The interval of 10 is the mark looked for in the sub stream's settings afterwards.
      settings.streams[0].gop = 10;
      settings.streams[1].gop = 10;
      EXPECT_FALSE(Client()->SetStreamConfig(&settings)) << path << " " << FaultName(fault);
      EXPECT_EQ(m_page->Config(1)["i_frame_interval"].asInt(), 10) << "the other stream is still written";
      // Without the stream's current settings there is nothing to change and send back, so no
      // write may follow.
      if (std::string(path) == kMainGet) {
        EXPECT_TRUE(CallsTo(kMainSet).empty()) << FaultName(fault);
      }
    }
  }
}

}  // namespace
}  // namespace quorix::makers
