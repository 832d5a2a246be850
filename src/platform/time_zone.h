// The computer's time zone as the clock rules need it, in the Windows form: the bias in minutes west of UTC,
// the daylight bias, and the yearly rules of the change to daylight time and back. Windows reads its zone
// information and the registry's zone name; Linux derives the same from the system's time zone (TZ, else
// the system's setting) and has no Windows zone name.
#pragma once

#include <ctime>
#include <optional>
#include <string>

namespace quorix::platform {

// A yearly change: the `week`-th (1 to 5, 5 the last) `day_of_week` (0 Sunday) of `month`, at `hour`:`minute`
// of the clock before the change. A month of 0 means no change.
struct ZoneChange {
  int month = 0;
  int week = 0;
  int day_of_week = 0;
  int hour = 0;
  int minute = 0;
};

struct ZoneInformation {
  int bias_minutes = 0;           // UTC = local standard time + bias
  int daylight_bias_minutes = 0;  // added to the bias in daylight time, usually -60
  ZoneChange daylight_date;       // the change to daylight time
  ZoneChange standard_date;       // the change back to standard time
};

// The zone in force; nothing when it cannot be read.
std::optional<ZoneInformation> ReadZoneInformation();

// Whether daylight time is in force at `when` in the computer's zone.
bool InDaylightTime(std::time_t when);

// The Windows name of the zone ("Pacific Standard Time"); nothing when the system has none.
std::optional<std::string> ReadZoneKeyName();

}  // namespace quorix::platform
