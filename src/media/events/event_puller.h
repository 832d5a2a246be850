// The camera's ONVIF events by the pull-point pattern: a thread of its own subscribes to the event service
// and then pulls its messages, cycle after cycle, handing each notification on as a host event. A
// subscription that the thread leaves (after a failed cycle, or at a stop) is cancelled with Unsubscribe,
// since cameras hold only a few. Made per
// connection by the camera object once the probe has found the event service; its destruction stops the
// thread. The thread shares what it touches with the puller, so that one the library does not wait for while
// it unloads can still leave safely; the connection itself must outlive the puller.
//
//   EventPuller puller(link, context);
//   puller.CreatePullThread();   // events on
//   puller.StopPullThread();     // events off: returns at once, even while the camera holds a pull
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "base/thread_annotations.h"
#include "camera/camera_link.h"
#include "media/events/event_notifications.h"
#include "platform/library_thread.h"

namespace quorix::media {

// Failed subscription attempts in a row after which the thread tells the host and gives up.
inline constexpr uint32_t kPullGiveUpAfter = 500000;

class EventPuller {
 public:
  EventPuller(camera::CameraLink& link, EventPullerContext context);
  ~EventPuller();
  EventPuller(const EventPuller&) = delete;
  EventPuller& operator=(const EventPuller&) = delete;

  // Starts the thread unless one exists, running or already ended. True.
  bool CreatePullThread();
  // Ends the exchange under way and the thread, and forgets it; the subscription being left is cancelled on
  // the camera on the way, best effort, within a bound that no stalled camera stretches. True.
  bool StopPullThread();

  // The thread's two routines, also callable by themselves; after a stop they fail at once until the next
  // start.
  // One subscription: its address and the SubscriptionId reference parameter, which stays as it was when the
  // camera hands out none. True when the camera made the subscription.
  bool CreatePullPointSubscription(std::string* address, int32_t* subscription_id);
  // One pull cycle: PullMessages at the subscription address (pointed at the connection's host), then every
  // notification to the host; where the camera answers that address with a fault or no such resource, at the
  // event service address, for the rest of that subscription. True when the cycle ran to its end.
  bool PullPointSubscription_New(const std::string& address, int32_t subscription_id);

  // Tests make the thread give up sooner than a real camera would.
  void SetGiveUpAfterForTesting(uint32_t failures);

 private:
  class Core;
  std::shared_ptr<Core> m_core;
  Mutex m_threadLock;  // serialises starting and stopping
  platform::LibraryThread m_thread GUARDED_BY(m_threadLock);
};

}  // namespace quorix::media
