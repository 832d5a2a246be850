// The questions of the imaging service: a video source's imaging settings and their options, answered as
// the plain values of media_model.h.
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
};

ImagingOptionsAnswer AskImagingOptions(camera::CameraLink& link, const std::string& video_source_token,
                                       const AskOptions& options = {});

}  // namespace quorix::camera
