// The encoder settings of the main and sub stream. The camera reports them through its configuration query
// as texts, and takes them through its operator CGI, whose codec numbers differ from the query's.
#include <json/json.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "makers/client/json_answer.h"
#include "makers/milesight/milesight_cgi.h"

namespace quorix::makers {
namespace {

constexpr char kConfigPath[] =
    "/ipc_config?JSON&maincodec&maincodecres&framerate1&bitrate1&ratecontrol1&smartstreamswitch"
    "&smartstreamlevel&ipratio1&h264priprofile&jpegpriquality&pristreamh&pristreamw&vbrpriquality"
    "&enablesubstream&subcodec&subcodecres&framerate2&bitrate2&ratecontrol2&subsmartstream&subsmartlevel"
    "&ipratio2&h264secprofile&jpegsecquality&substreamh&substreamw&vbrsecquality";
constexpr char kSetPath[] = "/cgi-bin/operator/operator.cgi?action=set.video.general";

// The query's member names of one stream.
struct StreamMembers {
  const char* codec;
  const char* width;
  const char* height;
  const char* gop;
  const char* frame_rate;
  const char* bitrate;
  const char* smart_stream;
  const char* rate_control;
  const char* quality;
  // The camera's quality texts: 0 the lowest, 1 the middle, 2 the highest. The main stream's is read as a
  // number, the sub stream's as a text, and each falls back to its own default.
  bool quality_as_number;
};
constexpr StreamMembers kMain{.codec = "maincodec",
                              .width = "pristreamw",
                              .height = "pristreamh",
                              .gop = "ipratio1",
                              .frame_rate = "framerate1",
                              .bitrate = "bitrate1",
                              .smart_stream = "smartstreamswitch",
                              .rate_control = "ratecontrol1",
                              .quality = "vbrpriquality",
                              .quality_as_number = true};
constexpr StreamMembers kSub{.codec = "subcodec",
                             .width = "substreamw",
                             .height = "substreamh",
                             .gop = "ipratio2",
                             .frame_rate = "framerate2",
                             .bitrate = "bitrate2",
                             .smart_stream = "subsmartstream",
                             .rate_control = "ratecontrol2",
                             .quality = "vbrsecquality",
                             .quality_as_number = false};

constexpr int32_t kQualityHighest = 1;
constexpr int32_t kQualityMiddle = 3;
constexpr int32_t kQualityLowest = 5;

constexpr char kSubStreamSwitch[] = "enablesubstream";

// The members of the answer's settings, each taken as a text; nothing when the answer holds no settings.
class ConfigTexts {
 public:
  static std::optional<ConfigTexts> Of(const std::string& answer);
  // Takes one stream's members; false when one is of a kind that no text stands for.
  bool TakeStream(const StreamMembers& stream);
  // The member's text; empty when absent.
  const std::string& operator[](const char* name) const {
    static const std::string kEmpty;
    const auto found = m_texts.find(name);
    return found == m_texts.end() ? kEmpty : found->second;
  }

 private:
  bool Take(const char* name);

