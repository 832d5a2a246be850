// SetImagingSettings with the picture attributes that are given, and nothing else of the settings.
#pragma once

#include <optional>
#include <string>

#include "onvif/soap_call.h"

namespace quorix::camera {
class CameraLink;
}

namespace quorix::media::settings {

struct ImagingValues {
  std::optional<float> brightness, color_saturation, contrast, sharpness;
};

// On the link's imaging address, with a token of the camera's clock; ForcePersistence is left out.
onvif::SoapOutcome SendImagingValues(camera::CameraLink& link, const std::string& video_source_token,
                                     const ImagingValues& values);

}  // namespace quorix::media::settings
