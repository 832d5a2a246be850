/*
 * Gathers a camera's encoder options into an IniStreamInfo, which the text writer later only
 * reads. FillMedia1Stream and FillMedia2Stream are the two ways in; both mark the stream filled,
 * list its codec names and send resolutions through AddResolution, which keeps the codec's lists,
 * the class list and the shared table in step. Neither clears the stream first, so both expect a
 * fresh one.
 */
#include "media/settings/capability/ini_stream_info.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "makers/client/capability_text.h"
#include "media/settings/capability/resolution_names.h"

namespace quorix::media::settings {
namespace {

// Keeps the first-seen order, which is also the order the ratio and class lines come out in.
void AddDistinct(std::vector<std::string>& list, const std::string& text) {
  if (std::find(list.begin(), list.end(), text) == list.end()) list.push_back(text);
}

std::string RangeText(const camera::IntRange& range) {
  return std::to_string(range.min) + "," + std::to_string(range.max);
}

// Every whole number of the range, as far as a frame-rate list may go.
std::vector<std::string> FrameRatesOf(const camera::IntRange& range) {
  std::vector<std::string> rates;
  // The 64-bit counter lets the loop end when max is the largest 32-bit number, and the cap keeps
  // a huge range from filling memory. A min above max gives an empty list.
  for (int64_t rate = range.min; rate <= range.max && rates.size() < makers::kMaxFrameRates; ++rate)
    rates.push_back(std::to_string(rate));
  return rates;
}

std::vector<std::string> WordsOf(const std::string& text, std::size_t limit) {
  std::vector<std::string> words;
  std::istringstream in(text);
  // The count is tested before the read, so a limit of 0 takes no word. Words are kept as written,
  // with no check that they are numbers.
  for (std::string word; words.size() < limit && in >> word;) words.push_back(word);
  return words;
}

// "first,last" of a list of numbers apart by blanks; empty for an empty list.
std::string FirstAndLast(const std::string& text) {
  std::istringstream in(text);
  std::string first;
  if (!(in >> first)) return {};
  // A single number serves as both ends: "30" gives "30,30", and "1 25 50" gives "1,50". The ends
  // go by position, not by size.
  std::string last = first;
  for (std::string word; in >> word;) last = word;
  return first + "," + last;
}

void AddResolutions(IniStreamInfo& stream, IniCodec codec, const std::vector<camera::Resolution>& resolutions,
                    bool table_entries) {
  for (const camera::Resolution& resolution : resolutions)
    AddResolution(stream, codec, resolution, table_entries);
}

// --- Media2.

struct Media2Codec {
  const char* encoding;  // as the camera must write it
  const char* name;      // in the codec type line
  IniCodec codec;
};

constexpr Media2Codec kMedia2Codecs[] = {{"H264", "H264", kIniH264},
                                         {"H265", "H265", kIniH265},
                                         {"JPEG", "MJPEG", kIniMjpeg},
                                         {"MPEG4", "MPEG4", kIniMpeg4}};

// The match is exact, upper and lower case included; null tells the caller to skip the encoding.
const Media2Codec* Media2CodecOf(const std::string& encoding) {
  for (const Media2Codec& codec : kMedia2Codecs)
    if (encoding == codec.encoding) return &codec;
  return nullptr;
}

// A value the block lacks leaves the codec's earlier one in place. The GOP comes from a list here,
// but from a range in FillMedia1Stream.
void TakeMedia2Rates(IniCodecInfo& codec, const camera::EncoderOptionBlock& block) {
  if (block.frame_rates_supported)
    codec.frame_rates = WordsOf(*block.frame_rates_supported, makers::kMaxFrameRates);
  if (block.gov_length_list) codec.gop = FirstAndLast(*block.gov_length_list);
  if (block.bitrate_range) codec.bitrate = RangeText(*block.bitrate_range);
}

}  // namespace

void AddResolution(IniStreamInfo& stream, IniCodec codec, camera::Resolution resolution, bool table_entry) {
  IniCodecInfo& info = stream.Codec(codec);
  // For 1920x1080 this holds "16_9", "2M" and "1920x1080".
  IniKeyValue entry{.ratio = GetAspectRatioName(resolution.width, resolution.height),
                    .size_class = ResolutionClassName(resolution.width, resolution.height),
                    .resolution = ResolutionText(resolution.width, resolution.height)};
  info.resolutions.push_back(entry.resolution);
  AddDistinct(info.ratios, entry.ratio);
  AddDistinct(stream.class_list, entry.size_class);
  // The move must come last, since the lists above copy from the entry.
  if (table_entry) stream.resolution_table.push_back(std::move(entry));
}

// True means only that there was a stream: a resolution already listed returns true without a
// second entry.
bool AppendResolutionList(IniStreamInfo* stream, int32_t width, int32_t height) {
  if (stream == nullptr) return false;
  const std::string text = ResolutionText(width, height);
  const bool known = std::any_of(stream->mjpeg_table.begin(), stream->mjpeg_table.end(),
                                 [&](const IniKeyValue& entry) { return entry.resolution == text; });
  if (!known) {
    stream->mjpeg_table.push_back({.ratio = GetAspectRatioName(width, height),
                                   .size_class = ResolutionClassName(width, height),
                                   .resolution = text});
  }
  return true;
}

// H.265 has no block of its own here: when offered, it borrows H.264's resolutions and rates, and
// without an H.264 block it is not listed at all.
void FillMedia1Stream(IniStreamInfo& stream, const camera::EncoderOptions& options, bool h265_offered) {
  stream.filled = true;
  const camera::EncoderOptionBlock* h264 = options.LastBlockOf("H264");
  if (h264 != nullptr) {
    stream.codec_names.emplace_back("H264");
    if (h265_offered) stream.codec_names.emplace_back("H265");
    for (const camera::Resolution& resolution : h264->resolutions) {
      AddResolution(stream, kIniH264, resolution, true);
      // H.265 adds no table entry, because H.264 has just added that row and a second would repeat
      // the resolution in the grouped lines.
      if (h265_offered) AddResolution(stream, kIniH265, resolution, false);
    }
    // The rates live in the extension's H.264 options, beside the bit-rate range.
    if (const camera::EncoderOptionBlock* rates = options.ExtensionBlockOf("H264")) {
      IniCodecInfo& info = stream.Codec(kIniH264);
      // A missing range leaves its field empty; without a bit-rate range the first stream's VBR
      // and CBR lines are not written.
      if (rates->frame_rate_range) info.frame_rates = FrameRatesOf(*rates->frame_rate_range);
      if (rates->gov_length_range) info.gop = RangeText(*rates->gov_length_range);
      if (rates->bitrate_range) info.bitrate = RangeText(*rates->bitrate_range);
      if (h265_offered) {
        IniCodecInfo& h265 = stream.Codec(kIniH265);
        // Copied after the three reads above, so that H.265 gets the values H.264 ended with.
        h265.frame_rates = info.frame_rates;
        h265.gop = info.gop;
        h265.bitrate = info.bitrate;
      }
    }
  }
  if (const camera::EncoderOptionBlock* jpeg = options.LastBlockOf("JPEG")) {
    stream.codec_names.emplace_back("MJPEG");
    // Without H.264 the stream's table lists the JPEG sizes.
    AddResolutions(stream, kIniMjpeg, jpeg->resolutions, h264 == nullptr);
  }
  if (const camera::EncoderOptionBlock* mpeg4 = options.LastBlockOf("MPEG4")) {
    stream.codec_names.emplace_back("MPEG4");
    AddResolutions(stream, kIniMpeg4, mpeg4->resolutions, false);
  }
}

void FillMedia2Stream(IniStreamInfo& stream, const camera::EncoderOptions& options) {
  stream.filled = true;
  // Codec names follow the order of the camera's blocks, and an unknown encoding is skipped
  // without failing the stream.
  for (const camera::EncoderOptionBlock& block : options.blocks) {
    const Media2Codec* codec = Media2CodecOf(block.encoding);
    if (codec == nullptr) continue;
    stream.codec_names.emplace_back(codec->name);
    switch (codec->codec) {
      case kIniH264:
      case kIniH265:
        // Only H.264 fills the shared table, from which the writer also takes H.265's lines by
        // ratio.
        AddResolutions(stream, codec->codec, block.resolutions, codec->codec == kIniH264);
        TakeMedia2Rates(stream.Codec(codec->codec), block);
        break;
      case kIniMjpeg: {
        for (const camera::Resolution& resolution : block.resolutions) {
          // Both calls are needed: mjpeg_table drops repeats and feeds the lines by ratio, while
          // the codec's own resolution list keeps them.
          AppendResolutionList(&stream, resolution.width, resolution.height);
          AddResolution(stream, kIniMjpeg, resolution, false);
        }
        break;
      }
      // MPEG4 is the one codec of kMedia2Codecs left for this branch; it brings no rates.
      default: AddResolutions(stream, kIniMpeg4, block.resolutions, false); break;
    }
  }
}

}  // namespace quorix::media::settings
