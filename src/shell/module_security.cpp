#include "shell/module_security.h"

#include <optional>

#include "base/log.h"
#include "base/timed_lock.h"
#include "camera/camera_link.h"
#include "camera/questions/device_questions.h"
#include "onvif/wsse.h"

namespace quorix {
namespace {

using Date = camera::CameraClockAnswer::Date;
using Time = camera::CameraClockAnswer::Time;

constexpr auto kLockWait = std::chrono::milliseconds(500);
constexpr int kClockTimeoutSeconds = 20;
constexpr int kFirstYear = 1000;
constexpr int kLastYear = 3000;

// The module's checks accept any year from 1000 on.
bool InRange(const Date& date, const Time& time) {
  return date.year >= kFirstYear && date.year <= kLastYear && date.month >= 1 && date.month <= 12 &&
         date.day >= 1 && date.day <= 31 && time.hour >= 0 && time.hour <= 24 && time.minute >= 0 &&
         time.minute <= 60 && time.second >= 0 && time.second <= 60;
}

// The camera's clock of a GetSystemDateAndTime answer; a range error gives the computer's local time.
std::string ClockText(const Date& date, const Time& time, const std::string& endpoint) {
  if (InRange(date, time)) {
    return onvif::CameraTimeText(date.year, date.month, date.day, time.hour, time.minute, time.second);
  }
  Log("[ONVIF QRX] time range error ip=%s\n", endpoint.c_str());
  return onvif::ComputerUtcTimeText();
}

struct ClockAnswer {
  int code = SOAP_OK;
  bool has_utc = false;
  std::optional<std::string> time;  // set when the answer had a date and a time
};

// The clock question on a link made for it alone: no camera object holds a connection to this camera.
ClockAnswer AskClock(const std::string& endpoint) {
  camera::CameraLink link(
      camera::LinkSettings{
          .host = {}, .port = 0, .user = {}, .password = {}, .soap_timeout_seconds = kClockTimeoutSeconds},
      [] { return false; });
  link.Addresses().device = endpoint;
  const camera::CameraClockAnswer clock = camera::AskCameraClock(link);
  ClockAnswer result{.code = clock.outcome.code, .has_utc = false, .time = std::nullopt};
  if (result.code != SOAP_OK) return result;
  result.has_utc = clock.has_utc;
  if (clock.date && clock.time) result.time = ClockText(*clock.date, *clock.time, endpoint);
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
