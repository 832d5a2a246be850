/*
 * Builds a camera's starting state from its settings and keeps profiles and video encoder
 * configurations in step as they change. A profile holds its own copy of its encoder, and copies
 * with the same token count as one configuration, so finding, listing and storing all go by token.
 * When the last profile lets go of an encoder, it moves to the spares rather than vanishing.
 * Lookups return pointers into the state's vectors, so use them before anything is added to or
 * removed from those vectors.
 */
#include "camera_state.h"

#include <algorithm>
#include <utility>

#include "strict_camera.h"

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
  // Index 2 puts the entry right after the Streaming profile and ahead of the hardware scope, so
  // this counts on the order of the list above.
  if (settings.media != MediaKind::kMediaOnly)
    scopes.insert(scopes.begin() + 2, {"onvif://www.onvif.org/Profile/T", true});
  return scopes;
}

std::string StreamName(size_t stream) {
  // The index counts from 0 but the names from 1: stream 3 is "FourthStream" and stream 4 becomes
  // "Stream5".
  return stream < std::size(kStreamNames) ? kStreamNames[stream] : Numbered("Stream", stream + 1);
}

VideoEncoder EncoderFor(const CameraSettings& settings, size_t number, size_t stream) {
  // Streams past the table reuse its last row, so stream 6 is 176x144 as well.
  const StreamShape shape = kStreamShapes[std::min(stream, std::size(kStreamShapes) - 1)];
  VideoEncoder encoder;
  encoder.token = Numbered("VideoEncoderConfig_", number);
  encoder.name = Numbered("VideoEncoder_", number);
  encoder.width = shape.width;
  encoder.height = shape.height;
  encoder.frame_rate = shape.frame_rate;
  encoder.bitrate_kbps = shape.bitrate_kbps;
  // Two seconds of frames per group: 50 at 25 frames a second, 10 at 5.
  encoder.gov_length = shape.frame_rate * 2;
  const auto& options = settings.encoder_options;
  // With two entries, stream 0 takes the first and all later streams the second. The empty check
  // also keeps size() - 1 from wrapping round; without entries the default options stay.
  if (!options.empty()) encoder.options = options[std::min(stream, options.size() - 1)];
  // Only the plus answer names H265 here; the encoder's own encoding keeps its H264 default.
  if (std::find(encoder.options.encodings.begin(), encoder.options.encodings.end(), "H265") !=
      encoder.options.encodings.end()) {
    encoder.plus.encoding = "H265";
  }
  return encoder;
}

// The encoder of that token among the profiles that have one, else among the spares; const or not as the
// state is.
template <class State>
auto* EncoderIn(State& state, std::string_view token) {
  // The first match wins. When several profiles share the token, a change made through the pointer
  // reaches one copy only; StoreEncoder carries it to the others.
  for (auto& profile : state.profiles) {
    if (profile.has_encoder && profile.encoder.token == token) return &profile.encoder;
  }
  for (auto& spare : state.spare_encoders) {
    if (spare.token == token) return &spare;
  }
  // The returns must all deduce one pointer type, so null is cast to the spares' pointer type,
  // const when the state is. The front() inside decltype is never run, so an empty list does no
  // harm.
  return static_cast<decltype(&state.spare_encoders.front())>(nullptr);
}

bool HeldByAProfile(const CameraState& state, std::string_view encoder_token) {
  return std::any_of(state.profiles.begin(), state.profiles.end(),
                     [&](const Profile& p) { return p.has_encoder && p.encoder.token == encoder_token; });
}

