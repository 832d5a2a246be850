// The stream settings' writes of a camera's video encoder: Media2's and Media's SetVideoEncoderConfiguration
// and the maker's plus SetVideoEncoderConfiguration, each with a token dated as the writer says.
#pragma once

#include "media/settings/stream_write/encoder_writes.h"
#include "onvif/soap_call.h"

namespace quorix::camera {
class CameraLink;
}

namespace quorix::media::settings {

// A request that got no token was not sent.
struct EncoderSent {
  bool token_added = false;
  onvif::SoapOutcome outcome;
};

// To the link's media2 address, the token taking `camera_time`.
EncoderSent SendMedia2Encoder(camera::CameraLink& link, const Media2EncoderWrite& write,
                              const char* camera_time);

// To the link's media address, persistent, the token taking `camera_time`.
EncoderSent SendMediaEncoder(camera::CameraLink& link, const camera::MediaEncoderWrite& write,
                             const char* camera_time);

// To the link's media address, where the maker's line serves its plus service; the token takes
// `camera_time`, or finds its own time without it.
onvif::SoapOutcome SendPlusEncoder(camera::CameraLink& link, const PlusEncoderWrite& write,
                                   const char* camera_time = nullptr);

}  // namespace quorix::media::settings
