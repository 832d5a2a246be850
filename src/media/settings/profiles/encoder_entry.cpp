#include "media/settings/profiles/encoder_entry.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "base/host_field.h"

namespace quorix::media::settings {
namespace {

constexpr std::size_t kListLimit = kOnvifMaxOptionItems;

void FillResolutions(const std::vector<camera::Resolution>& resolutions, OnvifEncoderOptions& entry) {
  const std::size_t count = std::min(resolutions.size(), kListLimit);
  for (std::size_t i = 0; i < count; ++i) {
    entry.resolutions[i].width = resolutions[i].width;
    entry.resolutions[i].height = resolutions[i].height;
  }
  entry.resolution_count = static_cast<int32_t>(count);
}

template <std::size_t N>
int32_t FillIntegers(const std::vector<int32_t>& values, int32_t (&list)[N]) {
  std::copy_n(values.begin(), values.size(), list);
  return static_cast<int32_t>(values.size());
}

void FillMediaCurrent(const camera::VideoEncoderModel& encoder, OnvifEncoderOptions& entry,
                      AbsentValue absent) {
  CopyToField(entry.encoder_token, encoder.token);
  const bool jpeg = encoder.encoding == "JPEG";
  if (jpeg || encoder.encoding == "MPEG4" || encoder.encoding == "H264") {
    CopyToField(entry.encoding, encoder.encoding);
    entry.gov_length = jpeg ? -1 : encoder.gov_length.value_or(-1);
  }
  if (encoder.resolution) {
    entry.width = encoder.resolution->width;
    entry.height = encoder.resolution->height;
  }
  entry.quality = encoder.quality;
  if (encoder.rate_control) {
    entry.frame_rate_limit = CutToInt(encoder.rate_control->frame_rate_limit);
    entry.bitrate_limit = encoder.rate_control->bitrate_limit;
    entry.encoding_interval = encoder.rate_control->encoding_interval.value_or(0);
    entry.constant_bit_rate = 0;
  } else if (absent == AbsentValue::kNeutral) {
    entry.frame_rate_limit = 0;
    entry.bitrate_limit = 0;
    entry.encoding_interval = 0;
    entry.constant_bit_rate = 0;
  }
}

void FillMediaOptions(const std::string& encoding, const camera::EncoderOptions& options,
                      OnvifEncoderOptions& entry, AbsentValue absent) {
  if (options.quality_range) {
    entry.quality_max = options.quality_range->max;
    entry.quality_min = options.quality_range->min;
  }
  // The Media answer names its blocks JPEG, MPEG4 and H264, in that order and each once.
  int32_t names = 0;
  for (const camera::EncoderOptionBlock& block : options.blocks) {
    if (static_cast<std::size_t>(names) == kListLimit) break;
    CopyToField(entry.encodings[names++], block.encoding);
  }
  entry.encoding_count = names;

  const bool jpeg = encoding == "JPEG";
  if (!jpeg && encoding != "MPEG4" && encoding != "H264") return;
  const camera::EncoderOptionBlock* block = options.LastBlockOf(encoding);
  if (block != nullptr) {
    if (block->frame_rate_range) {
      entry.frame_rate_max = block->frame_rate_range->max;
      entry.frame_rate_min = block->frame_rate_range->min;
    }
    if (block->encoding_interval_range) {
      entry.encoding_interval_max = block->encoding_interval_range->max;
      entry.encoding_interval_min = block->encoding_interval_range->min;
    }
    if (!jpeg && block->gov_length_range) {
      entry.gov_length_max = block->gov_length_range->max;
      entry.gov_length_min = block->gov_length_range->min;
    }
    FillResolutions(block->resolutions, entry);
  }
  // The video command names the JPEG options' codec even when the camera offers no JPEG block.
  if (block != nullptr || (jpeg && absent == AbsentValue::kNeutral))
    CopyToField(entry.options_encoding, encoding);
}

void FillMedia2Current(const camera::VideoEncoderModel& encoder, OnvifEncoderOptions& entry,
                       AbsentValue absent) {
  CopyToField(entry.encoding, encoder.encoding);
  if (encoder.encoding == "JPEG") {
    entry.gov_length = -1;
  } else {
    entry.gov_length2 = encoder.gov_length.value_or(0);
  }
  if (encoder.resolution) {
    entry.width = encoder.resolution->width;
    entry.height = encoder.resolution->height;
  }
  entry.quality = encoder.quality;
  if (encoder.rate_control) {
    entry.frame_rate_limit2 = CutToInt(encoder.rate_control->frame_rate_limit);
    entry.bitrate_limit = encoder.rate_control->bitrate_limit;
    entry.constant_bit_rate = encoder.rate_control->constant_bit_rate.value_or(false) ? 1 : 0;
    entry.encoding_interval = -1;
  } else if (absent == AbsentValue::kNeutral) {
    entry.constant_bit_rate = 0;
    entry.encoding_interval = -1;
  }
}

const camera::EncoderOptionBlock& ChosenMedia2Block(const std::string& encoding,
                                                    const camera::EncoderOptions& options) {
  const camera::EncoderOptionBlock* block = options.LastBlockOf(encoding);
  return block != nullptr ? *block : options.blocks.front();
}

void FillMedia2Options(const std::string& encoding, const camera::EncoderOptions& options,
                       OnvifEncoderOptions& entry) {
  const std::size_t names = std::min(options.blocks.size(), kListLimit);
  for (std::size_t i = 0; i < names; ++i) CopyToField(entry.encodings[i], options.blocks[i].encoding);
  entry.encoding_count = static_cast<int32_t>(names);
  if (options.blocks.empty()) return;

  const camera::EncoderOptionBlock& block = ChosenMedia2Block(encoding, options);
  if (block.quality_range) {
    entry.quality_max2 = block.quality_range->max;
    entry.quality_min2 = block.quality_range->min;
  }
  if (block.bitrate_range) {
    entry.bitrate_max = block.bitrate_range->max;
    entry.bitrate_min = block.bitrate_range->min;
  }
  CopyToField(entry.options_encoding, block.encoding);
  FillResolutions(block.resolutions, entry);
  entry.encoding_interval_max = 0;
  entry.encoding_interval_min = 0;
  if (block.frame_rates_supported) {
    entry.frame_rate_count =
        FillIntegers(LeadingIntegers(*block.frame_rates_supported, kListLimit), entry.frame_rates);
  }
  if (encoding != "JPEG" && block.gov_length_list) {
    entry.gov_length_count =
        FillIntegers(LeadingIntegers(*block.gov_length_list, kListLimit), entry.gov_lengths);
  }
}

}  // namespace

std::vector<int32_t> LeadingIntegers(const std::string& text, std::size_t limit) {
  std::vector<int32_t> values;
  std::size_t at = 0;
  while (values.size() < limit) {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])) != 0) ++at;
    if (at == text.size()) break;
    int64_t value = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0; ++at) {
      value = std::min<int64_t>(value * 10 + (text[at] - '0'), INT32_MAX);
    }
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])) == 0) ++at;
    values.push_back(static_cast<int32_t>(value));
  }
  return values;
}

