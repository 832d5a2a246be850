// The capability text of the RaySharp line: the value ranges of the main and sub stream, as the camera
// states them, turned into the host's capability keys.
#include <json/json.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "makers/client/capability_text.h"
#include "makers/client/cgi_text.h"
#include "makers/raysharp/raysharp_answer.h"
#include "makers/raysharp/raysharp_cgi.h"
#include "quorix/profile_ini.h"

namespace quorix::makers {
namespace {

using raysharp::AnswerReader;

struct Range {
  int32_t min = 0;
  int32_t max = 0;
};

// What one stream offers.
struct StreamRanges {
  std::vector<std::string> codecs;                // as the camera names them, "H.264"
  std::vector<std::string> resolutions;           // blanks removed, "1920x1080"
  std::vector<std::vector<int32_t>> frame_rates;  // per resolution; may be shorter than the resolutions
  std::vector<std::optional<Range>> bitrates;     // per resolution
  std::optional<Range> gop;                       // of the first codec
};

// A square sensor's sub stream offers these, whatever the camera states for it.
constexpr const char* kSquareResolutions =
    R"(["480 x 480","720 x 720","1088 x 1088","640 x 480","1280 x 960"])";
constexpr const char* kSquareFastRates =
    "[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25]";
constexpr const char* kSquareSlowRates = "[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15]";
constexpr const char* kSquareBitrate = R"({"min":128, "max":4096, "default_value":4096})";
constexpr std::size_t kSquareFastResolutions = 3;

std::string Without(std::string text, char dropped) {
  text.erase(std::remove(text.begin(), text.end(), dropped), text.end());
  return text;
}

std::optional<Range> RangeOf(AnswerReader& reader, const Json::Value& object) {
  const std::optional<int32_t> min = reader.Whole(object, "min");
  const std::optional<int32_t> max = reader.Whole(object, "max");
  if (!min || !max) return std::nullopt;
  return Range{*min, *max};
}

Json::Value Parsed(const char* text) {
  Json::Value value;
  Json::CharReaderBuilder builder;
  std::string errors;
  const std::string_view view(text);
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  reader->parse(view.data(), view.data() + view.size(), &value, &errors);
  return value;
}

// The stream-info lists: resolutions, frame rates and bitrates, read alike from the camera and the
// substitutes.
void ReadStreamInfo(AnswerReader& reader, const Json::Value& resolutions, const Json::Value& rates,
                    const Json::Value& bitrates, StreamRanges& ranges) {
  for (const std::string& resolution : reader.Texts(resolutions)) {
    ranges.resolutions.push_back(Without(HeaderSafe(resolution), ' '));
  }
  const std::size_t wanted = ranges.resolutions.size();
  if (rates.isArray()) {
    for (Json::ArrayIndex k = 0; k < rates.size() && k < wanted; ++k) {
      if (!rates[k].isArray() && !rates[k].isNull()) reader.MarkWrong();
      ranges.frame_rates.push_back(reader.Wholes(rates[k], kMaxFrameRates));
    }
  }
  for (Json::ArrayIndex k = 0; k < wanted; ++k) {
    const Json::Value& entry = reader.ObjectAt(bitrates, k);
    ranges.bitrates.push_back(RangeOf(reader, entry));
  }
}

StreamRanges SquareSubStream(AnswerReader& reader) {
  StreamRanges ranges;
  const Json::Value resolutions = Parsed(kSquareResolutions);
  Json::Value rates(Json::arrayValue);
  Json::Value bitrates(Json::arrayValue);
  for (Json::ArrayIndex k = 0; k < resolutions.size(); ++k) {
    rates.append(Parsed(k < kSquareFastResolutions ? kSquareFastRates : kSquareSlowRates));
    bitrates.append(Parsed(kSquareBitrate));
  }
  ReadStreamInfo(reader, resolutions, rates, bitrates, ranges);
  return ranges;
}

StreamRanges ReadStream(AnswerReader& reader, const Json::Value& stream, bool square_sub) {
  const Json::Value& items = reader.Object(stream, "items");
  StreamRanges ranges = square_sub ? SquareSubStream(reader) : StreamRanges{};
  // The camera's names become keys and values of the host's lines: none may end a line early.
  for (const std::string& codec :
       reader.Texts(reader.Array(reader.Object(items, "video_encode_type"), "items"))) {
    ranges.codecs.push_back(HeaderSafe(codec));
  }
  const Json::Value& info = reader.ObjectAt(reader.Array(reader.Object(items, "streaminfo"), "items"), 0);
  const Json::Value& resolutions = reader.Array(reader.Object(info, "resolution"), "items");
  const Json::Value& rates = reader.Array(reader.Object(info, "fps"), "ranges");
  const Json::Value& bitrates = reader.Array(reader.Object(info, "custom_bitrate"), "ranges");
  if (!square_sub) ReadStreamInfo(reader, resolutions, rates, bitrates, ranges);
  const Json::Value& gops = reader.Object(reader.Object(items, "i_frame_interval"), "items");
  if (!ranges.codecs.empty()) ranges.gop = RangeOf(reader, reader.Object(gops, ranges.codecs.front()));
  return ranges;
}

std::string RatioName(const std::string& resolution) {
  // This sensor's 12-megapixel mode is 4:3 by the camera's own account.
  if (resolution == "3840x3000") return "4_3";
  return CgiAspectRatioName(resolution);
}

std::string BitrateValue(const StreamRanges& ranges, std::size_t k) {
  if (k >= ranges.bitrates.size() || !ranges.bitrates[k]) return {};
  return std::to_string(ranges.bitrates[k]->min) + "," + std::to_string(ranges.bitrates[k]->max);
}

// The lines of one rate-control family ("VBR", "CBR") under `prefix`, for every codec and resolution.
void WriteBitrates(CapabilityText& text, const StreamRanges& ranges, const std::string& prefix) {
  for (const std::string& codec_name : ranges.codecs) {
    const std::string codec = Without(codec_name, '.');
    for (std::size_t k = 0; k < ranges.resolutions.size(); ++k) {
      if (ranges.resolutions[k].empty()) continue;
      text.Line(prefix + codec + "." + ranges.resolutions[k] + ".Bitrate", BitrateValue(ranges, k));
    }
  }
}

bool HasSquareResolution(const StreamRanges& ranges) {
  return std::any_of(ranges.resolutions.begin(), ranges.resolutions.end(),
                     [](const std::string& resolution) { return RatioName(resolution) == "1_1"; });
}

void WriteStreamLines(CapabilityText& text, int s, const StreamRanges& ranges) {
  std::vector<std::string> codecs;
  for (const std::string& codec : ranges.codecs) codecs.push_back(Without(codec, '.'));
  const std::string all = Joined(ranges.resolutions);
  text.Line(StreamKey(s, "CodecType"), Joined(codecs));
  text.Line(StreamKey(s, "ResolutionType"), all);
  for (const std::string& resolution : ranges.resolutions) {
    if (!resolution.empty()) text.Line(StreamKey(s, resolution), resolution);
  }
  for (const std::string& codec : codecs) text.Line(StreamKey(s, codec + ".Resolution"), all);

  std::vector<std::pair<std::string, std::vector<std::string>>> groups;
  for (const std::string& resolution : ranges.resolutions) {
    const std::string ratio = RatioName(resolution);
    if (ratio.empty()) continue;
    auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == ratio; });
    if (group == groups.end()) group = groups.insert(groups.end(), {ratio, {}});
    group->second.push_back(resolution);
  }
  std::vector<std::string> ratio_names;
  ratio_names.reserve(groups.size());
  for (const auto& group : groups) ratio_names.push_back(group.first);
  for (const std::string& codec : codecs) {
    const std::string ratio_key = codec + ".Resolution.Ratio";
    text.Line(StreamKey(s, ratio_key), Joined(ratio_names));
    for (const auto& [name, members] : groups) {
      std::string group_key = ratio_key;
      group_key.append(".").append(name);
      text.Line(StreamKey(s, group_key), Joined(members));
    }
  }

