// The notifications of a pull point turned into host events: analytics topics into analytics payloads,
// motion into motion events, digital inputs and relay outputs into status events that carry the last known
// state of every input and output.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

#include "media/events/event_records.h"
#include "quorix/object_callback.h"

namespace quorix::media {

// What the camera object tells its event puller about the connection.
struct EventPullerContext {
  std::string host;            // the connection record's host text, for the log
  std::string device_address;  // the device service address, for the log
  std::string event_address;   // the event service address: every request goes there
  uintptr_t object = 0;        // the camera object, for the log
  std::string manufacturer;    // as the camera sent it: the relay pins follow its brand
  int video_source_count = 1;  // above 1, motion names its camera by the source token
  std::string profile_token;   // the profile the host asked for, for the log
  // The host's object callback; null while the host has none. No function at all: the camera object has no
  // callback holder.
  std::function<CQuorixObjectCallback*()> callback;
  // Position of a token in the camera's input or relay token list.
  std::function<bool(const char* token, int32_t* index)> find_input_token;
  std::function<bool(const char* token, int32_t* index)> find_relay_token;
};

class NotificationHandler {
 public:
  explicit NotificationHandler(const EventPullerContext& context);

  // One notification of a PullMessages answer whose CurrentTime is `current_time`. A notification without a
  // topic is skipped. False when handling it failed, which ends the pull cycle.
  bool Handle(const char* topic, const char* message, std::time_t current_time);

  const IoStates& Inputs() const { return m_inputs; }
  const IoStates& Outputs() const { return m_outputs; }

 private:
  bool HandleAnalytics(const std::string& topic, const std::string& message, std::time_t current_time);
  void HandleMotion(const std::string& message, std::time_t current_time);
  enum class IoKind { kInput, kRelay };
  void HandleStatus(const std::string& message, std::time_t current_time, IoKind kind);
  void StoreInput(const char* source, int32_t state);
  void StoreRelay(const char* source, int32_t state);
  IoStatusRecord BuildStatus(const QuorixSystemTime& message_time, std::time_t current_time) const;
  void Deliver(HostEventRecord& record);

  const EventPullerContext& m_context;
  bool m_relaysFromOne;
  IoStates m_inputs{};
  IoStates m_outputs{};
};

}  // namespace quorix::media
