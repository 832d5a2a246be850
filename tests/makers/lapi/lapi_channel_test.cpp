// The LAPI's transport, capture mode and channel profile names against a simulated camera: what went on the
// wire and what the camera object got back.
#include <algorithm>
#include <array>
#include <cstring>

#include "base/log.h"
#include "lapi_fixture.h"
#include "makers/lapi/lapi_channel.h"
#include "simulator/simulated_camera.h"

namespace quorix::makers {
namespace {

using sim::LapiFault;

constexpr const char* kEnhance = "/LAPI/V1.0/Channels/0/Image/Enhance";
constexpr const char* kMode = "/LAPI/V1.0/Channels/0/Media/Video/Mode";
constexpr const char* kCapabilities = "/LAPI/V1.0/Channels/0/Media/Video/Capabilities";
constexpr const char* kChannelList = "//LAPI//V1.0//Channels//System//ChannelDetailInfos";

// --- Transport ---

TEST_F(LapiTest, DigestNonceCountIsDecimalAndRunsOnAcrossConnections) {
  std::vector<std::string> counts;
  for (int connection = 0; connection < 2; ++connection) {
    const auto lapi = Channel();  // a new connection of the same camera object
    for (int request = 0; request < 6; ++request) {
      ASSERT_TRUE(lapi->LapiJsonRequest(Url(kEnhance), "GET", "admin", "Lapi#Pass1", {}, nullptr));
    }
  }
  for (const sim::MakerCall& call : m_page->Calls().All()) {
    if (call.HasHeader("Authorization"))
      counts.push_back(sim::DigestField(call.Header("Authorization"), "nc"));
  }
  ASSERT_EQ(counts.size(), 12u);
  EXPECT_EQ(counts[0], "00000000");
  EXPECT_EQ(counts[1], "00000001");
  EXPECT_EQ(counts[6], "00000006");  // the second connection goes on counting
  EXPECT_EQ(counts[10], "00000010");
}

TEST_F(LapiTest, RequestsCarryTheLinesOfTheInterfaceInOrderAndNoneOfTheClientsOwn) {
  const auto lapi = Channel();
  ASSERT_TRUE(lapi->LapiJsonRequest(Url(kEnhance), "GET", "admin", "Lapi#Pass1", {}, nullptr));
  const auto calls = CallsTo(kEnhance);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_FALSE(calls[0].HasHeader("Authorization"));
  for (const sim::MakerCall& call : calls) {
    EXPECT_EQ(call.Header("User-Agent"), "KesULAPI");
    EXPECT_EQ(call.Header("Connection"), "keep-alive");
    EXPECT_EQ(call.Header("Cache-Control"), "no-cache");
    EXPECT_EQ(call.Header("Accept"), "text/html, application/xhtml+xml");
    EXPECT_EQ(call.Header("Accpet-Encoding"), "gzip, deflate");
    EXPECT_FALSE(call.HasHeader("Content-Type"));
    EXPECT_FALSE(call.HasHeader("Expect"));
  }
}

TEST_F(LapiTest, ACameraThatRefusesTheLoginTwiceGivesFalseAfterTwoRequests) {
  m_page->SetFault(kEnhance, LapiFault::kUnauthorized);
  const auto lapi = Channel();
  std::string answer = "untouched";
  EXPECT_FALSE(lapi->LapiJsonRequest(Url(kEnhance), "GET", "admin", "Lapi#Pass1", {}, &answer));
  EXPECT_EQ(CallsTo(kEnhance).size(), 2u);
  EXPECT_EQ(answer, "untouched");
  EXPECT_EQ(m_digestCount.Peek(), 1u);
}

TEST_F(LapiTest, VerbsAreComparedWithCaseAndOnlyTheVerbsOfEachSenderCarryTheBody) {
  struct Case {
    bool data;  // LapiDataRequest, else LapiJsonRequest
    const char* verb;
    const char* method;
    bool body;
  };
  const Case cases[] = {
      {false, "PUT", "PUT", true}, {false, "POST", "POST", true}, {false, "post", "GET", false},
      {true, "PUT", "PUT", true},  {true, "POST", "GET", false},
  };
  const std::string body = R"({"ImageRotation":0})";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.data ? "data " : "json ") + c.verb);
    const auto lapi = Channel();
    std::array<char, 256> buffer{};
    uint32_t read = 0;
    if (c.data) {
      lapi->LapiDataRequest(Url(kEnhance), c.verb, "admin", "Lapi#Pass1", body, buffer, &read);
    } else {
      lapi->LapiJsonRequest(Url(kEnhance), c.verb, "admin", "Lapi#Pass1", body, nullptr);
    }
    const sim::MakerCall last = CallsTo(kEnhance).back();
    EXPECT_EQ(last.method, c.method);
    EXPECT_EQ(last.body, c.body ? body : "");
    EXPECT_EQ(sim::DigestField(last.Header("Authorization"), "uri"), kEnhance);
  }
}

