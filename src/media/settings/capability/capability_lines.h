// The capability text of an ONVIF camera: the fixed video facts, the camera's IO, audio, PTZ and picture
// abilities, each stream's codecs, resolutions, rates and ranges, and the bit-rate lines of the first
// stream. Lines end with CR LF; the host reads keys that come twice as the camera has always sent them.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "camera/questions/device_questions.h"
#include "camera/questions/media_model.h"
#include "camera/questions/media_questions.h"
#include "media/settings/capability/ini_stream_info.h"

namespace quorix::media::settings {

inline constexpr int kCapabilityStreams = 2;

struct CapabilityHeader {
  bool two_way_audio = false;
  std::optional<camera::CapabilitiesModel> capabilities;       // empty: the answer held none
  std::optional<camera::ImagingOptionsModel> imaging_options;  // empty: the answer held none
  std::size_t profile_count = 0;
};

std::string WriteCapabilityText(const CapabilityHeader& header,
                                std::span<const IniStreamInfo, kCapabilityStreams> streams);

}  // namespace quorix::media::settings
