// The questions and commands of the imaging service: a video source's imaging settings and their options,
// answered as the plain values of media_model.h, the changes of its settings, and its focus moves and stops.
#pragma once

#include <optional>
#include <string>

#include "camera/questions/ask_options.h"
#include "camera/questions/media_model.h"
#include "onvif/soap_call.h"

namespace quorix::camera {

class CameraLink;

struct ImagingSettingsAnswer {
  onvif::SoapOutcome outcome;
  std::optional<ImagingSettingsModel> settings;  // empty when the answer held no settings
};

ImagingSettingsAnswer AskImagingSettings(camera::CameraLink& link, const std::string& video_source_token,
                                         const AskOptions& options = {});

struct ImagingOptionsAnswer {
  onvif::SoapOutcome outcome;
  std::optional<ImagingOptionsModel> options;  // empty when the answer held no options
  std::optional<FloatRange> exposure_iris;     // the iris range of the options' exposure, when given
};

ImagingOptionsAnswer AskImagingOptions(camera::CameraLink& link, const std::string& video_source_token,
                                       const AskOptions& options = {});

// The exposure mode of ImagingSettingsModel::Exposure that is automatic.
inline constexpr int kExposureModeAuto = 0;

// The parts of a video source's imaging settings that one SetImagingSettings changes; a part that is not
// given is left out of the request, ForcePersistence with it.
struct ImagingSettingsChange {
  std::optional<float> brightness, color_saturation, contrast, sharpness;
  struct Exposure {
    bool manual = false;
    std::optional<float> exposure_time, gain, iris;
  };
  std::optional<Exposure> exposure;
  std::optional<bool> manual_focus;        // the focus part holds only its auto-focus mode
  std::optional<bool> ir_cut_filter_auto;  // the IR-cut filter AUTO, or OFF
};

onvif::SoapOutcome SetImagingSettings(camera::CameraLink& link, const std::string& video_source_token,
                                      const ImagingSettingsChange& change, const AskOptions& options = {});

// A focus Move: its continuous part, and a relative part when given.
struct FocusMove {
  float continuous_speed = 0;
  struct Relative {
    float distance = 0;
    float speed = 0;
  };
  std::optional<Relative> relative;
};

onvif::SoapOutcome MoveFocus(camera::CameraLink& link, const std::string& video_source_token,
                             const FocusMove& move, const AskOptions& options = {});
// The imaging service's Stop of the focus.
onvif::SoapOutcome StopFocus(camera::CameraLink& link, const std::string& video_source_token,
                             const AskOptions& options = {});

}  // namespace quorix::camera
