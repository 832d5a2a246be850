// The camera-information record that a connection reports, with the access record inside it.
// Both are fixed byte for byte; the host passes them back to be filled again through IQuorixConnection.
#pragma once

#include <cstddef>
#include <cstdint>

// Sixteen 32-bit words.
struct QuorixCameraAccess {
  // Bits count from 0, which is how 32 cameras fit in the word: with three cameras of which the
  // first and third are on, the value is 1 + 4 = 5.
  uint32_t camera_mask;  // 1 for a single camera; with 2 to 32, bit i for each camera that is on; else 0
  uint32_t enabled_04;   // always 1
  uint32_t enabled_08;   // always 1
  // Reserved fields carry their hexadecimal offset in their names. These four words run from 0x0c
  // up to 0x1c, which is byte 28, where ptz_mask starts.
  uint32_t reserved_0c[4];
  uint32_t ptz_mask;
  uint32_t reserved_20;
  uint32_t two_way_audio;
  uint32_t reserved_28;
  uint32_t ptz_mask2;
  uint32_t reserved_30[2];
  uint32_t audio;
  uint32_t reserved_3c;
};

struct QuorixCameraEntry {
  int32_t index;
  uint8_t reserved_04[8];
  // Any terminating NUL has to fit within these 32 bytes, because the next entry follows directly.
  char name[32];
};

struct QuorixChannelEntry {
  int32_t number;  // counted from 1
  uint8_t reserved_04[16];
};

// Both entry tables take their length from this constant. One more entry would move every field
// behind them by 44 + 20 = 64 bytes and break the layout checks below.
constexpr int kQuorixMaxCameraEntries = 16;
constexpr int kQuorixMaxIoNames = 16;

struct QuorixCameraInfo {
  uint32_t firmware_number;
  uint32_t model_id;
  // The type can hold far more than the tables can, so an index derived from this count has to
  // stay below kQuorixMaxCameraEntries.
  uint16_t camera_count;
  uint16_t reserved_0a;
  uint16_t input_count;
  uint16_t output_count;
  uint8_t reserved_10[6];
  // Kept as bytes because the field starts at 22: a uint32_t would be aligned to 24 and push the
  // camera table away from 28.
  uint8_t reserved_16[4];  // written 0
  uint8_t reserved_1a[2];
  QuorixCameraEntry cameras[kQuorixMaxCameraEntries];
  QuorixChannelEntry channels[kQuorixMaxCameraEntries];
  uint8_t reserved_41c[320];
  char input_names[kQuorixMaxIoNames][32];
  uint8_t reserved_75c[16];
  char output_names[kQuorixMaxIoNames][32];
  uint8_t reserved_96c[16];
  char camera_name[32];
  uint8_t mac_address[6];
  uint8_t mac_address2[6];
  uint8_t reserved_9a8[16];
  char manufacturer[32];  // in capitals
  uint8_t reserved_9d8[2];
  uint16_t two_way_audio;
  uint16_t audio;
  uint8_t reserved_9de[6];
  uint32_t mask_9e4;  // always 0xFFFF0000
  uint8_t reserved_9e8[20];
  uint32_t two_way_audio_format;  // 0x10701 with two-way audio
  uint8_t two_way_audio_codec;    // 0x12 with two-way audio
  uint8_t reserved_a01[7];
  uint32_t mask_a08;  // always 0xFF
  uint8_t reserved_a0c[8];
  uint32_t fish_eye;  // 1 when the host is to correct the fish-eye picture
  uint8_t reserved_a18[8];
  uint32_t capability;
  uint8_t reserved_a24[8];
  uint32_t capability2;
  uint8_t reserved_a30[1];
  uint8_t capability_byte;
  uint8_t reserved_a32[38];
  QuorixCameraAccess access;
  uint8_t reserved_a98[128];
  uint32_t socket_error;  // only with code 1 after a failed reachability test
  uint8_t reserved_b1c[132];
};

