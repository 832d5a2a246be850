#include "media/settings/stream_write/maker_writes.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>

#include "base/log.h"
#include "media/settings/codes/stream_codes.h"

namespace quorix::media::settings {
namespace {

constexpr int32_t kHighestMakerCamera = 1024;
constexpr int32_t kResoDefaultGovLength = 60;

// The codec ids that a maker's line takes, as its codec kinds.
std::optional<int32_t> MakerCodecOf(int32_t codec) {
  switch (codec) {
    case kVsCodecMotionJpeg:
    case kVsCodecJpeg: return makers::kMakerMjpeg;
    case kVsCodecH264:
    case kVsCodecH264Alias: return makers::kMakerH264;
    case kVsCodecH265:
    case kVsCodecH265Alias: return makers::kMakerH265;
    default: return std::nullopt;
  }
}

void EditRate(const VsStreamSetting& block, makers::MakerStreamBlock& stream, int index,
              const MakerEditFacts& facts, int32_t channel) {
  const char* address = facts.device_address.c_str();
  switch (block.rate_control) {
    case kVsRateVbr:
      if (block.vbr_frame_rate != 0) stream.vbr_frame_rate = HostFrameRate(block.vbr_frame_rate);
      if (block.vbr_bitrate > 0) stream.vbr_bitrate = block.vbr_bitrate;
      if (block.vbr_quality > 0) stream.vbr_quality = block.vbr_quality;
      Log("<SET_T> Set VBR FPS(%d) BitRate(%d) Quality(%d) IP(%s) Stream(%d) \n", stream.vbr_frame_rate,
          stream.vbr_bitrate, stream.vbr_quality, address, index);
      stream.rate_control = makers::kRateVbr;
      break;
    case kVsRateCbr:
      if (block.cbr_frame_rate > 0) stream.cbr_frame_rate = HostFrameRate(block.cbr_frame_rate);
      if (block.cbr_bitrate > 0) stream.cbr_bitrate = block.cbr_bitrate;
      Log("<SET_T> Set CBR FPS(%d) BitRate(%d) IP(%s) Stream(%d) CamIndex(%d) \n", stream.cbr_frame_rate,
          stream.cbr_bitrate, address, index, channel);
      stream.rate_control = makers::kRateCbr;
      break;
    case kVsRateSmart:
      stream.rate_control = makers::kRateSmart;
      stream.smart_frame_rate = HostFrameRate(block.smart_frame_rate);
      stream.smart_bitrate = block.smart_bitrate;
      break;
    default: break;
  }
}

// One item of the dome's update, "&Image.I0.Appearance.Stream.S<n>.<key>=<value>"; its head up to the key
// fits this many characters.
constexpr std::size_t kItemHeadSize = 64;

void AddItem(std::string& text, int stream, const char* key, const std::string& value) {
  std::array<char, kItemHeadSize> head{};
  std::snprintf(head.data(), head.size(), "&Image.I0.Appearance.Stream.S%d.", stream);
  text += head.data();
  text += key;
  text += '=';
  text += value;
}

const char* DomeCodecOf(int32_t codec) {
  switch (MakerCodecOf(codec).value_or(-1)) {
    case makers::kMakerMjpeg: return "mjpeg";
    case makers::kMakerH264: return "h264";
    case makers::kMakerH265: return "h265";
    default: return nullptr;
  }
}

void AddDomeRate(std::string& text, int stream, int32_t frame_rate, int32_t bitrate, const char* mode) {
  if (frame_rate > 0) AddItem(text, stream, "Framerate", std::to_string(HostFrameRate(frame_rate)));
  if (bitrate > 0) AddItem(text, stream, "Bitrate", std::to_string(bitrate));
  AddItem(text, stream, "RateControl.Mode", mode);
}

int32_t CodecOfResoByte(uint8_t codec) {
  switch (codec) {
    case 4: return kVsCodecH265;
    case 3: return kVsCodecH264;
    case 2: return kVsCodecMotionJpeg;
    case 1: return kVsCodecMpeg4;
    default: return 0;
  }
}

}  // namespace

int32_t MakerChannelOf(int32_t camera_index, bool lapi_several_sources) {
  const bool in_range = camera_index >= 0 && camera_index <= kHighestMakerCamera;
  if (!in_range) return 0;
  return lapi_several_sources ? camera_index + 1 : camera_index;
}

int StreamsToEdit(const VS_SETTING3& record) { return std::clamp(record.stream_count, 0, kVsMaxStreams); }

void EditMakerStreams(const VS_SETTING3& record, makers::MakerStreamSettings& camera,
                      const MakerEditFacts& facts) {
  const int count = StreamsToEdit(record);
  if (record.stream_count < kVsMaxStreams) camera.stream_count = count;
  const char* address = facts.device_address.c_str();
  for (int i = 0; i < count; ++i) {
    const VsStreamSetting& block = record.streams[i];
    makers::MakerStreamBlock& stream = camera.streams[i];
    if (const auto codec = MakerCodecOf(block.codec)) stream.codec = *codec;
    if (block.width == 0 || block.height == 0) {
      Log("<SET_T> Set Resoloution Default,  Width(%d) Height(%d) IP(%s) Stream(%d) CamIndex(%d) \n",
          block.width, block.height, address, i, camera.channel);
    } else {
      stream.width = block.width;
      stream.height = block.height;
    }
    if (block.gov_length == 0) {
      Log("<SET_T> Set GOP Default,   IP(%s) Stream(%d) \n", address, i);
    } else {
      stream.gop = block.gov_length;
    }
    EditRate(block, stream, i, facts, camera.channel);
    Log("<SET_T> SetSetting IP(%s) inputCam(%d) Stream(%d) RateCon(%d) Codec(%d) 0:H264,1:H265 Width(%d) "
        "Height(%d) Object(%x) \n",
        address, record.camera_index, i, block.rate_control, stream.codec, stream.width, stream.height,
        static_cast<unsigned>(reinterpret_cast<uintptr_t>(facts.object)));
  }
}

std::string SpeedDomeUpdateText(const VS_SETTING3& record) {
  std::string text;
  const int count = StreamsToEdit(record);
  for (int i = 0; i < count; ++i) {
    const VsStreamSetting& block = record.streams[i];
    if (i > 0) AddItem(text, i, "Enabled", "yes");
    if (const char* codec = DomeCodecOf(block.codec)) AddItem(text, i, "EncodeType", codec);
    if (block.width != 0 && block.height != 0) {
      AddItem(text, i, "Resolution", std::to_string(block.width) + "x" + std::to_string(block.height));
    }
    if (block.gov_length > 0) AddItem(text, i, "VideoKeyFrameInterval", std::to_string(block.gov_length));
    switch (block.rate_control) {
      case kVsRateVbr: AddDomeRate(text, i, block.vbr_frame_rate, block.vbr_bitrate, "vbr"); break;
      case kVsRateCbr: AddDomeRate(text, i, block.cbr_frame_rate, block.cbr_bitrate, "cbr"); break;
      case kVsRateSmart: AddItem(text, i, "RateControl.Mode", "lbr"); break;
      default: break;
    }
  }
  text += '&';
  return text;
}

VS_SETTING3 SettingsOfReso(const RESO_SETTING& reso, const std::string& camera_address, const void* object) {
  VS_SETTING3 settings{};
  const int stream = reso.stream_index;
  const char* address = camera_address.c_str();
  Log("<SET_RESO> BF IP(%s) Cam(%d) Stm(%d) StmCount(%d) cbr_vbr(%d) qp(%d) Object(%x) \n", address,
      reso.camera_index, stream, stream + 1, reso.mode, reso.quality,
      static_cast<unsigned>(reinterpret_cast<uintptr_t>(object)));
  VsStreamSetting& block = settings.streams[stream];
  switch (reso.mode) {
    case kResoModeCbr:
      block.rate_control = kVsRateCbr;
      block.cbr_bitrate = reso.cbr_bitrate;
      block.cbr_frame_rate = reso.frame_rate;
      Log("<SET_RESO> CBR IP(%s) Cam(%d) Stm(%d) CBR_BitRate(%d) fps(%d)\n", address, reso.camera_index,
          stream, block.cbr_bitrate, block.cbr_frame_rate);
      break;
    case kResoModeVbr:
      block.rate_control = kVsRateVbr;
      block.vbr_bitrate = reso.vbr_bitrate;
      block.vbr_quality = reso.quality;
      block.vbr_frame_rate = reso.frame_rate;
      Log("<SET_RESO> VBR IP(%s) Cam(%d) Stm(%d) VBR_BitRate(%d) qp(%d) fps(%d) \n", address,
          reso.camera_index, stream, block.vbr_bitrate, block.vbr_quality, block.vbr_frame_rate);
      break;
    case kResoModeDefault:
      block.rate_control = kVsRateDefault;
      Log("<SET_RESO> Default IP(%s) Cam(%d) Stm(%d) VBR rate_control_mode(%d) BitRate(%d) fps(%d) \n",
          address, reso.camera_index, stream, 0, 0, 0);
      break;
    default: break;
  }
  block.gov_length = reso.interval != 0 ? reso.interval : kResoDefaultGovLength;
  block.width = reso.width;
  block.height = reso.height;
  block.codec = CodecOfResoByte(reso.codec);
  settings.camera_index = reso.camera_index;
  settings.stream_count = stream + 1;
  return settings;
}

}  // namespace quorix::media::settings
