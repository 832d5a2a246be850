// The PTZ service: nodes, presets, position and movement per video source.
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

// Pan and tilt positions use this range, and so do all velocities, whose sign gives the direction.
// A zoom position has its own range from 0 to 1.
constexpr FloatRange kPositionRange{-1, 1};
constexpr FloatRange kZoomRange{0, 1};

SoapFault NoPtzProfile() { return {true, "ter:InvalidArgVal", "No PTZ profile with this token"}; }
SoapFault NoPreset() { return {true, "ter:InvalidArgVal", "No preset with this token"}; }

// The pointer leads into the camera's state, so it is good only while the handler holds the state
// lock. It is null when no node belongs to the profile, and each caller turns that into
// NoPtzProfile.
PtzNode* NodeOf(Call& call) { return call.state.NodeOfProfile(xml::ChildText(call.request, "ProfileToken")); }

// The result points into the node's vector, so adding or erasing presets can leave it dangling.
// Null means that no preset has the token.
Preset* FindPreset(PtzNode& node, std::string_view token) {
  for (auto& preset : node.presets) {
    if (preset.token == token) return &preset;
  }
  return nullptr;
}

void WriteRange(pugi::xml_node parent, const char* name, const FloatRange& range) {
  auto r = Add(parent, name);
  Leaf(r, "tt:Min", Number(range.min));
  Leaf(r, "tt:Max", Number(range.max));
}

void WriteSpace2D(pugi::xml_node parent, const char* name, const char* uri) {
  auto s = Add(parent, name);
  Leaf(s, "tt:URI", uri);
  WriteRange(s, "tt:XRange", kPositionRange);
  WriteRange(s, "tt:YRange", kPositionRange);
}

void WriteSpace1D(pugi::xml_node parent, const char* name, const char* uri, const FloatRange& range) {
  auto s = Add(parent, name);
  Leaf(s, "tt:URI", uri);
  WriteRange(s, "tt:XRange", range);
}

// GetNodes and GetNode both write through here, so a node looks the same in either answer. The
// spaces and their ranges are equal for all nodes; the token, name, preset limit and home flag
// come from the node.
void WriteNode(pugi::xml_node parent, const char* name, const PtzNode& node) {
  auto n = Add(parent, name);
  xml::SetAttribute(n, "token", node.token);
  Leaf(n, "tt:Name", node.name);
  auto spaces = Add(n, "tt:SupportedPTZSpaces");
  WriteSpace2D(spaces, "tt:AbsolutePanTiltPositionSpace", kPanTiltPositionSpace);
  WriteSpace1D(spaces, "tt:AbsoluteZoomPositionSpace", kZoomPositionSpace, kZoomRange);
  WriteSpace2D(spaces, "tt:ContinuousPanTiltVelocitySpace", kPanTiltVelocitySpace);
  // Zoom speed runs from -1 to 1 because it needs a sign, unlike the zoom position above.
  WriteSpace1D(spaces, "tt:ContinuousZoomVelocitySpace", kZoomVelocitySpace, kPositionRange);
  Leaf(n, "tt:MaximumNumberOfPresets", Number(node.max_presets));
  Leaf(n, "tt:HomeSupported", xml::Bool(node.home_supported));
}

void WritePosition(pugi::xml_node parent, const char* name, double pan, double tilt, double zoom) {
  auto p = Add(parent, name);
  auto pt = Add(p, "tt:PanTilt");
  xml::SetAttribute(pt, "x", Number(pan));
  xml::SetAttribute(pt, "y", Number(tilt));
  xml::SetAttribute(Add(p, "tt:Zoom"), "x", Number(zoom));
}

Answer GetNodes(Call& call) {
  auto r = Add(call.answer, "tptz:GetNodesResponse");
  for (const auto& node : call.state.ptz_nodes) WriteNode(r, "tptz:PTZNode", node);
  return {};
}

Answer GetNode(Call& call) {
  const std::string token = xml::ChildText(call.request, "NodeToken");
  for (const auto& node : call.state.ptz_nodes) {
    if (node.token != token) continue;
    // The response element is added only once the node is found, so a fault leaves the answer body
    // untouched.
    WriteNode(Add(call.answer, "tptz:GetNodeResponse"), "tptz:PTZNode", node);
    return {};
  }
  return InvalidArgument("No such PTZ node");
}

Answer GetConfigurations(Call& call) {
  auto r = Add(call.answer, "tptz:GetConfigurationsResponse");
  // The configuration is written by index, which stands for the video source as well as for the
  // node.
  for (size_t s = 0; s < call.state.ptz_nodes.size(); ++s)
    WritePtzConfiguration(r, "tptz:PTZConfiguration", call.state, s);
  return {};
}

