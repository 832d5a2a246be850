// The zone texts that a camera receives with its clock: the compact form made from the computer's Windows
// zone ("PacificStandardTime8DaylightTime,M3.2.0,M11.1.0") and the fallback from the host's zone minutes
// ("CST-8CDT").
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/time_zone.h"
#include "quorix/device_records.h"

namespace quorix::control {

// The compact name of a Windows zone name; "Unknown" for a name the table lacks.
std::string_view WindowsZoneToCompactName(std::string_view windows_name);
// The computer's Windows zone name, or "Unknown".
std::string GetTimeZoneKeyName();
// The compact zone text of a zone; empty when the name is unknown.
std::string CompactZoneText(std::string_view windows_name, const platform::ZoneInformation& zone);
// The compact zone text of the computer's zone; empty when its information or name is missing or unknown.
std::string GetPosixTimeZone();
// Whether `zone_minutes_east` lies in the range that time zones have, UTC-12:00 to UTC+14:00.
bool IsZoneMinutes(int zone_minutes_east);
// "CST-%dCDT" for zones east of UTC, else "CST%dCDT", in whole hours.
std::string FallbackZoneText(int zone_minutes_east);

// The computer's current local time turned into UTC by the zone's bias, and its daylight bias when
// `apply_daylight` and daylight time is in force.
QuorixSystemTime LocalTimeToUtc(bool apply_daylight);
// The computer's current local time minus `minutes`.
QuorixSystemTime LocalTimeMinus(int minutes);

}  // namespace quorix::control
