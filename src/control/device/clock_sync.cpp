#include "control/device/clock_sync.h"

#include <ctime>
#include <utility>

#include "base/log.h"
#include "camera/brand_rules.h"
#include "camera/questions/device_questions.h"
#include "control/device/device_fields.h"
#include "control/device/zone_text.h"
#include "platform/clock.h"

namespace quorix::control {
namespace {

constexpr int kFirstYear = 1900;

void WriteTime(QuorixSystemTime& time, int year, int month, int day, int hour, int minute, int second) {
  time.year = static_cast<uint16_t>(year);
  time.month = static_cast<uint16_t>(month);
  time.day = static_cast<uint16_t>(day);
  time.hour = static_cast<uint16_t>(hour);
  time.minute = static_cast<uint16_t>(minute);
  time.second = static_cast<uint16_t>(second);
}

void WriteComputerUtc(QuorixSystemTime& time) {
  std::tm parts{};
  if (!platform::ToUtc(platform::Clock().UtcNow(), parts)) return;
  WriteTime(time, parts.tm_year + kFirstYear, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min,
            parts.tm_sec);
}

}  // namespace

ClockSync::ClockSync(camera::CameraLink& link, DeviceFacts facts, DeviceMakerRoads* makers)
    : m_link(link), m_facts(std::move(facts)), m_makers(makers) {}

bool ClockSync::GetCameraTime(QuorixTimeInfo* time) {
  if (time == nullptr || !Connected(m_link)) return false;
  const camera::CameraClockAnswer clock = camera::AskCameraClock(m_link);
  if (clock.outcome.code == SOAP_TCP_ERROR) return false;
  if (!clock.outcome.OkOr200()) {
    WriteComputerUtc(time->time);
    return true;
  }
  if (!clock.date || !clock.time) {
    Log("[ONVIF QRX] time range error ip=%s\n", m_link.Addresses().device.c_str());
    WriteComputerUtc(time->time);
    return true;
  }
  WriteTime(time->time, clock.date->year, clock.date->month, clock.date->day, clock.time->hour,
            clock.time->minute, clock.time->second);
  return true;
}

bool ClockSync::TimeSync(const QuorixTimeInfo* time) {
  // A zone that no place on earth has would become a nonsense zone text for the camera.
  if (time == nullptr || !IsZoneMinutes(time->zone_minutes)) return false;
  if (!Connected(m_link)) return false;
  const char* address = m_link.Addresses().device.c_str();
  if (camera::BrandRules(m_facts.manufacturer, m_facts.model, {}).IsKestravon2()) {
    const bool mode = m_makers != nullptr && m_makers->SetTimeSyncMode();
    Log("<TIME_SYNC> IP(%s) SetTime SyncMode Ret(%d) \n", address, mode ? 1 : 0);
  }
  if (!camera::AskCameraClock(m_link, {}, true).outcome.Ok()) {
    Log("<TIME_SYNC> IP(%s) GetSystemDateAndTime Fail \n", address);
    return false;
  }
  std::string zone = GetPosixTimeZone();
  Log("<TIME_SYNC> Posix TZ(%s) \n", zone.c_str());
  if (zone.empty()) zone = FallbackZoneText(time->zone_minutes);
  const QuorixSystemTime hosts = LocalTimeMinus(time->zone_minutes);
  Log("<TIME_SYNC> Input TimeZone(%d) TZ(%s) UTC Time = %d/%d/%d %d:%d:%d\n", time->zone_minutes,
      zone.c_str(), hosts.year, hosts.month, hosts.day, hosts.hour, hosts.minute, hosts.second);
  const bool daylight = time->daylight != 0;
  const QuorixSystemTime utc = LocalTimeToUtc(daylight);
  Log("<TIME_SYNC> TVT Input TimeZone(%d) TZ(%s) UTC Time = %d/%d/%d %d:%d:%d \n", time->zone_minutes,
      zone.c_str(), utc.year, utc.month, utc.day, utc.hour, utc.minute, utc.second);

  // The camera's answer may carry no TimeZone element; the zone text gets one all the same.
  const camera::ClockSetting setting{.date = {.year = utc.year, .month = utc.month, .day = utc.day},
                                     .time = {.hour = utc.hour, .minute = utc.minute, .second = utc.second},
                                     .daylight_savings = daylight,
                                     .zone = zone};
  const bool ok = camera::SetSystemDateAndTime(m_link, setting).Ok();
  Log(ok ? "<TIME_SYNC> IP(%s) SetSystemDateAndTime OK \n"
         : "<TIME_SYNC> IP(%s) SetSystemDateAndTime Fail \n",
      address);
  return ok;
}

}  // namespace quorix::control
