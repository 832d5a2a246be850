// The PTZ commands that go to the imaging service: focus, iris and exposure.
#include <cstring>
#include <string_view>

#include "base/log.h"
#include "camera/brand_rules.h"
#include "control/ptz/ptz_calls.h"
#include "quorix/interface_records.h"

namespace quorix::control {
namespace {

constexpr float kFocusSpeed = 0.25f;
constexpr float kRelativeFocusDistance = 2.0f;
constexpr float kRelativeFocusSpeed = 100.0f;

constexpr std::string_view kExposureAuto = "ONVIF_EXPOSURE_MODE_AUTO";
constexpr std::string_view kExposureManual = "ONVIF_EXPOSURE_MODE_MANUAL";
constexpr std::string_view kExposureFail = "ONVIF_EXPOSURE_MODE_FAIL";

// The answer's text and its length without the zero, which follows it in the record.
void WriteAnswer(PtzCommandRecord& record, std::string_view text) {
  record.answer_length = static_cast<int32_t>(text.size());
  std::memcpy(record.answer, text.data(), text.size());
  record.answer[text.size()] = '\0';
}

}  // namespace

bool PtzControl::Imaging(int32_t command, int32_t value, Calls& calls, PtzCommandRecord* record) {
  KeptRequests& kept = *m_kept;
  const std::string& source = m_facts.video_source_token;
  _timg__SetImagingSettingsResponse set_response;
  auto set_settings = [&](_timg__SetImagingSettings& request) {
    return calls.Imaging([&](ImagingBindingProxy& p, const char* e) {
      return p.SetImagingSettings(e, nullptr, &request, set_response);
    });
  };
  switch (command) {
    case kFocusNear:
    case kFocusFar: {
      const float sign = command == kFocusNear ? 1.0f : -1.0f;
      kept.continuous_speed = sign * kFocusSpeed;
      if (camera::IsKestravon4AsSent(m_facts.manufacturer)) {
        kept.relative_distance = sign * kRelativeFocusDistance;
        kept.relative_speed = kRelativeFocusSpeed;
      } else {
        kept.relative_distance.reset();
      }
      tt__ContinuousFocus continuous;
      continuous.Speed = kept.continuous_speed;
      tt__RelativeFocus relative;
      float relative_speed = kept.relative_speed;
      relative.Distance = kept.relative_distance.value_or(0);
      relative.Speed = &relative_speed;
      tt__FocusMove focus;
      focus.Continuous = &continuous;
      if (kept.relative_distance) focus.Relative = &relative;
      _timg__Move request;
      request.VideoSourceToken = source;
      request.Focus = &focus;
      _timg__MoveResponse response;
      calls.Imaging(
          [&](ImagingBindingProxy& p, const char* e) { return p.Move(e, nullptr, &request, response); });
      return false;
    }
    case kFocusStop: {
      _timg__Stop request;
      request.VideoSourceToken = source;
      _timg__StopResponse response;
      calls.Imaging(
          [&](ImagingBindingProxy& p, const char* e) { return p.Stop(e, nullptr, &request, response); });
      return false;
    }
    case kAutoFocus:
    case kManualFocus: {
      kept.autofocus_manual = command == kManualFocus;
      tt__FocusConfiguration20 focus;
      focus.AutoFocusMode = kept.autofocus_manual ? tt__AutoFocusMode::MANUAL : tt__AutoFocusMode::AUTO;
      tt__ImagingSettings20 settings;
      settings.Focus = &focus;
      _timg__SetImagingSettings request;
      request.VideoSourceToken = source;
      request.ImagingSettings = &settings;
      const bool ok = set_settings(request).Ok();
      if (command == kAutoFocus)
        Log(ok ? "[ONVIF QRX] PTZ AutoFocus OK\n" : "[ONVIF QRX] PTZ AutoFocus Fail\n");
      else
        Log(ok ? "[ONVIF QRX] PTZ AutoFocus OFF OK\n" : "[ONVIF QRX] PTZ AutoFocus OFF  Fail\n");
      return false;
    }
    case kIrisUp:
    case kIrisDown: Iris(command, value, calls); return false;
    case kAutoExposure:
    case kManualExposure: {
      kept.exposure_manual = command == kManualExposure;
      return SendExposure(calls);
    }
    case kExposureQuery: return ExposureQuery(calls, record);
    default: return false;
  }
}

void PtzControl::Iris(int32_t command, int32_t value, Calls& calls) {
  const bool up = command == kIrisUp;
  if (m_facts.video_source_token.empty() || (!up && value == 0)) return;
  const int32_t step = m_facts.iris_step;
  // Without a step, a value already beyond the range moves no further; with one, no bound applies.
  if (step == 0 && (up ? m_irisValue > m_facts.iris_max : m_irisValue < m_facts.iris_min)) return;

  _timg__GetImagingSettings get;
  get.VideoSourceToken = m_facts.video_source_token;
  _timg__GetImagingSettingsResponse answer;
  const auto outcome = calls.Imaging(
      [&](ImagingBindingProxy& p, const char* e) { return p.GetImagingSettings(e, nullptr, &get, answer); });
  if (!outcome.Ok() || answer.ImagingSettings == nullptr || answer.ImagingSettings->Exposure == nullptr ||
      answer.ImagingSettings->Exposure->Iris == nullptr) {
    return;
  }
  const tt__Exposure20& camera = *answer.ImagingSettings->Exposure;
  const float iris = *camera.Iris + static_cast<float>(up ? step : -step);
  m_irisValue = iris;

  KeptRequests& kept = *m_kept;
  kept.exposure_manual = true;
  kept.iris = iris;
  kept.exposure_time.reset();
  if (camera.ExposureTime) kept.exposure_time = *camera.ExposureTime;
  kept.gain.reset();
  if (up)
    kept.gain = 0.0f;
  else if (camera.Gain)
    kept.gain = *camera.Gain;

  SendExposure(calls);
}

// The kept exposure request: its mode, and only the values that an iris command set; the others are the
// camera's business.
bool PtzControl::SendExposure(Calls& calls) {
  const KeptRequests& kept = *m_kept;
  float exposure_time = kept.exposure_time.value_or(0);
  float gain = kept.gain.value_or(0);
  float iris = kept.iris.value_or(0);
  tt__Exposure20 exposure;
  exposure.Mode = kept.exposure_manual ? tt__ExposureMode::MANUAL : tt__ExposureMode::AUTO;
  if (kept.exposure_time) exposure.ExposureTime = &exposure_time;
  if (kept.gain) exposure.Gain = &gain;
  if (kept.iris) exposure.Iris = &iris;
  tt__ImagingSettings20 settings;
  settings.Exposure = &exposure;
  _timg__SetImagingSettings request;
  request.VideoSourceToken = m_facts.video_source_token;
  request.ImagingSettings = &settings;
  _timg__SetImagingSettingsResponse response;
  return calls
      .Imaging([&](ImagingBindingProxy& p, const char* e) {
        return p.SetImagingSettings(e, nullptr, &request, response);
      })
      .Ok();
}

bool PtzControl::ExposureQuery(Calls& calls, PtzCommandRecord* record) {
  _timg__GetImagingSettings request;
  request.VideoSourceToken = m_facts.video_source_token;
  _timg__GetImagingSettingsResponse answer;
  const auto outcome = calls.Imaging([&](ImagingBindingProxy& p, const char* e) {
    return p.GetImagingSettings(e, nullptr, &request, answer);
  });
  if (!outcome.Ok() || record == nullptr) return false;
  const tt__Exposure20* exposure = answer.ImagingSettings ? answer.ImagingSettings->Exposure : nullptr;
  if (exposure == nullptr) {
    WriteAnswer(*record, kExposureFail);
    return false;
  }
  const bool automatic = exposure->Mode == tt__ExposureMode::AUTO;
  WriteAnswer(*record, automatic ? kExposureAuto : kExposureManual);
  return automatic;
}

}  // namespace quorix::control
