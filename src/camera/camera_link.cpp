#include "camera/camera_link.h"

#include "base/log.h"
#include "base/timed_lock.h"
#include "onvif/wsse.h"
#include "soapDeviceBindingProxy.h"

namespace quorix::camera {
namespace {

constexpr auto kSecurityLockWait = std::chrono::milliseconds(500);

struct CalendarRange {
  int first_year;
};
// The object's own check accepts the years a camera's clock can plausibly show.
constexpr CalendarRange kCameraYears{.first_year = 1900};
constexpr int kLastYear = 3000;

bool InRange(const tt__Date& date, const tt__Time& time, CalendarRange range) {
  return date.Year >= range.first_year && date.Year <= kLastYear && date.Month >= 1 && date.Month <= 12 &&
         date.Day >= 1 && date.Day <= 31 && time.Hour >= 0 && time.Hour <= 24 && time.Minute >= 0 &&
         time.Minute <= 60 && time.Second >= 0 && time.Second <= 60;
}

std::string TextOf(const tt__Date& date, const tt__Time& time) {
  return onvif::CameraTimeText(date.Year, date.Month, date.Day, time.Hour, time.Minute, time.Second);
}

}  // namespace

CameraLink::CameraLink(LinkSettings settings, std::function<bool()> use_camera_clock)
    : m_settings(std::move(settings)), m_useCameraClock(std::move(use_camera_clock)) {}

int CameraLink::wsse_security(soap* context, const char* camera_time) {
  if (context == nullptr) return -1;
  UniqueLock lock(m_securityLock, std::defer_lock);
  if (!TryLockFor(lock, kSecurityLockWait)) {
    return onvif::AddUsernameTokenDigestAt(context, m_settings.user, m_settings.password, nullptr);
  }
  if (camera_time != nullptr) {
    return onvif::AddUsernameTokenDigestAt(context, m_settings.user, m_settings.password, camera_time);
  }
  if (!m_useCameraClock()) {
    lock.unlock();
    return onvif::AddUsernameTokenDigestAt(context, m_settings.user, m_settings.password, nullptr);
  }

  const std::string& address = m_addresses.device;
  DeviceBindingProxy clock_proxy(address.c_str());
  onvif::PrepareSoapContext(clock_proxy.soap);
  const onvif::AnswerScope answer(clock_proxy.soap);
  _tds__GetSystemDateAndTime request;
  _tds__GetSystemDateAndTimeResponse response;
  onvif::SoapOutcome outcome;
  try {
    outcome = SendWithoutToken(clock_proxy.soap, address, [&] {
      return clock_proxy.GetSystemDateAndTime(address.c_str(), nullptr, &request, response);
    });
  } catch (...) {
    Log("<ONVIF> GetSystemDateAndTime Fail!! ip=%s\n", address.c_str());
  }
  std::optional<std::string> camera_clock;
  const tt__DateTime* utc = response.SystemDateAndTime ? response.SystemDateAndTime->UTCDateTime : nullptr;
  if (!outcome.Ok()) {
    Log("<ONVIF> wsse_security GetSystemDateAndTime Fail!!  ip=%s\n", address.c_str());
  } else if (utc == nullptr) {
    Log("<ONVIF> wsse_security time error data is null ip=%s\n", address.c_str());
  } else if (utc->Date == nullptr || utc->Time == nullptr) {
    Log("<ONVIF> wsse_security Time error ip=%s\n", address.c_str());
  } else if (!InRange(*utc->Date, *utc->Time, kCameraYears)) {
    Log("<ONVIF> wsse_security data format error ip=%s\n", address.c_str());
  } else {
    camera_clock = TextOf(*utc->Date, *utc->Time);
  }
  if (!camera_clock) lock.unlock();
  return onvif::AddUsernameTokenDigestAt(context, m_settings.user, m_settings.password,
                                         camera_clock ? camera_clock->c_str() : nullptr);
}

std::optional<std::string> CameraLink::GetCameraUtcTime() {
  const std::string& address = m_addresses.device;
  DeviceBindingProxy proxy(address.c_str());
  onvif::PrepareSoapContext(proxy.soap);
  const onvif::AnswerScope answer(proxy.soap);
  _tds__GetSystemDateAndTime request;
  _tds__GetSystemDateAndTimeResponse response;
  const auto outcome = SendWithoutToken(proxy.soap, address, [&] {
    return proxy.GetSystemDateAndTime(address.c_str(), nullptr, &request, response);
  });
  const tt__DateTime* utc = response.SystemDateAndTime ? response.SystemDateAndTime->UTCDateTime : nullptr;
  if (outcome.OkOr200() && utc != nullptr) {
    if (utc->Date == nullptr) {
      Log("<GET_TIME> tmpTimeResponse.SystemDateAndTime->UTCDateTime Date is NULL \n");
      return std::nullopt;
    }
    if (utc->Time == nullptr) {
      Log("<GET_TIME> tmpTimeResponse.SystemDateAndTime->UTCDateTime Time is NULL \n");
      return std::nullopt;
    }
    if (InRange(*utc->Date, *utc->Time, kCameraYears)) return TextOf(*utc->Date, *utc->Time);
    Log("<GET_TIME> time range error ip=%s\n", address.c_str());
    return onvif::ComputerUtcTimeText();
  }
  if (outcome.code == SOAP_TCP_ERROR) return std::nullopt;
  // The computer's UTC, not its local time marked as UTC.
  const std::string computer = onvif::ComputerUtcTimeText();
  Log("<GET_TIME> fail use local time  %s\n", computer.c_str());
  return computer;
}

}  // namespace quorix::camera