// A cell-motion engine and its rule, worded as the ONVIF analytics service words them.
VideoAnalyticsConfiguration AnalyticsFor(size_t number) {
  VideoAnalyticsConfiguration analytics{Numbered("VideoAnalyticsConfig_", number),
                                        Numbered("VideoAnalytics_", number)};
  // Both optional lists start out as empty vectors, which the -> here and below relies on. The
  // scale belongs to the grid size: 22 x 0.090909 and 18 x 0.111111 each come to about 2, counted
  // from -1, so change them together.
  analytics.modules->push_back(
      {"MyCellMotionModule", "tt:CellMotionEngine",
       ItemList{{{"Sensitivity", "60"}},
                {{"Layout",
                  "<tt:CellLayout Columns=\"22\" Rows=\"18\"><tt:Transformation><tt:Translate x=\"-1.0\" "
                  "y=\"-1.0\"/><tt:Scale x=\"0.090909\" y=\"0.111111\"/></tt:Transformation>"
                  "</tt:CellLayout>"}}}});
  analytics.rules->push_back({"MyMotionDetectorRule", "tt:CellMotionDetector",
                              ItemList{{{"MinCount", "5"},
                                        {"AlarmOnDelay", "1000"},
                                        {"AlarmOffDelay", "1000"},
                                        {"ActiveCells", "0P8A8A=="}},
                                       {}}});
  return analytics;
}

// The audio, analytics and metadata configurations of one video source; no profile holds them at first.
void AddSourceConfigurations(CameraState& state, size_t number) {
  state.audio_sources.push_back({Numbered("AudioSourceConfig_", number),
                                 Numbered("AudioSourceConfig_", number), Numbered("AudioSource_", number)});
  AudioEncoderConfiguration encoder;
  encoder.token = Numbered("AudioEncoderConfig_", number);
  encoder.name = Numbered("AudioEncoder_", number);
  state.audio_encoders.push_back(std::move(encoder));
  state.analytics.push_back(AnalyticsFor(number));
  state.metadata.push_back({Numbered("MetadataConfig_", number), Numbered("Metadata_", number)});
}

}  // namespace

const Profile* CameraState::FindProfile(std::string_view token) const {
  for (const auto& profile : profiles) {
    if (profile.token == token) return &profile;
  }
  return nullptr;
}

Profile* CameraState::FindProfile(std::string_view token) {
  // as_const picks the const overload; without it this would call itself forever. Casting const
  // away is allowed because this object is not const here.
  return const_cast<Profile*>(std::as_const(*this).FindProfile(token));
}

PtzNode* CameraState::NodeOfProfile(std::string_view profile_token) {
  const Profile* profile = FindProfile(profile_token);
  // Nodes are found by the source's index, so ptz_nodes must keep the order of video_sources. An
  // unknown token, a profile without PTZ or an index past the nodes gives null.
  if (profile == nullptr || !profile->ptz || profile->source >= ptz_nodes.size()) return nullptr;
  return &ptz_nodes[profile->source];
}

VideoEncoder* CameraState::FindEncoder(std::string_view token) { return EncoderIn(*this, token); }

const VideoEncoder* CameraState::FindEncoder(std::string_view token) const { return EncoderIn(*this, token); }

std::vector<const VideoEncoder*> CameraState::EncoderConfigurations() const {
  std::vector<const VideoEncoder*> all;
  auto add = [&](const VideoEncoder& e) {
    // Two profiles sharing VideoEncoderConfig_1 yield one entry, pointing at the first profile's
    // copy.
    if (std::none_of(all.begin(), all.end(), [&](const VideoEncoder* a) { return a->token == e.token; }))
      all.push_back(&e);
  };
  for (const auto& profile : profiles) {
    if (profile.has_encoder) add(profile.encoder);
  }
  for (const auto& spare : spare_encoders) add(spare);
  return all;
}

// Replaces the whole configuration wherever its token occurs; a token that nothing holds changes
// nothing and is not added.
void CameraState::StoreEncoder(const VideoEncoder& encoder) {
  for (auto& profile : profiles) {
    if (profile.has_encoder && profile.encoder.token == encoder.token) profile.encoder = encoder;
  }
  for (auto& spare : spare_encoders) {
    if (spare.token == encoder.token) spare = encoder;
  }
}

