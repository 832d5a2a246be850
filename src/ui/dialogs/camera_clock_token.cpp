#include "ui/dialogs/camera_clock_token.h"

#include "base/log.h"
#include "camera/questions/device_questions.h"
#include "onvif/wsse.h"

namespace quorix::ui::dialogs {
namespace {

struct Bounds {
  int low, high;
  bool Hold(int value) const { return value >= low && value <= high; }
};

// Cameras report leap seconds and midnight as 24:00, so the upper ends are inclusive.
constexpr Bounds kYear{1900, 3000}, kMonth{1, 12}, kDay{1, 31}, kHour{0, 24}, kMinute{0, 60}, kSecond{0, 60};

}  // namespace

std::optional<std::string> CreatedOfCameraClock(const ClockReading& r) {
  if (!kYear.Hold(r.year) || !kMonth.Hold(r.month) || !kDay.Hold(r.day) || !kHour.Hold(r.hour) ||
      !kMinute.Hold(r.minute) || !kSecond.Hold(r.second)) {
    return std::nullopt;
  }
  return onvif::CameraTimeText(r.year, r.month, r.day, r.hour, r.minute, r.second);
}

std::optional<std::string> AskCameraCreated(camera::CameraLink& link) {
  Log("[ONVIF PRE] Get system date\n");
  const auto answer = camera::AskCameraClock(link);
  if (!answer.outcome.OkOr200()) {
    Log("[ONVIF PRE] Get system date fail\n");
    return std::nullopt;
  }
  Log("[ONVIF PRE] Get system date success\n");
  if (!answer.has_utc || !answer.date || !answer.time) return std::nullopt;
  Log("[ONVIF PRE] Get system date check is null\n");
  const ClockReading reading{answer.date->year, answer.date->month,  answer.date->day,
                             answer.time->hour, answer.time->minute, answer.time->second};
  Log("[ONVIF PRE] Get system date check date\n");
  return CreatedOfCameraClock(reading);
}

}  // namespace quorix::ui::dialogs
