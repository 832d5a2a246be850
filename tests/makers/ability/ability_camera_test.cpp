// The ABILITY line against its simulated camera: the login over TLS (and the camera without it), the
// capability text, the stream settings written and read back, the rotation, and the answers that must fail.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>

#include "ability_camera.h"
#include "base/log.h"
#include "makers/ability/ability_cgi.h"
#include "makers/ability/ability_line.h"
#include "quorix/profile_ini.h"

namespace quorix::makers::test {
namespace {

using sim::AbilityPageSettings;
using sim::MakerCall;
using sim::MakerReply;

// Drives the camera client against the simulated page and checks both ends: what the client
// returns and which requests reached the camera. A test builds an AbilityCamera with typical
// settings, chosen ones or a canned reply. It then calls CAbilityCgi through ClientOf, to look at
// the session or pass raw arguments, or the interface from MakeAbilityLine, which logs in by
// itself. The page records its calls, so a test can also show that a refusal came before anything
// was sent. HostRecord, Golden and LogLines supply the host's buffer, the expected text and the
// log.
AbilityPageSettings CameraSettings() { return sim::TypicalAbilityCamera(); }

// Gives the client the same address, account and settings file that MakeAbilityLine takes from
// camera.login, so both routes meet the same camera.
CAbilityCgi ClientOf(const AbilityCamera& camera) {
  CAbilityCgi client;
  client.SetInfo(camera.login.host.c_str(), camera.login.port, camera.login.user.c_str(),
                 camera.login.password.c_str());
  client.SetSettingsFile(camera.login.onvif_ini);
  return client;
}

// The host's record with a buffer of its own.
struct HostRecord {
  // The '#' filling shows later whether the library wrote into the buffer at all. The record
  // points into this object's own vector, so a copy's record would still point at the first
  // buffer; the tests hand over &record and never copy a HostRecord.
  explicit HostRecord(std::size_t size) : buffer(size, '#') {
    record.text = buffer.data();
    record.size = static_cast<uint32_t>(size);
  }
  // The bound matters when no terminating zero was written: an untouched 64-byte buffer gives 64
  // '#' characters instead of a read past its end.
  std::string Text() const { return std::string(buffer.data(), strnlen(buffer.data(), buffer.size())); }
  std::vector<char> buffer;
  ProfileIniBuffer record{};
};

// A file that cannot be opened gives an empty string, not an error of its own; the comparison with
// the host's text then fails.
std::string Golden(const std::string& name) {
  std::ifstream file(std::string(QUORIX_TEST_DATA) + "/makers/ability/" + name);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Watches the library's log for the test's lifetime.
struct LogLines {
  // The watcher holds this object's address, so the destructor has to take it away before lines is
  // gone. Each line is copied into a string, as the view need not outlive the call.
  LogLines() {
    SetLogWatcher([this](std::string_view line) { lines.emplace_back(line); });
  }
  ~LogLines() { SetLogWatcher(nullptr); }
  std::vector<std::string> lines;
};

// Follows one login from the settings to the request. The settings leave the session id at the
// simulator's default, which is the 7F3A9C21 expected here and in later tests.
TEST(AbilityLogin, LogsInOverTlsWithTheEncryptedPassword) {
  AbilityCamera camera({.user = "cam user&1", .password = "Secret#123"});
  AbilitySession session;
  ASSERT_TRUE(ClientOf(camera).Login(session));
  EXPECT_TRUE(session.https);
  EXPECT_EQ(session.id, "7F3A9C21");

  const std::vector<MakerCall> calls = camera.page->Calls().All();
  // ASSERT, not EXPECT, because calls[0] is read next. One call also means that a login over TLS
  // is not followed by a second try.
  ASSERT_EQ(calls.size(), 1u);
  const MakerCall& login = calls[0];
  EXPECT_TRUE(login.tls);
  EXPECT_EQ(login.method, "POST");
  // The space becomes %20 and the & becomes %26.
  EXPECT_EQ(login.QueryValue("Name"), "cam%20user%261");  // cannot add a query member
  EXPECT_EQ(login.QueryValue("Salt"), kKeyHex);
  EXPECT_EQ(login.Header("User-Agent"), "ABILITY");
  EXPECT_EQ(login.Header("Accpet-Encoding"), "gzip, deflate, br");
  // The POST has no body: the login travels in the query.
  EXPECT_EQ(login.Header("Content-Length"), "0");
  EXPECT_FALSE(login.HasHeader("Authorization"));
  // Searches for the letters before the '#' only: URL encoding would turn '#' into %23, and a
  // search for the whole password would then miss it.
  EXPECT_EQ(login.query.find("Secret"), std::string::npos);
}

// The camera speaks no TLS here, so the https attempt fails and the login goes through over http.
// The later rotation shows that the requests after the login keep to the same scheme.
TEST(AbilityLogin, FallsBackToHttpAndStaysThereForTheSession) {
  AbilityCamera camera(CameraSettings(), Transport::kPlain);
  AbilitySession session;
  ASSERT_TRUE(ClientOf(camera).Login(session));
  EXPECT_FALSE(session.https);

  // This object knows nothing of the session above and logs in again. ParamCalls leaves logins
  // out, so one update is expected, while the loop over Calls covers the logins too.
  ASSERT_TRUE(MakeAbilityLine(camera.login)->SetRotation(kImageMirror));
  const std::vector<MakerCall> updates = camera.page->ParamCalls();
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_FALSE(updates[0].tls);
  for (const MakerCall& call : camera.page->Calls().All()) EXPECT_FALSE(call.tls);
}

TEST(AbilityLogin, FailsAgainstACertificateThatDoesNotVerify) {
  AbilityCamera camera(CameraSettings(), Transport::kStrangerTls);
  AbilitySession session;
  // The https login fails verification and the plain one meets a TLS port: no request reaches the camera.
  EXPECT_FALSE(ClientOf(camera).Login(session));
  // A failed login leaves no id behind that a caller could take for a session.
  EXPECT_EQ(session.id, "");
  EXPECT_EQ(camera.page->Logins(), 0u);
}

// Covers both sides of the limit, 32 and 33, and the empty password, which is accepted. With 33
// characters the client gives up before sending, hence no login at the page. Each length has a
// camera of its own, so the counter starts at 0.
TEST(AbilityLogin, SendsPasswordsOfUpTo32Characters) {
  for (const std::size_t length : {0u, 14u, 32u, 33u}) {
    const std::string password(length, 'k');
    AbilityCamera camera({.password = password});
    AbilitySession session;
    EXPECT_EQ(ClientOf(camera).Login(session), length <= 32) << length;
    EXPECT_EQ(camera.page->Logins(), length <= 32 ? 1u : 0u) << length;
  }
}

// With a line ending of \r\n the id is read as 7F3A9C21 and a carriage return, and the session
// keeps it so. The Sessionid header must arrive without it, since a carriage return belongs to the
// end of a header line.
TEST(AbilityLogin, KeepsTheCarriageReturnOfTheSessionLineOutOfItsHeader) {
  AbilityCamera camera({.session_line_end = "\r\n", .params = CameraSettings().params});
  AbilitySession session;
  ASSERT_TRUE(ClientOf(camera).Login(session));
  EXPECT_EQ(session.id, "7F3A9C21\r");
  MakerStreamSettings settings{};
  EXPECT_TRUE(MakeAbilityLine(camera.login)->GetStreamSettings(settings));
  EXPECT_EQ(camera.page->ParamCalls().at(0).Header("Sessionid"), "7F3A9C21");
}

// The key takes 64 hexadecimal digits and the IV 32. The cases go one below (63 and 31), one above
// (65), and to the right length with a 'g' in it. Where both settings are missing, LoginKey is the
// one named.
TEST(AbilityLogin, NeedsTheLoginKeySettingsAndNamesTheOneAmiss) {
  const std::string bad_key(63, 'a');
  const std::string short_iv = std::string(kIvHex).substr(1);
  const struct {
    const char* name;
    std::string ini;
    const char* named;
  } cases[] = {
      {"no file", "/nonexistent/ONVIF.ini", "LoginKey"},
      {"no section", WriteIni("[Debug]\nWSGetTime=1\n"), "LoginKey"},
      {"short key", KeyIni(bad_key), "LoginKey"},
      {"key not hexadecimal", KeyIni(std::string(kKeyHex).replace(10, 1, "g")), "LoginKey"},
      {"key too long", KeyIni(std::string(kKeyHex) + "0"), "LoginKey"},
      {"no IV", WriteIni(std::string("[ABILITY]\nLoginKey=") + kKeyHex + "\n"), "LoginIV"},
      {"short IV", KeyIni(kKeyHex, short_iv), "LoginIV"},
  };
  for (const auto& c : cases) {
    AbilityCamera camera(CameraSettings());
    // Replaces the complete settings file that the AbilityCamera constructor wrote.
    camera.login.onvif_ini = c.ini;
    // Created after the camera, so that what is logged while the server starts does not count
    // towards the single line expected.
    LogLines log;
    MakerStreamSettings settings{};
    EXPECT_FALSE(MakeAbilityLine(camera.login)->GetStreamSettings(settings)) << c.name;
    // No call at all, not even a login: the settings are checked before the camera is contacted.
    EXPECT_EQ(camera.page->Calls().Count(), 0u) << c.name;
    ASSERT_EQ(log.lines.size(), 1u) << c.name;
    EXPECT_NE(log.lines[0].find(c.named), std::string::npos) << c.name;
    // The first 16 characters of a key are enough to search for, as they would also betray a
    // shortened value in the message.
    for (const std::string& value : {std::string(kKeyHex).substr(0, 16), bad_key.substr(0, 16), short_iv}) {
      EXPECT_EQ(log.lines[0].find(value), std::string::npos) << c.name;  // the setting, never its value
    }
  }
}

TEST(AbilityCapabilities, WritesTheCamerasStreamsAsTheHostReadsThem) {
  AbilityCamera camera(CameraSettings());
  HostRecord host(8192);
  ASSERT_TRUE(MakeAbilityLine(camera.login)->GetStreamCapsIni(&host.record));
  EXPECT_EQ(host.Text(), Golden("capability_text.txt"));
  // The needed length counts the terminating zero, hence the + 1.
  EXPECT_EQ(host.record.needed, host.Text().size() + 1);
  const MakerCall list = camera.page->ParamCalls().at(0);
  EXPECT_EQ(list.target, "/cgi-bin/param.cgi?action=list&group=Image.I0,Image.I1");
  EXPECT_EQ(list.Header("Sessionid"), "7F3A9C21");
}

// A buffer that is too small is no failure: the call returns true, tells the length and leaves all
// 64 bytes as they were. The host can then come back with a buffer of the needed size.
TEST(AbilityCapabilities, TellsTheNeededLengthWhenTheBufferIsSmall) {
  AbilityCamera camera(CameraSettings());
  HostRecord host(64);
  ASSERT_TRUE(MakeAbilityLine(camera.login)->GetStreamCapsIni(&host.record));
  EXPECT_EQ(host.record.needed, Golden("capability_text.txt").size() + 1);
  EXPECT_EQ(host.buffer, std::vector<char>(64, '#'));
}

// Runs made-up listings through the capability text. Each case names pieces that must appear and
// pieces that must not; a piece ending in a newline fixes the end of the value, so that
// StreamTotal=1 does not match 10.
TEST(AbilityCapabilities, ReadsTheCapabilityEntry) {
  std::string many;
  std::string first_20;
  for (int i = 1; i <= 21; ++i) {
    // Taken before the 21st entry is added, so it ends at 320x180, while many goes on to 336x189.
    if (i == 21) first_20 = many;
    many += (i > 1 ? "," : "") + std::to_string(i * 16) + "x" + std::to_string(i * 9);
  }
  // A range of 0 gives frame rates from 30 down to 1, a GOP of 1 to 120 and bitrates of 384 to
  // 6144. With 21 resolutions the ResolutionType value names them all, but the h265 list and the
  // lines for single resolutions stop after 20. In the last case the first ';' stands on the
  // following line, so a search that ran past the line's end would carry Injected into the host's
  // text.
  const struct {
    const char* name;
    std::string listing;
    std::vector<std::string> present;
    std::vector<std::string> absent;
  } cases[] = {
      {"second stream not enabled",
       "root.Image.I0.StreamCapabilities=h264:640x480;\nroot.Image.I1.StreamCapabilities=h264:320x240;\n",
       {"StreamTotal=1\n"},
       {"Stream01"}},
      {"ranges of 0 take the defaults",
       "root.Image.I0.StreamCapabilities=h264:640x480;Framerate:h264_max:0,h264_min:0;Gop:h264_max:0,"
       "h264_min:0;Bitrate:h264_max:0,h264_min:0\n",
       {"Stream00.All.640x480.FPS=30,29,", ",2,1\n", "Stream00.GOP=1,120\n",
        "VBR.h265.640x480.Bitrate=384,6144\n"},
       {}},
      {"more than 20 resolutions",
       "root.Image.I0.StreamCapabilities=h264:" + many + ";\n",
       {"Stream00.ResolutionType=" + many + "\n", "Stream00.h265.Resolution=" + first_20 + "\n"},
       {"Stream00.336x189="}},
      {"an entry without its end stays off the host's lines",
       "root.Image.I0.StreamCapabilities=h264:640x480\nStream00.Injected=1;\n",
       {"Stream00.ResolutionType=\n"},
       {"Injected"}},
  };
  for (const auto& c : cases) {
    AbilityCamera camera;
    camera.page->SetParamReply(MakerReply{.body = c.listing});
    HostRecord host(1 << 16);
    ASSERT_TRUE(MakeAbilityLine(camera.login)->GetStreamCapsIni(&host.record)) << c.name;
    const std::string text = host.Text();
    for (const std::string& line : c.present) EXPECT_NE(text.find(line), std::string::npos) << c.name << line;
    for (const std::string& line : c.absent) EXPECT_EQ(text.find(line), std::string::npos) << c.name << line;
  }
}

// The maximum stated is beyond a 32-bit integer, and one list entry per rate would make the text
// enormous. The list runs downwards with commas between, so 999 commas mean 1000 rates.
TEST(AbilityCapabilities, BoundsTheFrameRateListsWhateverTheCameraStates) {
  AbilityCamera camera;
  camera.page->SetParamReply(MakerReply{
      .body = "root.Image.I0.StreamCapabilities=h264:640x480;Framerate:h264_max:99999999999,h264_min:1\n"});
  HostRecord host(1 << 16);
  ASSERT_TRUE(MakeAbilityLine(camera.login)->GetStreamCapsIni(&host.record));
  const std::string text = host.Text();
  const std::size_t start = text.find("FPS=");
  // Cuts out the first FPS list only, up to the end of its line.
  const std::string rates = text.substr(start, text.find('\n', start) - start);
  EXPECT_EQ(std::count(rates.begin(), rates.end(), ','), 999);
}

TEST(AbilityEncoder, ReadsBothStreams) {
  AbilityCamera camera(CameraSettings());
  MakerStreamSettings settings{};
  // A channel other than 0 goes in, to show that the call overwrites it.
  settings.channel = 5;
  ASSERT_TRUE(MakeAbilityLine(camera.login)->GetStreamSettings(settings));
  EXPECT_EQ(settings.channel, 0);
  EXPECT_EQ(settings.stream_count, 2);
  // In both streams the VBR and CBR frame rates are equal, 25 and 15, while the bitrates differ,
  // 4096 and 2048 in the first.
  const MakerStreamBlock& main = settings.streams[0];
  EXPECT_EQ((std::vector{main.width, main.height, main.codec, main.gop, main.rate_control, main.vbr_quality,
                         main.vbr_bitrate, main.vbr_frame_rate, main.cbr_bitrate, main.cbr_frame_rate}),
            (std::vector{1920, 1080, 0, 50, 1, 2, 4096, 25, 2048, 25}));
  const MakerStreamBlock& sub = settings.streams[1];
  EXPECT_EQ((std::vector{sub.width, sub.height, sub.codec, sub.gop, sub.rate_control, sub.vbr_quality,
                         sub.vbr_bitrate, sub.vbr_frame_rate, sub.cbr_bitrate, sub.cbr_frame_rate}),
            (std::vector{704, 576, 1, 30, 2, 3, 1024, 15, 512, 15}));
  // Image.I1.Enabled is asked for, but no such entry for Image.I0: only the second stream can be
  // absent.
  const MakerCall list = camera.page->ParamCalls().at(0);
  EXPECT_EQ(list.target,
            "/cgi-bin/param.cgi?action=list&group=Image.I0.StreamCapabilities,Image.I0.Appearance,"
            "Image.I0.RateControl,Image.I0.Stream,Image.I1.Enabled,Image.I1.StreamCapabilities,"
            "Image.I1.Appearance,Image.I1.RateControl,Image.I1.Stream");
}

// Changes what was read, writes it, and checks the requests as well as a second reading. Several
// values do not come back as set: a gop of 0 is sent as 30, and a quality of 6 is sent as Normal,
// which reads as 3.
TEST(AbilityEncoder, WritesSettingsThatReadBack) {
  AbilityCamera camera(CameraSettings());
  const auto line = MakeAbilityLine(camera.login);
  MakerStreamSettings settings{};
  ASSERT_TRUE(line->GetStreamSettings(settings));
  MakerStreamBlock& main = settings.streams[0];
  main.codec = kMakerH265, main.width = 1280, main.height = 720, main.gop = 0;
  main.vbr_quality = 6, main.vbr_bitrate = 3000, main.vbr_frame_rate = 20;
  MakerStreamBlock& sub = settings.streams[1];
  // kRateSmart is sent as cbr and reads back as 2. With that mode the CBR fields count: FPS is 10,
  // and the 99 in the VBR frame rate must appear nowhere.
  sub.rate_control = kRateSmart, sub.cbr_bitrate = 700, sub.cbr_frame_rate = 10, sub.vbr_frame_rate = 99;
  // The first reading has already made parameter calls; the checks below count from here.
  const std::size_t before = camera.page->ParamCalls().size();
  ASSERT_TRUE(line->SetStreamSettings(settings));

  const std::vector<MakerCall> calls = camera.page->ParamCalls();
  ASSERT_EQ(calls.size(), before + 3);
  // The update stands between two requests of its own, StreamStartTrigger before it and
  // SettingFinish after it, and the order is part of what is tested.
  EXPECT_EQ(calls[before].target, "/cgi-bin/param.cgi?action=update&Image.StreamStartTrigger=2");
  EXPECT_EQ(calls[before + 1].method, "POST");
  EXPECT_EQ(
      calls[before + 1].target,
      "/cgi-bin/param.cgi?action=update"
      "&Image.I0.Enabled=yes&Image.I0.Appearance.VideoInfo=h265,1280,720&Image.I0.Stream.FPS=20"
      "&Image.I0.Appearance.GOV=30&Image.I0.RateControl.Mode=vbr&Image.I0.RateControl.VideoQuality=Normal"
      "&Image.I0.RateControl.VBRBitrate=3000kbps"
      "&Image.I1.Enabled=yes&Image.I1.Appearance.VideoInfo=h265,704,576&Image.I1.Stream.FPS=10"
      "&Image.I1.Appearance.GOV=30&Image.I1.RateControl.Mode=cbr&Image.I1.RateControl.CBRBitrate=700kbps");
  EXPECT_EQ(calls[before + 2].method, "GET");
  EXPECT_EQ(calls[before + 2].target, "/cgi-bin/param.cgi?action=update&Image.SettingFinish");

  // Read into a fresh record, so that no value can be left over from the one that was written.
  MakerStreamSettings read{};
  ASSERT_TRUE(line->GetStreamSettings(read));
  EXPECT_EQ(
      (std::vector{read.streams[0].codec, read.streams[0].width, read.streams[0].height, read.streams[0].gop,
                   read.streams[0].vbr_quality, read.streams[0].vbr_bitrate, read.streams[0].vbr_frame_rate}),
      (std::vector{1, 1280, 720, 30, 3, 3000, 20}));
  EXPECT_EQ((std::vector{read.streams[1].rate_control, read.streams[1].cbr_bitrate,
                         read.streams[1].cbr_frame_rate}),
            (std::vector{2, 700, 10}));
}

// Each listing holds only a few entries, and the check looks at what they set and what they leave
// alone. Without a match a field keeps its value: VBR is not vbr, so the mode stays kRateSmart,
// and a resolution cut off after 1280 leaves the height at 77.
TEST(AbilityEncoder, ReadsTheCamerasValuesAsTheyAreWritten) {
  const struct {
    const char* name;
    const char* listing;
    std::function<void(const MakerStreamSettings&)> check;
  } cases[] = {
      {"a lower-case x ends the resolution after the width",
       "root.Image.I0.Appearance.VideoInfo=h265,1280x720\n",
       [](const MakerStreamSettings& s) {
         EXPECT_EQ(s.streams[0].width, 1280);
         EXPECT_EQ(s.streams[0].height, 77);
         EXPECT_EQ(s.streams[0].codec, kMakerH265);
       }},
      {"a value without a comma is no resolution", "root.Image.I0.Appearance.VideoInfo=h265 1280X720\n",
       [](const MakerStreamSettings& s) {
         EXPECT_EQ(s.streams[0].width, 0);
         EXPECT_EQ(s.streams[0].height, 77);
         EXPECT_EQ(s.streams[0].codec, 0);
       }},
      {"modes and qualities match as written",
       "root.Image.I0.RateControl.Mode=VBR\nroot.Image.I0.RateControl.VideoQuality=normal\n",
       [](const MakerStreamSettings& s) {
         EXPECT_EQ(s.streams[0].rate_control, kRateSmart);
         EXPECT_EQ(s.streams[0].vbr_quality, 0);
       }},
      {"one stream unless the second is enabled", "root.Image.I1.Appearance.GOV=40\n",
       [](const MakerStreamSettings& s) {
         EXPECT_EQ(s.stream_count, 1);
         EXPECT_EQ(s.streams[1].gop, 0);
       }},
  };
  for (const auto& c : cases) {
    AbilityCamera camera;
    camera.page->SetParamReply(MakerReply{.body = c.listing});
    MakerStreamSettings settings{};
    // Values from before the call that no listing here contains; finding them afterwards proves
    // that the field was not written.
    settings.streams[0].height = 77;
    settings.streams[0].rate_control = kRateSmart;
    ASSERT_TRUE(MakeAbilityLine(camera.login)->GetStreamSettings(settings)) << c.name;
    // The checks run inside lambdas that do not know their case, so the trace adds its name to a
    // failure.
    SCOPED_TRACE(c.name);
    c.check(settings);
  }
}

// A zeroed record has a stream_count of 0, which is refused like a null pointer. The count of 0
// calls includes logins.
TEST(AbilityEncoder, WritesNothingWithoutStreams) {
  AbilityCamera camera(CameraSettings());
  MakerStreamSettings settings{};
  EXPECT_FALSE(MakeAbilityLine(camera.login)->SetStreamSettings(settings));
  EXPECT_FALSE(ClientOf(camera).SetEncoderConfig(nullptr));
  EXPECT_FALSE(ClientOf(camera).GetEncoderConfig(nullptr));
  EXPECT_EQ(camera.page->Calls().Count(), 0u);
}

TEST(AbilityRotation, SendsTheFlipAndRotationOfEachImageCode) {
  const struct {
    ImageCode code;
    const char* flip;
    const char* rotation;
  } cases[] = {
      {kImageUpright, "off", "0"},         {kImageQuarterTurn, "vertical", "90"},
      {kImageHalfTurn, "vertical", "180"}, {kImageThreeQuarterTurn, "vertical", "270"},
      {kImageMirror, "horizontal", "180"}, {kImageFlip, "vertical", "180"},
  };
  // The upright code sets both values back, a mirror changes only the flip and leaves the rotation
  // at 180, and a quarter turn changes only the rotation.
  for (const auto& c : cases) {
    AbilityPageSettings settings = CameraSettings();
    // A flipped picture, turned half: each code changes only what it names.
    for (auto& [name, value] : settings.params) {
      if (name == "Image.I0.Appearance.FlipType") value = "vertical";
    }
    AbilityCamera camera(settings);
    ASSERT_TRUE(MakeAbilityLine(camera.login)->SetRotation(c.code)) << c.code;
    EXPECT_EQ(camera.page->Param("Image.I0.Appearance.FlipType"), c.flip) << c.code;
    EXPECT_EQ(camera.page->Param("Image.I0.Appearance.Rotation"), c.rotation) << c.code;
    EXPECT_EQ(camera.page->ParamCalls().at(0).method, "POST");
  }
  AbilityCamera camera(CameraSettings());
  // 6 is none of the known codes. The client takes a plain number where the interface takes an
  // ImageCode, and it refuses this one before logging in.
  EXPECT_FALSE(ClientOf(camera).SetFlipRotation(6));
  EXPECT_EQ(camera.page->Calls().Count(), 0u);
}

// Each case replaces one of the two answers; the empty one leaves the page to reply as usual.
// Several bodies look like success: a SessionID under status 401, and an OK under 403 and 500,
// must not outweigh the status.
TEST(AbilityAnswers, RefusedOrUnusableAnswersGiveFalse) {
  const struct {
    const char* name;
    std::optional<MakerReply> login;
    std::optional<MakerReply> params;
  } cases[] = {
      {"login refused", MakerReply{.status = 401, .body = "SessionID=1\n"}, {}},
      {"login answer without a session", MakerReply{.body = "<html>Welcome</html>"}, {}},
      {"login answer too long", MakerReply{.body = "SessionID=" + std::string(200, 'a')}, {}},
      {"parameters refused", {}, MakerReply{.status = 403, .body = "Error: not allowed OK"}},
      {"an error page for a listing", {}, MakerReply{.body = "<html><body>Error: busy</body></html>"}},
      {"ok in a failed answer", {}, MakerReply{.status = 500, .body = "OK"}},
  };
  for (const auto& c : cases) {
    AbilityCamera camera(CameraSettings());
    camera.page->SetLoginReply(c.login);
    camera.page->SetParamReply(c.params);
    const auto line = MakeAbilityLine(camera.login);
    HostRecord host(8192);
    EXPECT_FALSE(line->GetStreamCapsIni(&host.record)) << c.name;
    // A failed call must leave needed at 0, so the host does not take it for a length to allocate.
    EXPECT_EQ(host.record.needed, 0u) << c.name;
    MakerStreamSettings settings{};
    // A mark that must survive the failed reading.
    settings.streams[0].gop = 12;
    EXPECT_FALSE(line->GetStreamSettings(settings)) << c.name;
    EXPECT_EQ(settings.streams[0].gop, 12) << c.name;
    // Without a stream the write would be refused before any request, and the false below would
    // say nothing about the camera's answer.
    settings.stream_count = 1;
    EXPECT_FALSE(line->SetStreamSettings(settings)) << c.name;
    EXPECT_FALSE(line->SetRotation(kImageHalfTurn)) << c.name;
  }
}

// The resolution in the first listing is valid and the GOV after it is not. The width staying 0
// shows that nothing is handed over unless the whole listing can be read.
TEST(AbilityAnswers, ValuesOfTheWrongKindGiveFalseAndWriteNothing) {
  AbilityCamera camera;
  const auto line = MakeAbilityLine(camera.login);
  camera.page->SetParamReply(MakerReply{.body = "root.Image.I0.Appearance.VideoInfo=h264,640X480\n"
                                                "root.Image.I0.Appearance.GOV=high\n"});
  MakerStreamSettings settings{};
  EXPECT_FALSE(line->GetStreamSettings(settings));
  EXPECT_EQ(settings.streams[0].width, 0);

  // Unlike a frame rate of 0, which takes the default, a word in its place makes the whole call
  // fail.
  camera.page->SetParamReply(MakerReply{
      .body = "root.Image.I0.StreamCapabilities=h264:640x480;Framerate:h264_max:fast,h264_min:1\n"});
  HostRecord host(8192);
  EXPECT_FALSE(line->GetStreamCapsIni(&host.record));
  EXPECT_EQ(host.record.needed, 0u);
}

}  // namespace
}  // namespace quorix::makers::test
