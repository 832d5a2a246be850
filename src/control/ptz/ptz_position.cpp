// The camera's position in the host's scale: each axis 0 to 1000 over the camera's absolute range.
#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "control/ptz/ptz_calls.h"
#include "quorix/interface_records.h"

namespace quorix::control {
namespace {

constexpr float kScale = 1000.0f;
constexpr uint32_t kPositionCommandSize = 9;
constexpr int32_t kPositionAnswerLength = 6;

// Host units per camera unit; 0 for an empty range.
float Factor(float min, float max) {
  const float span = max - min;
  return span > 0 ? static_cast<float>(1000.0 / static_cast<double>(span)) : 0.0f;
}

uint16_t Scaled(float value, float min, float max) {
  if (value < min) return 0;
  const float scaled = std::trunc((value - min) * Factor(min, max));
  return static_cast<uint16_t>(std::min(scaled, kScale));
}

float Unscaled(uint16_t position, float min, float max) {
  const float factor = Factor(min, max);
  const float value = factor > 0 ? static_cast<float>(position) / factor + min : 0.0f;
  if (value <= min) return min;
  return value > max ? max : value;
}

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
  GetPTZConfigurationOptions();
  return MoveTo(record);
}

bool PtzControl::GetPTZConfigurationOptions() {
  if (m_rangesLoaded) return true;
  Calls calls(m_link);
  _tptz__GetConfigurationOptions request;
  request.ConfigurationToken = m_facts.ptz_configuration_token;
  _tptz__GetConfigurationOptionsResponse answer;
  const auto outcome = calls.Ptz([&](PTZBindingProxy& p, const char* e) {
    return p.GetConfigurationOptions(e, nullptr, &request, answer);
  });
  if (!outcome.Ok()) return false;
  const tt__PTZSpaces* spaces =
      answer.PTZConfigurationOptions ? answer.PTZConfigurationOptions->Spaces : nullptr;
  // A range that the camera leaves out reads as 0 to 0, which scales every position to 0.
  auto take = [](const tt__FloatRange* range, float& min, float& max) {
    min = range ? range->Min : 0;
    max = range ? range->Max : 0;
  };
  if (spaces && !spaces->AbsolutePanTiltPositionSpace.empty() &&
      spaces->AbsolutePanTiltPositionSpace.front()) {
    const tt__Space2DDescription& space = *spaces->AbsolutePanTiltPositionSpace.front();
    take(space.XRange, m_panMin, m_panMax);
    take(space.YRange, m_tiltMin, m_tiltMax);
    m_panTiltPositionSpace = space.URI;
  }
  if (spaces && !spaces->AbsoluteZoomPositionSpace.empty() && spaces->AbsoluteZoomPositionSpace.front()) {
    const tt__Space1DDescription& space = *spaces->AbsoluteZoomPositionSpace.front();
    take(space.XRange, m_zoomMin, m_zoomMax);
    m_zoomPositionSpace = space.URI;
  }
  m_rangesLoaded = true;
  return true;
}

void PtzControl::GetPTZStatus(PtzCommandRecord* record) {
  Calls calls(m_link);
  _tptz__GetStatus request;
  request.ProfileToken = m_facts.profile_token;
  _tptz__GetStatusResponse answer;
  const auto outcome =
      calls.Ptz([&](PTZBindingProxy& p, const char* e) { return p.GetStatus(e, nullptr, &request, answer); });
  if (!outcome.Ok()) return;
  const tt__PTZVector* position = answer.PTZStatus ? answer.PTZStatus->Position : nullptr;
  const float pan = position && position->PanTilt ? position->PanTilt->x : 0;
  const float tilt = position && position->PanTilt ? position->PanTilt->y : 0;
  const float zoom = position && position->Zoom ? position->Zoom->x : 0;
  uint16_t scaled[3] = {0, 0, 0};
  if (m_rangesLoaded) {
    scaled[0] = Scaled(pan, m_panMin, m_panMax);
    scaled[1] = Scaled(tilt, m_tiltMin, m_tiltMax);
    scaled[2] = Scaled(zoom, m_zoomMin, m_zoomMax);
  }
  if (record == nullptr) return;
  record->answer_length = kPositionAnswerLength;
  for (size_t axis = 0; axis < 3; ++axis) WriteU16(record->answer + 2 * axis, scaled[axis]);
}

bool PtzControl::MoveTo(PtzCommandRecord* record) {
  if (record == nullptr || record->command_size < kPositionCommandSize || record->command == nullptr)
    return false;
  // Without the ranges the position cannot be known; a move to the raw origin would be a wrong one.
  if (!m_rangesLoaded) return false;
  const uint8_t* bytes = record->command;
  tt__Vector2D pan_tilt;
  pan_tilt.x = Unscaled(ReadU16(bytes + 3), m_panMin, m_panMax);
  pan_tilt.y = Unscaled(ReadU16(bytes + 5), m_tiltMin, m_tiltMax);
  std::string pan_tilt_space = m_panTiltPositionSpace;
  pan_tilt.space = &pan_tilt_space;
  tt__Vector1D zoom;
  zoom.x = Unscaled(ReadU16(bytes + 7), m_zoomMin, m_zoomMax);
  std::string zoom_space = m_zoomPositionSpace;
  zoom.space = &zoom_space;
  tt__PTZVector position;
  position.PanTilt = &pan_tilt;
  position.Zoom = &zoom;
  _tptz__AbsoluteMove request;
  request.ProfileToken = m_facts.profile_token;
  request.Position = &position;
  _tptz__AbsoluteMoveResponse response;
  Calls calls(m_link);
  const auto outcome = calls.Ptz(
      [&](PTZBindingProxy& p, const char* e) { return p.AbsoluteMove(e, nullptr, &request, response); });
  if (!outcome.Ok()) {
    Log("[ABSOL] Send AbsolMove Fail Msg(%s) ip=%s\n", outcome.fault.c_str(), calls.PtzAddress().c_str());
  }
  return outcome.Ok();
}

}  // namespace quorix::control
