// Calendar dates as counts, without a time zone: for camera texts and host records that carry a civil date
// and time and must be compared or shifted as seconds.
#pragma once

#include <cstdint>
#include <ctime>

#include "quorix/system_time.h"

namespace quorix {

// Days from 1970-01-01 to a civil date of the proleptic Gregorian calendar; any year, month 1 to 12.
constexpr std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day) {
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const auto year_of_era = static_cast<unsigned>(year - era * 400);
  const unsigned day_of_year = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const unsigned day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + static_cast<std::int64_t>(day_of_era) - 719468;
}

// Seconds since 1970-01-01 00:00 of a civil date and time, read as if it were UTC.
constexpr std::int64_t SecondsFromCivil(std::int64_t year, unsigned month, unsigned day, std::int64_t hour,
                                        std::int64_t minute, std::int64_t second) {
  constexpr std::int64_t kSecondsPerDay = 86400;
  constexpr std::int64_t kSecondsPerHour = 3600;
  constexpr std::int64_t kSecondsPerMinute = 60;
  return DaysFromCivil(year, month, day) * kSecondsPerDay + hour * kSecondsPerHour +
         minute * kSecondsPerMinute + second;
}

// The year that std::tm counts from.
inline constexpr int kTmFirstYear = 1900;

// The same for the parts of a std::tm.
inline std::int64_t SecondsFromCivil(const std::tm& parts) {
  return SecondsFromCivil(std::int64_t{parts.tm_year} + kTmFirstYear, static_cast<unsigned>(parts.tm_mon + 1),
                          static_cast<unsigned>(parts.tm_mday), parts.tm_hour, parts.tm_min, parts.tm_sec);
}

// The parts of a std::tm as the host's SYSTEMTIME, without milliseconds: the event records and the clock
// commands write it alike.
inline QuorixSystemTime SystemTimeOf(const std::tm& parts) {
  return {.year = static_cast<uint16_t>(parts.tm_year + kTmFirstYear),
          .month = static_cast<uint16_t>(parts.tm_mon + 1),
          .day_of_week = static_cast<uint16_t>(parts.tm_wday),
          .day = static_cast<uint16_t>(parts.tm_mday),
          .hour = static_cast<uint16_t>(parts.tm_hour),
          .minute = static_cast<uint16_t>(parts.tm_min),
          .second = static_cast<uint16_t>(parts.tm_sec),
          .milliseconds = 0};
}

static_assert(DaysFromCivil(1970, 1, 1) == 0);
static_assert(DaysFromCivil(2000, 3, 1) == 11017);
static_assert(DaysFromCivil(1969, 12, 31) == -1);

}  // namespace quorix
