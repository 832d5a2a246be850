// What the stream writer sends to change a camera's video encoder, as plain values, and the plain functions
// that make them from the host's stream block and the camera's current configuration. The requests that
// carry them are in encoder_requests.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "camera/questions/media_model.h"
#include "quorix/video_settings.h"

namespace quorix::media::settings {

// A Media2 SetVideoEncoderConfiguration.
struct Media2EncoderWrite {
  std::string token;
  std::string name;
  // As the camera gave them; a multicast configuration that it left out stays out.
  int32_t use_count = 0;
  std::optional<camera::MulticastModel> multicast;
  std::optional<std::string> profile;
  std::string encoding;
  camera::Resolution resolution;
  float quality = 0;
  struct RateControl {
    float frame_rate_limit = 0;
    int32_t bitrate_limit = 0;
    bool constant_bit_rate = false;
  };
  std::optional<RateControl> rate_control;
  int32_t gov_length = 0;

  // A stream whose width or height is 0 is left as it is.
  bool Sendable() const { return resolution.width != 0 && resolution.height != 0; }
};

// What the plans need to know of the stream beyond its block.
struct StreamFacts {
  int stream = 0;
  std::string camera_address;  // for the log lines
};

Media2EncoderWrite PlanMedia2Encoder(const VsStreamSetting& block, const camera::VideoEncoderModel& camera,
                                     const StreamFacts& facts);

// A frame-rate limit above `limit` comes down to it.
void LowerFrameRate(Media2EncoderWrite& write, float limit);

// The LAPI line's JPEG streams (the encoding in any case) run at 5 frames a second at most.
void LimitLapiJpegRate(Media2EncoderWrite& write);

// A Media SetVideoEncoderConfiguration. Encoding words are those of the Media enumeration.
struct MediaEncoderWrite {
  std::string token;
  std::string name;
  int32_t use_count = 0;
  std::string encoding;  // "JPEG", "MPEG4" or "H264"
  camera::Resolution resolution;
  float quality = 0;
  struct RateControl {
    int32_t frame_rate_limit = 0;
    int32_t encoding_interval = 0;  // these cameras read it as the mode: 1 CBR, 2 VBR
    int32_t bitrate_limit = 0;
  };
  std::optional<RateControl> rate_control;
  struct CodecPart {
    int32_t gov_length = 0;
    std::string profile;  // "Baseline" ... for H.264, "SP" or "ASP" for MPEG-4
  };
  std::optional<CodecPart> h264;
  std::optional<CodecPart> mpeg4;
  std::optional<camera::MulticastModel> multicast;
  int64_t session_timeout_ms = 0;
  // Sent nothing unless the width, the height and the host's rate control are all set.
  bool sendable = false;
  // What the maker's plus service is told after the request.
  bool h265 = false;
  bool vbr = false;
};

// The first profile that the camera's options offer for each codec, where they offer one.
struct FirstProfiles {
  std::optional<std::string> h264;
  std::optional<std::string> mpeg4;
};

FirstProfiles FirstProfilesOf(const camera::EncoderOptions& options);

MediaEncoderWrite PlanMediaEncoder(const VsStreamSetting& block, const camera::VideoEncoderModel& camera,
                                   const FirstProfiles& profiles, const StreamFacts& facts);

// The maker's plus SetVideoEncoderConfiguration.
struct PlusEncoderWrite {
  std::string token;
  std::string name;
  int32_t use_count = 1;
  std::string encoding;                     // "H265" or "SVAC"
  std::optional<float> smoothy;             // absent: left out of the request
  std::optional<std::string> bitrate_type;  // "vbr" or "cbr"; absent: left out
  std::string extend_encode_mode;
};

PlusEncoderWrite PlanPlusEncoder(bool h265, bool vbr, const std::string& token);

}  // namespace quorix::media::settings
