// Records that the host passes to the slots of the host interfaces. Where the host's record may be longer
// than what is given here, only the fields below are read or written.
#pragma once

#include <cstddef>
#include <cstdint>

#include "quorix/abi.h"

// Image attributes, passed by value (two words) or by pointer.
struct VIDEO_ATTRIBUTE {
  uint8_t reserved_0;
  uint8_t brightness;  // 0..255
  int8_t contrast;
  uint8_t reserved_3;
  int8_t saturation;
  uint8_t sharpness;  // 0..255
  uint8_t reserved_6[2];
};

// Eight one-byte capability flags.
struct QuorixCapability {
  uint8_t flags[8];
};

struct QuorixOutputStatus {
  uint32_t value;  // low 16 bits: idle-open relays; bit 16 + i: relay i is idle-open
  uint32_t reserved_4;
};

// The host's PTZ command: the command bytes, and an answer that some commands write back.
struct PtzCommandRecord {
  uint8_t reserved_00[8];
  uint32_t command_size;
  const uint8_t* command;
  uint8_t reserved_10[8];
  int32_t answer_length;
  char answer[500];
};

struct QuorixDomeInfo {
  int32_t ptz_enabled;
  int32_t field_04;  // always 4800
  int32_t reserved_08;
  int32_t field_0c;  // always 3
  int32_t reserved_10;
  char profile_name[32];  // at most 32 characters, the rest zero
};

struct IoDetailInfo {
  uint16_t input_count;   // at most 16
  uint16_t output_count;  // at most 16
  uint32_t mask_04;       // always 0x0FFFFFFF when filled
  uint32_t reserved_08;
  uint8_t reserved_0c[64];
  uint8_t relay_idle_closed[16];    // per output: 1 when the relay's idle state is closed
  uint8_t relay_delay_seconds[16];  // per output
  char input_names[16][32];
  char output_names[16][32];
  uint16_t relay_mode;  // of the last output written: 0 monostable, 1 bistable
  uint8_t reserved_46e[6];
  uint32_t output_mode_mask;  // bit i set when output i is bistable
  uint32_t reserved_478;
};

// The account record of IQuorixAccount::ClearAccountInfo.
struct QuorixAccountInfo {
  uint8_t reserved_000[3840];
  uint32_t preserved_f00;  // the one word that clearing keeps
  uint8_t reserved_f04[4];
};

// Records that two unused slots take by value; only their size matters.
struct QuorixNetworkParam {
  uint8_t reserved_000[280];
};
struct QuorixAccountParam {
  uint8_t reserved_000[276];
};

// The host's audio block of IQuorixAudio::Send2WayAudio.
struct AUD_EXTRA_DATA1 {
  int32_t codec;  // kAudioCodecPcm or kAudioCodecMuLaw
};

struct QuorixAudioData {
  uint8_t reserved_00[8];
  const uint8_t* data;
  int32_t length;
  uint8_t reserved_10[40];
  int32_t extra_kind;  // kAudioExtraData1: `extra` points to an AUD_EXTRA_DATA1
  const AUD_EXTRA_DATA1* extra;
};

namespace quorix {

constexpr int32_t kAudioExtraData1 = 1;
constexpr int32_t kAudioCodecPcm = 0;  // 16-bit linear, mono, 8000 samples per second
constexpr int32_t kAudioCodecMuLaw = 7;

}  // namespace quorix

static_assert(sizeof(VIDEO_ATTRIBUTE) == 8);
static_assert(offsetof(VIDEO_ATTRIBUTE, brightness) == 1);
static_assert(offsetof(VIDEO_ATTRIBUTE, contrast) == 2);
static_assert(offsetof(VIDEO_ATTRIBUTE, saturation) == 4);
static_assert(offsetof(VIDEO_ATTRIBUTE, sharpness) == 5);
static_assert(sizeof(QuorixCapability) == 8);
static_assert(sizeof(QuorixOutputStatus) == 8);

static_assert(sizeof(QuorixDomeInfo) == 52);
static_assert(offsetof(QuorixDomeInfo, field_04) == 4);
static_assert(offsetof(QuorixDomeInfo, field_0c) == 12);
static_assert(offsetof(QuorixDomeInfo, profile_name) == 20);

static_assert(sizeof(IoDetailInfo) == 1148);
static_assert(offsetof(IoDetailInfo, output_count) == 2);
static_assert(offsetof(IoDetailInfo, mask_04) == 4);
static_assert(offsetof(IoDetailInfo, relay_idle_closed) == 76);
static_assert(offsetof(IoDetailInfo, relay_delay_seconds) == 92);
static_assert(offsetof(IoDetailInfo, input_names) == 108);
static_assert(offsetof(IoDetailInfo, output_names) == 620);
static_assert(offsetof(IoDetailInfo, relay_mode) == 1132);
static_assert(offsetof(IoDetailInfo, output_mode_mask) == 1140);

static_assert(sizeof(QuorixAccountInfo) == 3848);
static_assert(offsetof(QuorixAccountInfo, preserved_f00) == 3840);
static_assert(sizeof(QuorixNetworkParam) == 280);
static_assert(sizeof(QuorixAccountParam) == 276);
static_assert(sizeof(AUD_EXTRA_DATA1) == 4);

#if QUORIX_HOST_LAYOUT
static_assert(sizeof(PtzCommandRecord) == 528);
static_assert(offsetof(PtzCommandRecord, command_size) == 8);
static_assert(offsetof(PtzCommandRecord, command) == 12);
static_assert(offsetof(PtzCommandRecord, answer_length) == 24);
static_assert(offsetof(PtzCommandRecord, answer) == 28);

static_assert(sizeof(QuorixAudioData) == 64);
static_assert(offsetof(QuorixAudioData, data) == 8);
static_assert(offsetof(QuorixAudioData, length) == 12);
static_assert(offsetof(QuorixAudioData, extra_kind) == 56);
static_assert(offsetof(QuorixAudioData, extra) == 60);
#endif
