// The camera's clock read into the host's record and set from the computer's, with the zone text that the
// computer's zone gives; on Linux the zone's bias and rules come from the system's zone (TZ here).
#include <cstdlib>
#include <ctime>
#include <limits>
#include <utility>

#include "control/device/device_fixture.h"
#include "control/device/zone_text.h"
#include "platform/time_zone.h"

namespace quorix::control::testing {
namespace {

// TZ for one test; the system's zone comes back afterwards.
class ScopedZone {
 public:
  explicit ScopedZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) m_old = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ScopedZone() {
    if (m_old) {
      setenv("TZ", m_old->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  ScopedZone(const ScopedZone&) = delete;
  ScopedZone& operator=(const ScopedZone&) = delete;

 private:
  std::optional<std::string> m_old;
};

std::time_t Utc(int year, int month, int day, int hour, int minute, int second) {
  std::tm parts{};
  parts.tm_year = year - 1900;
  parts.tm_mon = month - 1;
  parts.tm_mday = day;
  parts.tm_hour = hour;
  parts.tm_min = minute;
  parts.tm_sec = second;
  return timegm(&parts);
}

const std::time_t kSummer = Utc(2030, 7, 15, 10, 20, 30);

platform::ZoneInformation Biased(int bias_minutes) {
  platform::ZoneInformation zone;
  zone.bias_minutes = bias_minutes;
  return zone;
}

struct ZoneCase {
  const char* tz;
  int bias;
  int daylight_bias;
  platform::ZoneChange daylight;
  platform::ZoneChange standard;
};

bool operator==(const platform::ZoneChange& a, const platform::ZoneChange& b) {
  return a.month == b.month && a.week == b.week && a.day_of_week == b.day_of_week && a.hour == b.hour &&
         a.minute == b.minute;
}

class ZoneOnLinux : public ::testing::Test {
 protected:
  void SetUp() override {
    m_clock.Fix(kSummer);
    platform::SetClockForTesting(&m_clock);
  }
  void TearDown() override { platform::SetClockForTesting(nullptr); }
  TestClock m_clock;
};

TEST_F(ZoneOnLinux, TheBiasAndTheYearlyChangesComeFromTheSystemsZone) {
  const ZoneCase cases[] = {
      {"PST8PDT,M3.2.0,M11.1.0", 480, -60, {3, 2, 0, 2, 0}, {11, 1, 0, 2, 0}},
      {"CET-1CEST,M3.5.0,M10.5.0/3", -60, -60, {3, 5, 0, 2, 0}, {10, 5, 0, 3, 0}},
      {"AEST-10AEDT,M10.1.0,M4.1.0/3", -600, -60, {10, 1, 0, 2, 0}, {4, 1, 0, 3, 0}},
      {"IST-5:30", -330, 0, {}, {}},
      {"UTC0", 0, 0, {}, {}},
  };
  for (const ZoneCase& c : cases) {
    const ScopedZone zone(c.tz);
    const auto read = platform::ReadZoneInformation();
    ASSERT_TRUE(read) << c.tz;
    EXPECT_EQ(read->bias_minutes, c.bias) << c.tz;
    EXPECT_EQ(read->daylight_bias_minutes, c.daylight_bias) << c.tz;
    EXPECT_TRUE(read->daylight_date == c.daylight)
        << c.tz << " month " << read->daylight_date.month << " week " << read->daylight_date.week << " hour "
        << read->daylight_date.hour;
    EXPECT_TRUE(read->standard_date == c.standard)
        << c.tz << " month " << read->standard_date.month << " week " << read->standard_date.week << " hour "
        << read->standard_date.hour;
    EXPECT_EQ(platform::ReadZoneKeyName(), std::nullopt) << "Linux has no Windows zone name";
    EXPECT_EQ(GetTimeZoneKeyName(), "Unknown");
    EXPECT_EQ(GetPosixTimeZone(), "") << "without a Windows name the zone takes the fallback";
  }
}

TEST_F(ZoneOnLinux, ZoneTextsOfKnownWindowsNamesCarryWholeHoursAndTheRules) {
  const ScopedZone pacific("PST8PDT,M3.2.0,M11.1.0");
  const auto us = platform::ReadZoneInformation();
  ASSERT_TRUE(us);
  EXPECT_EQ(CompactZoneText("Pacific Standard Time", *us), "PacificStandardTime8DaylightTime,M3.2.0,M11.1.0");
  EXPECT_EQ(CompactZoneText("Romance Standard Time", *us), "") << "a zone that the table lacks";
  EXPECT_EQ(CompactZoneText("", *us), "");
  EXPECT_EQ(CompactZoneText("China Standard Time", Biased(-480)), "ChinaStandardTime-8");
  EXPECT_EQ(CompactZoneText("India Standard Time", Biased(-330)), "IndiaStandardTime-5");
  EXPECT_EQ(CompactZoneText("W. Europe Standard Time", Biased(-60)), "W_EuropeStandardTime-1");
  EXPECT_EQ(WindowsZoneToCompactName("pacific standard time"), "Unknown") << "case counts";
  EXPECT_EQ(WindowsZoneToCompactName("Hawaiian Standard Time"), "HawaiianStandardTime");

  EXPECT_EQ(FallbackZoneText(480), "CST-8CDT");
  EXPECT_EQ(FallbackZoneText(-300), "CST5CDT");
  EXPECT_EQ(FallbackZoneText(0), "CST0CDT");
  EXPECT_EQ(FallbackZoneText(60), "CST-1CDT");
  EXPECT_EQ(FallbackZoneText(330), "CST-5CDT");
}

TEST_F(ZoneOnLinux, LocalTimeBecomesUtcByTheBiasAndTheDaylightBiasOnlyWhenAsked) {
  const ScopedZone pacific("PST8PDT,M3.2.0,M11.1.0");
  const QuorixSystemTime daylight = LocalTimeToUtc(true);
  EXPECT_EQ(daylight.hour, 10);
  EXPECT_EQ(daylight.minute, 20);
  EXPECT_EQ(daylight.day, 15);
  // Without the daylight flag the bias alone applies, an hour off in summer, as hosts have it.
  EXPECT_EQ(LocalTimeToUtc(false).hour, 11);
}

class ClockTest : public DeviceTest {
 protected:
  void Begin(const DeviceCamera& shape = {}) {
    Start(shape);
    m_clock.Fix(kSummer);
    // The fixed clock dates the tokens too.
    m_camera->SetTokenWindow(std::chrono::hours(24 * 365 * 30));
  }
};

TEST_F(ClockTest, TheCamerasClockIsSetToTheComputersInUtcWithTheFallbackZone) {
  const ScopedZone pacific("PST8PDT,M3.2.0,M11.1.0");
  Begin();
  QuorixTimeInfo time{};
  time.zone_minutes = 480;
  time.daylight = 1;
  ASSERT_TRUE(m_device->Clock().TimeSync(&time));
  EXPECT_EQ(Operations(), (std::vector<std::string>{"GetSystemDateAndTime", "SetSystemDateAndTime"}));
  State([](sim::CameraState& state) {
    EXPECT_EQ(state.time.time_zone, "CST-8CDT");
    EXPECT_TRUE(state.time.daylight_savings);
    EXPECT_EQ(state.time.type, "Manual");
  });
  const auto set = sim::ToCivil(m_camera->CameraNow());
  EXPECT_EQ(set.year, 2030);
  EXPECT_EQ(set.month, 7);
  EXPECT_EQ(set.day, 15);
  EXPECT_EQ(set.hour, 10);
  EXPECT_EQ(set.minute, 20);
  EXPECT_TRUE(LoggedAnywhere("<TIME_SYNC> Posix TZ() \n"));
  EXPECT_TRUE(LoggedAnywhere("SetSystemDateAndTime OK"));

  // What was set reads back.
  QuorixTimeInfo read{};
  read.time.day_of_week = 9;
  read.time.milliseconds = 7;
  ASSERT_TRUE(m_device->Clock().GetCameraTime(&read));
  EXPECT_EQ(read.time.year, 2030);
  EXPECT_EQ(read.time.month, 7);
  EXPECT_EQ(read.time.day, 15);
  EXPECT_EQ(read.time.hour, 10);
  EXPECT_EQ(read.time.day_of_week, 9) << "not written";
  EXPECT_EQ(read.time.milliseconds, 7) << "not written";
}

TEST_F(ClockTest, WithoutTheDaylightFlagTheBiasAloneMakesTheUtcTime) {
  const ScopedZone pacific("PST8PDT,M3.2.0,M11.1.0");
  Begin();
  QuorixTimeInfo time{};
  time.zone_minutes = -300;
  ASSERT_TRUE(m_device->Clock().TimeSync(&time));
  State([](sim::CameraState& state) {
    EXPECT_EQ(state.time.time_zone, "CST5CDT");
    EXPECT_FALSE(state.time.daylight_savings);
  });
  EXPECT_EQ(sim::ToCivil(m_camera->CameraNow()).hour, 11);
}

TEST_F(ClockTest, AKestravon2CameraGetsItsSyncModeFirst) {
  const ScopedZone utc("UTC0");
  Begin({.manufacturer = "kestravon_2 ltd", .with_makers = true});
  QuorixTimeInfo time{};
  ASSERT_TRUE(m_device->Clock().TimeSync(&time));
  EXPECT_EQ(m_makers.sync_modes, 1);
  EXPECT_TRUE(LoggedAnywhere("SetTime SyncMode Ret(1)"));
}

TEST_F(ClockTest, AnUnreachableCameraGivesFalseAndLeavesTheRecord) {
  Begin();
  m_camera->RefuseConnections();
  QuorixTimeInfo time{};
  time.time.year = 1999;
  EXPECT_FALSE(m_device->Clock().GetCameraTime(&time));
  EXPECT_EQ(time.time.year, 1999);
  EXPECT_FALSE(m_device->Clock().TimeSync(&time));
  EXPECT_TRUE(LoggedAnywhere("GetSystemDateAndTime Fail"));
}

TEST_F(ClockTest, ACameraThatAnswersBadlyGivesTheComputersUtcTime) {
  Begin();
  m_camera->SetFault("GetSystemDateAndTime", {.kind = sim::FaultKind::kSoapFault, .reason = "busy"});
  QuorixTimeInfo time{};
  ASSERT_TRUE(m_device->Clock().GetCameraTime(&time));
  EXPECT_EQ(time.time.year, 2030);
  EXPECT_EQ(time.time.hour, 10);
  EXPECT_EQ(time.time.second, 30);

  m_camera->ClearFaults();
  m_camera->SetFault("SetSystemDateAndTime", {.kind = sim::FaultKind::kSoapFault, .reason = "locked"});
  EXPECT_FALSE(m_device->Clock().TimeSync(&time));
  EXPECT_TRUE(LoggedAnywhere("SetSystemDateAndTime Fail"));
}

TEST_F(ClockTest, AZoneOutsideTheRangeOfTimeZonesIsRefusedBeforeAnythingIsSent) {
  const ScopedZone pacific("PST8PDT,M3.2.0,M11.1.0");
  Begin({.manufacturer = "kestravon_2 ltd", .with_makers = true});
  for (const int zone : {std::numeric_limits<int>::min(), -721, 841, std::numeric_limits<int>::max()}) {
    SCOPED_TRACE(zone);
    QuorixTimeInfo time{};
    time.zone_minutes = zone;
    EXPECT_FALSE(m_device->Clock().TimeSync(&time));
  }
  EXPECT_TRUE(Operations().empty());
  EXPECT_EQ(m_makers.sync_modes, 0);
  // The ends of the range are zones that places have.
  for (const auto& [zone, text] : {std::pair{-720, "CST12CDT"}, std::pair{840, "CST-14CDT"}}) {
    QuorixTimeInfo time{};
    time.zone_minutes = zone;
    ASSERT_TRUE(m_device->Clock().TimeSync(&time));
    State([text = text](sim::CameraState& state) { EXPECT_EQ(state.time.time_zone, text); });
  }
}

TEST_F(ClockTest, WithoutAConnectionTheClockOperationsAreFalse) {
  Begin();
  const auto device = Unconnected();
  QuorixTimeInfo time{};
  EXPECT_FALSE(device->Clock().GetCameraTime(&time));
  EXPECT_FALSE(device->Clock().TimeSync(&time));
  EXPECT_FALSE(m_device->Clock().GetCameraTime(nullptr));
  EXPECT_FALSE(m_device->Clock().TimeSync(nullptr));
}

}  // namespace
}  // namespace quorix::control::testing
