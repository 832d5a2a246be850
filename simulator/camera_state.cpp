#include "camera_state.h"

#include <algorithm>

namespace quorix::sim {
namespace {

constexpr const char* kStreamNames[] = {"MainStream", "SubStream", "ThirdStream", "FourthStream"};

struct StreamShape {
  int width, height, frame_rate, bitrate_kbps;
};
// Each further stream of a source is smaller than the one before it.
constexpr StreamShape kStreamShapes[] = {
    {1920, 1080, 25, 4096}, {640, 360, 15, 512}, {320, 180, 10, 256}, {176, 144, 5, 128}};

std::string Numbered(std::string_view base, size_t n) { return std::string(base) + std::to_string(n); }

std::vector<Scope> DefaultScopes(const CameraSettings& settings) {
  std::vector<Scope> scopes = {
      {"onvif://www.onvif.org/type/video_encoder", true},
      {"onvif://www.onvif.org/Profile/Streaming", true},
      {"onvif://www.onvif.org/hardware/" + settings.model, true},
      {"onvif://www.onvif.org/name/" + settings.hostname, false},
      {"onvif://www.onvif.org/location/", false},
  };
  if (settings.media != MediaKind::kMediaOnly)
    scopes.insert(scopes.begin() + 2, {"onvif://www.onvif.org/Profile/T", true});
  return scopes;
}

std::string StreamName(size_t stream) {
  return stream < std::size(kStreamNames) ? kStreamNames[stream] : Numbered("Stream", stream + 1);
}

VideoEncoder EncoderFor(const CameraSettings& settings, size_t number, size_t stream) {
  const StreamShape shape = kStreamShapes[std::min(stream, std::size(kStreamShapes) - 1)];
  VideoEncoder encoder;
  encoder.token = Numbered("VideoEncoderConfig_", number);
  encoder.name = Numbered("VideoEncoder_", number);
  encoder.width = shape.width;
  encoder.height = shape.height;
  encoder.frame_rate = shape.frame_rate;
  encoder.bitrate_kbps = shape.bitrate_kbps;
  encoder.gov_length = shape.frame_rate * 2;
  const auto& options = settings.encoder_options;
  if (!options.empty()) encoder.options = options[std::min(stream, options.size() - 1)];
  if (std::find(encoder.options.encodings.begin(), encoder.options.encodings.end(), "H265") !=
      encoder.options.encodings.end()) {
    encoder.plus.encoding = "H265";
  }
  return encoder;
}

// The encoder of that token among the profiles that have one; const or not as the profiles are.
template <class Profiles>
auto* EncoderIn(Profiles& profiles, std::string_view token) {
  for (auto& profile : profiles) {
    if (profile.has_encoder && profile.encoder.token == token) return &profile.encoder;
  }
  return static_cast<decltype(&profiles.front().encoder)>(nullptr);
}

}  // namespace

const Profile* CameraState::FindProfile(std::string_view token) const {
  for (const auto& profile : profiles) {
    if (profile.token == token) return &profile;
  }
  return nullptr;
}

PtzNode* CameraState::NodeOfProfile(std::string_view profile_token) {
  const Profile* profile = FindProfile(profile_token);
  if (profile == nullptr || !profile->ptz || profile->source >= ptz_nodes.size()) return nullptr;
  return &ptz_nodes[profile->source];
}

VideoEncoder* CameraState::FindEncoder(std::string_view token) { return EncoderIn(profiles, token); }

const VideoEncoder* CameraState::FindEncoder(std::string_view token) const {
  return EncoderIn(profiles, token);
}

const VideoSource* CameraState::FindSource(std::string_view token) const {
  for (const auto& source : video_sources) {
    if (source.token == token) return &source;
  }
  return nullptr;
}

CameraState MakeInitialState(const CameraSettings& settings) {
  CameraState state;
  state.identity = {settings.manufacturer, settings.model, settings.firmware, settings.serial_number,
                    settings.hardware_id};
  state.clock.SetOffset(settings.clock_offset);
  state.hostname = settings.hostname;
  state.scopes = DefaultScopes(settings);
  NetworkInterface& eth0 = state.interfaces.emplace_back();
  eth0.token = eth0.name = "eth0";
  eth0.mac = settings.mac_address;
  eth0.ipv4 = settings.ipv4_address;
  state.users = settings.users;
  state.media = settings.media;

  const size_t sources = static_cast<size_t>(std::max(1, settings.video_sources));
  size_t profile_number = 1;
  for (size_t s = 0; s < sources; ++s) {
    VideoSource source;
    source.token = Numbered("VideoSource_", s + 1);
    source.configuration_token = Numbered("VideoSourceConfig_", s + 1);
    state.video_sources.push_back(source);
    state.imaging[source.token] = ImagingSettings{};
    if (settings.ptz) {
      PtzNode node;
      node.token = Numbered("PTZNode_", s + 1);
      node.name = Numbered("PTZ ", s + 1);
      node.configuration_token = Numbered("PTZConfig_", s + 1);
      state.ptz_nodes.push_back(node);
    }
    const auto& counts = settings.profiles_by_source;
    const size_t streams =
        static_cast<size_t>(std::max(1, s < counts.size() ? counts[s] : settings.profiles_per_source));
    for (size_t k = 0; k < streams; ++k, ++profile_number) {
      Profile profile;
      profile.token = Numbered("Profile_", profile_number);
      profile.name = sources > 1 ? "Ch" + std::to_string(s + 1) + "_" + StreamName(k) : StreamName(k);
      profile.source = s;
      profile.encoder = EncoderFor(settings, profile_number, k);
      profile.ptz = settings.ptz;
      state.profiles.push_back(profile);
    }
  }
  state.imaging_options = settings.imaging_options;
  state.plus_service = settings.plus_service;
  for (int r = 1; r <= settings.relay_outputs; ++r) state.relays.push_back({Numbered("RelayOutput_", r)});
  for (int i = 1; i <= settings.digital_inputs; ++i) state.inputs.push_back({Numbered("DigitalInput_", i)});
  return state;
}

}  // namespace quorix::sim
