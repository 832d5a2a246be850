// A TVT camera behind its Basic login: the header lines, the capability text, the picture's mirror and
// rotation, and the cruises, as the host's calls reach the camera and come back into the host's records.
#include "makers/tvt/tvt_cgi.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "makers/tvt/tvt_line.h"
#include "quorix/profile_ini.h"
#include "tests/makers/tvt/tvt_camera.h"

namespace quorix::makers {
namespace {

using sim::TvtFault;

// Each path is compared whole with the path of a recorded call. The same constants name the
// request a fault is set on, so a test can break a request and count it under one name.
constexpr const char* kCaps = "/GetStreamCaps";
constexpr const char* kGetImage = "/GetImageConfig/1";
constexpr const char* kSetImage = "/SetImageConfig/1";
constexpr const char* kRunCruise = "/PtzRunCruise";
constexpr const char* kStopCruise = "/PtzStopCruise";

// Binary mode keeps the file's line ends, so the comparison is byte for byte. A file that does not
// open gives an empty string, which is why the golden test asserts that the text is not empty
// before it compares.
std::string Golden(const std::string& name) {
  std::ifstream file(std::string(QUORIX_TEST_DATA) + "/makers/tvt/" + name, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The host's side of a text call: a buffer of known fill and the record that points into it. A
// copy's record would still point at the first object's buffer. Text() needs a terminator in the
// buffer, so tests where nothing is copied look at buffer[0] instead.
struct HostText {
  std::vector<char> buffer;
  ProfileIniBuffer record{};
  // The vector holds one char more than the record declares, so the declared size can be one short
  // of a text while the memory behind it is not.
  explicit HostText(std::size_t size, char fill = '#') : buffer(size + 1, fill) {
    record.text = buffer.data();
    record.size = static_cast<uint32_t>(size);
  }
  std::string Text() const { return std::string(buffer.data()); }
};

using TvtTest = TvtCamera;

// --- The sender ---

TEST_F(TvtTest, HeaderLinesGoInTheLinesOrderAndTheFixedAcceptWinsOverTheCallers) {
  // The caller's extra lines hold one header that the style fixes itself, Accept, and one that it
  // does not, Content-Type. Only the second may come through.
  const MakerRequest request{.url = "http://127.0.0.1:80/GetStreamCaps",
                             .verb = "POST",
                             .user = "admin",
                             .password = "pw",
                             .body = "<x/>",
                             .extra_headers = "Accept: */*\r\nContent-Type: application/xml\r\n"};
  // Order, spelling and the spaces after the colons are all compared. The caller's Content-Type
  // comes after the login line, and the length of 4 is that of the body "<x/>".
  const std::vector<std::string> expected = {"Connection:keep-alive",
                                             "Cache-Control: no-cache",
                                             "Accept: text/html, application/xhtml+xml",
                                             "Accpet-Encoding: gzip, deflate",
                                             "Authorization: Basic YWRtaW46cHc=",
                                             "Content-Type: application/xml",
                                             "Content-Length:4"};
  EXPECT_EQ(MakerHeaderLines(CTvtCgi::Style(), request), expected);

  // The same style on a real request: the capability call is a POST with an empty body, and the
  // camera receives the header name spelled as above.
  HostText host(4096);
  ASSERT_TRUE(Client().GetStreamCapsIni(&host.record));
  const auto calls = CallsTo(kCaps);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].method, "POST");
  EXPECT_EQ(calls[0].Header("User-Agent"), "TVTCGI");
  EXPECT_EQ(calls[0].Header("Accpet-Encoding"), "gzip, deflate");
  EXPECT_TRUE(calls[0].body.empty());
}

TEST_F(TvtTest, AWrongOrMissingLoginIsRefusedAndGivesFalse) {
  HostText host(4096);
  // Both calls do reach the camera, as the count of two shows. The first carries a login the
  // camera refuses, the second none at all, and neither may touch the record.
  EXPECT_FALSE(Client("wrong").GetStreamCapsIni(&host.record));
  EXPECT_FALSE(Client("").GetStreamCapsIni(&host.record));
  const auto calls = CallsTo(kCaps);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_FALSE(calls[1].HasHeader("Authorization"));  // no Basic line without a password
  EXPECT_EQ(host.record.needed, 0u);
}

// --- Capability text ---

TEST_F(TvtTest, CapabilityTextOfATypicalCameraEqualsTheGoldenText) {
  HostText host(16384);
  ASSERT_TRUE(MakeTvtLine(Login())->GetStreamCapsIni(&host.record));
  const std::string golden = Golden("typical_caps.txt");
  ASSERT_FALSE(golden.empty());
  EXPECT_EQ(host.Text(), golden);
  // The needed size counts the terminator, so it is one more than the length of the text.
  EXPECT_EQ(host.record.needed, golden.size() + 1);
}

TEST_F(TvtTest, CapabilityTextGivesTheNeededLengthAndCopiesOnlyIntoABufferThatHoldsIt) {
  // A first call into a large buffer learns the length, from which the two boundary sizes are
  // made: length + 1 just holds text and terminator, length is one too few.
  HostText probe(16384);
  ASSERT_TRUE(Client().GetStreamCapsIni(&probe.record));
  const std::size_t length = probe.Text().size();

  HostText exact(length + 1);
  ASSERT_TRUE(Client().GetStreamCapsIni(&exact.record));
  EXPECT_EQ(exact.Text(), probe.Text());

  // Too small a buffer is not a failure: the call gives true and reports the needed size, so a
  // host can allocate and ask again. The '#' left in front shows that not even a part was copied.
  HostText short_by_one(length, '#');
  ASSERT_TRUE(Client().GetStreamCapsIni(&short_by_one.record));
  EXPECT_EQ(short_by_one.record.needed, length + 1);
  EXPECT_EQ(short_by_one.buffer[0], '#');

  EXPECT_FALSE(Client().GetStreamCapsIni(nullptr));
}

TEST_F(TvtTest, CapabilityTextFindsConfigAlsoWhenItIsTheOnlyTopLevelNode) {
  sim::TvtPageSettings settings = sim::TypicalTvtCamera();
  // Without the XML declaration, config has no node before it at the top level. The text must come
  // out the same as with one.
  settings.declaration = false;
  Serve(settings);
  HostText host(16384);
  ASSERT_TRUE(Client().GetStreamCapsIni(&host.record));
  EXPECT_EQ(host.Text(), Golden("typical_caps.txt"));
}

TEST_F(TvtTest, PlusFlagBelongsToItsStreamAndFrameRatesStopAtAThousand) {
  sim::TvtPageSettings settings;
  // Stream 0 lists the plus codec and stream 1 does not, so only stream 0's h265 line may offer
  // SmartStreaming. The rates try the limits: 99999999999 is beyond 32 bits, -3 is negative and
  // abc is no number.
  settings.caps = {{.codecs = {"h265plus", "h265"}, .resolutions = {{"640x480", "99999999999"}}},
                   {.codecs = {"h265"}, .resolutions = {{"640x360", "-3"}, {"1280x720", "abc"}}}};
  Serve(settings);
  HostText host(1 << 16);
  ASSERT_TRUE(Client().GetStreamCapsIni(&host.record));
  const std::string text = host.Text();
  EXPECT_NE(text.find("Stream00.RateControl.h265=VBR,CBR,SmartStreaming\n"), std::string::npos);
  EXPECT_NE(text.find("Stream01.RateControl.h265=VBR,CBR\n"), std::string::npos);
  const std::size_t rates = text.find("Stream00.All.640x480.FPS=");
  ASSERT_NE(rates, std::string::npos);
  // The line is cut out first so that commas of other lines do not count. 999 commas separate 1000
  // rates, the point where the list stops.
  const std::string line = text.substr(rates, text.find('\n', rates) - rates);
  EXPECT_EQ(std::count(line.begin(), line.end(), ','), 999);
  // A negative or unreadable rate gives an empty list, but its line stays. Searching both lines as
  // one string also checks that they follow each other in this order.
  EXPECT_NE(text.find("Stream01.All.640x360.FPS=\nStream01.All.1280x720.FPS=\n"), std::string::npos);
}

TEST_F(TvtTest, CapabilityFaultsGiveFalseAndLeaveTheRecordUntouched) {
  for (const TvtFault fault :
       {TvtFault::kRefused, TvtFault::kNotXml, TvtFault::kWrongKind, TvtFault::kError}) {
    // The page stays the same through the loop, and each pass sets its fault on the same path. The
    // host's record is new each time, so a needed size of 0 and the '#' belong to this fault.
    m_page->SetFault(kCaps, fault);
    HostText host(16384);
    EXPECT_FALSE(Client().GetStreamCapsIni(&host.record)) << static_cast<int>(fault);
    EXPECT_EQ(host.record.needed, 0u);
    EXPECT_EQ(host.buffer[0], '#');
  }
}

// --- Mirror, flip and rotation ---

TEST_F(TvtTest, EachImageCodeReachesTheCameraAsItsAction) {
  // The camera's state before and after one code, with the number of image reads and writes that
  // the code may cost.
  struct Case {
    ImageCode code;
    bool mirror_before, flip_before;
    int rotation_before;
    bool mirror_after, flip_after;
    int rotation_after;
    std::size_t reads, writes;
  };
  // Upright clears all three values blindly, with three writes and no read. A turn writes only the
  // rotation. Mirror and flip are toggles, so they read first: with flip on and rotation 180, the
  // flip code reads true, writes false and leaves the 180 alone.
  const Case cases[] = {
      {kImageUpright, true, true, 90, false, false, 0, 0, 3},
      {kImageQuarterTurn, false, false, 0, false, false, 90, 0, 1},
      {kImageHalfTurn, false, false, 0, false, false, 180, 0, 1},
      {kImageThreeQuarterTurn, false, false, 0, false, false, 270, 0, 1},
      {kImageMirror, false, false, 0, true, false, 0, 1, 1},
      {kImageMirror, true, false, 0, false, false, 0, 1, 1},
      {kImageFlip, false, false, 180, false, true, 180, 1, 1},
      {kImageFlip, false, true, 180, false, false, 180, 1, 1},
  };
  for (const Case& c : cases) {
    sim::TvtPageSettings settings = sim::TypicalTvtCamera();
    settings.mirror = c.mirror_before;
    settings.flip = c.flip_before;
    settings.rotation = c.rotation_before;
    // A new camera for each case makes its calls count from zero and keeps the last case's state
    // out.
    Serve(settings);
    SCOPED_TRACE(static_cast<int>(c.code));
    EXPECT_TRUE(MakeTvtLine(Login())->SetRotation(c.code));
    EXPECT_EQ(m_page->Mirror(), c.mirror_after);
    EXPECT_EQ(m_page->Flip(), c.flip_after);
    EXPECT_EQ(m_page->Rotation(), c.rotation_after);
    EXPECT_EQ(CallsTo(kGetImage).size(), c.reads);
    EXPECT_EQ(CallsTo(kSetImage).size(), c.writes);
  }
}

TEST_F(TvtTest, ImageBodiesAreTheCamerasOwnTexts) {
  ASSERT_TRUE(Client().SetMirrorFlipRotation(CTvtCgi::kActionUpright));
  // Each write carries a single element, in the order mirror, flip, rotation.
  const auto writes = CallsTo(kSetImage);
  ASSERT_EQ(writes.size(), 3u);
  const std::string head = "<?xml version=\"1.0\" encoding=\"utf-8\"?><config><image>";
  const std::string tail = "</image><cfgFile>normal</cfgFile></config>";
  EXPECT_EQ(writes[0].body, head + "<mirrorSwitch>false</mirrorSwitch>" + tail);
  EXPECT_EQ(writes[1].body, head + "<flipSwitch>false</flipSwitch>" + tail);
  EXPECT_EQ(writes[2].body, head + "<imageRotao type=\"imageRotaoMode\" default=\"0\">0</imageRotao>" + tail);
  EXPECT_EQ(writes[0].Header("Content-Length"), std::to_string(writes[0].body.size()));
}

TEST_F(TvtTest, OutOfRangeActionsSendNothingOrSetUpright) {
  sim::TvtPageSettings settings = sim::TypicalTvtCamera();
  settings.rotation = 270;
  Serve(settings);
  // 6 and 7 are above the known actions and are refused before a request goes out. A negative
  // action is taken as upright, but with the rotation write alone: 270 becomes 0 in one request,
  // where kActionUpright sends three.
  EXPECT_FALSE(Client().SetMirrorFlipRotation(6));
  EXPECT_FALSE(Client().SetMirrorFlipRotation(7));
  EXPECT_TRUE(Paths().empty());
  EXPECT_TRUE(Client().SetMirrorFlipRotation(-1));
  EXPECT_EQ(m_page->Rotation(), 0);
  EXPECT_EQ(Paths(), std::vector<std::string>{kSetImage});
}

TEST_F(TvtTest, UprightIsFalseWhenAnyOfItsThreeWritesFailsButAllThreeGo) {
  for (const TvtFault fault : {TvtFault::kError, TvtFault::kRefused}) {
    Serve(sim::TypicalTvtCamera());
    m_page->SetFault(kSetImage, fault);
    EXPECT_FALSE(Client().SetMirrorFlipRotation(CTvtCgi::kActionUpright)) << static_cast<int>(fault);
    // The first failed write does not stop the other two, yet the result is false. The count is
    // taken before the next call, whose rotation write would add to it.
    EXPECT_EQ(CallsTo(kSetImage).size(), 3u);
    EXPECT_FALSE(Client().SetMirrorFlipRotation(CTvtCgi::kActionRotate180));
  }
}

TEST_F(TvtTest, AToggleWhoseReadFailsWritesNothing) {
  for (const TvtFault fault : {TvtFault::kError, TvtFault::kRefused}) {
    Serve(sim::TypicalTvtCamera());
    m_page->SetFault(kGetImage, fault);
    // The new value is the opposite of the one read, so without an answer there is nothing to
    // write.
    EXPECT_FALSE(Client().SetMirrorFlipRotation(CTvtCgi::kActionToggleMirror)) << static_cast<int>(fault);
    EXPECT_TRUE(CallsTo(kSetImage).empty());
  }
}

TEST_F(TvtTest, AToggleWhoseAnswerLacksTheExactElementWritesFalse) {
  // Here the read itself succeeds and only its text lacks the element, unlike the faults above.
  // The toggle then still writes, and what it writes is false.
  m_page->SetFault(kGetImage, TvtFault::kNotXml);
  EXPECT_TRUE(Client().SetMirrorFlipRotation(CTvtCgi::kActionToggleFlip));
  const auto writes = CallsTo(kSetImage);
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_NE(writes[0].body.find("<flipSwitch>false</flipSwitch>"), std::string::npos);
}

// --- Cruises ---

TEST_F(TvtTest, CruiseStartsAndStopsByItsNumber) {
  // The host counts cruises from 0 and the camera from 1, so index 0 is sent as id 1 and index 3
  // as id 4.
  ASSERT_TRUE(Client().RunCruise(0, true));
  EXPECT_EQ(m_page->RunningCruise(), 1);
  const auto runs = CallsTo(kRunCruise);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].body, "<?xml version=\"1.0\" encoding=\"utf-8\" ?><cruiseInfo><id>1</id></cruiseInfo>");

