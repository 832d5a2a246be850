// Inside the PTZ component: the host's command numbers, the speed range, and the fields that carry from one
// command to the next. Included only by the component's sources.
#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "camera/questions/imaging_questions.h"
#include "camera/questions/ptz_questions.h"
#include "control/ptz/ptz_control.h"
#include "onvif/soap_call.h"

namespace quorix::control {

// The host's command numbers.
enum Command : int32_t {
  kUp = 0,
  kDown = 1,
  kLeft = 2,
  kRight = 3,
  kZoomIn = 4,
  kZoomOut = 5,
  kFocusNear = 6,
  kFocusFar = 7,
  kSetPreset = 8,
  kGotoPreset = 9,
  kHome = 10,
  kDownLeft = 11,
  kDownRight = 12,
  kUpLeft = 13,
  kUpRight = 14,
  kIrisUp = 15,
  kIrisDown = 16,
  kAutoFocus = 17,
  kManualFocus = 18,
  kAutoExposure = 19,
  kStopPanTilt = 22,
  kStopPanTilt2 = 23,
  kStopZoom = 24,
  kFocusStop = 35,
  kPatrolStart = 40,
  kPatrolStop = 41,
  // The maker's LAPI commands that the switch passes on as they are.
  kRecordedPatrolStart = 42,
  kRecordedPatrolStop = 43,
  kRecordPatrolStart = 44,
  kRecordPatrolStop = 45,
  kAutoTrackingOn = 47,
  kAutoTrackingOff = 48,
  kReadPosition = 51,
  kMoveToPosition = 52,
  kReadPresets = 87,
  kExposureQuery = 100,
  kManualExposure = 101,
};

// The camera's speed range: every continuous velocity is a speed times one of these.
inline constexpr float kPanMax = 1.0f;
inline constexpr float kTiltMax = 1.0f;
inline constexpr float kZoomMax = 1.0f;
inline constexpr float kPanMin = -1.0f;
inline constexpr float kTiltMin = -1.0f;
inline constexpr float kZoomMin = -1.0f;
// A host's speed value of this is full speed.
inline constexpr float kFullSpeed = 24.0f;

// The fields of the recurring requests as the last command left them, as plain values that the commands
// take. Made at the first PTZ command of the connection.
struct PtzControl::KeptRequests {
  // ContinuousMove, sent by the combined moves; the direction moves change it without sending it.
  std::string move_profile;
  float pan = 0, tilt = 0, zoom = 0;
  std::optional<std::string> pan_tilt_space;  // up and down moves remove it
  std::string zoom_space;
  // GotoPreset.
  std::string goto_profile;
  std::string goto_token;
  // Imaging focus Move: the relative part only for the maker that needs it.
  std::optional<float> relative_distance;
  float relative_speed = 0;
  float continuous_speed = 0;
  // Exposure SetImagingSettings: the values that the last iris command set; unset ones are left out.
  bool exposure_manual = false;
  std::optional<float> exposure_time, gain, iris;
  // Focus SetImagingSettings.
  bool autofocus_manual = false;
};

// At most `limit` bytes of `text`.
inline std::string Cut(const std::string& text, size_t limit) {
  return text.substr(0, std::min(text.size(), limit));
}

// A text into a host's fixed field: cut to leave room for the zero, the rest of the field zero.
template <size_t N>
void CopyText(char (&field)[N], std::string_view text) {
  const size_t length = std::min(text.size(), N - 1);
  std::copy_n(text.data(), length, field);
  std::fill(field + length, field + N, '\0');
}

}  // namespace quorix::control
