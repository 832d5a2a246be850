#include "shell/module_security.h"

#include <optional>

#include "base/log.h"
#include "base/timed_lock.h"
#include "onvif/soap_call.h"
#include "onvif/wsse.h"
#include "soapDeviceBindingProxy.h"

namespace quorix {
namespace {

constexpr auto kLockWait = std::chrono::milliseconds(500);
constexpr int kClockTimeoutSeconds = 20;

// The module's checks accept any year from 1000 on.
bool InRange(const tt__Date& date, const tt__Time& time) {
  return date.Year >= 1000 && date.Year <= 3000 && date.Month >= 1 && date.Month <= 12 && date.Day >= 1 &&
         date.Day <= 31 && time.Hour >= 0 && time.Hour <= 24 && time.Minute >= 0 && time.Minute <= 60 &&
         time.Second >= 0 && time.Second <= 60;
}

// The camera's clock of a GetSystemDateAndTime answer; a range error gives the computer's local time.
std::string ClockText(const tt__Date& date, const tt__Time& time, const std::string& endpoint) {
  if (InRange(date, time)) {
    return onvif::CameraTimeText(date.Year, date.Month, date.Day, time.Hour, time.Minute, time.Second);
  }
  Log("[ONVIF QRX] time range error ip=%s\n", endpoint.c_str());
  return onvif::ComputerUtcTimeText();
}

struct ClockAnswer {
  int code = SOAP_OK;
  bool has_utc = false;
  std::optional<std::string> time;  // set when the answer had a date and a time
};

ClockAnswer AskClock(const std::string& endpoint) {
  DeviceBindingProxy proxy(endpoint.c_str());
  onvif::PrepareSoapContext(proxy.soap);
  const onvif::AnswerScope answer(proxy.soap);
  _tds__GetSystemDateAndTime request;
  _tds__GetSystemDateAndTimeResponse response;
  ClockAnswer result;
  result.code = onvif::Exchange(proxy.soap, endpoint, kClockTimeoutSeconds, nullptr, [&] {
                  return proxy.GetSystemDateAndTime(endpoint.c_str(), nullptr, &request, response);
                }).code;
  if (result.code != SOAP_OK) return result;
  const tt__DateTime* utc = response.SystemDateAndTime ? response.SystemDateAndTime->UTCDateTime : nullptr;
  result.has_utc = utc != nullptr;
  if (utc != nullptr && utc->Date != nullptr && utc->Time != nullptr) {
    result.time = ClockText(*utc->Date, *utc->Time, endpoint);
  }
  return result;
}

}  // namespace

ModuleSecurity::ModuleSecurity(std::function<bool()> camera_clock_on,
                               std::function<void()> stop_using_camera_clock)
    : m_cameraClockOn(std::move(camera_clock_on)),
      m_stopUsingCameraClock(std::move(stop_using_camera_clock)) {}

void ModuleSecurity::wsse_security(soap* context, const ModuleTarget& target) {
  if (context == nullptr) return;
  UniqueLock lock(m_lock, std::defer_lock);
  if (!TryLockFor(lock, kLockWait)) {
    onvif::AddUsernameTokenDigestAt(context, target.user, target.password, nullptr);
    return;
  }
  if (!m_cameraClockOn()) {
    lock.unlock();
    onvif::AddUsernameTokenDigestAt(context, target.user, target.password, nullptr);
    return;
  }
  const ClockAnswer clock = AskClock(target.device_service);
  if (clock.code != SOAP_OK) {
    Log("[ONVIF_IP] wsse_security GetSystemDateAndTime fail ip=%s\n", target.address.c_str());
  } else if (!clock.has_utc) {
    Log("[ONVIF_IP] wsse_security empty ip=%s\n", target.address.c_str());
  }
  onvif::AddUsernameTokenDigestAt(context, target.user, target.password,
                                  clock.time ? clock.time->c_str() : nullptr);
}

int ModuleSecurity::wsse_security_default(soap* context, const std::string& endpoint,
                                          const DefaultCredential& credential) {
  if (context == nullptr) return -1;
  if (!m_cameraClockOn()) {
    return onvif::AddUsernameTokenDigestAt(context, credential.user, credential.password, nullptr);
  }
  const ClockAnswer clock = AskClock(endpoint);
  if (clock.code != SOAP_OK) {
    m_stopUsingCameraClock();
    Log(clock.code == SOAP_TCP_ERROR ? "[ONVIF IP] wsee get time tcp fail\n"
                                     : "[ONVIF IP] wsee get time fail\n");
  } else if (!clock.has_utc) {
    m_stopUsingCameraClock();
  }
  return onvif::AddUsernameTokenDigestAt(context, credential.user, credential.password,
                                         clock.time ? clock.time->c_str() : nullptr);
}

}  // namespace quorix
