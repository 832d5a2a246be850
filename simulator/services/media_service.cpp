// The media service (ver10): profiles, video sources and stream addresses.
#include <algorithm>

#include "../namespaces.h"
#include "../xml_util.h"
#include "media_common.h"

namespace quorix::sim {
namespace {

using xml::Add;
using xml::Leaf;
using xml::Number;
using Answer = std::optional<SoapFault>;

// The ver10 name of an encoding. Cameras that encode H.265 say so here too, beyond the ver10 schema, and that
// answer is then kept from the schema check; other texts of media2 read as H264.
std::string_view MediaEncoding(const VideoEncoder& e) {
  for (std::string_view known : {"JPEG", "MPEG4", "H265"}) {
    if (e.encoding == known) return known;
  }
  return "H264";
}

void WriteEncoder(pugi::xml_node parent, const char* name, const VideoEncoder& e, Call& call) {
  auto c = Add(parent, name);
  xml::SetAttribute(c, "token", e.token);
  Leaf(c, "tt:Name", e.name);
  Leaf(c, "tt:UseCount", Number(e.use_count));
  const std::string_view encoding = MediaEncoding(e);
  if (encoding == "H265") call.conforming = false;
  Leaf(c, "tt:Encoding", encoding);
  WriteResolution(c, "tt:Resolution", e.width, e.height);
  Leaf(c, "tt:Quality", Number(e.quality));
  if (e.rate_control) {
    auto rate = Add(c, "tt:RateControl");
    Leaf(rate, "tt:FrameRateLimit", Number(static_cast<int>(e.frame_rate)));
    Leaf(rate, "tt:EncodingInterval", Number(e.encoding_interval));
    Leaf(rate, "tt:BitrateLimit", Number(e.bitrate_kbps));
  }
  if (encoding == "MPEG4") {
    auto mpeg4 = Add(c, "tt:MPEG4");
    Leaf(mpeg4, "tt:GovLength", Number(e.gov_length));
    Leaf(mpeg4, "tt:Mpeg4Profile", e.profile);
  } else if (encoding != "JPEG") {
    auto h264 = Add(c, "tt:H264");
    Leaf(h264, "tt:GovLength", Number(e.gov_length));
    Leaf(h264, "tt:H264Profile", e.profile);
  }
  WriteMulticast(c, "tt:Multicast", e.multicast);
  Leaf(c, "tt:SessionTimeout", e.session_timeout);
}

void WriteProfile(pugi::xml_node parent, const char* name, Call& call, const Profile& profile) {
  const CameraState& state = call.state;
  auto p = Add(parent, name);
  xml::SetAttribute(p, "token", profile.token);
  xml::SetAttribute(p, "fixed", xml::Bool(profile.fixed));
  Leaf(p, "tt:Name", profile.name);
  WriteVideoSourceConfiguration(p, "tt:VideoSourceConfiguration", state, profile.source);
  if (profile.has_encoder) WriteEncoder(p, "tt:VideoEncoderConfiguration", profile.encoder, call);
  if (profile.ptz) WritePtzConfiguration(p, "tt:PTZConfiguration", state, profile.source);
}

Answer GetProfiles(Call& call) {
  auto r = Add(call.answer, "trt:GetProfilesResponse");
  for (const auto& profile : call.state.profiles) WriteProfile(r, "trt:Profiles", call, profile);
  return {};
}

Answer GetProfile(Call& call) {
  const Profile* profile = call.state.FindProfile(xml::ChildText(call.request, "ProfileToken"));
  if (profile == nullptr) return SoapFault{true, "ter:InvalidArgVal", "No such profile"};
  WriteProfile(Add(call.answer, "trt:GetProfileResponse"), "trt:Profile", call, *profile);
  return {};
}

Answer GetVideoSources(Call& call) {
  auto r = Add(call.answer, "trt:GetVideoSourcesResponse");
  for (const auto& source : call.state.video_sources) {
    auto s = Add(r, "trt:VideoSources");
    xml::SetAttribute(s, "token", source.token);
    Leaf(s, "tt:Framerate", Number(source.framerate));
    auto resolution = Add(s, "tt:Resolution");
    Leaf(resolution, "tt:Width", Number(source.width));
    Leaf(resolution, "tt:Height", Number(source.height));
  }
  return {};
}

void WriteMediaUri(pugi::xml_node parent, const std::string& uri) {
  auto m = Add(parent, "trt:MediaUri");
  Leaf(m, "tt:Uri", uri);
  Leaf(m, "tt:InvalidAfterConnect", "false");
  Leaf(m, "tt:InvalidAfterReboot", "false");
  Leaf(m, "tt:Timeout", "PT0S");
}

Answer GetStreamUri(Call& call) {
  const Profile* profile = call.state.FindProfile(xml::ChildText(call.request, "ProfileToken"));
  if (profile == nullptr) return InvalidArgument("No such profile");
  WriteMediaUri(Add(call.answer, "trt:GetStreamUriResponse"), StreamUri(call.endpoint, *profile));
  return {};
}

Answer GetSnapshotUri(Call& call) {
  const Profile* profile = call.state.FindProfile(xml::ChildText(call.request, "ProfileToken"));
  if (profile == nullptr) return InvalidArgument("No such profile");
  WriteMediaUri(Add(call.answer, "trt:GetSnapshotUriResponse"), SnapshotUri(call.endpoint, *profile));
  return {};
}

Answer GetVideoSourceConfigurations(Call& call) {
  auto r = Add(call.answer, "trt:GetVideoSourceConfigurationsResponse");
  for (size_t s = 0; s < call.state.video_sources.size(); ++s) {
    WriteVideoSourceConfiguration(r, "trt:Configurations", call.state, s);
  }
  return {};
}

// Gives a profile the PTZ configuration of its video source's node.
Answer AddPTZConfiguration(Call& call) {
  CameraState& state = call.state;
  const std::string token = xml::ChildText(call.request, "ProfileToken");
  const auto profile = std::find_if(state.profiles.begin(), state.profiles.end(),
                                    [&](const Profile& p) { return p.token == token; });
  if (profile == state.profiles.end()) return InvalidArgument("No such profile");
  const std::string configuration = xml::ChildText(call.request, "ConfigurationToken");
  if (profile->source >= state.ptz_nodes.size() ||
      state.ptz_nodes[profile->source].configuration_token != configuration) {
    return InvalidArgument("No such PTZ configuration");
  }
  profile->ptz = true;
  Add(call.answer, "trt:AddPTZConfigurationResponse");
  return {};
}

// A key frame on the profile's stream: nothing to change in the state, only the profile must exist.
Answer SetSynchronizationPoint(Call& call) {
  if (call.state.FindProfile(xml::ChildText(call.request, "ProfileToken")) == nullptr) {
    return InvalidArgument("No such profile");
  }
  Add(call.answer, "trt:SetSynchronizationPointResponse");
  return {};
}

Answer GetVideoEncoderConfigurations(Call& call) {
  auto r = Add(call.answer, "trt:GetVideoEncoderConfigurationsResponse");
  for (const auto& profile : call.state.profiles) {
    if (profile.has_encoder) WriteEncoder(r, "trt:Configurations", profile.encoder, call);
  }
  return {};
}

Answer GetVideoEncoderConfiguration(Call& call) {
  const VideoEncoder* e = call.state.FindEncoder(xml::ChildText(call.request, "ConfigurationToken"));
  if (e == nullptr) return InvalidArgument("No such configuration");
  WriteEncoder(Add(call.answer, "trt:GetVideoEncoderConfigurationResponse"), "trt:Configuration", *e, call);
  return {};
}

// One codec block of the options: its resolutions and ranges, the GOV range and profiles where it has them,
// and in the extension also its bit-rate range.
void WriteCodecOptions(pugi::xml_node parent, const char* name, std::string_view codec,
                       const EncoderOptions& o, bool extension) {
  auto block = Add(parent, name);
  for (const auto& r : o.resolutions) WriteResolution(block, "tt:ResolutionsAvailable", r.width, r.height);
  const bool gov = codec != "JPEG";
  if (gov) WriteIntRange(block, "tt:GovLengthRange", o.gov_length);
  WriteIntRange(block, "tt:FrameRateRange", o.frame_rate);
  WriteIntRange(block, "tt:EncodingIntervalRange", o.encoding_interval);
  if (codec == "H264") {
    for (const auto& profile : o.h264_profiles) Leaf(block, "tt:H264ProfilesSupported", profile);
  } else if (codec == "MPEG4") {
    for (const auto& profile : o.mpeg4_profiles) Leaf(block, "tt:Mpeg4ProfilesSupported", profile);
  }
  if (extension) WriteIntRange(block, "tt:BitrateRange", o.bitrate);
}

// The ver10 codec blocks that an encoder offers, in the schema's order; an H.265 encoder offers H264 here.
std::vector<std::string_view> MediaCodecs(const EncoderOptions& o) {
  std::vector<std::string_view> codecs;
  if (OffersEncoding(o, "JPEG")) codecs.emplace_back("JPEG");
  if (OffersEncoding(o, "MPEG4")) codecs.emplace_back("MPEG4");
  if (OffersEncoding(o, "H264") || OffersEncoding(o, "H265")) codecs.emplace_back("H264");
  return codecs;
}

Answer GetVideoEncoderConfigurationOptions(Call& call) {
  const VideoEncoder* e = RequestedEncoder(call.state, call.request);
  if (e == nullptr) return InvalidArgument("No such configuration");
  const EncoderOptions& o = e->options;
  auto options = Add(Add(call.answer, "trt:GetVideoEncoderConfigurationOptionsResponse"), "trt:Options");
  WriteIntRange(options, "tt:QualityRange", o.quality);
  const auto codecs = MediaCodecs(o);
  for (const auto codec : codecs) {
    WriteCodecOptions(options,
                      codec == "JPEG"    ? "tt:JPEG"
                      : codec == "MPEG4" ? "tt:MPEG4"
                                         : "tt:H264",
                      codec, o, false);
  }
  if (codecs.empty()) return {};
  auto extension = Add(options, "tt:Extension");
  for (const auto codec : codecs) {
    WriteCodecOptions(extension,
                      codec == "JPEG"    ? "tt:JPEG"
                      : codec == "MPEG4" ? "tt:MPEG4"
                                         : "tt:H264",
                      codec, o, true);
  }
  return {};
}

// Takes a ver10 video encoder configuration when the encoder offers all of it; keeps the encoder as it was
// otherwise. What the request leaves out stays; UseCount is the camera's own.
Answer SetVideoEncoderConfiguration(Call& call) {
  const auto given = xml::Child(call.request, "Configuration");
  VideoEncoder* current = call.state.FindEncoder(xml::Attribute(given, "token").value());
  if (current == nullptr) return InvalidArgument("No such configuration");
  const EncoderOptions& o = current->options;
  VideoEncoder e = *current;
  if (xml::Child(given, "Name")) e.name = xml::ChildText(given, "Name");
  const std::string encoding = xml::ChildText(given, "Encoding");
  const auto codecs = MediaCodecs(o);
  if (std::find(codecs.begin(), codecs.end(), encoding) == codecs.end() &&
      encoding != MediaEncoding(*current))
    return ConfigurationRefused("Encoding not offered");
  // A camera whose H.265 is chosen elsewhere keeps it when the ver10 configuration says H264.
  if (!(encoding == "H264" && current->encoding == "H265")) e.encoding = encoding;
  const auto resolution = xml::Child(given, "Resolution");
  e.width = static_cast<int>(xml::ChildNumber(resolution, "Width").value_or(-1));
  e.height = static_cast<int>(xml::ChildNumber(resolution, "Height").value_or(-1));
  if (!OffersResolution(o, e.width, e.height)) return ConfigurationRefused("Resolution not offered");
  const auto quality = xml::ChildNumber(given, "Quality");
  if (!quality || !Within(o.quality, *quality)) return ConfigurationRefused("Quality out of range");
  e.quality = *quality;
  if (const auto rate = xml::Child(given, "RateControl")) {
    const auto frame_rate = xml::ChildNumber(rate, "FrameRateLimit");
    const auto interval = xml::ChildNumber(rate, "EncodingInterval");
    const auto bitrate = xml::ChildNumber(rate, "BitrateLimit");
    if (!frame_rate || !interval || !bitrate || !Within(o.frame_rate, *frame_rate) ||
        !Within(o.encoding_interval, *interval) || !Within(o.bitrate, *bitrate)) {
      return ConfigurationRefused("Rate control out of range");
    }
    e.frame_rate = *frame_rate;
    e.encoding_interval = static_cast<int>(*interval);
    e.bitrate_kbps = static_cast<int>(*bitrate);
    e.rate_control = true;
  }
  const bool mpeg4 = encoding == "MPEG4";
  if (const auto part = xml::Child(given, mpeg4 ? "MPEG4" : "H264"); part && encoding != "JPEG") {
    const auto gov = xml::ChildNumber(part, "GovLength");
    const std::string profile = xml::ChildText(part, mpeg4 ? "Mpeg4Profile" : "H264Profile");
    const auto& profiles = mpeg4 ? o.mpeg4_profiles : o.h264_profiles;
    if (!gov || !Within(o.gov_length, *gov) ||
        std::find(profiles.begin(), profiles.end(), profile) == profiles.end())
      return ConfigurationRefused("GOV length or profile not offered");
    e.gov_length = static_cast<int>(*gov);
    e.profile = profile;
  }
  ReadMulticast(xml::Child(given, "Multicast"), e.multicast);
  if (xml::Child(given, "SessionTimeout")) e.session_timeout = xml::ChildText(given, "SessionTimeout");
  *current = std::move(e);
  Add(call.answer, "trt:SetVideoEncoderConfigurationResponse");
  return {};
}

constexpr Operation kOperations[] = {
    {ns::kMedia, "GetProfiles", GetProfiles},
    {ns::kMedia, "GetProfile", GetProfile},
    {ns::kMedia, "GetVideoSources", GetVideoSources},
    {ns::kMedia, "GetVideoSourceConfigurations", GetVideoSourceConfigurations},
    {ns::kMedia, "GetStreamUri", GetStreamUri},
    {ns::kMedia, "GetSnapshotUri", GetSnapshotUri},
    {ns::kMedia, "SetSynchronizationPoint", SetSynchronizationPoint},
    {ns::kMedia, "AddPTZConfiguration", AddPTZConfiguration},
    {ns::kMedia, "GetVideoEncoderConfigurations", GetVideoEncoderConfigurations},
    {ns::kMedia, "GetVideoEncoderConfiguration", GetVideoEncoderConfiguration},
    {ns::kMedia, "GetVideoEncoderConfigurationOptions", GetVideoEncoderConfigurationOptions},
    {ns::kMedia, "SetVideoEncoderConfiguration", SetVideoEncoderConfiguration},
};

}  // namespace

std::span<const Operation> MediaOperations() { return kOperations; }

}  // namespace quorix::sim
