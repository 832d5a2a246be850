// The commands that build a camera's media profiles (a profile made, deleted, a configuration added to it
// through either media service), the token lists of the configurations that a profile may take beside the
// video and audio ones, and the device's H.265 mark that the profile pages read. Each is one exchange on a
// short-lived proxy of its own, answered as plain values.
#pragma once

#include <string>
#include <vector>

#include "camera/questions/ask_options.h"
#include "camera/questions/media_model.h"
#include "onvif/soap_call.h"

namespace quorix::camera {

class CameraLink;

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

struct CreatedProfileAnswer {
  onvif::SoapOutcome outcome;
  std::string token;  // of the profile the camera made; empty when its answer named none
};

// The Media service's CreateProfile with the name alone.
CreatedProfileAnswer CreateProfile(CameraLink& link, const std::string& name, const AskOptions& options = {});

// The Media service's DeleteProfile.
onvif::SoapOutcome DeleteProfile(CameraLink& link, const std::string& profile_token,
                                 const AskOptions& options = {});

// The Media service's Add...Configuration of the kind, with both tokens.
onvif::SoapOutcome AddMediaConfiguration(CameraLink& link, ConfigurationKind kind,
                                         const std::string& profile_token,
                                         const std::string& configuration_token,
                                         const AskOptions& options = {});

// The Media2 service's AddConfiguration: no Name, one configuration of that type and token.
onvif::SoapOutcome AddMedia2Configuration(CameraLink& link, const std::string& profile_token,
                                          const std::string& configuration_token, const std::string& type,
                                          const AskOptions& options = {});

struct TokenListAnswer {
  onvif::SoapOutcome outcome;
  std::vector<std::string> configurations;  // the token of each; filled for a result of 0 or 200
};

// GetAudioSourceConfigurations, GetVideoAnalyticsConfigurations (Media) or GetAnalyticsConfigurations
// (Media2), and GetMetadataConfigurations, without tokens: every configuration of the kind.
TokenListAnswer AskAudioSourceTokens(CameraLink& link, MediaService service, const AskOptions& options = {});
TokenListAnswer AskAnalyticsTokens(CameraLink& link, MediaService service, const AskOptions& options = {});
TokenListAnswer AskMetadataTokens(CameraLink& link, MediaService service, const AskOptions& options = {});
// The PTZ service's GetConfigurations.
TokenListAnswer AskPtzConfigurationTokens(CameraLink& link, const AskOptions& options = {});

struct H265Answer {
  onvif::SoapOutcome outcome;
  bool h265 = false;  // read for a result of 0 or 200
};

// The device's GetCapabilities without categories: the maker's line marks an H.265 camera in the first
// element of the capabilities' extension.
H265Answer AskH265Mark(CameraLink& link, const AskOptions& options = {});

}  // namespace quorix::camera
