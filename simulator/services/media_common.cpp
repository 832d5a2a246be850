#include "media_common.h"

#include <algorithm>

#include "../xml_util.h"

namespace quorix::sim {

using xml::Add;
using xml::Leaf;
using xml::Number;

int SourceUseCount(const CameraState& state, size_t source) {
  return static_cast<int>(std::count_if(state.profiles.begin(), state.profiles.end(),
                                        [&](const Profile& p) { return p.source == source; }));
}

std::string StreamUri(const Endpoint& endpoint, const Profile& profile) {
  return "rtsp://" + endpoint.host + ":" + std::to_string(endpoint.rtsp_port) + "/Streaming/" + profile.token;
}

std::string SnapshotUri(const Endpoint& endpoint, const Profile& profile) {
  return endpoint.Url("/onvif/snapshot/" + profile.token);
}

void WriteVideoSourceConfiguration(pugi::xml_node parent, const char* name, const CameraState& state,
                                   size_t source) {
  const VideoSource& vs = state.video_sources[source];
  auto c = Add(parent, name);
  xml::SetAttribute(c, "token", vs.configuration_token);
  Leaf(c, "tt:Name", vs.configuration_token);
  Leaf(c, "tt:UseCount", Number(SourceUseCount(state, source)));
  Leaf(c, "tt:SourceToken", vs.token);
  auto bounds = Add(c, "tt:Bounds");
  xml::SetAttribute(bounds, "x", "0");
  xml::SetAttribute(bounds, "y", "0");
  xml::SetAttribute(bounds, "width", Number(vs.width));
  xml::SetAttribute(bounds, "height", Number(vs.height));
}

void WritePtzConfiguration(pugi::xml_node parent, const char* name, const CameraState& state, size_t source) {
  const PtzNode& node = state.ptz_nodes[source];
  auto c = Add(parent, name);
  xml::SetAttribute(c, "token", node.configuration_token);
  Leaf(c, "tt:Name", node.configuration_token);
  Leaf(c, "tt:UseCount", Number(SourceUseCount(state, source)));
  Leaf(c, "tt:NodeToken", node.token);
  Leaf(c, "tt:DefaultAbsolutePantTiltPositionSpace", kPanTiltPositionSpace);
  Leaf(c, "tt:DefaultAbsoluteZoomPositionSpace", kZoomPositionSpace);
  Leaf(c, "tt:DefaultContinuousPanTiltVelocitySpace", kPanTiltVelocitySpace);
  Leaf(c, "tt:DefaultContinuousZoomVelocitySpace", kZoomVelocitySpace);
  Leaf(c, "tt:DefaultPTZTimeout", "PT5S");
}

}  // namespace quorix::sim
