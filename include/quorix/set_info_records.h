// Records of the numbered-command exports: the command records of QuorixSetInfo and the answers of
// ONVIFSetInfo (its camera comes in a WebCfgDlgParam, quorix/camera_setting.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "quorix/abi.h"
#include "quorix/image_setting.h"

// Lays out, byte for byte, the records that a caller and the numbered exports hand each other. The
// request records carry pointers to the camera and, for ONVIFSetInfo, to an output buffer, so
// their size follows the pointer width and is checked for the host layout only. The answer records
// are fixed-size blocks whose layout is checked on every build. Inside them each option array has
// its count beside it, and the media2 flag at the end of the encoder list tells which of the
// service-specific fields and union members to read.
struct WebCfgDlgParam;

// QUORI_ENABLE_UNIVIEW_STREAMS of both exports; ONVIFSetInfo takes it as pData1.
struct EnableStreamsParam {
  uint32_t reserved_0;
  WebCfgDlgParam* camera;
  int32_t value;
};

// QUORI_ONVIF_GET_PROFILE_AND_IMAGE and QUORI_ONVIF_GET_PROFILE_NAME: the arguments of ONVIFSetInfo.
struct OnvifSetInfoParam {
  uint32_t reserved_00;
  WebCfgDlgParam* camera;  // pData2
  // Carries neither type nor size, so the command number alone decides which record the callee may
  // write here.
  void* output;            // pData1
  int32_t value1;          // QUORI_ONVIF_GET_PROFILE_NAME writes its result here
  int32_t value2;
};

// ONVIF_GET_DEVICE_INFO.
struct OnvifDeviceInfo {
  // Each array holds at most 63 characters and the closing NUL; whoever fills the record has to
  // cut a longer text from the camera.
  char model[64];
  char manufacturer[64];
  char firmware_version[64];
};

// ONVIF_GET_PROFILE_AND_IMAGE: one entry per profile.
struct OnvifProfileInfo {
  char token[64];
  int32_t width;
  int32_t height;
  char codec[32];
  char maker_model[64];     // entries 0 and 1 only
  // Its 312 bytes are present in each entry, used or not, which keeps the stride at 608: entry 2
  // starts at byte 1216.
  OnvifImageSetting image;  // entry 0 only
  // The suffix is the field's own offset in hex: image starts at 0x0A8 and takes 0x138 bytes,
  // which gives 0x1E0. The other reserved names follow the same pattern.
  uint8_t reserved_1e0[128];
};

struct OnvifResolution {
  int32_t width;
  int32_t height;
};

// Sizes encodings, resolutions, frame_rates and gov_lengths, and so is the upper limit of their
// four counts. Another value would move the fields behind encodings and break the offset checks
// below.
constexpr int kOnvifMaxOptionItems = 64;
constexpr int kOnvifMaxEncoderOptions = 32;

// One profile of ONVIF_GET_ALL_ENCODER_OPTIONS. Some fields come from one media service only.
struct OnvifEncoderOptions {
  char profile_token[256];
  char source_token[256];
  char encoder_token[256];
  char encodings[kOnvifMaxOptionItems][32];
  int32_t encoding_count;
  char encoding[32];
  int32_t width;
  int32_t height;
  OnvifResolution resolutions[kOnvifMaxOptionItems];
  int32_t resolution_count;
  char options_encoding[32];
  // Both members share the same four bytes, so a reader must look at the list's media2 flag first.
  // A media2 quality of 10.0 read through the integer member would come out as 1092616192.
  union {
    int32_t quality_max;  // media
    float quality_max2;   // media2
  };
  union {
    int32_t quality_min;  // media
    float quality_min2;   // media2
  };
  float quality;
  int32_t frame_rate_max;                     // media
  int32_t frame_rate_min;                     // media
  int32_t frame_rate_limit;                   // media
  int32_t frame_rates[kOnvifMaxOptionItems];  // media2
  int32_t frame_rate_count;                   // media2
  int32_t frame_rate_limit2;                  // media2
  int32_t bitrate_max;                        // media2
  int32_t bitrate_min;                        // media2
  int32_t bitrate_limit;
  int32_t gov_length_max;                     // media
  int32_t gov_length_min;                     // media
  // JPEG pictures are coded one by one and have no key-frame interval, so test for the negative
  // value before using it as a length.
  int32_t gov_length;                         // -1 for JPEG
  int32_t gov_lengths[kOnvifMaxOptionItems];  // media2
  int32_t gov_length_count;                   // media2
  int32_t gov_length2;                        // media2
  int32_t encoding_interval_max;
  int32_t encoding_interval_min;
  int32_t encoding_interval;
  int32_t constant_bit_rate;
  uint8_t reserved_fa0[128];
};

// ONVIF_GET_ALL_ENCODER_OPTIONS; the host passes the full record.
struct OnvifEncoderOptionsList {
  OnvifImageSetting image;
  // The slots are stored in place, so entry_count stays at 0x138 + 32 * 4128 = 0x20538 however few
  // are filled; slots from entry_count on hold no answer.
  OnvifEncoderOptions entries[kOnvifMaxEncoderOptions];
  int32_t entry_count;
  uint8_t media2;  // 1 when the media2 service answered
  // Spells out the padding that rounds the record up to a multiple of four: 0x2053D + 3 = 0x20540,
  // or 132416 bytes.
  uint8_t reserved_2053d[3];
};

