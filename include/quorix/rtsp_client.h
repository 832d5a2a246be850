// The RTSP client library that the plug-in loads at run time: its stream receiver, the two factory
// functions, and what it hands to the object callback.
#pragma once

#include <cstddef>
#include <cstdint>

#include "quorix/abi.h"
#include "quorix/object_callback.h"

// Codes of KsrReceiver::SetInfo. "Byte 1" options take a pointer to a byte holding 1.
enum class KsrSetInfoCode : int32_t {
  kMacAddress = 1,         // the camera's first hardware address, 6 bytes; always first
  kOwner = 2,              // the camera object
  kBackChannelOn = 4,      // int* that receives the back channel's codec
  kBackChannelOff = 5,     // no data
  kBackChannelAudio = 6,   // KsrAudioBlock*
  kStreamDisableMask = 8,  // int*
  kStrictMode = 9,         // int*
  kBrandOption10 = 10,     // byte 1
  kSei = 12,               // byte 0 or 1
  kStreamValue = 14,       // int*
  kBrandOption15 = 15,     // byte 1
  kBufferTime = 16,        // int*
  kTwoWayAudioUdp = 17,    // int* holding 1
  kBrandOption18 = 18,     // byte 1
};

// One encoded block of two-way audio.
struct KsrAudioBlock {
  const uint8_t* data;
  int32_t length;
};

class KsrReceiver {
 public:
  // Never called; ReleaseKSR destroys a receiver.
  virtual void QUORIX_THISCALL Destroy(uint32_t flags) = 0;
  // Non-zero when the stream opened. `transport` is kKsrTransportTcp or kKsrTransportUdp.
  virtual bool QUORIX_THISCALL Start(const char* uri, const char* user_name, const char* password,
                                     int32_t transport, int32_t stream_value, int32_t mode,
                                     CQuorixObjectCallback* callback, int32_t last_value) = 0;
  // Resumes delivery on an opened stream.
  virtual void QUORIX_THISCALL Decode() = 0;
  virtual void QUORIX_THISCALL Stop() = 0;
  virtual void QUORIX_THISCALL EnableAudio(int32_t on) = 0;
  virtual bool QUORIX_THISCALL SetInfo(KsrSetInfoCode code, void* data) = 0;

 protected:
  ~KsrReceiver() = default;
};

using CreateKSRFunc = KsrReceiver*(QUORIX_CDECL*)();
using ReleaseKSRFunc = void(QUORIX_CDECL*)(KsrReceiver* receiver);

// Event data of STA_RTSP_BIND_IP, passed in HostEventRecord::attachment.
struct KsrBindIpEvent {
  uint8_t reserved_00[30];
  char bind_address[64];  // NUL-terminated within the field
};

// The first word of CQuorixObjectCallback::AudioRawCallback: one received audio frame, valid during the call.
struct KsrAudioFrame {
  const uint8_t* data;
  uint32_t size;
  uint32_t codec;  // a four-character tag as in the video frame: quorix::kKsrAudioMuLaw ...
  int32_t sample_rate;
  int32_t channels;
  int32_t seconds;  // arrival, since 1970
  int32_t microseconds;
};

// The data block of CQuorixObjectCallback::Extend for every kind but kKsrExtendFishEye, whose data is a
// QuorixFishEyeInfo.
struct KsrExtendData {
  int32_t sub_code;
  const uint8_t* payload;
  int32_t payload_length;
  uint8_t reserved_0c[260];
  int32_t seconds;  // since 1970; 0 or below: not given
  int32_t microseconds;
};

namespace quorix {

constexpr char kCreateKSRName[] = "CreateKSR";
constexpr char kReleaseKSRName[] = "ReleaseKSR";

constexpr int32_t kKsrTransportUdp = 0;  // the address was asked for over UDP or HTTP
constexpr int32_t kKsrTransportTcp = 1;  // over RTSP or TCP

// Event codes of HostEventRecord::type from the library.
constexpr uint32_t STA_RTSP_BIND_IP = 0x80B7;

// Kinds of CQuorixObjectCallback::Extend from the library, with the sub-codes that carry analytics data.
constexpr int32_t kKsrExtendVaData = 1;
constexpr int32_t kKsrExtendFishEye = 2;
constexpr int32_t kKsrExtendVaData2 = 3;
constexpr int32_t kKsrVaDataSubCode = 27;
constexpr int32_t kKsrVaData2SubCode = 28;
// The ONVIF metadata stream: one KsrExtendData per tt:MetadataStream document, the XML as its payload.
constexpr int32_t kKsrExtendMetadata = 4;

// Codec tags of KsrAudioFrame.
constexpr uint32_t kKsrAudioMuLaw = FourCc('K', 'U', 'L', 'W');
constexpr uint32_t kKsrAudioALaw = FourCc('K', 'A', 'L', 'W');
constexpr uint32_t kKsrAudioAac = FourCc('K', 'A', 'A', 'C');

}  // namespace quorix

static_assert(sizeof(KsrBindIpEvent) == 94);
static_assert(offsetof(KsrBindIpEvent, bind_address) == 30);

#if QUORIX_HOST_LAYOUT
static_assert(sizeof(KsrAudioFrame) == 28);
static_assert(sizeof(KsrAudioBlock) == 8);
static_assert(offsetof(KsrAudioBlock, length) == 4);
static_assert(sizeof(KsrExtendData) == 0x118);
static_assert(offsetof(KsrExtendData, payload) == 0x04);
static_assert(offsetof(KsrExtendData, payload_length) == 0x08);
static_assert(offsetof(KsrExtendData, seconds) == 0x110);
static_assert(offsetof(KsrExtendData, microseconds) == 0x114);
#endif
