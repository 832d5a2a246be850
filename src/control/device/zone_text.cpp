#include "control/device/zone_text.h"

#include <cstdint>
#include <ctime>

#include "base/civil_time.h"
#include "platform/clock.h"

namespace quorix::control {
namespace {

struct ZoneName {
  std::string_view windows;
  std::string_view compact;
};

// The Windows zones whose compact names cameras know; the first row that equals the name decides.
constexpr ZoneName kZoneNames[] = {
    {.windows = "Pacific Standard Time", .compact = "PacificStandardTime"},
    {.windows = "Mountain Standard Time", .compact = "MountainStandardTime"},
    {.windows = "Central Standard Time", .compact = "CentralStandardTime"},
    {.windows = "Eastern Standard Time", .compact = "EasternStandardTime"},
    {.windows = "Taipei Standard Time", .compact = "TaipeiStandardTime"},
    {.windows = "UTC", .compact = "UTC"},
    {.windows = "Greenwich Standard Time", .compact = "GreenwichStandardTime"},
    {.windows = "Central Europe Standard Time", .compact = "CentralEuropeStandardTime"},
    {.windows = "W. Europe Standard Time", .compact = "W_EuropeStandardTime"},
    {.windows = "Eastern Europe Standard Time", .compact = "EasternEuropeStandardTime"},
    {.windows = "India Standard Time", .compact = "IndiaStandardTime"},
    {.windows = "China Standard Time", .compact = "ChinaStandardTime"},
    {.windows = "Tokyo Standard Time", .compact = "TokyoStandardTime"},
    {.windows = "Korea Standard Time", .compact = "KoreaStandardTime"},
    {.windows = "Australia Eastern Standard Time", .compact = "AustraliaEasternStandardTime"},
    {.windows = "New Zealand Standard Time", .compact = "NewZealandStandardTime"},
    {.windows = "Arab Standard Time", .compact = "ArabStandardTime"},
    {.windows = "Iran Standard Time", .compact = "IranStandardTime"},
    {.windows = "Russia Time Zone 3", .compact = "RussiaTimeZone3"},
    {.windows = "Central Asia Standard Time", .compact = "CentralAsiaStandardTime"},
    {.windows = "Alaskan Standard Time", .compact = "AlaskanStandardTime"},
    {.windows = "Hawaiian Standard Time", .compact = "HawaiianStandardTime"},
};

constexpr std::string_view kUnknown = "Unknown";
constexpr int kMinutesPerHour = 60;
constexpr std::int64_t kSecondsPerMinute = 60;
constexpr int kWestmostZoneMinutes = -12 * kMinutesPerHour;
constexpr int kEastmostZoneMinutes = 14 * kMinutesPerHour;

std::string RuleText(const platform::ZoneChange& change) {
  return "M" + std::to_string(change.month) + "." + std::to_string(change.week) + "." +
         std::to_string(change.day_of_week);
}

}  // namespace

std::string_view WindowsZoneToCompactName(std::string_view windows_name) {
  for (const ZoneName& row : kZoneNames) {
    if (row.windows == windows_name) return row.compact;
  }
  return kUnknown;
}

std::string GetTimeZoneKeyName() {
  const auto name = platform::ReadZoneKeyName();
  return name ? *name : std::string(kUnknown);
}

std::string CompactZoneText(std::string_view windows_name, const platform::ZoneInformation& zone) {
  const std::string_view compact = WindowsZoneToCompactName(windows_name);
  if (compact == kUnknown || compact.empty()) return {};
  // Whole hours, positive west of Greenwich as in a POSIX zone text; a half hour is dropped, as cameras
  // that take these texts expect.
  std::string text = std::string(compact) + std::to_string(zone.bias_minutes / kMinutesPerHour);
  const platform::ZoneChange& daylight = zone.daylight_date;
  if (daylight.month != 0 || daylight.week != 0 || daylight.day_of_week != 0 || daylight.hour != 0) {
    text += "DaylightTime," + RuleText(daylight) + "," + RuleText(zone.standard_date);
  }
  return text;
}

std::string GetPosixTimeZone() {
  const auto zone = platform::ReadZoneInformation();
  if (!zone) return {};
  return CompactZoneText(GetTimeZoneKeyName(), *zone);
}

bool IsZoneMinutes(int zone_minutes_east) {
  return zone_minutes_east >= kWestmostZoneMinutes && zone_minutes_east <= kEastmostZoneMinutes;
}

std::string FallbackZoneText(int zone_minutes_east) {
  // Widened, so that no value negates out of range.
  const std::int64_t minutes = zone_minutes_east;
  if (minutes > 0) return "CST-" + std::to_string(minutes / kMinutesPerHour) + "CDT";
  return "CST" + std::to_string(-minutes / kMinutesPerHour) + "CDT";
}

// The computer's local time at `now`, shifted by `minutes`.
static QuorixSystemTime LocalTimeShifted(std::time_t now, std::int64_t minutes) {
  std::tm local{};
  if (!platform::ToLocal(now, local)) platform::ToUtc(now, local);
  const auto shifted = static_cast<std::time_t>(SecondsFromCivil(local) + minutes * kSecondsPerMinute);
  std::tm parts{};
  platform::ToUtc(shifted, parts);
  return SystemTimeOf(parts);
}

QuorixSystemTime LocalTimeToUtc(bool apply_daylight) {
  const std::time_t now = platform::Clock().UtcNow();
  std::int64_t bias = 0;
  if (const auto zone = platform::ReadZoneInformation()) {
    bias = zone->bias_minutes;
    if (apply_daylight && platform::InDaylightTime(now)) bias += zone->daylight_bias_minutes;
  }
  return LocalTimeShifted(now, bias);
}

QuorixSystemTime LocalTimeMinus(int minutes) {
  return LocalTimeShifted(platform::Clock().UtcNow(), -minutes);
}

}  // namespace quorix::control
