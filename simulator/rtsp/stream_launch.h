// The GStreamer pipelines of the RTSP server's mounts, as launch texts.
#pragma once

#include <string>

#include "../camera_settings.h"
#include "../camera_state.h"

namespace quorix::sim {

// Element names by which the server finds a media's metadata source and back-channel sink.
inline constexpr char kMetadataSourceName[] = "pay2";
// The element of the metadata source, which the server registers.
inline constexpr char kMetadataSourceElement[] = "quorixsimmetadatasrc";
inline constexpr char kBackChannelSinkName[] = "backchannel_sink";
inline constexpr int kMetadataPayloadType = 107;

// A profile's media: the test picture in the encoder's encoding, and on a source's main profile G.711 audio
// and the metadata stream. Empty for an encoding that the server cannot play.
std::string StreamLaunch(const VideoEncoder& encoder, bool main, const RtspSettings& settings);
// The back channel's receiving end: PCMU into an appsink.
std::string BackChannelLaunch();

}  // namespace quorix::sim