TEST_F(LapiTest, DataRequestStoresWhatFitsOfAWholeAnswerWithOrWithoutALogin) {
  for (const bool digest : {true, false}) {
    SCOPED_TRACE(digest ? "Digest" : "no login");
    sim::LapiPageSettings settings = sim::TypicalLapiCamera();
    settings.digest = digest;
    Serve(settings);
    const auto lapi = Channel();
    std::array<char, 16> small{};
    uint32_t read = 0;
    ASSERT_TRUE(lapi->LapiDataRequest(Url(kEnhance), "GET", "admin", "Lapi#Pass1", {}, small, &read));
    EXPECT_EQ(read, small.size());
    EXPECT_EQ(std::string(small.data(), small.size()), R"({"Response":{"Da)");
  }
}

TEST_F(LapiTest, ARefusedNonJsonOrHugeAnswerIsFalseAndLeavesTheBufferAlone) {
  for (const LapiFault fault : {LapiFault::kRefused, LapiFault::kHuge}) {
    m_page->SetFault(kEnhance, fault);
    const auto lapi = Channel();
    std::array<char, 8> buffer{'k', 'e', 'p', 't'};
    uint32_t read = 99;
    EXPECT_FALSE(lapi->LapiDataRequest(Url(kEnhance), "GET", "admin", "Lapi#Pass1", {}, buffer, &read));
    EXPECT_EQ(std::string(buffer.data()), "kept");
    EXPECT_EQ(read, 99u);
  }
}

// --- Capture mode ---

TEST_F(LapiTest, CaptureModeTakesTheFrameRateOfTheFirstMatchingModeListedOnPort80) {
  // The camera lists its modes on port 80 whatever port the rest of its LAPI uses.
  sim::CameraSettings port_80;
  port_80.port = 80;
  sim::SimulatedCamera modes(port_80);
  modes.AddMakerPage(m_page);
  if (!modes.Start()) GTEST_SKIP() << "port 80 is not free here";
  const auto lapi = Channel();
  int32_t rate = 30;
  ASSERT_TRUE(lapi->SetUniviewCaptureMode("127.0.0.1", "admin", "Lapi#Pass1", 1920, 1080, &rate, Port()));
  EXPECT_EQ(rate, 25);
  const Json::Value mode = m_page->Document(kMode);
  EXPECT_EQ(mode["Resolution"]["Width"], 1920);
  EXPECT_EQ(mode["Resolution"]["Height"], 1080);
  EXPECT_EQ(mode["FrameRate"], 25);
  EXPECT_EQ(mode["WDR"], 0);  // the rest of the camera's document goes back as it was
  EXPECT_EQ(lapi->RequestBody().back(), '\n');
  // The modes were read once; a second change uses the list.
  ASSERT_TRUE(lapi->SetUniviewCaptureMode("127.0.0.1", "admin", "Lapi#Pass1", 1280, 720, &rate, Port()));
  EXPECT_EQ(rate, 30);
  EXPECT_EQ(CallsTo(kCapabilities).size(), 2u);  // one request and its login
}

TEST_F(LapiTest, CaptureModeWithoutAMatchingModeSendsTheSizeAndKeepsTheRate) {
  const auto lapi = Channel();
  int32_t rate = 30;
  ASSERT_TRUE(lapi->SetUniviewCaptureMode("127.0.0.1", "admin", "Lapi#Pass1", 704, 576, &rate, Port()));
  EXPECT_EQ(rate, 30);
  EXPECT_EQ(m_page->Document(kMode)["Resolution"]["Width"], 704);
  EXPECT_EQ(m_page->Document(kMode)["FrameRate"], 30);
}

