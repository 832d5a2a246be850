// The host's records of the video interface's profile, codec and picture commands: the camera object's
// profile array (0x13d, 0x13e), the profile lists (0x17d, 0x152), the codec detail list (0xbf), one picture
// attribute (0x5b, 0x5c) and the video source count of the connection interface (0x184).
#pragma once

#include <cstddef>
#include <cstdint>

#include "quorix/abi.h"
#include "quorix/set_info_records.h"

// One profile: its token, its video encoder's values, its camera index and its RTSP address.
struct ProfileEntry {
  char token[256];
  char codec[32];         // "JPEG", "MPEG4", "H264" or "H265"
  uint32_t quality_bits;  // the bit pattern of the encoder's float Quality
  int32_t frame_rate_limit;
  int32_t bitrate_limit;
  int32_t encoding_interval;
  int32_t gov_length;  // -1 for JPEG or when the codec part is missing
  int32_t width;       // -1 when the resolution is missing or has a zero side
  int32_t height;
  int32_t camera_index;  // of the profile's video source
  char rtsp_address[128];
};

// Command 0x13d: the count and the camera object's first entry, valid until the array is rebuilt.
struct ProfileArrayHolder {
  int32_t count;
  ProfileEntry* entries;
};

constexpr int kProfileListEntries = 16;

// Command 0x17d.
struct ProfileList {
  uint32_t count;
  ProfileEntry entries[kProfileListEntries];
};

// Command 0x152: one profile with its tokens, its encoder's values and the options the camera offers for it;
// the layout of ONVIFSetInfo's encoder options.
using ProfileVideoEntry = OnvifEncoderOptions;

constexpr int kProfileVideoEntries = 32;

struct ProfileVideoList {
  ProfileVideoEntry entries[kProfileVideoEntries];
  int32_t count;
  uint8_t media2;  // 1 when the entries come from media2
  uint8_t reserved_20405[3];
};

// Command 0xbf: one codec of a stream with its first resolutions.
enum CodecDetailCodec : uint32_t {
  kCodecDetailMpeg4 = 2,
  kCodecDetailH264 = 4,
  kCodecDetailJpeg = 15,
  kCodecDetailH265 = 53,
};

struct CodecDetailResolution {
  uint16_t width;
  uint16_t height;
};

constexpr int kCodecDetailResolutions = 12;
constexpr int kCodecDetailEntries = 6;

struct CodecDetailEntry {
  CodecDetailResolution resolutions[kCodecDetailResolutions];
  uint32_t codec;  // CodecDetailCodec
  uint8_t reserved_52;
  uint8_t resolution_count;
  uint8_t reserved_54[2];
};

struct CODEC_DETAIL3 {
  uint32_t camera_index;   // read
  uint32_t stream_number;  // read: 0 to 5
  uint8_t reserved_08[16];
  uint32_t entry_count;
  uint32_t camera_index_copy;   // media2 answers
  uint32_t stream_number_copy;  // media2 answers
  uint8_t reserved_24[28];
  CodecDetailEntry entries[kCodecDetailEntries];
};

// Commands 0x5b and 0x5c: one picture attribute with its range, or the image rotation with its modes.
enum VideoAttributeKind : int32_t {
  kAttributeSharpness = 0,
  kAttributeContrast = 1,
  kAttributeBrightness = 2,
  kAttributeSaturation = 4,
  kAttributeRotation = 14,
};

constexpr int kRotationModes = 6;

struct VideoAttributeRange {
  int32_t minimum;
  int32_t maximum;
  int32_t current;
  int32_t default_value;  // (minimum + maximum) / 2
};

struct VideoAttributeItem {
  uint8_t reserved_00[16];
  int32_t camera_index;  // read by the setter: 0 the camera's own source, else a per-index source
  int32_t kind;          // VideoAttributeKind
  int32_t value_form;    // 0 a number within a range, 2 a list of named modes
  union {
    VideoAttributeRange range;
    char mode_names[kRotationModes][16];
  };
  uint8_t reserved_7c[32];
  int32_t mode_index;     // the list form's current mode
  int32_t mode_reserved;  // 0 in the list form
  int32_t support;        // 1 supported, 2 not supported
  uint8_t reserved_a8[60];
};

// Command 0x184: the number of video sources, and the address of the camera object's per-index video
// source tokens for a record whose pointer is still null.
constexpr int kVideoSourceTokenCount = 256;
constexpr int kVideoSourceTokenSize = 64;

struct VideoSourceCountInfo {
  uint32_t reserved_00;
  int32_t count;
  const char (*tokens)[kVideoSourceTokenSize];
  uint8_t reserved_0c[128];
};

static_assert(sizeof(ProfileEntry) == 448);
static_assert(offsetof(ProfileEntry, codec) == 0x100);
static_assert(offsetof(ProfileEntry, quality_bits) == 0x120);
static_assert(offsetof(ProfileEntry, frame_rate_limit) == 0x124);
static_assert(offsetof(ProfileEntry, bitrate_limit) == 0x128);
static_assert(offsetof(ProfileEntry, encoding_interval) == 0x12C);
static_assert(offsetof(ProfileEntry, gov_length) == 0x130);
static_assert(offsetof(ProfileEntry, width) == 0x134);
static_assert(offsetof(ProfileEntry, height) == 0x138);
static_assert(offsetof(ProfileEntry, camera_index) == 0x13C);
static_assert(offsetof(ProfileEntry, rtsp_address) == 0x140);

static_assert(sizeof(ProfileList) == 7172);
static_assert(offsetof(ProfileList, entries) == 4);

static_assert(sizeof(ProfileVideoList) == 0x20408);
static_assert(offsetof(ProfileVideoList, count) == 0x20400);
static_assert(offsetof(ProfileVideoList, media2) == 0x20404);

static_assert(sizeof(CodecDetailEntry) == 56);
static_assert(offsetof(CodecDetailEntry, codec) == 48);
static_assert(offsetof(CodecDetailEntry, resolution_count) == 53);
static_assert(sizeof(CODEC_DETAIL3) == 400);
static_assert(offsetof(CODEC_DETAIL3, entry_count) == 24);
static_assert(offsetof(CODEC_DETAIL3, camera_index_copy) == 28);
static_assert(offsetof(CODEC_DETAIL3, stream_number_copy) == 32);
static_assert(offsetof(CODEC_DETAIL3, entries) == 64);

static_assert(sizeof(VideoAttributeItem) == 228);
static_assert(offsetof(VideoAttributeItem, camera_index) == 16);
static_assert(offsetof(VideoAttributeItem, kind) == 20);
static_assert(offsetof(VideoAttributeItem, value_form) == 24);
static_assert(offsetof(VideoAttributeItem, range) == 28);
static_assert(offsetof(VideoAttributeItem, mode_names) == 28);
static_assert(offsetof(VideoAttributeItem, mode_index) == 156);
static_assert(offsetof(VideoAttributeItem, mode_reserved) == 160);
static_assert(offsetof(VideoAttributeItem, support) == 164);

#if QUORIX_HOST_LAYOUT
static_assert(sizeof(ProfileArrayHolder) == 8);
static_assert(offsetof(ProfileArrayHolder, entries) == 4);
static_assert(sizeof(VideoSourceCountInfo) == 140);
static_assert(offsetof(VideoSourceCountInfo, count) == 4);
static_assert(offsetof(VideoSourceCountInfo, tokens) == 8);
#endif
