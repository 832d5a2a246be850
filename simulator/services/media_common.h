// What the media (ver10) and media2 services both say about profiles.
#pragma once

#include <string>
#include <string_view>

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

// A configuration's element with its token, Name and UseCount, which every kind starts with; the caller
// adds the rest.
pugi::xml_node AddConfigurationEntity(pugi::xml_node parent, const char* name, std::string_view token,
                                      std::string_view entity_name, int use_count);
// tt:VideoSourceConfiguration and tt:PTZConfiguration bodies, under an element the caller names.
void WriteVideoSourceConfiguration(pugi::xml_node parent, const char* name, const CameraState& state,
                                   size_t source);
void WritePtzConfiguration(pugi::xml_node parent, const char* name, const CameraState& state, size_t source);

// The encoder that a request names by its ConfigurationToken, else the encoder of the profile that its
// ProfileToken names; with neither, the first that a profile has. Null when what it names is missing.
const VideoEncoder* RequestedEncoder(const CameraState& state, pugi::xml_node request);
bool OffersEncoding(const EncoderOptions& options, std::string_view encoding);
bool OffersResolution(const EncoderOptions& options, int width, int height);
inline bool Within(const IntRange& range, double value) { return value >= range.min && value <= range.max; }
// The encoder's whole frame rates of its range, or its listed rates, as media2 tells them.
std::string FrameRateList(const EncoderOptions& options);

void WriteResolution(pugi::xml_node parent, const char* name, int width, int height);
void WriteIntRange(pugi::xml_node parent, const char* name, const IntRange& range);
void WriteMulticast(pugi::xml_node parent, const char* name, const Multicast& multicast);
// Takes what a configuration's Multicast element holds; a missing element leaves the value as it was.
void ReadMulticast(pugi::xml_node multicast, Multicast& value);
// "ter:ConfigModify" with a reason: the camera refuses a configuration that it does not offer.
SoapFault ConfigurationRefused(std::string reason);

}  // namespace quorix::sim