// A camera whose mode cannot be read or used keeps its mode, and the stream setting goes on without it.
TEST_F(LapiTest, CaptureModeIsTrueWithoutAPutWhenItsQueryFailsOrItsAnswerIsUnusable) {
  for (const LapiFault fault : {LapiFault::kRefused, LapiFault::kNotJson, LapiFault::kWrongKind}) {
    Serve(sim::TypicalLapiCamera());
    m_page->SetFault(kMode, fault);
    const auto lapi = Channel();
    int32_t rate = 30;
    EXPECT_TRUE(lapi->SetUniviewCaptureMode("127.0.0.1", "admin", "Lapi#Pass1", 1920, 1080, &rate, Port()));
    EXPECT_EQ(rate, 30);
    EXPECT_TRUE(Puts().empty());
  }
}

// --- Channel profile names ---

TEST_F(LapiTest, ProfileNamesNameTwoProfilesForEachPresentChannelWithinTheHostsSlots) {
  struct Case {
    int32_t max;
    int32_t stride;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {8, 16, {"CH1_0", "CH1_1", "CH3_0", "CH3_1"}},
      {3, 16, {"CH1_0", "CH1_1", "CH3_0"}},
      {2, 4, {"CH1", "CH1"}},  // a name never runs past its slot
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.max);
    const auto lapi = Channel();
    std::vector<char> area(static_cast<std::size_t>(c.max * c.stride) + 1, '#');
    int32_t count = 0;
    ASSERT_TRUE(lapi->GetUniViewProfileName(area.data(), c.max, c.stride, &count));
    ASSERT_EQ(count, static_cast<int32_t>(c.names.size()));
    for (std::size_t i = 0; i < c.names.size(); ++i) EXPECT_EQ(area.data() + i * c.stride, c.names[i]);
    EXPECT_EQ(area.back(), '#');
  }
  EXPECT_EQ(CallsTo(kChannelList).back().target, kChannelList);  // the doubled slashes go as written
}

TEST_F(LapiTest, ProfileNamesAreFalseForAFailedRequestAndNameNothingFromAnUnusableAnswer) {
  struct Case {
    LapiFault fault;
    bool result;
    int32_t count;  // after the call, from a preset 7
  };
  for (const Case& c : {Case{LapiFault::kRefused, false, 0}, Case{LapiFault::kNotJson, true, 7},
                        Case{LapiFault::kWrongKind, true, 7}}) {
    m_page->SetFault(kChannelList, c.fault);
    const auto lapi = Channel();
    std::array<char, 64> area{};
    int32_t count = 7;
    EXPECT_EQ(lapi->GetUniViewProfileName(area.data(), 4, 16, &count), c.result);
    EXPECT_EQ(count, c.count);
    EXPECT_EQ(area[0], '\0');
  }
}

// Channels are counted to "Nums"; those the list does not reach are present, and the count stops with the
// slots, so a stated count far beyond what arrived costs no more than the host's slots.
TEST_F(LapiTest, ProfileNamesCountChannelsToTheStatedNumberUntilTheSlotsAreFull) {
  sim::LapiPageSettings settings = sim::TypicalLapiCamera();
  settings.documents[kChannelList]["Nums"] = 2000000000;
  Serve(settings);
  const auto lapi = Channel();
  std::vector<char> area(64 * 16);
  int32_t count = 0;
  ASSERT_TRUE(lapi->GetUniViewProfileName(area.data(), 64, 16, &count));
  EXPECT_EQ(count, 64);
  EXPECT_STREQ(area.data() + 4 * 16, "CH4_0");
  EXPECT_STREQ(area.data() + 63 * 16, "CH33_1");
  ASSERT_TRUE(lapi->GetUniViewProfileName(area.data(), -1, 16, &count));
  EXPECT_EQ(count, 0);
}

// --- Readers and editors, on answers alone ---

TEST(LapiAnswerTest, PtzCapabilityReadsBothFlagsAtTheTopOfTheDocument) {
  struct Case {
    const char* answer;
    bool result;
  };
  const Case cases[] = {
      {R"({"IsSupportPTZ":true,"IsSupportRecordPatrol":0})", false},
      {R"({"IsSupportPTZ":1,"IsSupportRecordPatrol":true})", true},
      {R"({"Response":{"Data":{"IsSupportPTZ":1,"IsSupportRecordPatrol":true}}})", false},
      {R"({"IsSupportPTZ":"1","IsSupportRecordPatrol":true})", false},
      {"", false},
      {"[1]", false},
  };
  for (const Case& c : cases) EXPECT_EQ(LapiChannel::checkUniviewHavePTZ(c.answer), c.result) << c.answer;
}

