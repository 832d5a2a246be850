// Cameras that keep to the standard more strictly than the simulated camera does by default: the preset that
// switches every such way on, the program's options for each, and what they make of the camera's state.
//
//   CameraSettings settings;
//   ApplyStrictPreset(settings);   // or: quorix-camera --strict
#pragma once

#include <optional>
#include <string>

#include <pugixml.hpp>

#include "camera_settings.h"

namespace quorix::sim {

struct CameraState;

// The most live subscriptions of a strict camera.
inline constexpr int kStrictSubscriptionLimit = 2;

// Switches on every strict way of CameraSettings: the pull point at its subscription address, relays and
// inputs at the device-IO address, no imaging service, preset tokens of the camera's own, SOAP 1.1 only and
// the subscription limit. The capabilities in the device namespace are a fault of their own and stay off.
void ApplyStrictPreset(CameraSettings& settings);

// The lines of the program's help for the options below.
extern const char kStrictUsage[];

// One option of the program at argv[*index]: nothing when it is none of these; an empty text when it was
// taken (its value too, moving *index on); an error text otherwise.
std::optional<std::string> ParseStrictOption(int argc, char** argv, int* index, CameraSettings& settings);

// What the settings make of the state that the services read.
void CarryStrictWays(const CameraSettings& settings, CameraState& state);

// Renames every element below `capabilities` from the schema's prefix to the device service's.
void MoveIntoDeviceNamespace(pugi::xml_node capabilities);

}  // namespace quorix::sim
