// What the media (ver10) and media2 services both say about profiles.
#pragma once

#include <string>

#include "service_table.h"

namespace quorix::sim {

// How many profiles use the configurations of this video source.
int SourceUseCount(const CameraState& state, size_t source);
std::string StreamUri(const Endpoint& endpoint, const Profile& profile);
std::string SnapshotUri(const Endpoint& endpoint, const Profile& profile);
// The velocity and position spaces of PTZ configurations and nodes.
inline constexpr char kPanTiltPositionSpace[] =
    "http://www.onvif.org/ver10/tptz/PanTiltSpaces/PositionGenericSpace";
inline constexpr char kZoomPositionSpace[] =
    "http://www.onvif.org/ver10/tptz/ZoomSpaces/PositionGenericSpace";
inline constexpr char kPanTiltVelocitySpace[] =
    "http://www.onvif.org/ver10/tptz/PanTiltSpaces/VelocityGenericSpace";
inline constexpr char kZoomVelocitySpace[] =
    "http://www.onvif.org/ver10/tptz/ZoomSpaces/VelocityGenericSpace";

// tt:VideoSourceConfiguration and tt:PTZConfiguration bodies, under an element the caller names.
void WriteVideoSourceConfiguration(pugi::xml_node parent, const char* name, const CameraState& state,
                                   size_t source);
void WritePtzConfiguration(pugi::xml_node parent, const char* name, const CameraState& state, size_t source);

}  // namespace quorix::sim
