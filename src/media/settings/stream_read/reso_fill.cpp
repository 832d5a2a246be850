#include "media/settings/stream_read/reso_fill.h"

#include <string>

#include "base/log.h"

namespace quorix::media::settings {
namespace {

constexpr int32_t kMaxResoCameraIndex = 1024;

const VsStreamSetting* StreamOf(const VS_SETTING3& reading, int32_t stream) {
  if (stream < 0 || stream >= reading.stream_count || stream >= kVsMaxStreams) return nullptr;
  return &reading.streams[stream];
}

// The one-stream records hold 16-bit values; what does not fit is cut as the record cuts it.
uint16_t Field16(int32_t value) { return static_cast<uint16_t>(value); }

}  // namespace

uint8_t ResoCodecOf(int32_t codec_id) {
  switch (codec_id) {
    case kVsCodecH265: return 4;
    case kVsCodecH264: return 3;
    case kVsCodecMotionJpeg: return 2;
    case kVsCodecMpeg4: return 1;
    default: return 0;
  }
}

bool FillReso(const VS_SETTING3& reading, std::string_view camera_address, RESO_SETTING& reso) {
  const VsStreamSetting* block = StreamOf(reading, reso.stream_index);
  if (block == nullptr) return false;
  const std::string host(camera_address);
  reso.quality = 0;
  reso.reserved_03 = 0;
  reso.reserved_18 = 0;
  if (block->rate_control == kVsRateVbr) {
    reso.quality = block->vbr_quality;
    reso.mode = kResoModeVbr;
    reso.cbr_bitrate = 0;
    reso.vbr_bitrate = Field16(block->vbr_bitrate);
    reso.frame_rate = Field16(block->vbr_frame_rate);
    Log("<GET_RESO> Get VBR IP(%s) Stm(%d) bitrate(%d) fps(%d) Quality(%d) \n", host.c_str(),
        reso.stream_index, block->vbr_bitrate, block->vbr_frame_rate, reso.quality);
  } else if (block->rate_control == kVsRateCbr) {
    reso.mode = kResoModeCbr;
    reso.frame_rate = Field16(block->cbr_frame_rate);
    reso.cbr_bitrate = Field16(block->cbr_bitrate);
    reso.vbr_bitrate = 0;
    Log("<GET_RESO> Get CBR IP(%s) Stm(%d) bitrate(%d) fps(%d) Quality(%d) \n", host.c_str(),
        reso.stream_index, block->cbr_bitrate, block->cbr_frame_rate, 0);
  }
  // This record's interval is the frame rate times the GOV length; 0xae gives the GOV length itself.
  reso.interval = Field16(reso.frame_rate * block->gov_length);
  reso.width = Field16(block->width);
  reso.height = Field16(block->height);
  reso.codec = ResoCodecOf(block->codec);
  return true;
}

bool FillReso2(const VS_SETTING3& reading, std::string_view device_address, RESO2_SETTING& record) {
  const std::string device(device_address);
  const VsStreamSetting* block = StreamOf(reading, record.stream_index);
  if (block == nullptr) {
    Log("<ONVIF_RES2> GetReso2 Error IP(%s) Cam(%d) Stream(%d) TotalStream(%d) \n", device.c_str(),
        record.camera_index, record.stream_index, reading.stream_count);
    return false;
  }
  RESO_SETTING& reso = record.reso;
  reso.stream_index = record.stream_index;
  reso.reserved_03 = 0;
  reso.reserved_18 = 0;
  if (block->rate_control == kVsRateVbr) {
    reso.mode = kResoModeVbr;
    reso.frame_rate = Field16(block->vbr_frame_rate);
  } else {
    reso.mode = kResoModeCbr;
    reso.cbr_bitrate = Field16(block->cbr_bitrate);
    reso.frame_rate = Field16(block->cbr_frame_rate);
  }
  reso.vbr_bitrate = Field16(block->vbr_bitrate);
  reso.quality = block->vbr_quality;
  reso.interval = Field16(block->gov_length);
  reso.width = Field16(block->width);
  reso.height = Field16(block->height);
  Log("<ONVIF_RES2> GetReso2 IP(%s) Cam(%d) Stream(%d) Width(%d) Height(%d) qp(%d) \n", device.c_str(),
      record.camera_index, record.stream_index, block->width, block->height, reso.quality);
  reso.codec = ResoCodecOf(block->codec);
  return true;
}

int32_t Reso2CameraIndex(int32_t host_index) {
  return host_index >= 0 && host_index <= kMaxResoCameraIndex ? host_index : 0;
}

}  // namespace quorix::media::settings
