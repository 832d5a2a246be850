// What a camera's media, media2, imaging and plus services answered, as plain values. The questions of
// media_questions.h fill these from the SOAP answers, so that every filler of a host record is a plain
// function of them and never sees a generated SOAP type. An element that the camera left out is an empty
// optional; lists hold what arrived, in the camera's order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorix::camera {

enum class MediaService { kMedia, kMedia2 };

struct Resolution {
  int32_t width = 0;
  int32_t height = 0;
  bool operator==(const Resolution&) const = default;
};

struct IntRange {
  int32_t min = 0;
  int32_t max = 0;
};

struct FloatRange {
  float min = 0;
  float max = 0;
};

struct MulticastModel {
  bool ipv6 = false;
  std::optional<std::string> address;  // the IPv4 or IPv6 address the camera named
  int32_t port = 0;
  int32_t ttl = 0;
  bool auto_start = false;
};

// A video encoder configuration of either service. `encoding` is the Media2 text as it arrived; for the
// Media service it is the word of the enumeration: "JPEG", "MPEG4", "H264" or "H265".
struct VideoEncoderModel {
  std::string token;
  std::string name;
  int32_t use_count = 0;
  std::string encoding;
  std::optional<Resolution> resolution;
  float quality = 0;
  struct RateControl {
    float frame_rate_limit = 0;  // Media sends whole numbers
    int32_t bitrate_limit = 0;
    std::optional<int32_t> encoding_interval;  // Media only
    std::optional<bool> constant_bit_rate;     // Media2 only, when the camera said
  };
  std::optional<RateControl> rate_control;
  // Media2: the GovLength attribute. Media: the GovLength of the MPEG4 or H264 part, by the encoding.
  std::optional<int32_t> gov_length;
  // Media: the GovLength of each part that the configuration holds, whatever the encoding.
  std::optional<int32_t> mpeg4_gov_length;
  std::optional<int32_t> h264_gov_length;
  // Media2: the Profile attribute. Media: the H264Profile or Mpeg4Profile word of the part of the encoding.
  std::optional<std::string> profile;
  std::optional<MulticastModel> multicast;
  int64_t session_timeout_ms = 0;  // Media only
};

// An audio encoder configuration. `encoding` is "G711", "G726" or "AAC" for the Media service, the text as it
// arrived for Media2.
struct AudioEncoderModel {
  std::string token;
  std::string encoding;
  int32_t bitrate = 0;
  int32_t sample_rate = 0;
};

struct VideoSourceConfigurationModel {
  std::string token;
  std::string name;
  std::string source_token;
};

// One media profile of either service.
struct MediaProfile {
  // False for an entry that the camera sent empty (a nil element); such entries are kept only when the
  // question is asked to keep them in place, and hold nothing else.
  bool present = true;
  std::string token;
  std::string name;
  bool has_configurations = true;  // Media2: the profile carried a configuration set; Media: always
  bool has_extension = false;      // Media: the profile carried its Extension element
  std::optional<VideoSourceConfigurationModel> video_source;
  std::optional<VideoEncoderModel> video_encoder;
  bool has_audio_source = false;
  bool has_audio_encoder = false;
  int32_t audio_sample_rate = 0;
  std::optional<std::string> audio_decoder_token;  // Media: of the profile's extension; Media2: of its set
  bool has_ptz = false;
  // The token of each further configuration the profile holds; empty when it holds none of that kind.
  std::optional<std::string> audio_source_token;
  std::optional<AudioEncoderModel> audio_encoder;
  std::optional<std::string> analytics_token;
  std::optional<std::string> ptz_token;
  std::optional<std::string> metadata_token;
  // The default continuous velocity spaces of the PTZ configuration, when it names them.
  std::optional<std::string> pan_tilt_velocity_space;
  std::optional<std::string> zoom_velocity_space;
};

// The words of the Media service's video encodings, in the order of the numbers that the service gives
// them.
inline constexpr std::string_view kMediaVideoEncodings[] = {"JPEG", "MPEG4", "H264", "H265"};

