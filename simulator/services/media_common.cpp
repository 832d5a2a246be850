/*
 * Turns camera state into the XML parts that profile and configuration answers are made of, and
 * settles which encoder a request means and what that encoder offers. The writers add one element
 * under the parent they are given and leave the state alone, so the order of calls sets the order
 * in the answer. A video source is known by its position in the state, and that number also picks
 * its PTZ node and its use count. Reading goes the other way for multicast settings alone, into a
 * value that the caller owns.
 */
#include "media_common.h"

#include <algorithm>

#include "../xml_util.h"

namespace quorix::sim {

using xml::Add;
using xml::Leaf;
using xml::Number;

// Counted afresh from the profiles on each call, so it cannot lag behind them. With two profiles
// on source 0 and a third that has no source, source 0 gives 2; the flag is tested because the
// third still carries some source number.
int SourceUseCount(const CameraState& state, size_t source) {
  return static_cast<int>(std::count_if(state.profiles.begin(), state.profiles.end(), [&](const Profile& p) {
    return p.has_source && p.source == source;
  }));
}

// The token is the last part of the path, so the profile "main" ends in /Streaming/main.
std::string StreamUri(const Endpoint& endpoint, const Profile& profile) {
  return "rtsp://" + endpoint.host + ":" + std::to_string(endpoint.rtsp_port) + "/Streaming/" + profile.token;
}

std::string SnapshotUri(const Endpoint& endpoint, const Profile& profile) {
  return endpoint.Url("/onvif/snapshot/" + profile.token);
}

// Writes what configurations have in common and returns the new element, so that the caller can
// append its own parts after the use count.
pugi::xml_node AddConfigurationEntity(pugi::xml_node parent, const char* name, std::string_view token,
                                      std::string_view entity_name, int use_count) {
  auto c = Add(parent, name);
  xml::SetAttribute(c, "token", token);
  Leaf(c, "tt:Name", entity_name);
  Leaf(c, "tt:UseCount", Number(use_count));
  return c;
}

void WriteVideoSourceConfiguration(pugi::xml_node parent, const char* name, const CameraState& state,
                                   size_t source) {
  // The index is not checked here: the caller must pass a position that exists in the state's list
  // of sources.
  const VideoSource& vs = state.video_sources[source];
  auto c = AddConfigurationEntity(parent, name, vs.configuration_token, vs.configuration_token,
                                  SourceUseCount(state, source));
  Leaf(c, "tt:SourceToken", vs.token);
  // The bounds start at the corner 0,0 and span the full width and height, so the configuration
  // covers the whole picture.
  auto bounds = Add(c, "tt:Bounds");
  xml::SetAttribute(bounds, "x", "0");
  xml::SetAttribute(bounds, "y", "0");
  xml::SetAttribute(bounds, "width", Number(vs.width));
  xml::SetAttribute(bounds, "height", Number(vs.height));
}

void WritePtzConfiguration(pugi::xml_node parent, const char* name, const CameraState& state, size_t source) {
  // The nodes are looked up by source number, so a node must stand at the same position as its
  // source. GetProfiles calls this just for profiles marked as having PTZ.
  const PtzNode& node = state.ptz_nodes[source];
  auto c = AddConfigurationEntity(parent, name, node.configuration_token, node.configuration_token,
                                  SourceUseCount(state, source));
  Leaf(c, "tt:NodeToken", node.token);
  Leaf(c, "tt:DefaultAbsolutePantTiltPositionSpace", kPanTiltPositionSpace);
  Leaf(c, "tt:DefaultAbsoluteZoomPositionSpace", kZoomPositionSpace);
  Leaf(c, "tt:DefaultContinuousPanTiltVelocitySpace", kPanTiltVelocitySpace);
  Leaf(c, "tt:DefaultContinuousZoomVelocitySpace", kZoomVelocitySpace);
  // An XML Schema duration of five seconds.
  Leaf(c, "tt:DefaultPTZTimeout", "PT5S");
}

// The configuration token wins over the profile token; with neither, the first profile that has an
// encoder decides. The result points into the state, or is null when nothing fits, and the caller
// has to test for that.
const VideoEncoder* RequestedEncoder(const CameraState& state, pugi::xml_node request) {
  const std::string configuration = xml::ChildText(request, "ConfigurationToken");
  if (!configuration.empty()) return state.FindEncoder(configuration);
  const std::string profile_token = xml::ChildText(request, "ProfileToken");
  if (profile_token.empty()) {
    const auto first = std::find_if(state.profiles.begin(), state.profiles.end(),
                                    [](const Profile& p) { return p.has_encoder; });
    return first == state.profiles.end() ? nullptr : &first->encoder;
  }
  const Profile* profile = state.FindProfile(profile_token);
  // A profile without an encoder gives null, just like an unknown profile.
  return profile != nullptr && profile->has_encoder ? &profile->encoder : nullptr;
}

bool OffersEncoding(const EncoderOptions& options, std::string_view encoding) {
  return std::find(options.encodings.begin(), options.encodings.end(), encoding) != options.encodings.end();
}

// Width and height must match in the same entry: with 1920x1080 and 1280x720 offered, 1920x720 is
// refused.
bool OffersResolution(const EncoderOptions& options, int width, int height) {
  return std::any_of(options.resolutions.begin(), options.resolutions.end(),
                     [&](const Resolution& r) { return r.width == width && r.height == height; });
}

// Joins the rates with single spaces, in list order; no rates give an empty text.
std::string FrameRateList(const EncoderOptions& options) {
  std::string list;
  for (const double rate : options.frame_rates) list += (list.empty() ? "" : " ") + Number(rate);
  return list;
}

void WriteResolution(pugi::xml_node parent, const char* name, int width, int height) {
  auto r = Add(parent, name);
  Leaf(r, "tt:Width", Number(width));
  Leaf(r, "tt:Height", Number(height));
}

void WriteIntRange(pugi::xml_node parent, const char* name, const IntRange& range) {
  auto r = Add(parent, name);
  Leaf(r, "tt:Min", Number(range.min));
  Leaf(r, "tt:Max", Number(range.max));
}

void WriteMulticast(pugi::xml_node parent, const char* name, const Multicast& multicast) {
  auto m = Add(parent, name);
  auto address = Add(m, "tt:Address");
  Leaf(address, "tt:Type", "IPv4");
  Leaf(address, "tt:IPv4Address", multicast.address);
  Leaf(m, "tt:Port", Number(multicast.port));
  Leaf(m, "tt:TTL", Number(multicast.ttl));
  Leaf(m, "tt:AutoStart", xml::Bool(multicast.auto_start));
}

// Changes just the fields that arrive; without the element, or without one of its parts, the old
// values stay.
void ReadMulticast(pugi::xml_node multicast, Multicast& value) {
  if (!multicast) return;
  const auto address = xml::Child(multicast, "Address");
  if (xml::Child(address, "IPv4Address")) value.address = xml::ChildText(address, "IPv4Address");
  if (const auto port = xml::ChildNumber(multicast, "Port")) value.port = static_cast<int>(*port);
  if (const auto ttl = xml::ChildNumber(multicast, "TTL")) value.ttl = static_cast<int>(*ttl);
  if (const auto start = xml::ChildBool(multicast, "AutoStart")) value.auto_start = *start;
}

// For a known configuration whose new values are not accepted; an unknown token gets
// InvalidArgument from the handlers instead.
SoapFault ConfigurationRefused(std::string reason) { return {true, "ter:ConfigModify", std::move(reason)}; }

}  // namespace quorix::sim
