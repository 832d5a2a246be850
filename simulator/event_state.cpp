#include "event_state.h"

namespace quorix::sim {

CameraEvent MotionEvent(const std::string& video_source, bool motion) {
  return {.topic = "tns1:VideoSource/MotionAlarm",
          .source = {{"Source", video_source}},
          .key = {},
          .data = {{"State", motion ? "true" : "false"}}};
}

CameraEvent DigitalInputEvent(const std::string& input_token, bool active) {
  return {.topic = "tns1:Device/Trigger/DigitalInput",
          .source = {{"InputToken", input_token}},
          .key = {},
          .data = {{"LogicalState", active ? "true" : "false"}}};
}

CameraEvent RelayEvent(const std::string& relay_token, bool active) {
  return {.topic = "tns1:Device/Trigger/Relay",
          .source = {{"RelayToken", relay_token}},
          .key = {},
          .data = {{"LogicalState", active ? "active" : "inactive"}}};
}

CameraEvent AnalyticsEvent(const std::string& topic, int value, int key) {
  const bool counter = topic.find("CountAggregation") != std::string::npos;
  return {.topic = topic,
          .source = {{"VideoSourceConfigurationToken", "VideoSourceConfig_1"}, {"Rule", "MyRule"}},
          .key = {{"ObjectId", std::to_string(key)}},
          .data = {{counter ? "Count" : "State",
                    counter ? std::to_string(value) : (value != 0 ? "true" : "false")}}};
}

Subscription& EventState::Subscribe(const std::string& address, TimePoint now,
                                    std::chrono::seconds lifetime) {
  const int id = next_id++;
  Subscription& subscription = subscriptions[id];
  subscription.id = id;
  subscription.address = address;
  subscription.termination = now + lifetime;
  return subscription;
}

Subscription* EventState::Find(int id, TimePoint now) {
  const auto found = subscriptions.find(id);
  if (found == subscriptions.end()) return nullptr;
  if (found->second.termination <= now) {
    subscriptions.erase(found);
    return nullptr;
  }
  return &found->second;
}

Subscription* EventState::FindByAddress(const std::string& address, TimePoint now) {
  for (auto& [id, subscription] : subscriptions) {
    if (subscription.address == address) return Find(id, now);
  }
  return nullptr;
}

void EventState::Raise(const CameraEvent& event) {
  for (auto& [id, subscription] : subscriptions) subscription.pending.push_back(event);
  WakeAll();
}

void EventState::ForgetSubscriptions() {
  subscriptions.clear();
  WakeAll();
}

void EventState::WakeAll() {
  ++generation;
  wake->notify_all();
}

}  // namespace quorix::sim
