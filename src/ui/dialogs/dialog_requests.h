// The requests of the profile configuration and video encoder dialogs that the settings questions do not
// ask: the token lists of the configurations of the audio, analytics, metadata and PTZ kinds, the addition of
// a configuration to a profile through either media service, and the device's H.265 mark. Each is one
// exchange on a short-lived proxy of its own through the dialog's connection, its token dated `camera_time`
// (null: the computer's clock).
#pragma once

#include <string>
#include <vector>

#include "camera/questions/media_model.h"
#include "onvif/soap_call.h"

namespace quorix::camera {
class CameraLink;
}

namespace quorix::ui::dialogs {

// The seven kinds of configuration that a profile holds.
enum class ConfigurationKind {
  kVideoSource,
  kVideoEncoder,
  kAudioSource,
  kAudioEncoder,
  kAnalytics,
  kPtz,
  kMetadata,
};

struct TokenListAnswer {
  onvif::SoapOutcome outcome;
  std::vector<std::string> tokens;  // filled for a result of 0 or 200
};

// GetAudioSourceConfigurations, GetVideoAnalyticsConfigurations (Media) or GetAnalyticsConfigurations
// (Media2), and GetMetadataConfigurations, without tokens: every configuration of the kind.
TokenListAnswer AskAudioSourceTokens(camera::CameraLink& link, camera::MediaService service,
                                     const char* camera_time);
TokenListAnswer AskAnalyticsTokens(camera::CameraLink& link, camera::MediaService service,
                                   const char* camera_time);
TokenListAnswer AskMetadataTokens(camera::CameraLink& link, camera::MediaService service,
                                  const char* camera_time);
// The PTZ service's GetConfigurations.
TokenListAnswer AskPtzConfigurationTokens(camera::CameraLink& link, const char* camera_time);

// The Media service's Add...Configuration of the kind, with both tokens.
onvif::SoapOutcome AddMediaConfiguration(camera::CameraLink& link, ConfigurationKind kind,
                                         const std::string& profile_token,
                                         const std::string& configuration_token, const char* camera_time);

// The Media2 service's AddConfiguration: no Name, one configuration of that type and token.
onvif::SoapOutcome AddMedia2Configuration(camera::CameraLink& link, const std::string& profile_token,
                                          const std::string& configuration_token, const std::string& type,
                                          const char* camera_time);

struct H265Answer {
  onvif::SoapOutcome outcome;
  bool h265 = false;
};

// The device's GetCapabilities without categories: the maker's line marks an H.265 camera in the first
// element of the capabilities' extension.
H265Answer AskH265Mark(camera::CameraLink& link, const char* camera_time);

}  // namespace quorix::ui::dialogs
