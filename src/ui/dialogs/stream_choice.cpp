#include "ui/dialogs/stream_choice.h"

#include <cstddef>
#include <cstdio>
#include <vector>

#include "base/host_field.h"
#include "base/log.h"

namespace quorix::ui::dialogs {
namespace {

std::string WholeText(int value) { return std::to_string(value); }

// Room for the reals the dialogs show with one decimal, and for a width and height with their separator.
constexpr std::size_t kNumberText = 64;
constexpr std::size_t kResolutionTextBytes = 32;

std::string OneDecimalText(double value) {
  char text[kNumberText];
  std::snprintf(text, sizeof text, "%3.1f", value);
  return text;
}

std::string ResolutionText(int width, int height) {
  char text[kResolutionTextBytes];
  std::snprintf(text, sizeof text, "%d x %d", width, height);
  return text;
}

std::string GovText(const std::optional<int32_t>& gov) { return gov ? WholeText(*gov) : kNotAvailable; }

// Media names its codecs by its enumeration; the GOV is that of the codec's own part.
void MediaCodec(const camera::VideoEncoderModel& encoder, StreamSummary& summary) {
  if (encoder.encoding == "JPEG") {
    summary.codec = "JPEG";
    summary.gov = kNotAvailable;
  } else if (encoder.encoding == "MPEG4") {
    summary.codec = "MPEG4";
    if (encoder.mpeg4_gov_length) summary.gov = WholeText(*encoder.mpeg4_gov_length);
  } else if (encoder.encoding == "H264") {
    summary.codec = "H264";
    if (encoder.h264_gov_length) summary.gov = WholeText(*encoder.h264_gov_length);
  }
}

void Media2Codec(const camera::VideoEncoderModel& encoder, StreamSummary& summary) {
  if (encoder.encoding == "JPEG") {
    summary.codec = "JPEG";
    summary.gov = kNotAvailable;
  } else if (encoder.encoding == "MPEG4" || encoder.encoding == "H264" || encoder.encoding == "H265") {
    summary.codec = encoder.encoding;
    summary.gov = GovText(encoder.gov_length);
  }
}

}  // namespace

void SummariseEncoder(const camera::MediaProfile& profile, camera::MediaService service,
                      const PlusEncodingQuestion& plus, StreamSummary& summary) {
  if (!profile.video_encoder) {
    summary = {kNotAvailable, kNotAvailable, kNotAvailable, kNotAvailable, kNotAvailable};
    return;
  }
  const camera::VideoEncoderModel& encoder = *profile.video_encoder;
  const bool media2 = service == camera::MediaService::kMedia2;
  if (media2) {
    Media2Codec(encoder, summary);
  } else {
    MediaCodec(encoder, summary);
    if (plus && plus(encoder.token) == "H265") summary.codec = "H265";
  }
  if (encoder.resolution && encoder.resolution->width != 0 && encoder.resolution->height != 0)
    summary.resolution = ResolutionText(encoder.resolution->width, encoder.resolution->height);
  summary.quality = OneDecimalText(static_cast<double>(encoder.quality));
  if (encoder.rate_control) {
    const float limit = encoder.rate_control->frame_rate_limit;
    summary.frame_rate = media2 ? OneDecimalText(static_cast<double>(limit)) : WholeText(CutToInt(limit));
  }
}

int ProfilePositionOnSource(const DialogStores& stores, bool media2, int camera_index, int n) {
  const auto& configurations = media2 ? stores.media2.video_sources : stores.media.video_sources;
  const bool by_sources = !stores.video_sources.empty();
  const int count = static_cast<int>(by_sources ? stores.video_sources.size() : configurations.size());
  if (camera_index < 0 || camera_index >= count) {
    Log("<ONVIF_UI> Exceed CamCount Error!! CamIndex(%d) TotalCout(%d)\n", camera_index, count);
    return 0;
  }
  const std::string& source =
      by_sources ? stores.video_sources[camera_index].token : configurations[camera_index].source_token;
  const auto& profiles = media2 ? stores.media2_profiles : stores.media_profiles;
  std::vector<int> positions;
  for (std::size_t i = 0; i < profiles.size(); ++i) {
    const auto& video_source = profiles[i].video_source;
    if (video_source && video_source->source_token == source) positions.push_back(static_cast<int>(i));
  }
  return n >= 0 && n < static_cast<int>(positions.size()) ? positions[n] : 0;
}

}  // namespace quorix::ui::dialogs
