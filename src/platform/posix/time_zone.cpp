// The system's time zone through the C library: the zone's offsets and the instants of this year's changes,
// found by stepping through the year, give the Windows form of the rules.
#include <ctime>

#include "platform/clock.h"
#include "platform/time_zone.h"

namespace quorix::platform {
namespace {

constexpr std::time_t kStep = 3600;  // zones change on whole hours or halves, never twice within one
constexpr std::time_t kSecondsPerMinute = 60;
constexpr int kDaysPerWeek = 7;
constexpr int kLastWeek = 5;
constexpr int kFirstYear = 1900;

struct Moment {
  bool daylight = false;
  long offset = 0;  // seconds east of UTC
};

Moment At(std::time_t when) {
  std::tm parts{};
  if (localtime_r(&when, &parts) == nullptr) return {};
  return {parts.tm_isdst > 0, parts.tm_gmtoff};
}

int DaysInMonth(int year, int month) {
  std::tm first{};
  first.tm_year = (month == 12 ? year + 1 : year) - kFirstYear;
  first.tm_mon = month == 12 ? 0 : month;
  first.tm_mday = 0;  // the last day of the month before
  const std::time_t last = timegm(&first);
  std::tm parts{};
  gmtime_r(&last, &parts);
  return parts.tm_mday;
}

// The change at `instant`, read on the clock that was in force just before it.
ZoneChange ChangeAt(std::time_t instant, long offset_before) {
  const std::time_t wall = instant + offset_before;
  std::tm parts{};
  gmtime_r(&wall, &parts);
  const int year = parts.tm_year + kFirstYear;
  const int month = parts.tm_mon + 1;
  int week = (parts.tm_mday - 1) / kDaysPerWeek + 1;
  if (parts.tm_mday + kDaysPerWeek > DaysInMonth(year, month)) week = kLastWeek;
  return {.month = month,
          .week = week,
          .day_of_week = parts.tm_wday,
          .hour = parts.tm_hour,
          .minute = parts.tm_min};
}

// The first second in (from, to] whose daylight flag differs from `from`'s.
std::time_t FindChange(std::time_t from, std::time_t to) {
  const bool before = At(from).daylight;
  while (to - from > 1) {
    const std::time_t middle = from + (to - from) / 2;
    (At(middle).daylight == before ? from : to) = middle;
  }
  return to;
}

}  // namespace

std::optional<ZoneInformation> ReadZoneInformation() {
  tzset();
  const std::time_t now = Clock().UtcNow();
  std::tm parts{};
  if (gmtime_r(&now, &parts) == nullptr) return std::nullopt;
  std::tm start{};
  start.tm_year = parts.tm_year;
  start.tm_mday = 1;
  const std::time_t year_start = timegm(&start);
  start.tm_year += 1;
  const std::time_t year_end = timegm(&start);

  ZoneInformation zone;
  bool have_standard = false;
  bool have_daylight = false;
  long standard_offset = 0;
  long daylight_offset = 0;
  Moment previous = At(year_start);
  for (std::time_t t = year_start; t <= year_end; t += kStep) {
    const Moment moment = At(t);
    if (moment.daylight && !have_daylight) {
      have_daylight = true;
      daylight_offset = moment.offset;
    } else if (!moment.daylight && !have_standard) {
      have_standard = true;
      standard_offset = moment.offset;
    }
    if (moment.daylight != previous.daylight) {
      const std::time_t change = FindChange(t - kStep, t);
      (moment.daylight ? zone.daylight_date : zone.standard_date) = ChangeAt(change, previous.offset);
    }
    previous = moment;
  }
  if (!have_standard) standard_offset = daylight_offset;
  zone.bias_minutes = static_cast<int>(-standard_offset / kSecondsPerMinute);
  if (have_daylight)
    zone.daylight_bias_minutes = static_cast<int>(-(daylight_offset - standard_offset) / kSecondsPerMinute);
  return zone;
}

bool InDaylightTime(std::time_t when) {
  tzset();
  return At(when).daylight;
}

std::optional<std::string> ReadZoneKeyName() { return std::nullopt; }

}  // namespace quorix::platform
