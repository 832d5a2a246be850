// The object callback: the host's interface for frames, audio and events, which the RTSP client library
// calls as well, and the video frame record that it carries.
//
// Slots that pass words on unchanged declare them as uintptr_t, which holds any word of the host's.
#pragma once

#include <cstddef>
#include <cstdint>

#include "quorix/abi.h"

struct HostEventRecord;

// Who sent a frame; valid only during the host's VideoRawCallback.
struct QuorixFrameSource {
  uint32_t brand_id;
  uint8_t mac_address[6];
  uint8_t mac_address2[6];
  uint32_t reserved_10;
};

// The frame record of VideoRawCallback. The RTSP client library fills it; the plug-in stamps the camera
// number and the source into it on the way to the host.
struct QuorixVideoFrame {
  uint32_t reserved_00;
  int32_t camera_number;
  const uint8_t* data;  // the encoded frame
  uint32_t size;
  uint32_t flags;  // kFrameKey
  int32_t width;
  int32_t height;
  uint32_t reserved_1c;
  uint32_t codec;  // a four-character tag, first character in the lowest byte: kCodecJpeg ...
  uint8_t reserved_24[56];
  uint32_t source_valid;  // 1 once `source` is set
  const QuorixFrameSource* source;
};

class CQuorixObjectCallback {
 public:
  virtual void QUORIX_THISCALL CameraInfoCallback(uintptr_t word1, uintptr_t word2) = 0;
  virtual void QUORIX_THISCALL AccessPermissionCallback(uintptr_t word1, uintptr_t word2) = 0;
  virtual void QUORIX_THISCALL VideoRawCallback(QuorixVideoFrame* frame, uintptr_t value) = 0;
  virtual void QUORIX_THISCALL VideoBmpCallback(uintptr_t word1, uintptr_t word2) = 0;
  virtual void QUORIX_THISCALL GetVideoInfoCallback(uintptr_t word1, uintptr_t word2) = 0;
  virtual void QUORIX_THISCALL AudioRawCallback(uintptr_t word1, uintptr_t word2) = 0;
  virtual void QUORIX_THISCALL AudioStreamCallback(uintptr_t word1, uintptr_t word2) = 0;
  virtual void QUORIX_THISCALL GetAudioInfoCallback(uintptr_t word1, uintptr_t word2) = 0;
  // The plug-in's own events come with value 0.
  virtual void QUORIX_THISCALL EventCallback(HostEventRecord* event, uintptr_t value) = 0;
  // Kinds and data blocks of the RTSP client library: quorix/rtsp_client.h.
  virtual void QUORIX_THISCALL Extend(int32_t kind, void* data, uintptr_t value) = 0;

 protected:
  ~CQuorixObjectCallback() = default;
};

namespace quorix {

constexpr uint32_t FourCc(char c0, char c1, char c2, char c3) {
  return static_cast<uint32_t>(static_cast<uint8_t>(c0)) |
         static_cast<uint32_t>(static_cast<uint8_t>(c1)) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(c2)) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(c3)) << 24;
}

constexpr uint32_t kCodecJpeg = FourCc('K', 'J', 'P', 'G');
constexpr uint32_t kCodecMpeg4H = FourCc('K', 'M', '4', 'H');
constexpr uint32_t kCodecMpeg40 = FourCc('K', 'M', '4', '0');
constexpr uint32_t kCodecMpeg4 = FourCc('K', 'M', 'P', '4');
constexpr uint32_t kCodecH264 = FourCc('K', 'A', 'V', 'C');
constexpr uint32_t kCodecH265 = FourCc('K', 'H', 'E', 'V');  // Annex-B, as H.264

constexpr uint32_t kFrameKey = 0x1;

}  // namespace quorix

static_assert(sizeof(QuorixFrameSource) == 20);
static_assert(offsetof(QuorixFrameSource, mac_address) == 0x04);
static_assert(offsetof(QuorixFrameSource, mac_address2) == 0x0A);
static_assert(offsetof(QuorixFrameSource, reserved_10) == 0x10);

#if QUORIX_HOST_LAYOUT
static_assert(sizeof(QuorixVideoFrame) == 0x64);
static_assert(offsetof(QuorixVideoFrame, camera_number) == 0x04);
static_assert(offsetof(QuorixVideoFrame, data) == 0x08);
static_assert(offsetof(QuorixVideoFrame, size) == 0x0C);
static_assert(offsetof(QuorixVideoFrame, flags) == 0x10);
static_assert(offsetof(QuorixVideoFrame, width) == 0x14);
static_assert(offsetof(QuorixVideoFrame, height) == 0x18);
static_assert(offsetof(QuorixVideoFrame, codec) == 0x20);
static_assert(offsetof(QuorixVideoFrame, source_valid) == 0x5C);
static_assert(offsetof(QuorixVideoFrame, source) == 0x60);
#endif