  // The flag picks the path: false goes to the stop request, after which the page reports 0 as its
  // running cruise.
  ASSERT_TRUE(Client().RunCruise(0, false));
  EXPECT_EQ(m_page->RunningCruise(), 0);
  ASSERT_EQ(CallsTo(kStopCruise).size(), 1u);

  ASSERT_TRUE(Client().RunCruise(3, true));
  EXPECT_EQ(m_page->RunningCruise(), 4);
}

TEST_F(TvtTest, CruiseIsFalseUnlessTheCameraSaysSuccess) {
  EXPECT_FALSE(Client().RunCruise(4, true));  // cruise 5 does not exist: status "failed"
  for (const TvtFault fault : {TvtFault::kNotXml, TvtFault::kWrongKind, TvtFault::kError}) {
    m_page->SetFault(kRunCruise, fault);
    EXPECT_FALSE(Client().RunCruise(0, true)) << static_cast<int>(fault);
  }
  EXPECT_EQ(m_page->RunningCruise(), 0);
  // The failed starts above have been recorded too, so the count before and after shows that a
  // negative index sends nothing.
  const std::size_t sent = Paths().size();
  EXPECT_FALSE(Client().RunCruise(-1, true));
  EXPECT_EQ(Paths().size(), sent);
}

}  // namespace
}  // namespace quorix::makers
