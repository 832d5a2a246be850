// The media2 service: profiles with their configurations, and stream addresses.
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

// Which configurations a GetProfiles request asks for: none named means names and tokens only.
struct Wanted {
  bool video_source = false, video_encoder = false, ptz = false;
};

Wanted ReadWanted(pugi::xml_node request) {
  Wanted wanted;
  for (const auto& type : xml::Children(request, "Type")) {
    const std::string t = xml::Text(type);
    const bool all = t == "All";
    wanted.video_source |= all || t == "VideoSource";
    wanted.video_encoder |= all || t == "VideoEncoder";
    wanted.ptz |= all || t == "PTZ";
  }
  return wanted;
}

void WriteEncoder(pugi::xml_node parent, const VideoEncoder& e) {
  auto c = Add(parent, "tr2:VideoEncoder");
  xml::SetAttribute(c, "token", e.token);
  if (e.encoding != "JPEG") {
    xml::SetAttribute(c, "GovLength", Number(e.gov_length));
    xml::SetAttribute(c, "Profile", e.profile);
  }
  Leaf(c, "tt:Name", e.name);
  Leaf(c, "tt:UseCount", "1");
  Leaf(c, "tt:Encoding", e.encoding);
  auto resolution = Add(c, "tt:Resolution");
  Leaf(resolution, "tt:Width", Number(e.width));
  Leaf(resolution, "tt:Height", Number(e.height));
  auto rate = Add(c, "tt:RateControl");
  xml::SetAttribute(rate, "ConstantBitRate", "false");
  Leaf(rate, "tt:FrameRateLimit", Number(e.frame_rate));
  Leaf(rate, "tt:BitrateLimit", Number(e.bitrate_kbps));
  Leaf(c, "tt:Quality", Number(e.quality));
}

Answer GetProfiles(Call& call) {
  const std::string token = xml::ChildText(call.request, "Token");
  const Wanted wanted = ReadWanted(call.request);
  const CameraState& state = call.state;
  if (!token.empty() && state.FindProfile(token) == nullptr) return InvalidArgument("No such profile");
  auto r = Add(call.answer, "tr2:GetProfilesResponse");
  for (const auto& profile : state.profiles) {
    if (!token.empty() && profile.token != token) continue;
    auto p = Add(r, "tr2:Profiles");
    xml::SetAttribute(p, "token", profile.token);
    xml::SetAttribute(p, "fixed", xml::Bool(profile.fixed));
    Leaf(p, "tr2:Name", profile.name);
    if (!wanted.video_source && !wanted.video_encoder && !wanted.ptz) continue;
    auto set = Add(p, "tr2:Configurations");
    if (wanted.video_source) WriteVideoSourceConfiguration(set, "tr2:VideoSource", state, profile.source);
    if (wanted.video_encoder) WriteEncoder(set, profile.encoder);
    if (wanted.ptz && profile.ptz) WritePtzConfiguration(set, "tr2:PTZ", state, profile.source);
  }
  return {};
}

Answer GetStreamUri(Call& call) {
  const Profile* profile = call.state.FindProfile(xml::ChildText(call.request, "ProfileToken"));
  if (profile == nullptr) return InvalidArgument("No such profile");
  Leaf(Add(call.answer, "tr2:GetStreamUriResponse"), "tr2:Uri", StreamUri(call.endpoint, *profile));
  return {};
}

Answer GetSnapshotUri(Call& call) {
  const Profile* profile = call.state.FindProfile(xml::ChildText(call.request, "ProfileToken"));
  if (profile == nullptr) return InvalidArgument("No such profile");
  Leaf(Add(call.answer, "tr2:GetSnapshotUriResponse"), "tr2:Uri", SnapshotUri(call.endpoint, *profile));
  return {};
}

// Without tokens all of them; with a configuration token that one; with a profile token that profile's.
Answer GetVideoSourceConfigurations(Call& call) {
  const CameraState& state = call.state;
  const std::string configuration = xml::ChildText(call.request, "ConfigurationToken");
  const std::string profile_token = xml::ChildText(call.request, "ProfileToken");
  const Profile* profile = profile_token.empty() ? nullptr : state.FindProfile(profile_token);
  if (!profile_token.empty() && profile == nullptr) return InvalidArgument("No such profile");
  bool found = configuration.empty();
  auto r = Add(call.answer, "tr2:GetVideoSourceConfigurationsResponse");
  for (size_t s = 0; s < state.video_sources.size(); ++s) {
    if (!configuration.empty() && state.video_sources[s].configuration_token != configuration) continue;
    if (profile != nullptr && profile->source != s) continue;
    WriteVideoSourceConfiguration(r, "tr2:Configurations", state, s);
    found = true;
  }
  if (!found) return InvalidArgument("No such configuration");
  return {};
}

// A key frame on the profile's stream: nothing to change in the state, only the profile must exist.
Answer SetSynchronizationPoint(Call& call) {
  if (call.state.FindProfile(xml::ChildText(call.request, "ProfileToken")) == nullptr) {
    return InvalidArgument("No such profile");
  }
  Add(call.answer, "tr2:SetSynchronizationPointResponse");
  return {};
}

constexpr Operation kOperations[] = {
    {ns::kMedia2, "GetProfiles", GetProfiles},
    {ns::kMedia2, "GetVideoSourceConfigurations", GetVideoSourceConfigurations},
    {ns::kMedia2, "GetStreamUri", GetStreamUri},
    {ns::kMedia2, "GetSnapshotUri", GetSnapshotUri},
    {ns::kMedia2, "SetSynchronizationPoint", SetSynchronizationPoint},
};

}  // namespace

std::span<const Operation> Media2Operations() { return kOperations; }

}  // namespace quorix::sim