Answer GetConfigurationOptions(Call& call) {
  const std::string token = xml::ChildText(call.request, "ConfigurationToken");
  for (const auto& node : call.state.ptz_nodes) {
    if (node.configuration_token != token) continue;
    auto spaces =
        Add(Add(call.answer, "tptz:GetConfigurationOptionsResponse"), "tptz:PTZConfigurationOptions");
    // The variable now names the inner tt:Spaces element, so the spaces below land inside it.
    spaces = Add(spaces, "tt:Spaces");
    WriteSpace2D(spaces, "tt:AbsolutePanTiltPositionSpace", kPanTiltPositionSpace);
    WriteSpace1D(spaces, "tt:AbsoluteZoomPositionSpace", kZoomPositionSpace, kZoomRange);
    WriteSpace2D(spaces, "tt:ContinuousPanTiltVelocitySpace", kPanTiltVelocitySpace);
    WriteSpace1D(spaces, "tt:ContinuousZoomVelocitySpace", kZoomVelocitySpace, kPositionRange);
    // The timeout belongs beside tt:Spaces, not in it, hence the step back up to the parent.
    auto timeout = Add(spaces.parent(), "tt:PTZTimeout");
    Leaf(timeout, "tt:Min", "PT1S");
    Leaf(timeout, "tt:Max", "PT60S");
    return {};
  }
  return InvalidArgument("No such PTZ configuration");
}

// Home is the fixed point 0, 0, 0, not a stored position. The node arrives at once, and its moving
// flag stays as it was.
Answer GotoHomePosition(Call& call) {
  PtzNode* node = NodeOf(call);
  if (node == nullptr) return NoPtzProfile();
  // This check comes after the profile check, so an unknown profile is reported as such even where
  // there is no home position.
  if (!node->home_supported) return SoapFault{false, "ter:NoHomePosition", "No home position"};
  node->pan = node->tilt = node->zoom = 0;
  Add(call.answer, "tptz:GotoHomePositionResponse");
  return {};
}

Answer GetPresets(Call& call) {
  const PtzNode* node = NodeOf(call);
  if (node == nullptr) return NoPtzProfile();
  auto r = Add(call.answer, "tptz:GetPresetsResponse");
  for (const auto& preset : node->presets) {
    auto p = Add(r, "tptz:Preset");
    xml::SetAttribute(p, "token", preset.token);
    if (!preset.name.empty()) Leaf(p, "tt:Name", preset.name);  // the name is optional
    WritePosition(p, "tt:PTZPosition", preset.pan, preset.tilt, preset.zoom);
  }
  return {};
}

// The token of a new preset: the next number, or on a camera of its own tokens PresetToken_N.
std::string NewPresetToken(const CameraState& state, PtzNode& node) {
  // The counter only goes up, so removing a preset does not free its number. With next_preset at 4
  // the token is "4" or "PresetToken_4", and the counter is left at 5.
  const std::string number = std::to_string(node.next_preset++);
  return state.own_preset_tokens ? "PresetToken_" + number : number;
}

// A camera of its own tokens takes an empty PresetToken element for no preset at all, and refuses it.
bool RefusesEmptyToken(const Call& call) {
  // The element itself is looked up, not just its text, because a missing PresetToken must still
  // mean a new preset while an empty one is refused.
  const auto token = xml::Child(call.request, "PresetToken");
  return call.state.own_preset_tokens && token && xml::Text(token).empty();
}

// With a token this overwrites that preset with the current position; without one it makes a new
// preset. An unknown token is a fault and never creates a preset under the client's own token.
Answer SetPreset(Call& call) {
  PtzNode* node = NodeOf(call);
  if (node == nullptr) return NoPtzProfile();
  if (RefusesEmptyToken(call)) return NoPreset();
  const std::string token = xml::ChildText(call.request, "PresetToken");
  const std::string name = xml::ChildText(call.request, "PresetName");
  Preset* preset = nullptr;
  if (!token.empty()) {
    preset = FindPreset(*node, token);
    if (preset == nullptr) return NoPreset();
  } else {
    // The limit holds for new presets only: with 8 of 8 stored, a request that names an existing
    // token still succeeds.
    if (node->presets.size() >= static_cast<size_t>(node->max_presets)) {
      return SoapFault{false, "ter:TooManyPresets", "Maximum number of presets reached"};
    }
    // The pointer stays good for the rest of the call, since nothing more is added to the vector.
    preset = &node->presets.emplace_back();
    preset->token = NewPresetToken(call.state, *node);
  }
  // A sent name wins. Without one, a preset that has a name keeps it, and a new preset with token
  // "3" becomes "Preset 3". The token must be set before this line.
  if (!name.empty() || preset->name.empty()) preset->name = name.empty() ? "Preset " + preset->token : name;
  preset->pan = node->pan;
  preset->tilt = node->tilt;
  preset->zoom = node->zoom;
  Leaf(Add(call.answer, "tptz:SetPresetResponse"), "tptz:PresetToken", preset->token);
  return {};
}

