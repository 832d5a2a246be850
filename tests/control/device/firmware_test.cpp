// A firmware file handed to the camera: the upload address from StartFirmwareUpgrade, the wait, the upload
// page's login, what arrives there, and what counts as an update.
#include "control/device/firmware_fixture.h"

namespace quorix::control::testing {
namespace {

constexpr uint32_t kTvtBrand = 206;
constexpr uint32_t kMilesightBrand = 207;
constexpr uint64_t kFileBytes = 300 * 1000 + 7;

TEST_F(FirmwareTest, TheFileArrivesWholeAtTheCamerasPageAfterItsChallengeIsAnswered) {
  StartWithPage(Digest());
  const std::string file = PatternFile(kFileBytes);
  const QuorixFirmwareInfo record = Record(file, 0);
  ASSERT_TRUE(m_device->Firmware().FirmwareUpdate(&record));

  const auto arrivals = m_page->Arrivals();
  ASSERT_EQ(arrivals.size(), 2u);
  EXPECT_EQ(arrivals[0].answered, 401) << "the login is asked before the file goes out";
  EXPECT_EQ(arrivals[0].received, 0u);
  EXPECT_TRUE(arrivals[1].authorized);
  EXPECT_EQ(arrivals[1].method, "POST");
  EXPECT_EQ(arrivals[1].user_agent, "Kv Quori Auto Detect");
  EXPECT_EQ(arrivals[1].content_type, "application/octet-stream");
  EXPECT_EQ(arrivals[1].announced, kFileBytes);
  EXPECT_EQ(arrivals[1].received, kFileBytes);
  EXPECT_EQ(arrivals[1].sha256, sim::PatternSha256(kFileBytes));
  EXPECT_EQ(Operations(), std::vector<std::string>{"StartFirmwareUpgrade"});
  EXPECT_TRUE(Logged("[ONVIF_FIRM] upload OK \n"));
  for (const std::string& line : Log()) EXPECT_EQ(line.find(kPassword), std::string::npos) << line;
}

TEST_F(FirmwareTest, TheWaitFollowsTheCamerasDelayClampedAndIsFixedForTheDigestPage) {
  struct Case {
    const char* delay;
    uint32_t brand_id;
    uint32_t wait_ms;
  };
  const Case cases[] = {
      {"PT0S", 0, 20000},
      {"PT0.059S", 0, 20000},
      {"PT0.06S", 0, 60},
      {"PT12S", 0, 12000},
      {"PT45S", 0, 30000},
      {"-PT1S", 0, 15000},
      {"PT45S", kMilesightBrand, 5000},
  };
  StartWithPage({});
  const std::string file = PatternFile(10);
  for (const Case& c : cases) {
    SetUploadUri(m_page->Url(), c.delay);
    const size_t before = m_clock.Sleeps().size();
    const QuorixFirmwareInfo record = Record(file, c.brand_id);
    EXPECT_TRUE(m_device->Firmware().FirmwareUpdate(&record)) << c.delay;
    const auto sleeps = m_clock.Sleeps();
    ASSERT_EQ(sleeps.size(), before + 1) << c.delay;
    EXPECT_EQ(sleeps.back(), c.wait_ms) << c.delay << " brand " << c.brand_id;
  }
}

TEST_F(FirmwareTest, OnlyATwoHundredOrADropAfterTheWholeFileCountsAsAnUpdate) {
  struct Case {
    const char* what;
    int status;
    bool drop;
    bool result;
  };
  const Case cases[] = {
      {"204", 204, false, true},
      {"a drop after the whole file", 200, true, true},
      {"500 after the whole file", 500, false, false},
      {"404", 404, false, false},
  };
  for (const Case& c : cases) {
    sim::FirmwarePageSettings page;
    page.status = c.status;
    page.drop = c.drop;
    StartWithPage(page);
    const QuorixFirmwareInfo record = Record(PatternFile(kFileBytes), 0);
    EXPECT_EQ(m_device->Firmware().FirmwareUpdate(&record), c.result) << c.what;
    const auto arrivals = m_page->Arrivals();
    ASSERT_EQ(arrivals.size(), 1u) << c.what;
    EXPECT_EQ(arrivals[0].received, kFileBytes) << c.what;
    m_page->Stop();
  }
}

TEST_F(FirmwareTest, AWrongLoginIsAnsweredOnceAndTheUpdateIsFalse) {
  sim::FirmwarePageSettings page = Digest();
  page.password = "other";
  StartWithPage(page);
  const QuorixFirmwareInfo record = Record(PatternFile(kFileBytes), 0);
  EXPECT_FALSE(m_device->Firmware().FirmwareUpdate(&record));
  const auto arrivals = m_page->Arrivals();
  ASSERT_EQ(arrivals.size(), 2u);
  EXPECT_EQ(arrivals[1].answered, 401);
  EXPECT_EQ(arrivals[1].received, 0u) << "a refused login is not followed by the file";
}

TEST_F(FirmwareTest, TheDigestPageIsProbedThenGetsTheFileWithTheAnswerToTheProbesChallenge) {
  StartWithPage(Digest());
  const QuorixFirmwareInfo record = Record(PatternFile(kFileBytes), kMilesightBrand);
  ASSERT_TRUE(m_device->Firmware().FirmwareUpdate(&record));
  const auto arrivals = m_page->Arrivals();
  ASSERT_EQ(arrivals.size(), 2u);
  EXPECT_EQ(arrivals[0].announced, 0u) << "the probe has no body";
  EXPECT_EQ(arrivals[0].answered, 401);
  EXPECT_EQ(arrivals[0].user_agent, "KesUtility");
  EXPECT_TRUE(arrivals[1].authorized);
  EXPECT_NE(arrivals[1].authorization.find("nc=00000001"), std::string::npos) << arrivals[1].authorization;
  EXPECT_EQ(arrivals[1].sha256, sim::PatternSha256(kFileBytes));
  EXPECT_TRUE(Logged("<FW>  FW Upadte  OK \n"));
}

TEST_F(FirmwareTest, ADigestPageProbeAnsweredTwoHundredIsFollowedByTheFileWithoutLogin) {
  sim::FirmwarePageSettings page;
  page.probe_status = 200;
  StartWithPage(page);
  const QuorixFirmwareInfo record = Record(PatternFile(kFileBytes), kMilesightBrand);
  ASSERT_TRUE(m_device->Firmware().FirmwareUpdate(&record));
  const auto arrivals = m_page->Arrivals();
  ASSERT_EQ(arrivals.size(), 2u);
  EXPECT_EQ(arrivals[1].authorization, "");
  EXPECT_EQ(arrivals[1].received, kFileBytes);

  page.probe_status = 403;
  m_page->Stop();
  StartWithPage(page);
  EXPECT_FALSE(m_device->Firmware().FirmwareUpdate(&record));
  EXPECT_EQ(m_page->Arrivals().size(), 1u) << "a refused probe is not followed by the file";
}

TEST_F(FirmwareTest, TheKestravon6RoadIsTheMakersAndSendsNoOnvifRequest) {
  StartWithPage({}, "PT0S", {.manufacturer = "KESTRAVON_6", .with_makers = true});
  const QuorixFirmwareInfo record = Record("/firmware/tvt.bin", kTvtBrand);
  m_makers.firmware_result = true;
  EXPECT_TRUE(m_device->Firmware().FirmwareUpdate(&record));
  m_makers.firmware_result = false;
  EXPECT_FALSE(m_device->Firmware().FirmwareUpdate(&record));
  EXPECT_EQ(m_makers.firmware_paths, (std::vector<std::string>{"/firmware/tvt.bin", "/firmware/tvt.bin"}));
  EXPECT_EQ(m_camera->RequestCount(), 0u);
  EXPECT_TRUE(Logged("<FW> AF IP(127.0.0.1) Firmware Update  Result(0)\n"));
}

TEST_F(FirmwareTest, NothingIsUploadedWithoutAFileAnAddressOrAPlainAddress) {
  StartWithPage({});
  const QuorixFirmwareInfo missing = Record("/nonexistent/firmware.bin", 0);
  EXPECT_FALSE(m_device->Firmware().FirmwareUpdate(&missing));
  EXPECT_FALSE(m_device->Firmware().FirmwareUpdate(nullptr));
  QuorixFirmwareInfo unterminated = Record("x", 0);
  std::fill(std::begin(unterminated.path), std::end(unterminated.path), 'x');
  EXPECT_FALSE(m_device->Firmware().FirmwareUpdate(&unterminated));

  const QuorixFirmwareInfo record = Record(PatternFile(100), 0);
  SetUploadUri("");
  EXPECT_FALSE(m_device->Firmware().FirmwareUpdate(&record)) << "StartFirmwareUpgrade refused";
  SetUploadUri("ftp://127.0.0.1/update");
  EXPECT_FALSE(m_device->Firmware().FirmwareUpdate(&record));
  EXPECT_TRUE(m_page->Arrivals().empty());

  // An https address is spoken to with TLS: the plain page cannot answer it.
  std::string https = m_page->Url();
  https.replace(0, 4, "https");
  SetUploadUri(https);
  EXPECT_FALSE(m_device->Firmware().FirmwareUpdate(&record));
  EXPECT_TRUE(m_page->Arrivals().empty());

  // A login that the camera wrote into the address stays out of the log.
  SetUploadUri("http://user:leaked-pw@127.0.0.1:1/update");
  EXPECT_FALSE(m_device->Firmware().FirmwareUpdate(&record));
  EXPECT_FALSE(LoggedAnywhere("leaked-pw"));
}

TEST_F(FirmwareTest, WithoutAConnectionTheUpdateIsFalse) {
  StartWithPage({});
  const auto device = Unconnected();
  const QuorixFirmwareInfo record = Record(PatternFile(10), 0);
  EXPECT_FALSE(device->Firmware().FirmwareUpdate(&record));
  EXPECT_TRUE(m_makers.firmware_paths.empty());
}

}  // namespace
}  // namespace quorix::control::testing
