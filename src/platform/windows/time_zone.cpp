// The Windows zone information and the registry's name of the zone.
#include <windows.h>

#include <ctime>

#include "platform/clock.h"
#include "platform/time_zone.h"

namespace quorix::platform {
namespace {

constexpr char kZoneKey[] = "SYSTEM\\CurrentControlSet\\Control\\TimeZoneInformation";
constexpr DWORD kNameBytes = 128;

ZoneChange ChangeOf(const SYSTEMTIME& date) {
  return {.month = date.wMonth,
          .week = date.wDay,
          .day_of_week = date.wDayOfWeek,
          .hour = date.wHour,
          .minute = date.wMinute};
}

std::optional<std::string> ReadValue(HKEY key, const char* name) {
  char buffer[kNameBytes] = {};
  DWORD size = sizeof buffer - 1;
  DWORD type = 0;
  if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS)
    return std::nullopt;
  if (type != REG_SZ && type != REG_EXPAND_SZ) return std::nullopt;
  return std::string(buffer, strnlen(buffer, size));
}

}  // namespace

std::optional<ZoneInformation> ReadZoneInformation() {
  TIME_ZONE_INFORMATION info{};
  if (GetTimeZoneInformation(&info) == TIME_ZONE_ID_INVALID) return std::nullopt;
  return ZoneInformation{.bias_minutes = static_cast<int>(info.Bias),
                         .daylight_bias_minutes = static_cast<int>(info.DaylightBias),
                         .daylight_date = ChangeOf(info.DaylightDate),
                         .standard_date = ChangeOf(info.StandardDate)};
}

bool InDaylightTime(std::time_t when) {
  std::tm parts{};
  return ToLocal(when, parts) && parts.tm_isdst > 0;
}

std::optional<std::string> ReadZoneKeyName() {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kZoneKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return std::nullopt;
  std::optional<std::string> name = ReadValue(key, "TimeZoneKeyName");
  if (!name) name = ReadValue(key, "StandardName");
  RegCloseKey(key);
  return name;
}

}  // namespace quorix::platform
