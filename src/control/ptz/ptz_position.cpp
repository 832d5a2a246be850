// The camera's position in the host's scale: each axis 0 to 1000 over the camera's absolute range.
#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "control/ptz/ptz_calls.h"
#include "quorix/interface_records.h"

namespace quorix::control {
namespace {

constexpr float kScale = 1000.0f;
// Zoom, the last axis, takes bytes 7 and 8, so a shorter command would be read past its end.
constexpr uint32_t kPositionCommandSize = 9;
constexpr int32_t kPositionAnswerLength = 6;
// The answer holds pan, tilt and zoom, two bytes each; the command holds them from these bytes on.
constexpr size_t kAxes = 3;
constexpr size_t kAxisBytes = 2;
constexpr size_t kPanByte = 3;
constexpr size_t kTiltByte = 5;
constexpr size_t kZoomByte = 7;

// Host units per camera unit; 0 for an empty range.
float Factor(float min, float max) {
  // A reversed range, with max below min, also gives 0.
  const float span = max - min;
  return span > 0 ? static_cast<float>(static_cast<double>(kScale) / static_cast<double>(span)) : 0.0f;
}

// Over a range of -1 to 1 the factor is 500, so 0.25 becomes 1.25 * 500 = 625. Values below the
// range give 0 and values above it 1000.
uint16_t Scaled(float value, float min, float max) {
  if (value < min) return 0;
  const float scaled = std::trunc((value - min) * Factor(min, max));
  // The cap has to come before the cast: converting a float too large for uint16_t is undefined.
  return static_cast<uint16_t>(std::min(scaled, kScale));
}

// The way back from Scaled(): over -1 to 1, position 625 gives 625 / 500 - 1 = 0.25. Positions
// above 1000 end at max, and an empty range gives its single value.
float Unscaled(uint16_t position, float min, float max) {
  const float factor = Factor(min, max);
  const float value = factor > 0 ? static_cast<float>(position) / factor + min : 0.0f;
  if (value <= min) return min;
  return value > max ? max : value;
}

// Low byte first: E8 03 (hex) reads as 1000.
uint16_t ReadU16(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8)); }

void WriteU16(char* at, uint16_t value) {
  at[0] = static_cast<char>(value & 0xFF);
  at[1] = static_cast<char>(value >> 8);
}

}  // namespace

bool PtzControl::AbsoluteMove(PtzCommandRecord* record) {
  const LockGuard guard(m_lock);
  if (record == nullptr || record->command_size < kPositionCommandSize || record->command == nullptr)
    return false;
  // The result can be ignored here, since MoveTo() refuses to move while m_rangesLoaded is false.
  GetPTZConfigurationOptions();
  return MoveTo(record);
}

// Asks the camera until it answers once, then keeps the ranges. A failed request leaves
// m_rangesLoaded false, so the next call tries again.
bool PtzControl::GetPTZConfigurationOptions() {
  if (m_rangesLoaded) return true;
  const camera::PtzConfigurationOptionsAnswer answer =
      camera::AskPtzConfigurationOptions(m_link, m_facts.ptz_configuration_token);
  if (!answer.outcome.Ok()) return false;
  // A range that the camera leaves out reads as 0 to 0, which scales every position to 0.
  auto take = [](const std::optional<camera::FloatRange>& range, float& min, float& max) {
    min = range ? range->min : 0;
    max = range ? range->max : 0;
  };
  // When the camera names no absolute pan and tilt, or no zoom below, those members keep their
  // values, yet the ranges still count as loaded.
  if (answer.absolute_pan_tilt) {
    take(answer.absolute_pan_tilt->x_range, m_panMin, m_panMax);
    take(answer.absolute_pan_tilt->y_range, m_tiltMin, m_tiltMax);
    m_panTiltPositionSpace = answer.absolute_pan_tilt->uri;
  }
  if (answer.absolute_zoom) {
    take(answer.absolute_zoom->x_range, m_zoomMin, m_zoomMax);
    m_zoomPositionSpace = answer.absolute_zoom->uri;
  }
  m_rangesLoaded = true;
  return true;
}

// Does not load the ranges itself: until an absolute move has done so, the host gets three zeros.
// If the camera's status cannot be read, the record stays untouched.
void PtzControl::GetPTZStatus(PtzCommandRecord* record) {
  const camera::PtzStatusAnswer answer = camera::AskPtzStatus(m_link, m_facts.profile_token);
  if (!answer.outcome.Ok()) return;
  // A missing position counts as 0 in camera units, which need not be 0 for the host: over -1 to 1
  // it becomes 500.
  const float pan = answer.pan_tilt ? answer.pan_tilt->first : 0;
  const float tilt = answer.pan_tilt ? answer.pan_tilt->second : 0;
  const float zoom = answer.zoom.value_or(0);
  uint16_t scaled[kAxes] = {0, 0, 0};
  if (m_rangesLoaded) {
    scaled[0] = Scaled(pan, m_panMin, m_panMax);
    scaled[1] = Scaled(tilt, m_tiltMin, m_tiltMax);
    scaled[2] = Scaled(zoom, m_zoomMin, m_zoomMax);
  }
  if (record == nullptr) return;
  record->answer_length = kPositionAnswerLength;
  // Pan goes to byte 0, tilt to byte 2 and zoom to byte 4, which makes the six bytes announced
  // above.
  for (size_t axis = 0; axis < kAxes; ++axis) WriteU16(record->answer + kAxisBytes * axis, scaled[axis]);
}

bool PtzControl::MoveTo(PtzCommandRecord* record) {
  if (record == nullptr || record->command_size < kPositionCommandSize || record->command == nullptr)
    return false;
  // Without the ranges the position cannot be known; a move to the raw origin would be a wrong one.
  if (!m_rangesLoaded) return false;
  const uint8_t* bytes = record->command;
  // The spaces come from the same camera answer as the ranges, so the camera reads each number in
  // the space it was scaled for.
  const camera::PtzVector position{
      .pan_tilt = std::pair{Unscaled(ReadU16(bytes + kPanByte), m_panMin, m_panMax),
                            Unscaled(ReadU16(bytes + kTiltByte), m_tiltMin, m_tiltMax)},
      .pan_tilt_space = m_panTiltPositionSpace,
      .zoom = Unscaled(ReadU16(bytes + kZoomByte), m_zoomMin, m_zoomMax),
      .zoom_space = m_zoomPositionSpace};
  const auto outcome = camera::AbsoluteMove(m_link, m_facts.profile_token, position);
  if (!outcome.Ok()) {
    Log("[ABSOL] Send AbsolMove Fail Msg(%s) ip=%s\n", outcome.fault.c_str(), m_link.Addresses().ptz.c_str());
  }
  return outcome.Ok();
}

}  // namespace quorix::control
