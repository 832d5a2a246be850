// The host's stream-settings records of the video interface's commands: all streams at once (0x147, 0x148)
// and one stream in a compact form (0x6f, 0x70, 0xae), with the codec ids and rate-control codes they share.
#pragma once

#include <cstddef>
#include <cstdint>

#include "quorix/abi.h"

// Codec ids of a stream block. The writers take 4 and 5 alike as JPEG, 25 as H.264 and 29 as H.265.
enum VsCodecId : int32_t {
  kVsCodecMotionJpeg = 4,
  kVsCodecJpeg = 5,
  kVsCodecH264 = 6,
  kVsCodecMpeg4 = 12,
  kVsCodecH264Alias = 25,
  kVsCodecH265 = 28,
  kVsCodecH265Alias = 29,
};

// Rate-control codes of a stream block.
enum VsRateControl : int32_t {
  kVsRateDefault = 0,  // the camera's own
  kVsRateVbr = 1,
  kVsRateCbr = 2,
  kVsRateSmart = 3,
};

// One stream's settings. A zero width, height or GOV length keeps the camera's; a frame rate of 1000 or more
// from the host is in thousandths.
struct VsStreamSetting {
  int32_t width;
  int32_t height;
  int32_t codec;       // VsCodecId
  int32_t gov_length;  // key-frame interval in frames
  int32_t rate_control;
  int32_t vbr_quality;  // host scale 1 (best) .. 5, 0 the middle
  int32_t vbr_bitrate;
  int32_t vbr_frame_rate;
  int32_t vbr_extra[4];  // carried through from the makers' records
  int32_t cbr_bitrate;
  int32_t cbr_frame_rate;
  int32_t cbr_extra[4];
  int32_t smart_quality;
  int32_t smart_bitrate;
  int32_t smart_frame_rate;
  uint8_t reserved_54[32];
  int32_t smart_quality_copy;  // written by the readers only
  int32_t smart_bitrate_copy;
  int32_t smart_frame_rate_copy;
  uint8_t reserved_80[232];
};

constexpr int kVsMaxStreams = 8;

struct VS_SETTING3 {
  uint8_t reserved_000[16];
  int32_t camera_index;  // the writers' channel; 0 from the ONVIF readers
  int32_t stream_count;  // at most 8
  uint8_t reserved_018[4];
  VsStreamSetting streams[kVsMaxStreams];
  uint8_t reserved_b5c[128];
};

// Command 0x148: the camera index asked for, and the settings that the reader fills.
struct VsSetting3Query {
  uint8_t reserved_00[16];
  int32_t camera_index;
  uint8_t reserved_14[4];
  VS_SETTING3 settings;
};

// One stream of "SET_RESO" and "GET_RESO". Its mode runs the other way round from VsRateControl.
enum ResoMode : uint16_t {
  kResoModeDefault = 0,
  kResoModeCbr = 1,
  kResoModeVbr = 2,
};

// Codec byte of RESO_SETTING: 1 MPEG-4, 2 motion JPEG, 3 H.264, 4 H.265, 0 any other.
struct RESO_SETTING {
  uint16_t camera_index;
  uint8_t codec;
  uint8_t reserved_03;  // the readers write 0
  uint16_t width;
  uint16_t height;
  uint16_t frame_rate;
  uint16_t interval;  // GOV length
  uint16_t mode;      // ResoMode
  uint16_t cbr_bitrate;
  int32_t quality;  // host scale
  int32_t stream_index;
  uint16_t reserved_18;  // the readers write 0
  uint16_t vbr_bitrate;
};

// Command 0xae.
struct RESO2_SETTING {
  int32_t camera_index;
  int32_t stream_index;
  RESO_SETTING reso;
};

static_assert(sizeof(VsStreamSetting) == 360);
static_assert(offsetof(VsStreamSetting, codec) == 0x08);
static_assert(offsetof(VsStreamSetting, gov_length) == 0x0C);
static_assert(offsetof(VsStreamSetting, rate_control) == 0x10);
static_assert(offsetof(VsStreamSetting, vbr_quality) == 0x14);
static_assert(offsetof(VsStreamSetting, vbr_bitrate) == 0x18);
static_assert(offsetof(VsStreamSetting, vbr_frame_rate) == 0x1C);
static_assert(offsetof(VsStreamSetting, vbr_extra) == 0x20);
static_assert(offsetof(VsStreamSetting, cbr_bitrate) == 0x30);
static_assert(offsetof(VsStreamSetting, cbr_frame_rate) == 0x34);
static_assert(offsetof(VsStreamSetting, cbr_extra) == 0x38);
static_assert(offsetof(VsStreamSetting, smart_quality) == 0x48);
static_assert(offsetof(VsStreamSetting, smart_bitrate) == 0x4C);
static_assert(offsetof(VsStreamSetting, smart_frame_rate) == 0x50);
static_assert(offsetof(VsStreamSetting, smart_quality_copy) == 0x74);
static_assert(offsetof(VsStreamSetting, reserved_80) == 0x80);

static_assert(sizeof(VS_SETTING3) == 3036);
static_assert(offsetof(VS_SETTING3, camera_index) == 0x010);
static_assert(offsetof(VS_SETTING3, stream_count) == 0x014);
static_assert(offsetof(VS_SETTING3, streams) == 0x01C);
static_assert(offsetof(VS_SETTING3, reserved_b5c) == 0xB5C);

static_assert(sizeof(VsSetting3Query) == 3060);
static_assert(offsetof(VsSetting3Query, camera_index) == 0x10);
static_assert(offsetof(VsSetting3Query, settings) == 0x18);

static_assert(sizeof(RESO_SETTING) == 28);
static_assert(offsetof(RESO_SETTING, codec) == 0x02);
static_assert(offsetof(RESO_SETTING, width) == 0x04);
static_assert(offsetof(RESO_SETTING, frame_rate) == 0x08);
static_assert(offsetof(RESO_SETTING, interval) == 0x0A);
static_assert(offsetof(RESO_SETTING, mode) == 0x0C);
static_assert(offsetof(RESO_SETTING, cbr_bitrate) == 0x0E);
static_assert(offsetof(RESO_SETTING, quality) == 0x10);
static_assert(offsetof(RESO_SETTING, stream_index) == 0x14);
static_assert(offsetof(RESO_SETTING, reserved_18) == 0x18);
static_assert(offsetof(RESO_SETTING, vbr_bitrate) == 0x1A);

static_assert(sizeof(RESO2_SETTING) == 36);
static_assert(offsetof(RESO2_SETTING, reso) == 0x08);
