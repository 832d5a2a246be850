// The PTZ commands that go to the imaging service: focus, iris and exposure.
#include <cstring>
#include <string_view>

#include "base/log.h"
#include "camera/brand_rules.h"
#include "control/ptz/ptz_calls.h"
#include "quorix/interface_records.h"

namespace quorix::control {
namespace {

// Both focus speeds are magnitudes. Imaging() gives the sign, so near sends 0.25 and far sends
// -0.25.
constexpr float kFocusSpeed = 0.25f;
constexpr float kRelativeFocusDistance = 2.0f;
constexpr float kRelativeFocusSpeed = 100.0f;

constexpr std::string_view kExposureAuto = "ONVIF_EXPOSURE_MODE_AUTO";
constexpr std::string_view kExposureManual = "ONVIF_EXPOSURE_MODE_MANUAL";
constexpr std::string_view kExposureFail = "ONVIF_EXPOSURE_MODE_FAIL";

// The answer's text and its length without the zero, which follows it in the record.
void WriteAnswer(PtzCommandRecord& record, std::string_view text) {
  // For "ONVIF_EXPOSURE_MODE_AUTO" the length is 24 and the zero lands in answer[24]. The record's
  // answer field must have room for the text plus that one byte.
  record.answer_length = static_cast<int32_t>(text.size());
  std::memcpy(record.answer, text.data(), text.size());
  record.answer[text.size()] = '\0';
}

}  // namespace

// The result says something only for the exposure commands: whether the camera took the new mode,
// or, for the query, whether exposure is automatic. Focus, iris and unknown commands return false
// whatever the camera answered.
bool PtzControl::Imaging(int32_t command, int32_t value, PtzCommandRecord* record) {
  KeptRequests& kept = *m_kept;
  const std::string& source = m_facts.video_source_token;
  switch (command) {
    case kFocusNear:
    case kFocusFar: {
      const float sign = command == kFocusNear ? 1.0f : -1.0f;
      kept.continuous_speed = sign * kFocusSpeed;
      // These cameras get a relative move beside the continuous one. Only the distance carries the
      // direction: near is 2 at speed 100, far is -2 at the same positive speed.
      if (camera::IsKestravon4AsSent(m_facts.manufacturer)) {
        kept.relative_distance = sign * kRelativeFocusDistance;
        kept.relative_speed = kRelativeFocusSpeed;
      } else {
        // The kept requests outlive the command, so a distance left from an earlier one would be
        // sent again if it were not cleared.
        kept.relative_distance.reset();
      }
      camera::FocusMove move{.continuous_speed = kept.continuous_speed};
      if (kept.relative_distance)
        move.relative =
            camera::FocusMove::Relative{.distance = *kept.relative_distance, .speed = kept.relative_speed};
      camera::MoveFocus(m_link, source, move);
      return false;
    }
    case kFocusStop: camera::StopFocus(m_link, source); return false;
    case kAutoFocus:
    case kManualFocus: {
      kept.autofocus_manual = command == kManualFocus;
      // The change names the focus mode alone, and its outcome reaches only the log.
      const bool ok =
          camera::SetImagingSettings(m_link, source, {.manual_focus = kept.autofocus_manual}).Ok();
      if (command == kAutoFocus)
        Log(ok ? "[ONVIF QRX] PTZ AutoFocus OK\n" : "[ONVIF QRX] PTZ AutoFocus Fail\n");
      else
        Log(ok ? "[ONVIF QRX] PTZ AutoFocus OFF OK\n" : "[ONVIF QRX] PTZ AutoFocus OFF  Fail\n");
      return false;
    }
    case kIrisUp:
    case kIrisDown: Iris(command, value); return false;
    case kAutoExposure:
    case kManualExposure: {
      // Only the mode changes here. Time, gain and iris kept from an earlier iris command go out
      // again with it.
      kept.exposure_manual = command == kManualExposure;
      return SendExposure();
    }
    case kExposureQuery: return ExposureQuery(record);
    default: return false;
  }
}

// Moves the iris one step from where the camera says it stands. `value` serves only as a switch: 0
// makes iris down do nothing, while iris up ignores it.
void PtzControl::Iris(int32_t command, int32_t value) {
  const bool up = command == kIrisUp;
  if (m_facts.video_source_token.empty() || (!up && value == 0)) return;
  const int32_t step = m_facts.iris_step;
  // Without a step, a value already beyond the range moves no further; with one, no bound applies.
  if (step == 0 && (up ? m_irisValue > m_facts.iris_max : m_irisValue < m_facts.iris_min)) return;

  const camera::ImagingSettingsAnswer answer = camera::AskImagingSettings(m_link, m_facts.video_source_token);
  // Without a current iris value there is nothing to step from, so nothing is sent and the kept
  // request stays as it was.
  if (!answer.outcome.Ok() || !answer.settings || !answer.settings->exposure ||
      !answer.settings->exposure->iris) {
    return;
  }
  const camera::ImagingSettingsModel::Exposure& camera = *answer.settings->exposure;
  // With a step of 2 and a camera at -3, up asks for -1 and down for -5.
  const float iris = *camera.iris + static_cast<float>(up ? step : -step);
  // The range check of the next iris command compares this requested value, not the one the camera
  // reports.
  m_irisValue = iris;

  KeptRequests& kept = *m_kept;
  // Manual mode stays in the kept request until an automatic exposure command replaces it.
  kept.exposure_manual = true;
  kept.iris = iris;
  kept.exposure_time = camera.exposure_time;
  kept.gain.reset();
  // Opening the iris asks for zero gain; closing it sends back the gain that the camera just
  // reported.
  if (up)
    kept.gain = 0.0f;
  else
    kept.gain = camera.gain;

  SendExposure();
}

// The kept exposure request: its mode, and only the values that an iris command set; the others are the
// camera's business.
bool PtzControl::SendExposure() {
  const KeptRequests& kept = *m_kept;
  const camera::ImagingSettingsChange change{
      .exposure = camera::ImagingSettingsChange::Exposure{.manual = kept.exposure_manual,
                                                          .exposure_time = kept.exposure_time,
                                                          .gain = kept.gain,
                                                          .iris = kept.iris}};
  return camera::SetImagingSettings(m_link, m_facts.video_source_token, change).Ok();
}

// False has several meanings. After a failed request or with a null record nothing is written;
// otherwise the answer text tells a camera without exposure settings from one in manual mode.
bool PtzControl::ExposureQuery(PtzCommandRecord* record) {
  const camera::ImagingSettingsAnswer answer = camera::AskImagingSettings(m_link, m_facts.video_source_token);
  if (!answer.outcome.Ok() || record == nullptr) return false;
  if (!answer.settings || !answer.settings->exposure) {
    WriteAnswer(*record, kExposureFail);
    return false;
  }
  // Any mode other than the automatic one is reported as manual.
  const bool automatic = answer.settings->exposure->mode == camera::kExposureModeAuto;
  WriteAnswer(*record, automatic ? kExposureAuto : kExposureManual);
  return automatic;
}

}  // namespace quorix::control
