// A Uniview channel's stream settings through its stream-detail document, and the capture mode that a
// changed main-stream resolution may need.
#include <algorithm>
#include <cstdio>
#include <optional>

#include "makers/uniview/uniview_answer.h"
#include "makers/uniview/uniview_cgi.h"

namespace quorix::makers {
namespace {

using uniview::AnswerReader;

constexpr char kDetailInfos[] = "/Media/Video/Streams/DetailInfos";
constexpr char kCaptureMode[] = "/Media/Video/Mode";
constexpr char kCapabilities[] = "/Media/Video/Capabilities";

// The camera's "EncodeFormat" values.
constexpr int32_t kFormatMjpeg = 0;
constexpr int32_t kFormatH264 = 1;
constexpr int32_t kFormatH265 = 2;
// An MJPEG stream runs at a constant rate of this many frames.
constexpr int32_t kMjpegFrameRate = 5;
// The first two streams are always kept on.
constexpr Json::ArrayIndex kAlwaysEnabled = 2;

int32_t CodecOfFormat(int32_t format) {
  if (format == kFormatH264) return kMakerH264;
  if (format == kFormatH265) return kMakerH265;
  return kMakerMjpeg;
}

int32_t FormatOfCodec(int32_t codec) {
  if (codec == kMakerH265) return kFormatH265;
  if (codec == kMakerMjpeg) return kFormatMjpeg;
  return kFormatH264;
}

// The camera's "ImageQuality" runs 1 (best) to 9 in odd steps, the host's quality 1 (best) to 5.
int32_t QualityOfImage(int32_t image_quality) { return 5 - image_quality / 2; }
int64_t ImageOfQuality(int32_t quality) { return 11 - 2 * static_cast<int64_t>(quality); }

bool Differs(int32_t a, int32_t b) { return static_cast<uint32_t>(a) != static_cast<uint32_t>(b); }
bool Exceeds(int32_t a, int32_t b) { return static_cast<uint32_t>(a) > static_cast<uint32_t>(b); }

// One stream entry into its block; the block is left as it was for an entry that is off.
bool ReadStream(AnswerReader& reader, const Json::Value& entry, MakerStreamBlock& block) {
  if (reader.Whole(entry, "Enabled") != 1) return false;
  const Json::Value& info = reader.Object(entry, "VideoEncodeInfo");
  const Json::Value& size = reader.Object(info, "Resolution");
  block.codec = CodecOfFormat(reader.Whole(info, "EncodeFormat"));
  block.width = reader.Whole(size, "Width");
  block.height = reader.Whole(size, "Height");
  block.gop = reader.Whole(info, "IFrameInterval");
  const int32_t frame_rate = reader.Whole(info, "FrameRate");
  const int32_t bitrate = reader.Whole(info, "BitRate");
  if (reader.Whole(info, "SmartEncodeMode") == 1) {
    block.rate_control = kRateSmart;
    block.smart_frame_rate = frame_rate;
    block.smart_bitrate = bitrate;
  } else if (reader.Whole(info, "BitRateType") == 1) {
    block.rate_control = kRateVbr;
    block.vbr_frame_rate = frame_rate;
    block.vbr_bitrate = bitrate;
    block.vbr_quality = QualityOfImage(reader.Whole(info, "ImageQuality"));
  } else {
    block.rate_control = kRateCbr;
    block.cbr_frame_rate = frame_rate;
    block.cbr_bitrate = bitrate;
  }
  return true;
}

void SetIfGiven(Json::Value& info, const char* name, int32_t value) {
  if (value != 0) info[name] = value;
}

struct StreamEdit {
  bool resolution_changed = false;
  int32_t highest_rate = 0;  // the highest frame rate that the edited streams ask for
};

// Lays one block over its stream entry's encoding.
void EditStream(AnswerReader& reader, Json::Value& info, MakerStreamBlock block, StreamEdit& edit) {
  const int32_t format = FormatOfCodec(block.codec);
  info["EncodeFormat"] = format;
  if (format == kFormatMjpeg) {
    block.rate_control = kRateCbr;
    block.cbr_frame_rate = kMjpegFrameRate;
  }
  Json::Value& size = info["Resolution"];
  const bool given = block.width != 0 && block.height != 0;
  if (given && (Differs(block.width, reader.Whole(size, "Width")) ||
                Differs(block.height, reader.Whole(size, "Height")))) {
    edit.resolution_changed = true;
  }
  // Once one stream changes its resolution, every later stream that names one takes it too.
  if (edit.resolution_changed && given) {
    size["Width"] = block.width;
    size["Height"] = block.height;
  }
  SetIfGiven(info, "IFrameInterval", block.gop);
  int32_t frame_rate = 0;
  if (block.rate_control == kRateVbr) {
    info["BitRateType"] = 1;
    info["SmartEncodeMode"] = 0;
    frame_rate = block.vbr_frame_rate;
    SetIfGiven(info, "BitRate", block.vbr_bitrate);
    if (block.vbr_quality != 0)
      info["ImageQuality"] = static_cast<Json::Int64>(ImageOfQuality(block.vbr_quality));
  } else if (block.rate_control == kRateSmart) {
    info["SmartEncodeMode"] = 1;
    frame_rate = block.smart_frame_rate;
    SetIfGiven(info, "BitRate", block.smart_bitrate);
  } else {
    info["BitRateType"] = 0;
    info["SmartEncodeMode"] = 0;
    frame_rate = block.cbr_frame_rate;
    SetIfGiven(info, "BitRate", block.cbr_bitrate);
  }
  SetIfGiven(info, "FrameRate", frame_rate);
  edit.highest_rate = std::max(edit.highest_rate, frame_rate);
}

// The edits of the whole list; nothing when an entry is not what the interface gives.
std::optional<StreamEdit> EditStreams(Json::Value& streams, const MakerStreamSettings& settings) {
  AnswerReader reader;
  StreamEdit edit;
  const Json::ArrayIndex used =
      static_cast<Json::ArrayIndex>(std::clamp(settings.stream_count, 0, kMaxMakerStreams));
  for (Json::ArrayIndex i = 0; i < streams.size(); ++i) {
    Json::Value& entry = streams[i];
    if (!entry.isObject()) return std::nullopt;
    if (i < kAlwaysEnabled) entry["Enabled"] = 1;
    if (i >= used) continue;
    Json::Value& info = entry["VideoEncodeInfo"];
    if (!info.isObject() && !info.isNull()) return std::nullopt;
    if (!info["Resolution"].isObject() && !info["Resolution"].isNull()) return std::nullopt;
    EditStream(reader, info, settings.streams[i], edit);
  }
  if (!reader.Usable()) return std::nullopt;
  return edit;
}

struct VideoMode {
  int32_t width = 0;
  int32_t height = 0;
  int32_t frame_rate = 0;
};

std::optional<VideoMode> ModeOf(AnswerReader& reader, const Json::Value& mode) {
  const Json::Value& size = reader.Object(mode, "Resolution");
  if (size.isNull()) return std::nullopt;
  VideoMode read{reader.Whole(size, "Width"), reader.Whole(size, "Height"), reader.Whole(mode, "FrameRate")};
  if (!reader.Usable()) return std::nullopt;
  return read;
}

bool Carries(const VideoMode& mode, const MakerStreamBlock& main, int32_t highest_rate) {
  return !Exceeds(main.width, mode.width) && !Exceeds(main.height, mode.height) &&
         highest_rate <= mode.frame_rate;
}

}  // namespace

bool CUniviewCgi::GetStreamDetailInfos(MakerStreamSettings* settings) {
  if (settings == nullptr) return false;
  const auto data = uniview::AnswerData(Get(ChannelPath(settings->channel, kDetailInfos)));
  if (!data) return false;
  AnswerReader reader;
  const Json::Value& streams = reader.Array(*data, "VideoStreamInfos");
  if (!reader.Usable()) return false;
  if (streams.isNull()) return true;
  MakerStreamSettings read = *settings;
  read.stream_count = 0;
  const Json::ArrayIndex blocks = std::min(streams.size(), static_cast<Json::ArrayIndex>(kMaxMakerStreams));
  for (Json::ArrayIndex i = 0; i < blocks; ++i) {
    if (ReadStream(reader, reader.ObjectAt(streams, i), read.streams[i])) ++read.stream_count;
  }
  if (!reader.Usable()) return false;
  *settings = read;
  return true;
}

bool CUniviewCgi::SetVideoMode(const MakerStreamSettings* settings) {
  if (settings == nullptr) return false;
  const std::string path = ChannelPath(settings->channel, kDetailInfos);
  const auto data = uniview::AnswerData(Get(path));
  if (!data || !data->isObject()) return false;
  Json::Value edited = *data;
  Json::Value& streams = edited["VideoStreamInfos"];
  if (!streams.isArray() || streams.empty()) return false;
  const auto edit = EditStreams(streams, *settings);
  if (!edit) return false;
  if (edit->resolution_changed)
    FollowCaptureMode(settings->channel, settings->streams[0], edit->highest_rate);
  return uniview::Accepted(Put(path, uniview::CompactJson(edited)));
}

void CUniviewCgi::FollowCaptureMode(int32_t channel, const MakerStreamBlock& main, int32_t highest_rate) {
  const auto mode_data = uniview::AnswerData(Get(ChannelPath(channel, kCaptureMode)));
  if (!mode_data) return;
  AnswerReader reader;
  const auto present = ModeOf(reader, *mode_data);
  if (!present) return;
  const bool needed = Exceeds(main.width, present->width) || Exceeds(main.height, present->height) ||
                      (highest_rate > 0 && highest_rate != present->frame_rate);
  if (!needed) return;
  const auto capabilities = uniview::AnswerData(Get(ChannelPath(channel, kCapabilities)));
  if (!capabilities) return;
  const Json::Value& modes = reader.Array(*capabilities, "VideoModeInfoList");
  if (!reader.Usable() || modes.isNull()) return;
  // From the end of the camera's list, the first mode that carries the stream is taken.
  for (Json::ArrayIndex i = modes.size(); i-- > 0;) {
    const auto mode = ModeOf(reader, reader.ObjectAt(modes, i));
    if (!reader.Usable()) return;
    if (!mode || !Carries(*mode, main, highest_rate)) continue;
    char body[160];
    std::snprintf(body, sizeof body, R"({"Resolution":{"Width":"%d", "Height":"%d"}, "FrameRate":"%d"})",
                  mode->width, mode->height, mode->frame_rate);
    Put(ChannelPath(channel, kCaptureMode), body);
    return;
  }
}

}  // namespace quorix::makers
