// The host's capability-text record of the video interface's command 0x14f: a buffer that the library fills
// with the profile capability text, and the length that the text needs.
#pragma once

#include <cstddef>
#include <cstdint>

#include "quorix/abi.h"

struct ProfileIniBuffer {
  int32_t camera_index;  // read by the lines whose devices have several cameras
  uint32_t reserved_04;
  char* text;       // receives the text when `size` is enough (the makers' lines add a zero)
  uint32_t size;    // bytes at `text`
  uint32_t needed;  // written: the text's length (+ 1 for the makers' lines' zero)
};

static_assert(offsetof(ProfileIniBuffer, camera_index) == 0);
#if QUORIX_HOST_LAYOUT
static_assert(offsetof(ProfileIniBuffer, text) == 8);
static_assert(offsetof(ProfileIniBuffer, size) == 12);
static_assert(offsetof(ProfileIniBuffer, needed) == 16);
static_assert(sizeof(ProfileIniBuffer) == 20);
#endif
