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

constexpr char kMulticastAddress[] = "0.0.0.0";
constexpr char kSessionTimeout[] = "PT60S";

void WriteEncoder(pugi::xml_node parent, const Profile& profile) {
  const VideoEncoder& e = profile.encoder;
  auto c = Add(parent, "tt:VideoEncoderConfiguration");
  xml::SetAttribute(c, "token", e.token);
  Leaf(c, "tt:Name", e.name);
  Leaf(c, "tt:UseCount", "1");
  // ver10 knows no H.265; cameras name such a stream H264 here and tell the truth through media2.
  const bool jpeg = e.encoding == "JPEG";
  Leaf(c, "tt:Encoding", jpeg ? "JPEG" : "H264");
  auto resolution = Add(c, "tt:Resolution");
  Leaf(resolution, "tt:Width", Number(e.width));
  Leaf(resolution, "tt:Height", Number(e.height));
  Leaf(c, "tt:Quality", Number(e.quality));
  auto rate = Add(c, "tt:RateControl");
  Leaf(rate, "tt:FrameRateLimit", Number(e.frame_rate));
  Leaf(rate, "tt:EncodingInterval", "1");
  Leaf(rate, "tt:BitrateLimit", Number(e.bitrate_kbps));
  if (!jpeg) {
    auto h264 = Add(c, "tt:H264");
    Leaf(h264, "tt:GovLength", Number(e.gov_length));
    Leaf(h264, "tt:H264Profile", e.profile);
  }
  auto multicast = Add(c, "tt:Multicast");
  auto address = Add(multicast, "tt:Address");
  Leaf(address, "tt:Type", "IPv4");
  Leaf(address, "tt:IPv4Address", kMulticastAddress);
  Leaf(multicast, "tt:Port", "0");
  Leaf(multicast, "tt:TTL", "1");
  Leaf(multicast, "tt:AutoStart", "false");
  Leaf(c, "tt:SessionTimeout", kSessionTimeout);
}

void WriteProfile(pugi::xml_node parent, const char* name, const CameraState& state, const Profile& profile) {
  auto p = Add(parent, name);
  xml::SetAttribute(p, "token", profile.token);
  xml::SetAttribute(p, "fixed", xml::Bool(profile.fixed));
  Leaf(p, "tt:Name", profile.name);
  WriteVideoSourceConfiguration(p, "tt:VideoSourceConfiguration", state, profile.source);
  WriteEncoder(p, profile);
  if (profile.ptz) WritePtzConfiguration(p, "tt:PTZConfiguration", state, profile.source);
}

Answer GetProfiles(Call& call) {
  auto r = Add(call.answer, "trt:GetProfilesResponse");
  for (const auto& profile : call.state.profiles) WriteProfile(r, "trt:Profiles", call.state, profile);
  return {};
}

Answer GetProfile(Call& call) {
  const Profile* profile = call.state.FindProfile(xml::ChildText(call.request, "ProfileToken"));
  if (profile == nullptr) return SoapFault{true, "ter:InvalidArgVal", "No such profile"};
  WriteProfile(Add(call.answer, "trt:GetProfileResponse"), "trt:Profile", call.state, *profile);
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

constexpr Operation kOperations[] = {
    {ns::kMedia, "GetProfiles", GetProfiles},
    {ns::kMedia, "GetProfile", GetProfile},
    {ns::kMedia, "GetVideoSources", GetVideoSources},
    {ns::kMedia, "GetVideoSourceConfigurations", GetVideoSourceConfigurations},
    {ns::kMedia, "GetStreamUri", GetStreamUri},
    {ns::kMedia, "GetSnapshotUri", GetSnapshotUri},
    {ns::kMedia, "SetSynchronizationPoint", SetSynchronizationPoint},
    {ns::kMedia, "AddPTZConfiguration", AddPTZConfiguration},
};

}  // namespace

std::span<const Operation> MediaOperations() { return kOperations; }

}  // namespace quorix::sim
