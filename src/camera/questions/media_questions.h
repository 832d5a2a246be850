// The questions of the media, media2 and plus services: profiles, encoder options, video sources and the
// configurations of either service, and the plus service's encoder. Each makes its own short-lived proxy,
// adds the WS-Security token (through the link), sends one request and turns the answer into the plain values
// of media_model.h; the SOAP answer is freed before it returns. A refusal leaves the values empty and says
// why in `outcome`; the values are filled for a result of 0 or of 200, so a caller that takes only 0 tests
// `outcome.Ok()`.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "camera/questions/ask_options.h"
#include "camera/questions/media_model.h"
#include "onvif/soap_call.h"

namespace quorix::camera {

class CameraLink;

struct ProfilesAnswer {
  onvif::SoapOutcome outcome;
  std::vector<MediaProfile> profiles;
};

// What becomes of an entry of the profile list that the camera sent empty: it is left out, or kept in its
// place as a profile that is not `present`, so that positions in the list stay the camera's.
enum class EmptyProfiles { kLeaveOut, kKeep };

// GetProfiles of the Media service, or of Media2 with the type "All".
ProfilesAnswer AskProfiles(camera::CameraLink& link, MediaService service, const AskOptions& options = {},
                           EmptyProfiles empty = EmptyProfiles::kLeaveOut);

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

template <class Configuration>
struct ConfigurationsAnswer {
  onvif::SoapOutcome outcome;
  std::vector<Configuration> configurations;
};

using VideoSourceConfigurationsAnswer = ConfigurationsAnswer<VideoSourceConfigurationModel>;
using VideoEncoderConfigurationsAnswer = ConfigurationsAnswer<VideoEncoderModel>;
using AudioEncoderConfigurationsAnswer = ConfigurationsAnswer<AudioEncoderModel>;

// GetVideoSourceConfigurations of either service, without tokens.
VideoSourceConfigurationsAnswer AskVideoSourceConfigurations(camera::CameraLink& link, MediaService service,
                                                             const AskOptions& options = {});

// GetVideoEncoderConfigurations of either service, without tokens: every configuration of the camera.
VideoEncoderConfigurationsAnswer AskVideoEncoderConfigurations(camera::CameraLink& link, MediaService service,
                                                               const AskOptions& options = {});

// GetAudioEncoderConfigurations of either service, without tokens.
AudioEncoderConfigurationsAnswer AskAudioEncoderConfigurations(camera::CameraLink& link, MediaService service,
                                                               const AskOptions& options = {});

struct VideoSourcesAnswer {
  onvif::SoapOutcome outcome;
  std::vector<VideoSourceModel> sources;
};

// GetVideoSources of the Media service.
VideoSourcesAnswer AskVideoSources(camera::CameraLink& link, const AskOptions& options = {});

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

struct SnapshotUriAnswer {
  onvif::SoapOutcome outcome;
  std::optional<std::string> uri;  // empty when the answer held no MediaUri
};

// The Media service's GetSnapshotUri for a profile.
SnapshotUriAnswer AskSnapshotUri(camera::CameraLink& link, const std::string& profile_token,
                                 const AskOptions& options = {});

struct AudioDecoderOptionsAnswer {
  onvif::SoapOutcome outcome;
  // The lists of the answer's G.711 decoder options, each when the answer held it.
  std::optional<std::vector<int>> g711_bitrates;
  std::optional<std::vector<int>> g711_sample_rates;
};

// The Media service's GetAudioDecoderConfigurationOptions for a decoder configuration of a profile.
AudioDecoderOptionsAnswer AskAudioDecoderOptions(camera::CameraLink& link, const std::string& profile_token,
                                                 const std::string& decoder_token,
                                                 const AskOptions& options = {});

// The Media service's GetProfile of one token; its answer is not read.
onvif::SoapOutcome AskMediaProfileOfToken(camera::CameraLink& link, const std::string& profile_token,
                                          const AskOptions& options = {});

}  // namespace quorix::camera
