// The few questions that the settings commands ask a camera, each asked in this one place: profiles,
// encoder options, video sources, imaging settings and options, the plus service's encoder, and the
// device's services and capabilities. Each makes its own short-lived proxy, adds the WS-Security token
// (through the link), sends one request and turns the answer into the plain values of media_model.h; the
// SOAP answer is freed before it returns. A refusal leaves the values empty and says why in `outcome`; the
// values are filled for a result of 0 or of 200, so a caller that takes only 0 tests `outcome.Ok()`.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "media/settings/questions/media_model.h"
#include "onvif/soap_call.h"

namespace quorix::camera {
class CameraLink;
}

namespace quorix::media::settings {

// How one question is asked. Without an endpoint it goes to the link's address of its service; without a
// time-out it takes the link's; `camera_time` is given to the token (null: the link finds its time). It goes
// out in SOAP 1.2 unless `soap11` asks for SOAP 1.1.
struct AskOptions {
  std::string endpoint;
  int timeout_seconds = 0;
  const char* camera_time = nullptr;
  bool soap11 = false;
};

struct ProfilesAnswer {
  onvif::SoapOutcome outcome;
  std::vector<MediaProfile> profiles;
};

// GetProfiles of the Media service, or of Media2 with the type "All".
ProfilesAnswer AskProfiles(camera::CameraLink& link, MediaService service, const AskOptions& options = {});

struct EncoderOptionsAnswer {
  onvif::SoapOutcome outcome;
  EncoderOptions options;
};

// GetVideoEncoderConfigurationOptions with the tokens that are given (an absent token is left out of the
// request). The Media service takes the profile token as well where it is given.
EncoderOptionsAnswer AskEncoderOptions(camera::CameraLink& link, MediaService service,
                                       const std::optional<std::string>& configuration_token,
                                       const std::optional<std::string>& profile_token,
                                       const AskOptions& options = {});

struct VideoSourceConfigurationsAnswer {
  onvif::SoapOutcome outcome;
  std::vector<VideoSourceConfigurationModel> configurations;
};

// GetVideoSourceConfigurations of either service, without tokens.
VideoSourceConfigurationsAnswer AskVideoSourceConfigurations(camera::CameraLink& link, MediaService service,
                                                             const AskOptions& options = {});

struct VideoEncoderConfigurationsAnswer {
  onvif::SoapOutcome outcome;
  std::vector<VideoEncoderModel> configurations;
};

// GetVideoEncoderConfigurations of either service, without tokens: every configuration of the camera.
VideoEncoderConfigurationsAnswer AskVideoEncoderConfigurations(camera::CameraLink& link, MediaService service,
                                                               const AskOptions& options = {});

struct AudioEncoderConfigurationsAnswer {
  onvif::SoapOutcome outcome;
  std::vector<AudioEncoderModel> configurations;
};

// GetAudioEncoderConfigurations of either service, without tokens.
AudioEncoderConfigurationsAnswer AskAudioEncoderConfigurations(camera::CameraLink& link, MediaService service,
                                                               const AskOptions& options = {});

struct VideoSourcesAnswer {
  onvif::SoapOutcome outcome;
  std::vector<VideoSourceModel> sources;
};

// GetVideoSources of the Media service.
VideoSourcesAnswer AskVideoSources(camera::CameraLink& link, const AskOptions& options = {});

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

struct PlusEncoderAnswer {
  onvif::SoapOutcome outcome;
  bool has_configuration = false;
  std::optional<std::string> encoding;      // "H265" or "SVAC" when the configuration named its encoding
  std::optional<std::string> bitrate_type;  // "vbr" or "cbr" when it named its rate control
};

// The plus service's GetVideoEncoderConfiguration; its endpoint defaults to the media address, where the
// maker's line serves it.
PlusEncoderAnswer AskPlusEncoder(camera::CameraLink& link, const std::string& configuration_token,
                                 const AskOptions& options = {});

struct ServicesAnswer {
  onvif::SoapOutcome outcome;
  std::vector<ServiceModel> services;
};

// The device's GetServices, without the services' capabilities unless asked.
ServicesAnswer AskServices(camera::CameraLink& link, const AskOptions& options = {},
                           bool include_capability = false);

// The parts of the device's capabilities that the settings commands read.
struct CapabilitiesModel {
  std::optional<std::string> media_address;
  std::optional<std::string> imaging_address;
  std::optional<std::string> ptz_address;
  bool has_io = false;
  std::optional<int32_t> input_connectors;
  std::optional<int32_t> relay_outputs;
  struct DeviceIo {
    int32_t video_sources = 0;
    int32_t audio_sources = 0;
  };
  std::optional<DeviceIo> device_io;  // of the capabilities' extension
};

struct CapabilitiesAnswer {
  onvif::SoapOutcome outcome;
  std::optional<CapabilitiesModel> capabilities;  // empty when the answer held no capabilities
};

// The device's GetCapabilities for all categories: without a category, or naming the category All.
CapabilitiesAnswer AskCapabilities(camera::CameraLink& link, const AskOptions& options = {},
                                   bool name_all = false);

// The media2 namespace as GetServices names it, and the test that a service is it.
inline constexpr const char* kMedia2Namespace = "http://www.onvif.org/ver20/media/wsdl";
bool IsMedia2Service(const ServiceModel& service);

}  // namespace quorix::media::settings
