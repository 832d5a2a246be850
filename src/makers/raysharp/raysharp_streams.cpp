// The encoder settings of the RaySharp line: the main and sub stream's configuration read into the
// stream-settings record, and written back as an edit of the camera's own document.
#include <json/json.h>

#include <charconv>
#include <optional>
#include <string>

#include "makers/raysharp/raysharp_answer.h"
#include "makers/raysharp/raysharp_cgi.h"

namespace quorix::makers {
namespace {

using raysharp::AnswerReader;

// The read requests' body, as the camera's own pages send it.
constexpr std::string_view kReadBody = R"({"version": "1.0","data" : {}})";

struct StreamPaths {
  const char* get;
  const char* set;
};
constexpr StreamPaths kStreamPaths[] = {
    {"/API/StreamConfig/MainStream/Get", "/API/StreamConfig/MainStream/Set"},
    {"/API/StreamConfig/SubStream/Get", "/API/StreamConfig/SubStream/Set"},
};
constexpr int kRaySharpStreams = 2;

struct Quality {
  const char* name;
  int32_t level;
};
// Read: "Low" and "Lower" are both 4, anything unknown 5. Written: the first name of a level.
constexpr Quality kQualities[] = {
    {"Highest", 1}, {"Higher", 2}, {"Medium", 3}, {"Lower", 4}, {"Low", 4}, {"Lowest", 5},
};

int32_t QualityLevel(const std::string& name) {
  for (const Quality& quality : kQualities) {
    if (name == quality.name) return quality.level;
  }
  return 5;
}

const char* QualityName(int32_t level) {
  for (const Quality& quality : kQualities) {
    if (level == quality.level) return quality.name;
  }
  return nullptr;
}

// "%d x %d": the blanks optional; a number that does not read leaves its field and the ones after it.
void ReadResolution(const std::string& text, MakerStreamBlock& block) {
  const char* at = text.c_str();
  const char* end = at + text.size();
  const auto skip_blanks = [&] {
    while (at < end && (*at == ' ' || *at == '\t')) ++at;
  };
  int32_t width = 0;
  skip_blanks();
  auto [after_width, width_error] = std::from_chars(at, end, width);
  if (width_error != std::errc()) return;
  block.width = width;
  at = after_width;
  skip_blanks();
  if (at == end || *at != 'x') return;
  ++at;
  skip_blanks();
  int32_t height = 0;
  if (std::from_chars(at, end, height).ec == std::errc()) block.height = height;
}

void FillBlock(AnswerReader& reader, const Json::Value& stream, MakerStreamBlock& block) {
  const std::string codec = reader.Text(stream, "video_encode_type");
  block.codec = codec == "H.265" ? kMakerH265 : codec == "MJPEG" ? kMakerMjpeg : kMakerH264;
  ReadResolution(reader.Text(stream, "resolution"), block);
  block.gop = reader.Unsigned(stream, "i_frame_interval");
  const bool custom = reader.Text(stream, "bitrate_mode") == "UserDefined";
  const int32_t custom_bitrate = reader.Unsigned(stream, "custom_bitrate");
  const int32_t plain_bitrate = reader.Unsigned(stream, "bitrate");
  const int32_t bitrate = custom ? custom_bitrate : plain_bitrate;
  const int32_t fps = reader.Unsigned(stream, "fps");
  const std::string quality = reader.Text(stream, "video_quality");
  if (reader.Text(stream, "bitrate_control") == "VBR") {
    block.rate_control = kRateVbr;
    block.vbr_frame_rate = fps;
    block.vbr_bitrate = bitrate;
    block.vbr_quality = QualityLevel(quality);
  } else {
    block.rate_control = kRateCbr;
    block.cbr_frame_rate = fps;
    block.cbr_bitrate = bitrate;
  }
}

// The stream object of a configuration answer; null when the stream is not there.
const Json::Value& StreamOf(AnswerReader& reader, const Json::Value& root, const std::string& key) {
  return reader.StreamObject(reader.Object(reader.Object(root, "data"), "channel_info"), key);
}

// Lays the record's block over the camera's stream object.
void EditStream(Json::Value& stream, const MakerStreamBlock& block, const std::string& key) {
  stream["video_encode_type"] = block.codec == kMakerH265    ? "H.265"
                                : block.codec == kMakerMjpeg ? "MJPEG"
                                                             : "H.264";
  if (block.width != 0 && block.height != 0) {
    stream["resolution"] = std::to_string(block.width) + " x " + std::to_string(block.height);
  }
  if (block.gop != 0) stream["i_frame_interval"] = block.gop;
  const bool vbr = block.rate_control == kRateVbr;
  if (vbr || block.rate_control == kRateCbr) {
    stream["bitrate_control"] = vbr ? "VBR" : "CBR";
    const int32_t fps = vbr ? block.vbr_frame_rate : block.cbr_frame_rate;
    const int32_t bitrate = vbr ? block.vbr_bitrate : block.cbr_bitrate;
    if (fps != 0) stream["fps"] = fps;
    if (bitrate != 0) {
      stream["bitrate_mode"] = "UserDefined";
      stream["custom_bitrate"] = bitrate;
    }
    if (vbr) {
      if (const char* quality = QualityName(block.vbr_quality)) stream["video_quality"] = quality;
    }
  }
  stream["chn_index"] = key;
}

}  // namespace

bool CRaySharpCgi::GetStreamConfig(MakerStreamSettings* settings) {
  if (settings == nullptr) return false;
  try {
    if (!Login()) return false;
    const std::string key = raysharp::ChannelKey(settings->channel);
    MakerStreamSettings read = *settings;
    AnswerReader reader;
    int32_t count = 0;
    for (int s = 0; s < kRaySharpStreams; ++s) {
      // The sub stream's read goes without a body, as the camera's own pages send it.
      const MakerAnswer answer =
          Post(kStreamPaths[s].get, false, s == 0 ? kReadBody : std::string_view(), TokenLines::kWithContent);
      if (!answer.ok) {
        if (s == 0) return false;
        break;  // a camera without a sub stream
      }
      const std::optional<Json::Value> root = raysharp::ParseAnswer(answer.body);
      if (!root || raysharp::ReportsFailure(*root)) {
        if (s != 0) break;  // a sub stream the camera does not describe: the main stream alone
        settings->stream_count = 0;
        return false;
      }
      const Json::Value& stream = StreamOf(reader, *root, key);
      if (stream.isNull()) {
        if (s == 0) settings->stream_count = 0;
        if (s == 0 || !reader.Usable()) return false;
        break;
      }
      FillBlock(reader, stream, read.streams[static_cast<std::size_t>(s)]);
      if (!reader.Usable()) return false;
      count = s + 1;
    }
    read.stream_count = count;
    *settings = read;
    return true;
  } catch (...) {
    return false;
  }
}

bool CRaySharpCgi::SetStreamConfig(const MakerStreamSettings* settings) {
  if (settings == nullptr) return false;
  try {
    if (!Login()) return false;
    const int streams = settings->stream_count < kRaySharpStreams ? settings->stream_count : kRaySharpStreams;
    if (streams <= 0) return false;
    const std::string key = raysharp::ChannelKey(settings->channel);
    bool all_taken = true;
    for (int s = 0; s < streams; ++s) {
      const bool taken = WriteStream(kStreamPaths[s].get, kStreamPaths[s].set, key,
                                     settings->streams[static_cast<std::size_t>(s)]);
      all_taken = all_taken && taken;
    }
    return all_taken;
  } catch (...) {
    return false;
  }
}

bool CRaySharpCgi::WriteStream(const char* get_path, const char* set_path, const std::string& key,
                               const MakerStreamBlock& block) {
  const MakerAnswer answer = Post(get_path, false, kReadBody, TokenLines::kWithContent);
  if (!answer.ok) return false;
  std::optional<Json::Value> root = raysharp::ParseAnswer(answer.body);
  if (!root || raysharp::ReportsFailure(*root)) return false;
  AnswerReader reader;
  const Json::Value& present = StreamOf(reader, *root, key);
  if (!reader.Usable()) return false;
  (*root)["version"] = "1.0";
  Json::Value& stream = (*root)["data"]["channel_info"][key];
  if (present.isNull()) stream = Json::Value(Json::objectValue);
  EditStream(stream, block, key);
  const MakerAnswer set = Post(set_path, false, raysharp::CompactJson(*root), TokenLines::kWithContent);
  const std::optional<Json::Value> taken = set.ok ? raysharp::ParseAnswer(set.body) : std::nullopt;
  return taken && raysharp::Succeeded(*taken);
}

}  // namespace quorix::makers