static_assert(sizeof(OnvifDeviceInfo) == 192);
static_assert(offsetof(OnvifDeviceInfo, manufacturer) == 64);
static_assert(offsetof(OnvifDeviceInfo, firmware_version) == 128);

static_assert(sizeof(OnvifProfileInfo) == 608);
static_assert(offsetof(OnvifProfileInfo, width) == 0x040);
static_assert(offsetof(OnvifProfileInfo, height) == 0x044);
static_assert(offsetof(OnvifProfileInfo, codec) == 0x048);
static_assert(offsetof(OnvifProfileInfo, maker_model) == 0x068);
static_assert(offsetof(OnvifProfileInfo, image) == 0x0A8);

// Most fields are four bytes wide, so two swapped neighbours would leave the size unchanged; the
// offset checks catch what this one cannot.
static_assert(sizeof(OnvifEncoderOptions) == 4128);
static_assert(offsetof(OnvifEncoderOptions, source_token) == 0x100);
static_assert(offsetof(OnvifEncoderOptions, encoder_token) == 0x200);
static_assert(offsetof(OnvifEncoderOptions, encodings) == 0x300);
static_assert(offsetof(OnvifEncoderOptions, encoding_count) == 0xB00);
static_assert(offsetof(OnvifEncoderOptions, encoding) == 0xB04);
static_assert(offsetof(OnvifEncoderOptions, width) == 0xB24);
static_assert(offsetof(OnvifEncoderOptions, height) == 0xB28);
static_assert(offsetof(OnvifEncoderOptions, resolutions) == 0xB2C);
static_assert(offsetof(OnvifEncoderOptions, resolution_count) == 0xD2C);
static_assert(offsetof(OnvifEncoderOptions, options_encoding) == 0xD30);
static_assert(offsetof(OnvifEncoderOptions, quality_max) == 0xD50);
static_assert(offsetof(OnvifEncoderOptions, quality_min) == 0xD54);
static_assert(offsetof(OnvifEncoderOptions, quality) == 0xD58);
static_assert(offsetof(OnvifEncoderOptions, frame_rate_max) == 0xD5C);
static_assert(offsetof(OnvifEncoderOptions, frame_rate_min) == 0xD60);
static_assert(offsetof(OnvifEncoderOptions, frame_rate_limit) == 0xD64);
static_assert(offsetof(OnvifEncoderOptions, frame_rates) == 0xD68);
static_assert(offsetof(OnvifEncoderOptions, frame_rate_count) == 0xE68);
static_assert(offsetof(OnvifEncoderOptions, frame_rate_limit2) == 0xE6C);
static_assert(offsetof(OnvifEncoderOptions, bitrate_max) == 0xE70);
static_assert(offsetof(OnvifEncoderOptions, bitrate_min) == 0xE74);
static_assert(offsetof(OnvifEncoderOptions, bitrate_limit) == 0xE78);
static_assert(offsetof(OnvifEncoderOptions, gov_length_max) == 0xE7C);
static_assert(offsetof(OnvifEncoderOptions, gov_length_min) == 0xE80);
static_assert(offsetof(OnvifEncoderOptions, gov_length) == 0xE84);
static_assert(offsetof(OnvifEncoderOptions, gov_lengths) == 0xE88);
static_assert(offsetof(OnvifEncoderOptions, gov_length_count) == 0xF88);
static_assert(offsetof(OnvifEncoderOptions, gov_length2) == 0xF8C);
static_assert(offsetof(OnvifEncoderOptions, encoding_interval_max) == 0xF90);
static_assert(offsetof(OnvifEncoderOptions, encoding_interval_min) == 0xF94);
static_assert(offsetof(OnvifEncoderOptions, encoding_interval) == 0xF98);
static_assert(offsetof(OnvifEncoderOptions, constant_bit_rate) == 0xF9C);

static_assert(sizeof(OnvifEncoderOptionsList) == 132416);
static_assert(offsetof(OnvifEncoderOptionsList, entries) == 0x00138);
static_assert(offsetof(OnvifEncoderOptionsList, entry_count) == 0x20538);
static_assert(offsetof(OnvifEncoderOptionsList, media2) == 0x2053C);

#if QUORIX_HOST_LAYOUT
// These sizes hold with four-byte pointers only: 4 + 4 + 4 = 12. With eight-byte pointers camera
// would move to offset 8 and the record would grow to 24.
static_assert(sizeof(EnableStreamsParam) == 12);
static_assert(offsetof(EnableStreamsParam, camera) == 4);
static_assert(offsetof(EnableStreamsParam, value) == 8);
static_assert(sizeof(OnvifSetInfoParam) == 20);
static_assert(offsetof(OnvifSetInfoParam, camera) == 0x4);
static_assert(offsetof(OnvifSetInfoParam, output) == 0x8);
static_assert(offsetof(OnvifSetInfoParam, value1) == 0xC);
static_assert(offsetof(OnvifSetInfoParam, value2) == 0x10);
#endif
