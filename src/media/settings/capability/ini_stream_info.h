// What the capability text says of one stream, gathered from the camera's encoder options before the text
// is written: per codec its resolutions, ratios, frame rates, GOP and bit-rate ranges, and the stream's
// tables that group its resolutions by ratio and by size class.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "camera/questions/media_model.h"

namespace quorix::media::settings {

// One resolution as the grouped lines name it.
struct IniKeyValue {
  std::string ratio;       // GetAspectRatioName
  std::string size_class;  // ResolutionClassName
  std::string resolution;  // "WxH"
};

struct IniCodecInfo {
  std::vector<std::string> resolutions;  // "WxH", as added, repeats kept
  std::vector<std::string> ratios;       // distinct, first seen first
  std::vector<std::string> frame_rates;  // at most kMaxFrameRates
  std::string gop;                       // "min,max", empty when the camera gave none
  std::string bitrate;                   // "min,max" in the camera's unit, empty when none
};

enum IniCodec : std::size_t { kIniMjpeg, kIniMpeg4, kIniH264, kIniH265, kIniCodecs };

struct IniStreamInfo {
  bool filled = false;
  std::vector<std::string> codec_names;  // "H264", "H265", "MJPEG", "MPEG4", in the order found
  std::vector<IniKeyValue> resolution_table;
  std::vector<std::string> class_list;  // distinct, first seen first
  IniCodecInfo codecs[kIniCodecs];
  std::vector<IniKeyValue> mjpeg_table;  // one entry per resolution text

  IniCodecInfo& Codec(IniCodec codec) { return codecs[codec]; }
  const IniCodecInfo& Codec(IniCodec codec) const { return codecs[codec]; }
};

// Adds one resolution to a codec of the stream: its text, its ratio, the stream's class, and, when asked, an
// entry of the stream's resolution table.
void AddResolution(IniStreamInfo& stream, IniCodec codec, camera::Resolution resolution, bool table_entry);

// Adds the resolution to the stream's MJPEG table unless its text is there already; false for no stream.
bool AppendResolutionList(IniStreamInfo* stream, int32_t width, int32_t height);

// The stream of a Media camera, from its encoder options; H.265 is what the plus service offered.
void FillMedia1Stream(IniStreamInfo& stream, const camera::EncoderOptions& options, bool h265_offered);

// A stream of a Media2 camera, from its encoder options.
void FillMedia2Stream(IniStreamInfo& stream, const camera::EncoderOptions& options);

}  // namespace quorix::media::settings