void CameraState::AttachEncoder(Profile& profile, const VideoEncoder& encoder) {
  std::optional<VideoEncoder> previous;
  // The old encoder is set aside first because the next line overwrites it.
  if (profile.has_encoder) previous = std::move(profile.encoder);
  profile.encoder = encoder;
  profile.has_encoder = true;
  std::erase_if(spare_encoders, [&](const VideoEncoder& e) { return e.token == encoder.token; });
  // This check comes after the new encoder is in place, so attaching the same token again finds it
  // held and makes no spare. If the profile alone held VideoEncoderConfig_1 and now gets
  // VideoEncoderConfig_2, the first becomes a spare and the second has just left the spares.
  if (previous && !HeldByAProfile(*this, previous->token)) spare_encoders.push_back(std::move(*previous));
}

void CameraState::DeleteProfile(std::string_view token) {
  const auto profile =
      std::find_if(profiles.begin(), profiles.end(), [&](const Profile& p) { return p.token == token; });
  if (profile == profiles.end()) return;
  std::optional<VideoEncoder> encoder;
  // Taken out before the erase destroys it, and checked afterwards so that the deleted profile no
  // longer counts as a holder.
  if (profile->has_encoder) encoder = std::move(profile->encoder);
  profiles.erase(profile);
  if (encoder && !HeldByAProfile(*this, encoder->token)) spare_encoders.push_back(std::move(*encoder));
}

// The member pointer chooses the slot, as in UseCount(&Profile::analytics,
// "VideoAnalyticsConfig_1"). An empty token would count the profiles that hold none of that kind.
int CameraState::UseCount(std::string Profile::*slot, std::string_view token) const {
  return static_cast<int>(
      std::count_if(profiles.begin(), profiles.end(), [&](const Profile& p) { return p.*slot == token; }));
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

  // A count of zero or below still gives one source.
  const size_t sources = static_cast<size_t>(std::max(1, settings.video_sources));
  size_t profile_number = 1;
  for (size_t s = 0; s < sources; ++s) {
    VideoSource source;
    source.token = Numbered("VideoSource_", s + 1);
    source.configuration_token = Numbered("VideoSourceConfig_", s + 1);
    state.video_sources.push_back(source);
    state.imaging[source.token] = ImagingSettings{};
    AddSourceConfigurations(state, s + 1);
    if (settings.ptz) {
      PtzNode node;
      node.token = Numbered("PTZNode_", s + 1);
      node.name = Numbered("PTZ ", s + 1);
      node.configuration_token = Numbered("PTZConfig_", s + 1);
      state.ptz_nodes.push_back(node);
    }
    const auto& counts = settings.profiles_by_source;
    // A source without an entry of its own falls back to the common count: with {3} and a common
    // count of 2, two sources get 3 and 2 streams. Each gets at least one.
    const size_t streams =
        static_cast<size_t>(std::max(1, s < counts.size() ? counts[s] : settings.profiles_per_source));
    // The profile number runs on across sources, which keeps profile and encoder tokens unique.
    // With two sources of two streams, the second source starts at Profile_3, named
    // "Ch2_MainStream", with VideoEncoderConfig_3.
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
  // The loop leaves the number one past the last used, so after four profiles this is 5.
  state.next_profile = static_cast<int>(profile_number);
  state.imaging_options = settings.imaging_options;
  state.plus_service = settings.plus_service;
  CarryStrictWays(settings, state);
  // Unlike sources, relays and inputs may be absent: a count of zero or less adds none.
  for (int r = 1; r <= settings.relay_outputs; ++r) state.relays.push_back({Numbered("RelayOutput_", r)});
  for (int i = 1; i <= settings.digital_inputs; ++i) state.inputs.push_back({Numbered("DigitalInput_", i)});
  return state;
}

}  // namespace quorix::sim