  for (std::size_t k = 0; k < ranges.resolutions.size(); ++k) {
    const std::string key = StreamKey(s, "All." + ranges.resolutions[k] + ".FPS");
    if (k >= ranges.frame_rates.size()) {
      // The camera's list ends here: one empty line, then nothing for the later resolutions.
      text.Line(key, "");
      break;
    }
    std::vector<std::string> rates;
    for (const int32_t rate : ranges.frame_rates[k]) rates.push_back(std::to_string(rate));
    text.Line(key, Joined(rates));
  }
  if (ranges.gop)
    text.Line(StreamKey(s, "GOP"), std::to_string(ranges.gop->min) + "," + std::to_string(ranges.gop->max));
  if (s == 0) {
    WriteBitrates(text, ranges, "VBR.");
    text.Line("CBR.FPS.LAYER", 30);
    WriteBitrates(text, ranges, "CBR.");
  }
  WriteBitrates(text, ranges, StreamKey(s, "VBR."));
  WriteBitrates(text, ranges, StreamKey(s, "CBR."));
}

}  // namespace

bool CRaySharpCgi::GetStreamCapsIni(ProfileIniBuffer* record) {
  if (record == nullptr || (record->text == nullptr && record->size != 0)) return false;
  try {
    if (!Login()) return false;
    const std::string key = raysharp::ChannelKey(record->camera_index);
    std::vector<StreamRanges> streams;
    AnswerReader reader;
    bool square = false;
    for (const char* path : {"/API/StreamConfig/MainStream/Range", "/API/StreamConfig/SubStream/Range"}) {
      const bool sub = !streams.empty();
      const MakerAnswer answer = Post(path, false, {}, TokenLines::kPlain);
      if (!answer.ok) return false;
      const std::optional<Json::Value> root = raysharp::ParseAnswer(answer.body);
      if (!root || raysharp::ReportsFailure(*root)) {
        if (!sub) return false;
        break;  // a sub stream the camera does not describe: the main stream alone
      }
      const Json::Value& stream = reader.StreamObject(
          reader.Object(reader.Object(reader.Object(*root, "data"), "channel_info"), "items"), key);
      if (!reader.Usable()) return false;
      if (stream.isNull()) {
        if (!sub) return false;
        break;
      }
      streams.push_back(ReadStream(reader, stream, sub && square));
      if (!reader.Usable()) return false;
      if (!sub) square = HasSquareResolution(streams.front());
    }
    CapabilityText text;
    text.Line("nCam", 1);
    text.Line("StreamTotal", static_cast<long long>(streams.size()));
    for (std::size_t s = 0; s < streams.size(); ++s) WriteStreamLines(text, static_cast<int>(s), streams[s]);
    return WriteCapabilityRecord(record, text.Text());
  } catch (...) {
    return false;
  }
}

}  // namespace quorix::makers
