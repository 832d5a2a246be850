// The control of the stand-in RTSP client library's scripted receiver, which opens no network: it records
// what the plug-in asks of each receiver and delivers what a test tells it to, on a thread of the library.
// On Windows every receiver is scripted; on Linux only after UseScripted(true).
//
// A test reaches the library instance that the plug-in loaded by loading the same file again:
//
//   auto library = platform::DynamicLibrary::Load(path_of_KesRTSP_Client, Search::kStandard);
//   ScriptedControl* control = quorix::standins::FindScriptedControl(library);
//   control->Reset();
//   control->UseScripted(true);
//   ... the plug-in starts a stream ...
//   ScriptedReceiverRecord record;
//   control->Receiver(0, &record);                    // receivers count from 0 in creation order
//   control->Deliver(0, ScriptedDelivery::Frame(...));
//   control->WaitDelivered(0, 5000);
//
// The records are plain data, so that nothing of either side's runtime crosses the boundary.
#pragma once

#include <cstddef>
#include <cstdint>

#include "quorix/abi.h"
#include "quorix/object_callback.h"

namespace quorix::standins {

inline constexpr char kScriptedControlName[] = "KsrScriptedControl";

struct ScriptedStartCall {
  char uri[512];  // each text cut to its field and terminated
  char user_name[64];
  char password[64];
  int32_t transport;
  int32_t stream_value;
  int32_t mode;
  int32_t last_value;
  CQuorixObjectCallback* callback;
};

// One SetInfo call with the value behind its pointer: the 6 bytes of a hardware address, the 4 of an int,
// the 1 of a byte; for the back channel's audio the block's length and its first bytes.
struct ScriptedSetInfoCall {
  int32_t code;
  const void* data;     // the pointer itself, which for the owner is the camera object
  uint32_t value_size;  // bytes copied into value
  uint8_t value[16];
  int32_t block_length;  // code 6: the KsrAudioBlock's length
};

inline constexpr int32_t kScriptedKeptSetInfo = 64;
inline constexpr int32_t kScriptedKeptEnableAudio = 16;

struct ScriptedReceiverRecord {
  int32_t start_calls;
  ScriptedStartCall start;  // of the last call
  int32_t decode_calls;
  int32_t stop_calls;
  int32_t enable_audio_calls;
  int32_t enable_audio[kScriptedKeptEnableAudio];  // the first values, in order
  int32_t set_info_calls;                          // all of them; the first kScriptedKeptSetInfo are kept
  ScriptedSetInfoCall set_info[kScriptedKeptSetInfo];
  uint32_t back_channel_bytes;  // G.711 bytes sent through SetInfo 6, all blocks
  int32_t delivered;            // callbacks made
  bool released;
};

enum class ScriptedWhat : int32_t { kFrame, kEvent, kExtend, kAudio };

// What the running receiver delivers, `count` times in a row. `data` belongs to the test and must stay valid
// until WaitDelivered returns: frame bytes, the event's attachment, the Extend payload (for the fish-eye
// kind the whole data block), or the audio bytes.
struct ScriptedDelivery {
  ScriptedWhat what = ScriptedWhat::kFrame;
  int32_t count = 1;
  const void* data = nullptr;
  uint32_t size = 0;
  // kFrame
  uint32_t codec = kCodecH264;
  uint32_t flags = 0;
  int32_t width = 0;
  int32_t height = 0;
  // kEvent
  uint32_t event_type = 0;
  // kExtend
  int32_t extend_kind = 0;
  int32_t sub_code = 0;
  int32_t seconds = 0;
  int32_t microseconds = 0;
  // kAudio: a KsrAudioFrame of this codec
  uint32_t audio_codec = 0;
};

class ScriptedControl {
 public:
  // Forgets every record and count; receivers made before stay usable but are no longer counted.
  virtual void QUORIX_THISCALL Reset() = 0;
  // Linux: whether CreateKSR makes scripted receivers from now on. Windows has no other kind.
  virtual void QUORIX_THISCALL UseScripted(bool on) = 0;
  // What Start answers from now on (true at first).
  virtual void QUORIX_THISCALL SetStartResult(bool result) = 0;
  virtual int32_t QUORIX_THISCALL CreatedCount() = 0;
  virtual int32_t QUORIX_THISCALL ReleasedCount() = 0;
  // False for an index that no receiver has.
  virtual bool QUORIX_THISCALL Receiver(int32_t index, ScriptedReceiverRecord* record) = 0;
  // Copies up to `capacity` of the receiver's back-channel bytes; answers how many it holds in all.
  virtual uint32_t QUORIX_THISCALL BackChannel(int32_t index, uint8_t* out, uint32_t capacity) = 0;
  // Queues a delivery on a receiver that started and has not stopped; false otherwise.
  virtual bool QUORIX_THISCALL Deliver(int32_t index, const ScriptedDelivery* delivery) = 0;
  // True once everything queued on the receiver was delivered, within the time.
  virtual bool QUORIX_THISCALL WaitDelivered(int32_t index, uint32_t timeout_ms) = 0;

 protected:
  ~ScriptedControl() = default;
};

using ScriptedControlFunc = ScriptedControl*(QUORIX_CDECL*)();

// The control of a loaded stand-in library; null when the library has none.
template <class Library>
ScriptedControl* FindScriptedControl(const Library& library) {
  auto find = reinterpret_cast<ScriptedControlFunc>(library.Symbol(kScriptedControlName));
  return find != nullptr ? find() : nullptr;
}

}  // namespace quorix::standins
