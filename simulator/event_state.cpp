/*
 * Builds the notifications and keeps the pull-point subscriptions they are queued on. Raise copies
 * an event onto the queue of each live subscription; a change that a held pull must see ends in
 * Notify, which moves the generation counter and wakes the waiters. Expiry is lazy: a lapsed
 * subscription stays in the map until Find, LiveCount or Raise comes across it. Nothing here takes
 * a lock, so callers must already hold the camera's.
 */
#include "event_state.h"

namespace quorix::sim {
namespace {

// The cap on one subscription's queue: with 1000 events waiting, Raise leaves out the new event
// and keeps the old ones.
constexpr size_t kMaxPending = 1000;

}  // namespace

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

// The topic decides how the value is written: 3 becomes Count "3" when the topic contains
// "CountAggregation", and State "true" otherwise.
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
  // The counter only moves up here, even when subscriptions are forgotten, so a stale id does not
  // find a newer subscription.
  const int id = next_id++;
  Subscription& subscription = subscriptions[id];
  subscription.id = id;
  subscription.address = address;
  subscription.termination = now + lifetime;
  // A map entry stays where it is while others come and go, so the reference holds until this
  // subscription is erased.
  return subscription;
}

Subscription* EventState::Find(int id, TimePoint now) {
  const auto found = subscriptions.find(id);
  if (found == subscriptions.end()) return nullptr;
  // A subscription whose termination equals now has already expired; LiveCount and Raise draw the
  // line at the same point.
  if (found->second.termination <= now) {
    subscriptions.erase(found);
    return nullptr;
  }
  return &found->second;
}

Subscription* EventState::FindByAddress(const std::string& address, TimePoint now) {
  for (auto& [id, subscription] : subscriptions) {
    // Find may erase the very entry the loop stands on, so the loop must end here and not step on.
    if (subscription.address == address) return Find(id, now);
  }
  return nullptr;
}

size_t EventState::LiveCount(TimePoint now) {
  std::erase_if(subscriptions, [&](const auto& entry) { return entry.second.termination <= now; });
  return subscriptions.size();
}

bool EventState::Unsubscribe(int id) {
  if (subscriptions.erase(id) == 0) return false;
  Notify();
  return true;
}

// The event's own time serves as "now" for the expiry, so it must be stamped before the call.
void EventState::Raise(const CameraEvent& event) {
  // A subscription that nobody pulls any more is dropped here, so that no queue grows without bound.
  std::erase_if(subscriptions, [&](const auto& entry) { return entry.second.termination <= event.utc_time; });
  for (auto& [id, subscription] : subscriptions) {
    if (subscription.pending.size() < kMaxPending) subscription.pending.push_back(event);
  }
  Notify();
}

void EventState::ForgetSubscriptions() {
  subscriptions.clear();
  Notify();
}

void EventState::WakeAll() {
  ++releases;
  Notify();
}

void EventState::Notify() {
  ++generation;
  wake->notify_all();
}

}  // namespace quorix::sim
