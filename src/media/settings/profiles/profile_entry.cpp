#include "media/settings/profiles/profile_entry.h"

#include <algorithm>
#include <bit>
#include <string_view>

#include "base/host_field.h"

namespace quorix::media::settings {
namespace {

constexpr std::string_view kMediaCodecs[] = {"JPEG", "MPEG4", "H264"};
constexpr std::string_view kMedia2Codecs[] = {"JPEG", "MPEG4", "H264", "H265"};

bool IsCodecOf(camera::MediaService service, const std::string& encoding) {
  const auto has = [&](const auto& names) { return std::ranges::find(names, encoding) != std::end(names); };
  return service == camera::MediaService::kMedia2 ? has(kMedia2Codecs) : has(kMediaCodecs);
}

}  // namespace

void FillProfileEntry(const camera::MediaProfile& profile, camera::MediaService service,
                      ProfileEntry& entry) {
  CopyToField(entry.token, profile.token);
  if (!profile.video_encoder) return;
  const camera::VideoEncoderModel& encoder = *profile.video_encoder;
  if (IsCodecOf(service, encoder.encoding)) {
    CopyToField(entry.codec, encoder.encoding);
    entry.gov_length = encoder.encoding == "JPEG" ? -1 : encoder.gov_length.value_or(-1);
  }
  entry.quality_bits = std::bit_cast<uint32_t>(encoder.quality);
  const bool sized = encoder.resolution && encoder.resolution->width != 0 && encoder.resolution->height != 0;
  entry.width = sized ? encoder.resolution->width : -1;
  entry.height = sized ? encoder.resolution->height : -1;
  if (encoder.rate_control) {
    entry.frame_rate_limit = CutToInt(encoder.rate_control->frame_rate_limit);
    entry.bitrate_limit = encoder.rate_control->bitrate_limit;
    entry.encoding_interval =
        service == camera::MediaService::kMedia2 ? -1 : encoder.rate_control->encoding_interval.value_or(-1);
  } else {
    entry.frame_rate_limit = -1;
    entry.bitrate_limit = -1;
    entry.encoding_interval = -1;
  }
}

}  // namespace quorix::media::settings
