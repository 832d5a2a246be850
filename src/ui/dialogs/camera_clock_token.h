// The creation time of the tokens that the configuration dialogs send: the camera's own UTC clock, asked
// afresh before every request, when it shows a plausible date and time; the computer's clock otherwise.
// Unlike the camera object's tokens, no library-wide switch and no lock are involved.
#pragma once

#include <optional>
#include <string>

namespace quorix::camera {
class CameraLink;
}

namespace quorix::ui::dialogs {

struct ClockReading {
  int year, month, day, hour, minute, second;
};

// The Created text of a reading whose every value lies within its bounds (both ends included: year 1900 to
// 3000, month 1 to 12, day 1 to 31, hour 0 to 24, minute and second 0 to 60); nothing otherwise. The day is
// not held against the month's length.
std::optional<std::string> CreatedOfCameraClock(const ClockReading& reading);

// Asks the camera's clock on the link's device address without a token: the Created text for the next
// token, or nothing when the query failed or its answer was incomplete or implausible.
std::optional<std::string> AskCameraCreated(camera::CameraLink& link);

}  // namespace quorix::ui::dialogs
