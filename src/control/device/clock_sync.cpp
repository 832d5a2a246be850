#include "control/device/clock_sync.h"

#include <ctime>
#include <utility>

#include "base/log.h"
#include "camera/brand_rules.h"
#include "control/device/device_service.h"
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
  if (time == nullptr) return false;
  DeviceService device(m_link);
  if (!device.Connected()) return false;
  _tds__GetSystemDateAndTime request;
  _tds__GetSystemDateAndTimeResponse response;
  const auto outcome = device.CallWithoutToken(&DeviceBindingProxy::GetSystemDateAndTime, request, response);
  if (outcome.code == SOAP_TCP_ERROR) return false;
  if (!outcome.OkOr200()) {
    WriteComputerUtc(time->time);
    return true;
  }
  const tt__DateTime* utc = response.SystemDateAndTime ? response.SystemDateAndTime->UTCDateTime : nullptr;
  if (utc == nullptr || utc->Date == nullptr || utc->Time == nullptr) {
    Log("[ONVIF QRX] time range error ip=%s\n", device.Endpoint().c_str());
    WriteComputerUtc(time->time);
    return true;
  }
  WriteTime(time->time, utc->Date->Year, utc->Date->Month, utc->Date->Day, utc->Time->Hour, utc->Time->Minute,
            utc->Time->Second);
  return true;
}

bool ClockSync::TimeSync(const QuorixTimeInfo* time) {
  // A zone that no place on earth has would become a nonsense zone text for the camera.
  if (time == nullptr || !IsZoneMinutes(time->zone_minutes)) return false;
  DeviceService device(m_link);
  if (!device.Connected()) return false;
  const char* address = device.Endpoint().c_str();
  if (camera::BrandRules(m_facts.manufacturer, m_facts.model, {}).IsKestravon2()) {
    const bool mode = m_makers != nullptr && m_makers->SetTimeSyncMode();
    Log("<TIME_SYNC> IP(%s) SetTime SyncMode Ret(%d) \n", address, mode ? 1 : 0);
  }
  {
    _tds__GetSystemDateAndTime request;
    _tds__GetSystemDateAndTimeResponse response;
    if (!device.Call(&DeviceBindingProxy::GetSystemDateAndTime, request, response).Ok()) {
      Log("<TIME_SYNC> IP(%s) GetSystemDateAndTime Fail \n", address);
      return false;
    }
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
  tt__TimeZone time_zone;
  time_zone.TZ = zone;
  tt__Date date;
  date.Year = utc.year;
  date.Month = utc.month;
  date.Day = utc.day;
  tt__Time clock;
  clock.Hour = utc.hour;
  clock.Minute = utc.minute;
  clock.Second = utc.second;
  tt__DateTime date_time;
  date_time.Date = &date;
  date_time.Time = &clock;
  _tds__SetSystemDateAndTime request;
  request.DateTimeType = tt__SetDateTimeType::Manual;
  request.DaylightSavings = daylight;
  request.TimeZone = &time_zone;
  request.UTCDateTime = &date_time;
  _tds__SetSystemDateAndTimeResponse response;
  const bool ok = device.Call(&DeviceBindingProxy::SetSystemDateAndTime, request, response).Ok();
  Log(ok ? "<TIME_SYNC> IP(%s) SetSystemDateAndTime OK \n"
         : "<TIME_SYNC> IP(%s) SetSystemDateAndTime Fail \n",
      address);
  return ok;
}

}  // namespace quorix::control
