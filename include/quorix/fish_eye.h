// The fish-eye lens record: what the RTSP client library reports for a fish-eye stream, the attachment of
// the fish-eye event, and the answer of the video Extend command for fish-eye settings.
#pragma once

#include <cstddef>
#include <cstdint>

// 37 words.
struct QuorixFishEyeInfo {
  int32_t reserved_00[9];
  int32_t view_width;
  int32_t view_height;
  int32_t reserved_2c[4];
  int32_t fish_eye_type;
  int32_t reserved_40[9];
  int32_t centre_x;
  int32_t centre_y;
  int32_t radius;
  int32_t reserved_70[9];
};

static_assert(sizeof(QuorixFishEyeInfo) == 148);
static_assert(offsetof(QuorixFishEyeInfo, view_width) == 0x24);
static_assert(offsetof(QuorixFishEyeInfo, view_height) == 0x28);
static_assert(offsetof(QuorixFishEyeInfo, fish_eye_type) == 0x3C);
static_assert(offsetof(QuorixFishEyeInfo, centre_x) == 0x64);
static_assert(offsetof(QuorixFishEyeInfo, centre_y) == 0x68);
static_assert(offsetof(QuorixFishEyeInfo, radius) == 0x6C);