void FillMediaEncoderEntry(const camera::MediaProfile& profile, const camera::EncoderOptions* options,
                           OnvifEncoderOptions& entry, AbsentValue absent) {
  CopyToField(entry.profile_token, profile.token);
  if (!profile.video_encoder) return;
  if (profile.video_source) {
    CopyToField(entry.source_token, profile.video_source->token);
  } else if (absent == AbsentValue::kNeutral) {
    CopyToField(entry.source_token, "");
  }
  FillMediaCurrent(*profile.video_encoder, entry, absent);
  entry.encoding_count = 0;
  if (options != nullptr) FillMediaOptions(profile.video_encoder->encoding, *options, entry, absent);
}

void FillMedia2EncoderEntry(const camera::MediaProfile& profile, const camera::EncoderOptions* options,
                            OnvifEncoderOptions& entry, AbsentValue absent) {
  CopyToField(entry.profile_token, profile.token);
  if (profile.video_source) CopyToField(entry.source_token, profile.video_source->token);
  if (!profile.video_encoder) return;
  CopyToField(entry.encoder_token, profile.video_encoder->token);
  FillMedia2Current(*profile.video_encoder, entry, absent);
  if (options != nullptr) FillMedia2Options(profile.video_encoder->encoding, *options, entry);
}

}  // namespace quorix::media::settings