namespace quorix {

// Within each of the three capability fields the bits are distinct, so the values combine with a
// bitwise or: 0x604 and 0xC0 give 0x6C4 for capability2, 0x4 and 0x80 give 0x84 for the byte.
constexpr uint32_t kCapabilityMakerLine = 0x4;
constexpr uint32_t kCapabilityPtz = 0x2000000;
constexpr uint32_t kCapabilityAlways = 0x8000000;
constexpr uint32_t kCapability2MakerLine = 0x604;
constexpr uint32_t kCapability2Always = 0xC0;
constexpr uint8_t kCapabilityByteMakerLine = 0x4;
constexpr uint8_t kCapabilityByteThermal = 0x80;

}  // namespace quorix

// These records hold no pointers, only fixed-width integers and characters, so the checks can run
// on 64-bit builds too and need no QUORIX_HOST_LAYOUT condition.
static_assert(sizeof(QuorixCameraAccess) == 64);
static_assert(offsetof(QuorixCameraAccess, camera_mask) == 0);
static_assert(offsetof(QuorixCameraAccess, enabled_04) == 4);
static_assert(offsetof(QuorixCameraAccess, enabled_08) == 8);
static_assert(offsetof(QuorixCameraAccess, ptz_mask) == 28);
static_assert(offsetof(QuorixCameraAccess, two_way_audio) == 36);
static_assert(offsetof(QuorixCameraAccess, ptz_mask2) == 44);
static_assert(offsetof(QuorixCameraAccess, audio) == 56);

static_assert(sizeof(QuorixCameraEntry) == 44);
static_assert(offsetof(QuorixCameraEntry, name) == 12);
static_assert(sizeof(QuorixChannelEntry) == 20);

static_assert(sizeof(QuorixCameraInfo) == 2976);
static_assert(offsetof(QuorixCameraInfo, firmware_number) == 0);
static_assert(offsetof(QuorixCameraInfo, model_id) == 4);
static_assert(offsetof(QuorixCameraInfo, camera_count) == 8);
static_assert(offsetof(QuorixCameraInfo, reserved_0a) == 10);
static_assert(offsetof(QuorixCameraInfo, input_count) == 12);
static_assert(offsetof(QuorixCameraInfo, output_count) == 14);
static_assert(offsetof(QuorixCameraInfo, reserved_16) == 22);
static_assert(offsetof(QuorixCameraInfo, cameras) == 28);
// The camera table starts at 28 and takes 16 * 44 = 704 bytes, which gives 732. The channel table
// adds 16 * 20 = 320 and the reserved block another 320, which puts input_names at 1372.
static_assert(offsetof(QuorixCameraInfo, channels) == 732);
static_assert(offsetof(QuorixCameraInfo, input_names) == 1372);
static_assert(offsetof(QuorixCameraInfo, output_names) == 1900);
static_assert(offsetof(QuorixCameraInfo, camera_name) == 2428);
static_assert(offsetof(QuorixCameraInfo, mac_address) == 2460);
static_assert(offsetof(QuorixCameraInfo, mac_address2) == 2466);
static_assert(offsetof(QuorixCameraInfo, manufacturer) == 2488);
static_assert(offsetof(QuorixCameraInfo, two_way_audio) == 2522);
static_assert(offsetof(QuorixCameraInfo, audio) == 2524);
static_assert(offsetof(QuorixCameraInfo, mask_9e4) == 2532);
static_assert(offsetof(QuorixCameraInfo, two_way_audio_format) == 2556);
static_assert(offsetof(QuorixCameraInfo, two_way_audio_codec) == 2560);
static_assert(offsetof(QuorixCameraInfo, mask_a08) == 2568);
static_assert(offsetof(QuorixCameraInfo, fish_eye) == 2580);
static_assert(offsetof(QuorixCameraInfo, capability) == 2592);
static_assert(offsetof(QuorixCameraInfo, capability2) == 2604);
// An odd offset works only because the field is a single byte; a wider type would bring in padding
// and move it.
static_assert(offsetof(QuorixCameraInfo, capability_byte) == 2609);
static_assert(offsetof(QuorixCameraInfo, access) == 2648);
// 0xB18 is 2840: access starts at 2648 and takes 64 bytes, then 128 reserved bytes follow. This
// word and the last 132 bytes complete the 2976.
static_assert(offsetof(QuorixCameraInfo, socket_error) == 0xB18);