  Json::Value m_settings;
  std::map<std::string, std::string, std::less<>> m_texts;
};

std::optional<ConfigTexts> ConfigTexts::Of(const std::string& answer) {
  const std::optional<Json::Value> parsed = ParseJsonObject(answer);
  if (!parsed) return std::nullopt;
  const Json::Value& root = *parsed;
  constexpr std::string_view kList = "config_par";
  const Json::Value* list = root.find(kList.data(), kList.data() + kList.size());
  if (list == nullptr || !list->isArray() || list->empty() || !(*list)[0].isObject()) return std::nullopt;
  ConfigTexts texts;
  texts.m_settings = (*list)[0];
  if (!texts.Take(kSubStreamSwitch)) return std::nullopt;
  return texts;
}

bool ConfigTexts::TakeStream(const StreamMembers& stream) {
  bool usable = true;
  for (const char* name : {stream.codec, stream.width, stream.height, stream.gop, stream.frame_rate,
                           stream.bitrate, stream.smart_stream, stream.rate_control, stream.quality}) {
    usable = Take(name) && usable;
  }
  return usable;
}

bool ConfigTexts::Take(const char* name) {
  const Json::Value* value = m_settings.find(name, name + std::char_traits<char>::length(name));
  if (value == nullptr || value->isNull()) return true;
  if (value->isString()) {
    m_texts[name] = value->asString();
  } else if (value->isIntegral() && !value->isBool()) {
    // Some firmware sends numbers bare; they mean what their digits say.
    m_texts[name] = value->isInt64() ? std::to_string(value->asInt64()) : std::to_string(value->asUInt64());
  } else {
    return false;
  }
  return true;
}

// A decimal whole number as the camera writes it: leading blanks and a sign allowed, 0 without digits, held
// within 32 bits.
int32_t Number(const std::string& text) {
  std::size_t at = 0;
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  int64_t value = 0;
  constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
    value = std::min(value * 10 + (text[at] - '0'), kLimit);
  }
  value = negative ? -value : std::min(value, kLimit - 1);
  return static_cast<int32_t>(value);
}

int32_t CodecOfText(const std::string& text) {
  if (text == "1") return kMakerMjpeg;
  if (text == "3") return kMakerH265;
  return kMakerH264;
}

int32_t QualityOf(const std::string& text, bool as_number) {
  if (as_number) {
    const int32_t number = Number(text);
    return number == 0 ? kQualityLowest : number == 1 ? kQualityMiddle : kQualityHighest;
  }
  return text == "0" ? kQualityLowest : text == "2" ? kQualityHighest : kQualityMiddle;
}

void ReadStream(const ConfigTexts& texts, const StreamMembers& members, MakerStreamBlock& block) {
  block.codec = CodecOfText(texts[members.codec]);
  block.width = Number(texts[members.width]);
  block.height = Number(texts[members.height]);
  block.gop = Number(texts[members.gop]);
  // The camera counts its frame rates from 0.
  const int32_t frame_rate = static_cast<int32_t>(
      std::min<int64_t>(int64_t{Number(texts[members.frame_rate])} + 1, std::numeric_limits<int32_t>::max()));
  const int32_t bitrate = Number(texts[members.bitrate]);
  if (texts[members.smart_stream] == "1") {
    block.rate_control = kRateSmart;
    block.smart_frame_rate = frame_rate;
    block.smart_bitrate = bitrate;
  } else if (texts[members.rate_control] == "1") {
    block.rate_control = kRateVbr;
    block.vbr_frame_rate = frame_rate;
    block.vbr_bitrate = bitrate;
    block.vbr_quality = QualityOf(texts[members.quality], members.quality_as_number);
  } else {
    block.rate_control = kRateCbr;
    block.cbr_frame_rate = frame_rate;
    block.cbr_bitrate = bitrate;
  }
}

// The operator CGI's codec numbers.
int32_t CameraCodec(int32_t codec) {
  switch (codec) {
    case kMakerH265: return 3;
    case kMakerMjpeg: return 2;
    default: return 0;
  }
}

int32_t CameraQuality(int32_t quality) {
  if (quality == kQualityLowest) return 0;
  return quality < kQualityMiddle ? 2 : 1;
}

void AppendParameter(std::string& text, const char* name, int stream, int32_t value) {
  text += "&" + std::string(name) + std::to_string(stream) + "=" + std::to_string(value);
}

std::string StreamParameters(int stream, const MakerStreamBlock& block) {
  std::string text;
  AppendParameter(text, "media_profile_codec_", stream, CameraCodec(block.codec));
  if (block.width != 0 && block.height != 0) {
    AppendParameter(text, "media_profile_resolution_width_", stream, block.width);
    AppendParameter(text, "media_profile_resolution_height_", stream, block.height);
  }
  // The rate control's own frame rate and bitrate; the smart stream chooses its bitrate itself.
  const bool vbr = block.rate_control == kRateVbr;
  const bool cbr = block.rate_control == kRateCbr;
  const int32_t frame_rate = vbr                                ? block.vbr_frame_rate
                             : cbr                              ? block.cbr_frame_rate
                             : block.rate_control == kRateSmart ? block.smart_frame_rate
                                                                : 0;
  const int32_t bitrate = vbr ? block.vbr_bitrate : cbr ? block.cbr_bitrate : 0;
  if (frame_rate != 0) AppendParameter(text, "media_profile_framerate_", stream, frame_rate);
  if (block.gop != 0) AppendParameter(text, "media_profile_gop_", stream, block.gop);
  switch (block.rate_control) {
    case kRateVbr:
      AppendParameter(text, "media_profile_ratecontrol_mode_", stream, 1);
      AppendParameter(text, "media_profile_smart_stream_enable_", stream, 0);
      AppendParameter(text, "media_profile_vbr_quality_", stream, CameraQuality(block.vbr_quality));
      break;
    case kRateCbr:
      AppendParameter(text, "media_profile_ratecontrol_mode_", stream, 0);
      AppendParameter(text, "media_profile_smart_stream_enable_", stream, 0);
      break;
    case kRateSmart: AppendParameter(text, "media_profile_smart_stream_enable_", stream, 1); break;
    default: break;
  }
  if (bitrate != 0) AppendParameter(text, "media_profile_ratecontrol_targetbitrate_", stream, bitrate);
  return text;
}

}  // namespace

bool CMilesightCgi::GetEncoderConfig(MakerStreamSettings* settings) {
  if (settings == nullptr) return false;
  const MakerAnswer answer = Send("POST", kConfigPath);
  if (!answer.ok) return false;
  auto texts = ConfigTexts::Of(answer.body);
  if (!texts) return false;
  const int32_t streams = (*texts)[kSubStreamSwitch] == "1" ? 2 : 1;
  if (!texts->TakeStream(kMain) || (streams == 2 && !texts->TakeStream(kSub))) return false;
  settings->stream_count = streams;
  ReadStream(*texts, kMain, settings->streams[0]);
  if (streams == 2) ReadStream(*texts, kSub, settings->streams[1]);
  return true;
}

bool CMilesightCgi::SetEncoderConfig(const MakerStreamSettings* settings) {
  if (settings == nullptr || settings->stream_count <= 0 || settings->stream_count > kMaxMakerStreams) {
    return false;
  }
  std::string parameters;
  for (int stream = 0; stream < settings->stream_count; ++stream) {
    parameters += StreamParameters(stream, settings->streams[static_cast<std::size_t>(stream)]);
  }
  return Send("GET", kSetPath + parameters).ok;
}

}  // namespace quorix::makers
