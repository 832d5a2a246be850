// The camera's event service as state: its pull-point subscriptions, the events raised on them, and what
// ends a PullMessages that the camera holds. Lives inside CameraState, under the camera's lock.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "camera_clock.h"

namespace quorix::sim {

// A SimpleItem of an event message: Name and Value.
using EventItem = std::pair<std::string, std::string>;

// One notification as the camera sends it.
struct CameraEvent {
  std::string topic;  // "tns1:VideoSource/MotionAlarm"
  std::vector<EventItem> source;
  std::vector<EventItem> key;
  std::vector<EventItem> data;
  std::string property_operation = "Changed";
  TimePoint utc_time{};  // stamped by the camera's clock when raised, unless set
};

// The notifications of real cameras for each kind.
CameraEvent MotionEvent(const std::string& video_source, bool motion);
CameraEvent DigitalInputEvent(const std::string& input_token, bool active);
CameraEvent RelayEvent(const std::string& relay_token, bool active);
// An analytics rule's notification: its state (or, for a counter topic, its count) and its key.
CameraEvent AnalyticsEvent(const std::string& topic, int value, int key);

struct Subscription {
  int id = 0;
  std::string address;
  TimePoint termination{};
  std::deque<CameraEvent> pending;
};

class EventState {
 public:
  // Axis's pull points hand out a SubscriptionId reference parameter and want it back in the header of every
  // PullMessages; with this on, the camera does the same and refuses a pull without it.
  bool hand_out_subscription_id = false;
  // A stricter camera's pull point: only at the subscription's own address (CameraSettings).
  bool pull_point_at_subscription = false;
  // The most live subscriptions at once; 0: no limit.
  int subscription_limit = 0;
  std::chrono::seconds default_termination{60};
  // The longest that a PullMessages is held, whatever its Timeout asks.
  std::chrono::milliseconds longest_hold{10000};
  std::map<int, Subscription> subscriptions;
  int next_id = 1;
  // Raised on every change that a held PullMessages must see; it then looks again.
  unsigned generation = 0;
  unsigned releases = 0;  // raised by WakeAll: held pulls answer at once
  std::shared_ptr<std::condition_variable> wake = std::make_shared<std::condition_variable>();
  size_t pulls_held = 0;  // PullMessages waiting right now

  Subscription& Subscribe(const std::string& address, TimePoint now, std::chrono::seconds lifetime);
  // A live subscription; an expired one is forgotten on the way.
  Subscription* Find(int id, TimePoint now);
  Subscription* FindByAddress(const std::string& address, TimePoint now);
  // The subscriptions still alive; expired ones are forgotten on the way.
  size_t LiveCount(TimePoint now);
  // Ends one subscription, and a pull held on it; false when there is none of that number.
  bool Unsubscribe(int id);
  // Queues the event on every subscription and wakes the held pulls.
  void Raise(const CameraEvent& event);
  // A reboot: every subscription is gone, and held pulls end.
  void ForgetSubscriptions();
  // Held pulls answer now, with what they have (the camera is stopping).
  void WakeAll();

 private:
  void Notify();
};

}  // namespace quorix::sim
