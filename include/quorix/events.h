// The event records that reach the host's EventCallback, and their attachments. A record and its
// attachment are valid only during the call.
#pragma once

#include <cstddef>
#include <cstdint>

#include "quorix/abi.h"
#include "quorix/system_time.h"

struct HostEventRecord {
  int32_t reserved_00;
  int32_t camera_index;  // counted from 0
  uint32_t type;         // kEventIoStatus ...
  void* attachment;
  uint32_t attachment_size;
  QuorixSystemTime time;
  uint8_t reserved_24[16];
};

// Attachment of kEventIoStatus and kEventMotion.
struct IoStatusRecord {
  char tag[4];  // kEventTag
  uint32_t size;
  uint32_t type;
  uint32_t reserved_0c;
  uint32_t seconds;  // event time since 1970, UTC
  uint16_t milliseconds;
  int16_t timezone_minutes_west;
  int16_t daylight;
  uint8_t reserved_1a[2];
  union {
    uint32_t io_mask;       // kEventIoStatus: outputs in bits 16..31, inputs in bits 0..15
    uint32_t camera_index;  // kEventMotion
  };
  uint32_t motion;  // kEventMotion: 1 for motion, 0 for none
};

// The head that both analytics attachments share.
struct VaEventHead {
  char tag[4];  // kEventTag
  uint32_t size;
  uint32_t type;  // kEventAnalytics
  uint8_t reserved_0c[8];
  int32_t kind;    // kVaLineCrossed ...
  uint32_t size2;  // the size again in VaPayloadHeader, 108 in VaPullPayload
  uint8_t reserved_1c[20];
  int32_t year;
  int32_t month;
  int32_t reserved_38;
  int32_t day;
  int32_t hour;
  int32_t minute;
  int32_t second;
  int32_t millisecond;
  uint8_t reserved_50[8];
};

// Analytics data of the stream; the payload follows the header unchanged.
struct VaPayloadHeader {
  VaEventHead head;
  uint32_t payload_length;
  uint8_t reserved_5c[96];
};

// Analytics notification of the pull-point.
struct VaPullPayload {
  VaEventHead head;
  int32_t value;  // the state (1 active, 0 inactive), or the count for kVaCounter
  int32_t key;
  uint8_t reserved_60[28];
};

// Attachment of kEventPullGaveUp.
struct PullGiveUpNotice {
  uint32_t reserved_0;
  uint32_t size;
  uint32_t type;
  uint32_t reserved_c;
};

// The host's record of connection Extend EVENT_SETTINGS.
struct HostEventSettings {
  uint32_t reserved_00;
  uint32_t mask;  // 0 switches events off, anything else on
  uint8_t reserved_08[128];
};

namespace quorix {

constexpr char kEventTag[4] = {'K', 'e', 'S', 't'};

// Event types, with their attachments.
constexpr uint32_t kEventIoStatus = 0x8040;    // IoStatusRecord
constexpr uint32_t kEventMotion = 0x8051;      // IoStatusRecord
constexpr uint32_t kEventAnalytics = 0xB008;   // VaPullPayload, or VaPayloadHeader and payload
constexpr uint32_t kEventPullGaveUp = 0xB00C;  // PullGiveUpNotice
constexpr uint32_t kEventFishEye = 0xB00D;     // QuorixFishEyeInfo

// Analytics kinds of the pull-point, one per topic.
constexpr int32_t kVaLineCrossed = 14;
constexpr int32_t kVaObjectsInside = 15;
constexpr int32_t kVaCareArticle = 16;
constexpr int32_t kVaRemainArticle = 17;
constexpr int32_t kVaImageTooBlurry = 18;
constexpr int32_t kVaGlobalSceneChange = 19;
constexpr int32_t kVaCounter = 20;
constexpr int32_t kVaTamper = 21;
constexpr int32_t kVaImagingSceneChange = 22;
constexpr int32_t kVaHumanShape = 35;

// Analytics kinds of the stream.
constexpr int32_t kVaStreamData = 500;
constexpr int32_t kVaStreamData2 = 501;
constexpr int32_t kVaStreamMetadataBosch = 502;
constexpr int32_t kVaStreamMetadata = 504;
constexpr int32_t kVaStreamDataKestravon9 = 505;

}  // namespace quorix

static_assert(sizeof(IoStatusRecord) == 36);
static_assert(offsetof(IoStatusRecord, size) == 0x04);
static_assert(offsetof(IoStatusRecord, type) == 0x08);
static_assert(offsetof(IoStatusRecord, seconds) == 0x10);
static_assert(offsetof(IoStatusRecord, milliseconds) == 0x14);
static_assert(offsetof(IoStatusRecord, timezone_minutes_west) == 0x16);
static_assert(offsetof(IoStatusRecord, daylight) == 0x18);
static_assert(offsetof(IoStatusRecord, io_mask) == 0x1C);
static_assert(offsetof(IoStatusRecord, camera_index) == 0x1C);
static_assert(offsetof(IoStatusRecord, motion) == 0x20);

static_assert(sizeof(VaEventHead) == 0x58);
static_assert(offsetof(VaEventHead, size) == 0x04);
static_assert(offsetof(VaEventHead, type) == 0x08);
static_assert(offsetof(VaEventHead, kind) == 0x14);
static_assert(offsetof(VaEventHead, size2) == 0x18);
static_assert(offsetof(VaEventHead, year) == 0x30);
static_assert(offsetof(VaEventHead, month) == 0x34);
static_assert(offsetof(VaEventHead, day) == 0x3C);
static_assert(offsetof(VaEventHead, hour) == 0x40);
static_assert(offsetof(VaEventHead, minute) == 0x44);
static_assert(offsetof(VaEventHead, second) == 0x48);
static_assert(offsetof(VaEventHead, millisecond) == 0x4C);

static_assert(sizeof(VaPayloadHeader) == 188);
static_assert(offsetof(VaPayloadHeader, payload_length) == 0x58);
static_assert(sizeof(VaPullPayload) == 124);
static_assert(offsetof(VaPullPayload, value) == 0x58);
static_assert(offsetof(VaPullPayload, key) == 0x5C);

static_assert(sizeof(PullGiveUpNotice) == 16);
static_assert(offsetof(PullGiveUpNotice, type) == 8);

static_assert(sizeof(HostEventSettings) == 136);
static_assert(offsetof(HostEventSettings, mask) == 4);

#if QUORIX_HOST_LAYOUT
static_assert(sizeof(HostEventRecord) == 52);
static_assert(offsetof(HostEventRecord, camera_index) == 0x04);
static_assert(offsetof(HostEventRecord, type) == 0x08);
static_assert(offsetof(HostEventRecord, attachment) == 0x0C);
static_assert(offsetof(HostEventRecord, attachment_size) == 0x10);
static_assert(offsetof(HostEventRecord, time) == 0x14);
#endif
