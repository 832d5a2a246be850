// The commands that change a camera's video encoder configuration: Media2's and Media's
// SetVideoEncoderConfiguration and the maker's plus service's, each given the configuration as plain values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "camera/questions/ask_options.h"
#include "camera/questions/media_model.h"
#include "onvif/soap_call.h"

namespace quorix::camera {

class CameraLink;

// A Media2 video encoder configuration.
struct Media2EncoderWrite {
  std::string token;
  std::string name;
  // As the camera gave them; a multicast configuration that it left out stays out.
  int32_t use_count = 0;
  std::optional<MulticastModel> multicast;
  std::optional<std::string> profile;
  std::string encoding;
  Resolution resolution;
  float quality = 0;
  struct RateControl {
    float frame_rate_limit = 0;
    int32_t bitrate_limit = 0;
    std::optional<bool> constant_bit_rate;  // absent: left out of the request
  };
  std::optional<RateControl> rate_control;
  int32_t gov_length = 0;

  // A stream whose width or height is 0 is left as it is.
  bool Sendable() const { return resolution.width != 0 && resolution.height != 0; }
};

// A Media video encoder configuration. Encoding words are those of the Media enumeration; any other is JPEG.
struct MediaEncoderWrite {
  std::string token;
  std::string name;
  int32_t use_count = 0;
  std::string encoding;  // "JPEG", "MPEG4" or "H264"
  Resolution resolution;
  float quality = 0;
  struct RateControl {
    int32_t frame_rate_limit = 0;
    int32_t encoding_interval = 0;  // some cameras read it as the mode: 1 CBR, 2 VBR
    int32_t bitrate_limit = 0;
  };
  std::optional<RateControl> rate_control;
  struct CodecPart {
    int32_t gov_length = 0;
    // "Baseline", "Main", "Extended" or "High" for H.264, "SP" or "ASP" for MPEG-4; any other word is the
    // first of them.
    std::string profile;
  };
  std::optional<CodecPart> h264;
  std::optional<CodecPart> mpeg4;
  // The schema asks for a multicast configuration: without the camera's own, an unused one goes.
  std::optional<MulticastModel> multicast;
  int64_t session_timeout_ms = 0;
};

// The maker's plus video encoder configuration.
struct PlusEncoderWrite {
  std::string token;
  std::string name;
  int32_t use_count = 1;
  std::string encoding;                     // "H265" or "SVAC"
  std::optional<float> smoothy;             // absent: left out of the request
  std::optional<std::string> bitrate_type;  // "vbr" or "cbr"; absent: left out
  std::string extend_encode_mode;
};

// Media2 SetVideoEncoderConfiguration, at the link's media2 address unless the options name another.
onvif::SoapOutcome SetVideoEncoderConfiguration(CameraLink& link, const Media2EncoderWrite& write,
                                                const AskOptions& options = {});

// Media SetVideoEncoderConfiguration with ForcePersistence, at the link's media address unless the options
// name another.
onvif::SoapOutcome SetVideoEncoderConfiguration(CameraLink& link, const MediaEncoderWrite& write,
                                                const AskOptions& options = {});

// The plus service's SetVideoEncoderConfiguration; its endpoint defaults to the media address, where the
// maker's line serves it.
onvif::SoapOutcome SetPlusVideoEncoderConfiguration(CameraLink& link, const PlusEncoderWrite& write,
                                                    const AskOptions& options = {});

}  // namespace quorix::camera
