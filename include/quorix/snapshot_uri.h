// The record of the video Extend command GET_SNAPHOT_URL: which profile the host means, and the camera's
// snapshot address for it.
#pragma once

#include <cstddef>
#include <cstdint>

struct SnapshotUriRecord {
  int32_t profile_choice;  // kSnapshotSecondProfile asks for the second profile when there is one
  int32_t length;          // out: characters of the address
  char uri[512];           // out: the address, NUL-terminated
};

namespace quorix {

constexpr int32_t kSnapshotSecondProfile = 1;

}  // namespace quorix

static_assert(sizeof(SnapshotUriRecord) == 520);
static_assert(offsetof(SnapshotUriRecord, length) == 4);
static_assert(offsetof(SnapshotUriRecord, uri) == 8);