TEST(LapiAnswerTest, RateControlEditChangesOnlyWhatItsTextsName) {
  DigestCounter count{0, NonceCountFormat::kDecimal};
  LapiChannel lapi({}, count);
  const std::string answer =
      R"({"Response":{"Data":{"VideoStreamInfos":[{"VideoEncodeInfo":{"BitRateType":1,"SmartEncodeMode":2}}]}}})";
  ASSERT_TRUE(lapi.SetUniviewStreamRateControl(answer, 0, "", "BASIC"));
  EXPECT_EQ(lapi.RequestBody(),
            "{\"VideoStreamInfos\":[{\"VideoEncodeInfo\":{\"BitRateType\":1,\"SmartEncodeMode\":1}}]}\n");
  ASSERT_TRUE(lapi.SetUniviewStreamRateControl(answer, 0, "CBR", ""));
  EXPECT_EQ(lapi.RequestBody(),
            "{\"VideoStreamInfos\":[{\"VideoEncodeInfo\":{\"BitRateType\":0,\"SmartEncodeMode\":0}}]}\n");
  // A stream beyond the camera's list is not made up.
  EXPECT_FALSE(lapi.SetUniviewStreamRateControl(answer, 1, "VBR", ""));
  EXPECT_FALSE(lapi.SetUniviewStreamsEnabled(answer, 1));
  EXPECT_FALSE(
      lapi.SetUniviewStreamRateControl(R"({"Response":{"Data":{"VideoStreamInfos":{}}}})", 0, "VBR", ""));
}

TEST(LapiAnswerTest, ReadersAcceptOnlyAnObjectResponseAndData) {
  int32_t out = -1;
  for (const char* answer : {R"({"Response":[]})", R"({"Response":{"Data":7}})", "null", "{"}) {
    EXPECT_FALSE(LapiChannel::ParseUniviewStreamCapabilityNum(answer, &out)) << answer;
    EXPECT_EQ(LapiChannel::ParseUniviewPackStatus(answer), 0);
    EXPECT_EQ(LapiChannel::ParseUniviewFileUrl(answer), "");
  }
  EXPECT_EQ(out, -1);
  EXPECT_TRUE(LapiChannel::ParseUniviewStreamCapabilityNum(
      R"({"Response":{"Data":{"StreamCapabilityNum":2}}})", &out));
  EXPECT_EQ(out, 2);
  EXPECT_EQ(LapiChannel::ParseUniviewPackStatus(R"({"Response":{"Data":{"Status":"2"}}})"), 0);
  std::array<bool, 64> flags{};
  EXPECT_TRUE(LapiChannel::ParseUniviewRecordedPatrols(
      R"({"Response":{"Data":{"Num":2,"RecordedPatrolInfos":[{"ID":2},{"ID":70},{"ID":-1}]}}})", flags));
  EXPECT_EQ(std::count(flags.begin(), flags.end(), true), 1);
  EXPECT_TRUE(flags[2]);
}

TEST(LapiAnswerTest, AutoTrackGoesOnOnlyWhenNoOtherSmartFunctionIsOn) {
  DigestCounter count{0, NonceCountFormat::kDecimal};
  LapiChannel lapi({}, count);
  std::vector<std::string> lines;
  SetLogWatcher([&](std::string_view line) { lines.emplace_back(line); });
  EXPECT_TRUE(lapi.SetUniviewAutoTrack(R"({"Response":{"Data":{"EnableIDs":[3]}}})", true));
  EXPECT_EQ(lapi.RequestBody(), kAutoTrackOnBody);
  EXPECT_TRUE(lapi.SetUniviewAutoTrack(R"({"Response":{"Data":{"EnableIDs":[]}}})", false));
  EXPECT_EQ(lapi.RequestBody(), kAutoTrackOffBody);
  EXPECT_FALSE(lapi.SetUniviewAutoTrack(R"({"Response":{"Data":{"EnableIDs":[3,5]}}})", true));
  EXPECT_EQ(lapi.RequestBody(), kAutoTrackOffBody);
  SetLogWatcher(nullptr);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "<AUTO_TRACK> Enable(1) Fail!! AI(5) is still Seting \n"),
            lines.end());
  EXPECT_EQ(kAutoTrackOnBody.size(), 171u);
  EXPECT_EQ(kAutoTrackOffBody.size(), 172u);
}

}  // namespace
}  // namespace quorix::makers
