// What the stream writer sends to change a camera's video encoder, as plain values, and the plain functions
// that make them from the host's stream block and the camera's current configuration. The commands that
// carry them are in camera/questions/encoder_commands.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "camera/questions/encoder_commands.h"
#include "camera/questions/media_model.h"
#include "quorix/video_settings.h"

namespace quorix::media::settings {

// A Media2 SetVideoEncoderConfiguration.
using Media2EncoderWrite = camera::Media2EncoderWrite;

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

// A Media SetVideoEncoderConfiguration, and what the writer does around it.
struct MediaEncoderWrite : camera::MediaEncoderWrite {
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
using PlusEncoderWrite = camera::PlusEncoderWrite;

PlusEncoderWrite PlanPlusEncoder(bool h265, bool vbr, const std::string& token);

}  // namespace quorix::media::settings
