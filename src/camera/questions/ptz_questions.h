// The questions and commands of the PTZ service (nodes, configurations and their options, status, presets,
// moves and stops), and the Media command that adds a PTZ configuration to a profile, in plain values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "camera/questions/ask_options.h"
#include "camera/questions/media_model.h"
#include "onvif/soap_call.h"

namespace quorix::camera {

class CameraLink;

// A velocity, a position or a speed: a pan-tilt part and a zoom part when given, each with its space
// attribute when given.
struct PtzVector {
  std::optional<std::pair<float, float>> pan_tilt{};
  std::optional<std::string> pan_tilt_space{};
  std::optional<float> zoom{};
  std::optional<std::string> zoom_space{};
};

struct PtzNodesAnswer {
  onvif::SoapOutcome outcome;
  size_t count = 0;                              // the nodes listed, empty entries included
  std::optional<int32_t> first_maximum_presets;  // of the first node, when it arrived whole
};

// GetNodes.
PtzNodesAnswer AskPtzNodes(CameraLink& link, const AskOptions& options = {});

struct PtzConfigurationsAnswer {
  onvif::SoapOutcome outcome;
  std::vector<std::string> tokens;  // in the camera's order; an empty entry has an empty token
};

// GetConfigurations.
PtzConfigurationsAnswer AskPtzConfigurations(CameraLink& link, const AskOptions& options = {});

// The first absolute position space of one kind: its ranges (y for pan-tilt only) and its URI.
struct PtzSpaceModel {
  std::optional<FloatRange> x_range;
  std::optional<FloatRange> y_range;
  std::string uri;
};

struct PtzConfigurationOptionsAnswer {
  onvif::SoapOutcome outcome;
  std::optional<PtzSpaceModel> absolute_pan_tilt;
  std::optional<PtzSpaceModel> absolute_zoom;
};

// GetConfigurationOptions of one PTZ configuration.
PtzConfigurationOptionsAnswer AskPtzConfigurationOptions(CameraLink& link,
                                                         const std::string& configuration_token,
                                                         const AskOptions& options = {});

struct PtzStatusAnswer {
  onvif::SoapOutcome outcome;
  std::optional<std::pair<float, float>> pan_tilt;  // of the position, when it holds one
  std::optional<float> zoom;
};

// GetStatus of a profile.
PtzStatusAnswer AskPtzStatus(CameraLink& link, const std::string& profile_token,
                             const AskOptions& options = {});

// A preset as the camera listed it; a text that it left out is empty.
struct PresetModel {
  std::optional<std::string> name;
  std::optional<std::string> token;
};

struct PresetsAnswer {
  onvif::SoapOutcome outcome;
  std::vector<std::optional<PresetModel>> presets;  // in the camera's order; an empty entry stays in place
};

// GetPresets of a profile.
PresetsAnswer AskPresets(CameraLink& link, const std::string& profile_token, const AskOptions& options = {});

// ContinuousMove; the velocity is sent as given.
onvif::SoapOutcome ContinuousMove(CameraLink& link, const std::string& profile_token,
                                  const PtzVector& velocity, const AskOptions& options = {});
// AbsoluteMove to a position, without a speed.
onvif::SoapOutcome AbsoluteMove(CameraLink& link, const std::string& profile_token, const PtzVector& position,
                                const AskOptions& options = {});
// Stop of the pan-tilt and the zoom parts as asked; both flags are always sent.
onvif::SoapOutcome StopPtz(CameraLink& link, const std::string& profile_token, bool pan_tilt, bool zoom,
                           const AskOptions& options = {});
// GotoPreset with a speed.
onvif::SoapOutcome GotoPreset(CameraLink& link, const std::string& profile_token,
                              const std::string& preset_token, const PtzVector& speed,
                              const AskOptions& options = {});
// SetPreset; a name or token that is not given is left out.
onvif::SoapOutcome SetPreset(CameraLink& link, const std::string& profile_token,
                             const std::optional<std::string>& preset_token,
                             const std::optional<std::string>& preset_name, const AskOptions& options = {});
onvif::SoapOutcome RemovePreset(CameraLink& link, const std::string& profile_token,
                                const std::string& preset_token, const AskOptions& options = {});
// GotoHomePosition, without a speed.
onvif::SoapOutcome GotoHomePosition(CameraLink& link, const std::string& profile_token,
                                    const AskOptions& options = {});

}  // namespace quorix::camera