// The Media service's number of an encoding word; -1 for a word that it does not know.
constexpr int32_t MediaEncodingNumber(std::string_view encoding) {
  for (std::size_t i = 0; i < std::size(kMediaVideoEncodings); ++i)
    if (kMediaVideoEncodings[i] == encoding) return static_cast<int32_t>(i);
  return -1;
}

// The options of one codec. Media gives a block for each of its JPEG, MPEG4 and H264 parts that the answer
// holds, in that order, named by those words; Media2 gives its options in the camera's order, named by their
// Encoding text as it arrived.
struct EncoderOptionBlock {
  std::string encoding;
  std::vector<Resolution> resolutions;
  std::optional<IntRange> frame_rate_range;         // Media
  std::optional<IntRange> encoding_interval_range;  // Media
  std::optional<IntRange> gov_length_range;         // Media: MPEG4 and H264
  std::vector<std::string> profiles_supported;  // Media: the part's profiles; Media2: the words of its list
  std::optional<FloatRange> quality_range;      // Media2
  std::optional<IntRange> bitrate_range;        // Media2, and the blocks of a Media answer's extension
  std::optional<std::string> frame_rates_supported;  // Media2: the attribute's text, numbers apart by blanks
  std::optional<std::string> gov_length_list;        // Media2: the GovLengthRange attribute's text
  std::optional<bool> constant_bit_rate_supported;   // Media2
};

struct EncoderOptions {
  std::optional<IntRange> quality_range;  // Media: one range for all codecs
  std::vector<EncoderOptionBlock> blocks;
  // Media: the blocks of the answer's extension (JPEG, MPEG4, H264 as present), which add bit-rate ranges.
  std::vector<EncoderOptionBlock> extension_blocks;

  // The block named exactly `encoding`, the last one when the camera repeats it; null when none is.
  const EncoderOptionBlock* LastBlockOf(const std::string& encoding) const;
  const EncoderOptionBlock* ExtensionBlockOf(const std::string& encoding) const;
};

struct VideoSourceModel {
  std::string token;
  float frame_rate = 0;
  std::optional<Resolution> resolution;
};

// Imaging settings of one video source. Modes are the indexes of their words in the schema's order.
struct ImagingSettingsModel {
  struct Leveled {
    int mode = 0;  // BacklightCompensation and WideDynamicRange: 0 OFF, 1 ON
    std::optional<float> level;
  };
  struct Window {
    std::optional<float> bottom, top, right, left;
  };
  struct Exposure {
    int mode = 0;                 // 0 AUTO, 1 MANUAL
    std::optional<int> priority;  // 0 LowNoise, 1 FrameRate
    std::optional<Window> window;
    std::optional<float> min_exposure_time, max_exposure_time, min_gain, max_gain, min_iris, max_iris;
    std::optional<float> exposure_time, gain, iris;
  };
  struct WhiteBalance {
    int mode = 0;  // 0 AUTO, 1 MANUAL
    std::optional<float> cr_gain, cb_gain;
  };
  std::optional<Leveled> backlight_compensation;
  std::optional<float> brightness;
  std::optional<float> color_saturation;
  std::optional<float> contrast;
  std::optional<Exposure> exposure;
  std::optional<int> ir_cut_filter;  // 0 ON, 1 OFF, 2 AUTO
  std::optional<float> sharpness;
  std::optional<Leveled> wide_dynamic_range;
  std::optional<WhiteBalance> white_balance;
};

// Imaging options of one video source: which settings the camera offers, and their ranges.
struct ImagingOptionsModel {
  struct Leveled {
    std::optional<FloatRange> level;
  };
  struct WhiteBalance {
    std::optional<FloatRange> yr_gain, yb_gain;
  };
  std::optional<Leveled> backlight_compensation;
  std::optional<FloatRange> brightness;
  std::optional<FloatRange> color_saturation;
  std::optional<FloatRange> contrast;
  bool has_exposure = false;
  std::vector<int> ir_cut_filter_modes;
  std::optional<FloatRange> sharpness;
  std::optional<Leveled> wide_dynamic_range;
  std::optional<WhiteBalance> white_balance;
};

// One service of the device's GetServices answer.
struct ServiceModel {
  std::string name_space;
  std::string address;
};

}  // namespace quorix::camera
