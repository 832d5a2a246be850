// The host's preset record of the connection interface's preset command: list the camera's presets into the
// host's array, or go to, set or remove the one preset that the array's first element names.
#pragma once

#include <cstddef>
#include <cstdint>

#include "quorix/abi.h"

// One preset of the host's array; the elements follow each other without gaps.
struct PresetCmdEntry {
  int32_t used;         // 1 when the list command filled the element
  int32_t reserved_04;  // written 0 with the element
  char token[128];
  char name[128];
  char profile_token[128];
  uint8_t reserved_188[16];
};

struct PresetCmdRecord {
  uint32_t reserved_00;
  int32_t command;    // kPresetList ... kPresetRemove
  uint32_t capacity;  // elements in the host's array
  int32_t result;     // set to 1 by a list that filled the array; never cleared
  int32_t count;      // filled elements, or the needed number when the array is too small
  uint8_t reserved_14[32];
  PresetCmdEntry* entries;
};

namespace quorix {

constexpr int32_t kPresetList = 0;
constexpr int32_t kPresetGoto = 1;
constexpr int32_t kPresetSet = 2;
constexpr int32_t kPresetRemove = 3;

}  // namespace quorix

static_assert(sizeof(PresetCmdEntry) == 408);
static_assert(offsetof(PresetCmdEntry, token) == 8);
static_assert(offsetof(PresetCmdEntry, name) == 136);
static_assert(offsetof(PresetCmdEntry, profile_token) == 264);
static_assert(offsetof(PresetCmdRecord, command) == 4);
static_assert(offsetof(PresetCmdRecord, capacity) == 8);
static_assert(offsetof(PresetCmdRecord, result) == 12);
static_assert(offsetof(PresetCmdRecord, count) == 16);
#if QUORIX_HOST_LAYOUT
static_assert(offsetof(PresetCmdRecord, entries) == 52);
static_assert(sizeof(PresetCmdRecord) == 56);
#endif
