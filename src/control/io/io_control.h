// A camera's digital inputs and relay outputs: the token lists that events turn into pin numbers, and what
// the host's I/O interface asks of the relays (switch one, count them, read and change their modes and
// delays). Made per connection, so that the lists and counts of one camera never answer for the next. Every
// operation runs on its caller's thread and speaks through the connection's authenticated call.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "camera/camera_link.h"
#include "control/io/io_tokens.h"
#include "quorix/interface_records.h"

namespace quorix::control {

// What the probe learnt of the camera that the I/O operations need.
struct IoCameraFacts {
  std::string manufacturer;  // as the camera sent it
  // Cleared by the probe for cameras whose I/O details are not to be asked for.
  bool query_io = true;
};

// The reset state of a camera object's own copy of the I/O detail record, before the probe refills it.
void ResetIoDetail(IoDetailInfo& record);

class IoControl {
 public:
  IoControl(camera::CameraLink& link, IoCameraFacts facts);
  IoControl(const IoControl&) = delete;
  IoControl& operator=(const IoControl&) = delete;

  // Empties both token lists; true.
  bool ClearIoTokens();
  // Reads the input tokens (GetDigitalInputs) and the relay tokens (GetRelayOutputs) from the camera; a list
  // whose request fails keeps what it held. Always true.
  bool LoadIoTokens();
  // True, with the token's place in its list, when the list holds it (ASCII case ignored); `index` is
  // untouched otherwise.
  bool FindInputToken(const char* token, int32_t* index) const;
  bool FindRelayToken(const char* token, int32_t* index) const;

  // Sets relay output `pin` active (trigger 1) or inactive (any other trigger); true when the camera
  // accepted it.
  bool SetRelayState(uint32_t pin, int32_t trigger);
  // Adds 1 + bit (16 + i) to `relays` for each relay output i, and the same to `idle_open` for each whose
  // idle state is open; relays from the 17th on add their 1 alone. True when the camera listed its relays;
  // the words are untouched otherwise.
  bool GetRelayOutputCount(uint32_t* relays, uint32_t* idle_open);
  // The host's output status: the word above for the idle-open relays, the other word 0. False for a null
  // record and when the camera does not list its relays (the record is then zero).
  bool GetOutputStatus(QuorixOutputStatus* status);

  // Fills the record from the camera's capabilities and relay list; `camera_time`, when given, dates the
  // first request's token. True when the camera answered GetCapabilities; the record is zero otherwise.
  bool getiodetail(IoDetailInfo* record, const char* camera_time = nullptr);
  // Sets each relay's mode and delay from the record (at most the 16 relays that it describes). False for
  // a null record, and when the camera does not list its relays or refuses any change.
  bool SetIODetail(const IoDetailInfo* record);

  // The numbers of inputs and outputs that getiodetail last reported.
  uint16_t InputCount() const { return m_inputCount; }
  uint16_t OutputCount() const { return m_outputCount; }

  std::vector<std::string> InputTokens() const { return m_tokens.List(IoKind::kInput); }
  std::vector<std::string> RelayTokens() const { return m_tokens.List(IoKind::kRelay); }

 private:
  void KeepCounts(uint16_t inputs, uint16_t outputs);

  camera::CameraLink& m_link;
  const IoCameraFacts m_facts;
  IoTokens m_tokens;
  std::atomic<uint16_t> m_inputCount{0};
  std::atomic<uint16_t> m_outputCount{0};
};

}  // namespace quorix::control