Answer RemovePreset(Call& call) {
  PtzNode* node = NodeOf(call);
  if (node == nullptr) return NoPtzProfile();
  const std::string token = xml::ChildText(call.request, "PresetToken");
  // Erasing by itself would succeed quietly when nothing matches, so the unknown token is caught
  // first.
  if (FindPreset(*node, token) == nullptr) return NoPreset();
  std::erase_if(node->presets, [&](const Preset& p) { return p.token == token; });
  Add(call.answer, "tptz:RemovePresetResponse");
  return {};
}

// The node takes the stored position at once, so the next GetStatus already reports it. The moving
// flag is not touched.
Answer GotoPreset(Call& call) {
  PtzNode* node = NodeOf(call);
  if (node == nullptr) return NoPtzProfile();
  const Preset* preset = FindPreset(*node, xml::ChildText(call.request, "PresetToken"));
  if (preset == nullptr) return NoPreset();
  node->pan = preset->pan;
  node->tilt = preset->tilt;
  node->zoom = preset->zoom;
  Add(call.answer, "tptz:GotoPresetResponse");
  return {};
}

Answer GetStatus(Call& call) {
  const PtzNode* node = NodeOf(call);
  if (node == nullptr) return NoPtzProfile();
  auto s = Add(Add(call.answer, "tptz:GetStatusResponse"), "tptz:PTZStatus");
  WritePosition(s, "tt:Position", node->pan, node->tilt, node->zoom);
  auto move = Add(s, "tt:MoveStatus");
  // Pan/tilt and zoom share one flag, so they are always reported as moving or idle together.
  Leaf(move, "tt:PanTilt", node->moving ? "MOVING" : "IDLE");
  Leaf(move, "tt:Zoom", node->moving ? "MOVING" : "IDLE");
  // The time is the camera's own, including any offset set on its clock, not the host's.
  Leaf(s, "tt:UtcTime", FormatXsdDateTime(call.state.clock.Now()));
  return {};
}

// Moves only the axes that the request names: a missing PanTilt or Zoom element leaves its values
// alone, and so does a missing attribute, through the default given to as_double. Values outside
// the range are not refused but pulled in, so a pan of 1.5 becomes 1 and a zoom of -0.2 becomes 0.
Answer AbsoluteMove(Call& call) {
  PtzNode* node = NodeOf(call);
  if (node == nullptr) return NoPtzProfile();
  const auto position = xml::Child(call.request, "Position");
  const auto pan_tilt = xml::Child(position, "PanTilt");
  const auto zoom = xml::Child(position, "Zoom");
  auto clamp = [](double v, const FloatRange& r) { return std::clamp(v, r.min, r.max); };
  if (pan_tilt) {
    node->pan = clamp(pan_tilt.attribute("x").as_double(node->pan), kPositionRange);
    node->tilt = clamp(pan_tilt.attribute("y").as_double(node->tilt), kPositionRange);
  }
  if (zoom) node->zoom = clamp(zoom.attribute("x").as_double(node->zoom), kZoomRange);
  Add(call.answer, "tptz:AbsoluteMoveResponse");
  return {};
}

// Only raises the moving flag; the requested velocity is not read and the position stays put.
// Among these handlers Stop alone lowers the flag again.
Answer ContinuousMove(Call& call) {
  PtzNode* node = NodeOf(call);
  if (node == nullptr) return NoPtzProfile();
  node->moving = true;
  Add(call.answer, "tptz:ContinuousMoveResponse");
  return {};
}

// Stopping a node that is not moving is no fault; the flag is just set to false again.
Answer Stop(Call& call) {
  PtzNode* node = NodeOf(call);
  if (node == nullptr) return NoPtzProfile();
  node->moving = false;
  Add(call.answer, "tptz:StopResponse");
  return {};
}

// FindOperation goes through the rows in order and needs both the namespace and the local name to
// match exactly. A handler without a row here cannot be reached by a request.
constexpr Operation kOperations[] = {
    {ns::kPtz, "GetNodes", GetNodes},
    {ns::kPtz, "GetNode", GetNode},
    {ns::kPtz, "GetConfigurations", GetConfigurations},
    {ns::kPtz, "GetConfigurationOptions", GetConfigurationOptions},
    {ns::kPtz, "GotoHomePosition", GotoHomePosition},
    {ns::kPtz, "GetPresets", GetPresets},
    {ns::kPtz, "SetPreset", SetPreset},
    {ns::kPtz, "RemovePreset", RemovePreset},
    {ns::kPtz, "GotoPreset", GotoPreset},
    {ns::kPtz, "GetStatus", GetStatus},
    {ns::kPtz, "AbsoluteMove", AbsoluteMove},
    {ns::kPtz, "ContinuousMove", ContinuousMove},
    {ns::kPtz, "Stop", Stop},
};

}  // namespace

// The span views a table with static lifetime, so callers may keep it and the pointers into it.
std::span<const Operation> PtzOperations() { return kOperations; }

}  // namespace quorix::sim
