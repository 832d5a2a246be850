// What the cache keeps of a Media GetVideoEncoderConfigurationOptions answer. Included only by sources that
// use the generated types.
#pragma once

#include "soapStub.h"
#include "ui/json/common/encoder_options_cache.h"

namespace quorix::ui::json {

inline EncoderOptionsAnswer EncoderOptionsOf(
    const _trt__GetVideoEncoderConfigurationOptionsResponse& answer) {
  EncoderOptionsAnswer kept;
  const tt__VideoEncoderConfigurationOptions* options = answer.Options;
  kept.has_options = options != nullptr;
  if (options == nullptr || options->H264 == nullptr) return kept;
  kept.has_h264 = true;
  for (const tt__H264Profile profile : options->H264->H264ProfilesSupported)
    kept.h264_profiles.push_back(static_cast<int>(profile));
  return kept;
}

}  // namespace quorix::ui::json
