#include "media/events/event_puller.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <mutex>
#include <optional>

#include "base/log.h"
#include "base/url.h"
#include "camera/questions/event_questions.h"
#include "onvif/wsse.h"
#include "platform/clock.h"

namespace quorix::media {
namespace {

constexpr int kPullTimeoutSeconds = 10;
constexpr uint32_t kSubscribeIntervalMs = 10000;
constexpr uint32_t kCyclePauseMs = 100;
// How long the camera may hold a PullMessages, and how many messages it hands over at most.
constexpr camera::PullLimits kPullLimits{.wait_ms = 3000, .message_limit = 4};

// How long a stop waits for the subscription being left to be cancelled on the camera; a camera that takes
// longer is cut off then, so that no stop waits on it.
constexpr std::chrono::milliseconds kLeaveWithin{400};
constexpr int kLeaveTimeoutSeconds = 1;

// What a camera answers for an address that it has no pull point at: a fault of its own, or an HTTP status
// such as 404. A request that never got an answer (a time-out, a closed connection) is no such answer.
bool NoPullPointThere(const onvif::SoapOutcome& outcome) {
  constexpr int kFirstHttpError = 300;
  constexpr int kLastHttpError = 599;
  return outcome.code == SOAP_FAULT || (outcome.code >= kFirstHttpError && outcome.code <= kLastHttpError);
}

}  // namespace

// All that the pull thread touches, shared with it: while the library unloads, a stopped thread is not waited
// for, and it may still be on its way out when the puller is gone.
class EventPuller::Core {
 public:
  Core(camera::CameraLink& link, EventPullerContext context)
      : m_link(link),
        m_context(std::move(context)),
        m_notifications(m_context),
        m_abort(std::make_unique<onvif::AbortSwitch>()),
        m_leaveAbort(std::make_unique<onvif::AbortSwitch>()) {}
  Core(const Core&) = delete;
  Core& operator=(const Core&) = delete;

  void PullThread();
  bool CreatePullPointSubscription(std::string* address, int32_t* subscription_id);
  bool PullPointSubscription_New(const std::string& address, int32_t subscription_id);
  void RaiseStop();
  bool Stopping() const { return m_stop.load(std::memory_order_acquire); }

  camera::CameraLink& m_link;
  EventPullerContext m_context;
  NotificationHandler m_notifications;
  uint32_t m_giveUpAfter = kPullGiveUpAfter;
  // The switch of the exchanges, tripped by a stop; a new thread gets a new one, since a tripped switch stays
  // tripped. Replaced only while no thread runs.
  std::unique_ptr<onvif::AbortSwitch> m_abort;
  // The switch of the one exchange that outlives a stop: the cancelling of the subscription being left.
  std::unique_ptr<onvif::AbortSwitch> m_leaveAbort;
  std::atomic<bool> m_stop{true};
  bool m_left GUARDED_BY(m_pauseLock) = true;  // the thread has ended

  // Until the thread has ended, or `within` has passed; 0 marks it ended at once.
  void WaitLeft(std::chrono::milliseconds within);
  void MarkStarting() {
    const LockGuard pause(m_pauseLock);
    m_left = false;
  }

 private:
  void PullCycles(const std::string& address, int32_t subscription_id, uint32_t& failures);
  // PullMessages at one endpoint, through the puller's switch and with its time-out.
  camera::PullMessagesAnswer Pull(const std::string& endpoint,
                                  const camera::SubscriptionReference& subscription);
  // Cancels a subscription on the camera, best effort: at its address, and at the event service too where
  // the camera took the pulls there and refuses its address. While stopping, through the leave switch with a
  // token on the camera's clock as the last pull told it, since no other exchange may hold up the stop.
  void Unsubscribe(const std::string& address, int32_t subscription_id);
  onvif::SoapOutcome UnsubscribeAt(const std::string& endpoint,
                                   const camera::SubscriptionReference& subscription);
  // The options of a request at `endpoint` while the thread runs.
  camera::AskOptions Running(const std::string& endpoint) const;
  // The camera's clock as the last pull told it; none when no pull did or the time cannot be read.
  std::optional<std::string> LastCameraTime() const;
  std::string SubscriptionEndpoint(const std::string& address) const;
  void MarkLeft();
  void SendGiveUp(uint32_t failures);
  // Waits `ms` on the library's clock; false at once when a stop comes.
  bool Pause(uint32_t ms);

  Mutex m_pauseLock;
  std::condition_variable m_pauseWake;
  // Whether the subscription's pulls go to the event service, since its own address answered none.
  bool m_pullAtEventAddress = false;
  // The camera's clock less the computer's, as the last answered pull told it.
  std::optional<std::time_t> m_cameraClockAhead;
};

EventPuller::EventPuller(camera::CameraLink& link, EventPullerContext context)
    : m_core(std::make_shared<Core>(link, std::move(context))) {}

EventPuller::~EventPuller() { StopPullThread(); }

bool EventPuller::CreatePullThread() {
  const LockGuard guard(m_threadLock);
  if (m_thread.Started()) return true;
  m_core->m_stop.store(false, std::memory_order_release);
  if (m_core->m_abort->Aborted()) m_core->m_abort = std::make_unique<onvif::AbortSwitch>();
  if (m_core->m_leaveAbort->Aborted()) m_core->m_leaveAbort = std::make_unique<onvif::AbortSwitch>();
  m_core->MarkStarting();
  if (!m_thread.Start([core = m_core] { core->PullThread(); })) {
    m_core->m_stop.store(true, std::memory_order_release);
    m_core->WaitLeft(std::chrono::milliseconds(0));
  }
  return true;
}

bool EventPuller::StopPullThread() {
  m_core->RaiseStop();
  const LockGuard guard(m_threadLock);
  // Again under the lock: a start that ran meanwhile has cleared the flag.
  m_core->RaiseStop();
  // A pull that the camera holds ends now instead of at its time-out.
  m_core->m_abort->Abort();
  if (m_thread.Started()) m_core->WaitLeft(kLeaveWithin);
  m_core->m_leaveAbort->Abort();
  m_thread.Join();
  return true;
}

bool EventPuller::CreatePullPointSubscription(std::string* address, int32_t* subscription_id) {
  return m_core->CreatePullPointSubscription(address, subscription_id);
}

bool EventPuller::PullPointSubscription_New(const std::string& address, int32_t subscription_id) {
  return m_core->PullPointSubscription_New(address, subscription_id);
}

void EventPuller::SetGiveUpAfterForTesting(uint32_t failures) { m_core->m_giveUpAfter = failures; }

void EventPuller::Core::RaiseStop() {
  {
    const LockGuard pause(m_pauseLock);
    m_stop.store(true, std::memory_order_release);
  }
  m_pauseWake.notify_all();
}

void EventPuller::Core::WaitLeft(std::chrono::milliseconds within) {
  UniqueLock lock(m_pauseLock);
  if (within.count() == 0) {
    m_left = true;
    return;
  }
  m_pauseWake.wait_for(lock.Std(), within, [&]() REQUIRES(m_pauseLock) { return m_left; });
}

void EventPuller::Core::MarkLeft() {
  {
    const LockGuard pause(m_pauseLock);
    m_left = true;
  }
  m_pauseWake.notify_all();
}

bool EventPuller::Core::Pause(uint32_t ms) {
  platform::ClockSource& clock = platform::Clock();
  const uint32_t start = clock.TickCountMs();
  UniqueLock lock(m_pauseLock);
  while (!Stopping()) {
    const uint32_t elapsed = clock.TickCountMs() - start;
    if (elapsed >= ms) return true;
    m_pauseWake.wait_for(lock.Std(), std::chrono::milliseconds(ms - elapsed));
  }
  return false;
}

void EventPuller::Core::PullThread() {
  struct LeftMark {
    Core& core;
    ~LeftMark() { core.MarkLeft(); }
  } const left{*this};
  try {
    std::string address;
    int32_t subscription_id = 0;
    uint32_t failures = 0;
    std::optional<uint32_t> last_attempt;  // none yet: the first attempt comes at once
    while (!Stopping()) {
      if (last_attempt) {
        const uint32_t since = platform::Clock().TickCountMs() - *last_attempt;
        if (since < kSubscribeIntervalMs && !Pause(kSubscribeIntervalMs - since)) break;
      }
      last_attempt = platform::Clock().TickCountMs();
      if (!CreatePullPointSubscription(&address, &subscription_id)) {
        if (failures > m_giveUpAfter) {
          SendGiveUp(failures);
          return;
        }
        ++failures;
        Log("<PullEvent> IP(%s) CreatePullPointSubscription retry_cout=%d \n", m_context.host.c_str(),
            static_cast<int>(failures));
      } else {
        PullCycles(address, subscription_id, failures);
        // Cameras hold only a few subscriptions: the one being left goes before the next is made.
        Unsubscribe(address, subscription_id);
        address.clear();
      }
      if (!Pause(kCyclePauseMs)) break;
    }
  } catch (...) {
    Log("<PullEvent> IP(%s) PullThread catch error \n", m_context.host.c_str());
  }
}

void EventPuller::Core::PullCycles(const std::string& address, int32_t subscription_id, uint32_t& failures) {
  while (!Stopping()) {
    const uint32_t start = platform::Clock().TickCountMs();
    if (!PullPointSubscription_New(address, subscription_id)) {
      Log("<PullEvent> IP(%s) PullPoint Fail Tick(%d) \n", m_context.host.c_str(),
          static_cast<int>(platform::Clock().TickCountMs() - start));
      return;
    }
    failures = 0;
    if (!Pause(kCyclePauseMs)) return;
  }
}

void EventPuller::Core::SendGiveUp(uint32_t failures) {
  CQuorixObjectCallback* callback = m_context.callback ? m_context.callback() : nullptr;
  if (callback != nullptr) {
    PullGiveUpNotice notice = MakeGiveUpNotice();
    HostEventRecord record = MakeEventRecord(0, kEventPullGaveUp, &notice, sizeof notice,
                                             LocalSystemTime(platform::Clock().UtcNow()));
    callback->EventCallback(&record, 0);
  }
  Log("<PullEvent> IP(%s) retry_cout=%d Break PullThread \n", m_context.host.c_str(),
      static_cast<int>(failures));
}

bool EventPuller::Core::CreatePullPointSubscription(std::string* address, int32_t* subscription_id) {
  try {
    const camera::SubscriptionAnswer answer =
        camera::CreatePullPointSubscription(m_link, Running(m_context.event_address));
    if (answer.outcome.TokenRefused()) {
      Log("<PullEvent> IP(%s) CreatePullPointSubscription GetTime Fail !! \n", m_context.host.c_str());
      return false;
    }
    if (!answer.outcome.Ok()) {
      Log("<PullEvent> IP(%s) CreatePullPointSubscription PPSB Fail Msg(%s) \n", m_context.host.c_str(),
          answer.outcome.detail.c_str());
      Log("[ONVIF QRX ERROR] CreatePullPointSubscription Failure\n");
      return false;
    }
    if (answer.address && address != nullptr) *address = *answer.address;
    m_pullAtEventAddress = false;
    if (answer.subscription_id && subscription_id != nullptr) *subscription_id = *answer.subscription_id;
    return true;
  } catch (...) {
    Log("<PullEvent> IP(%s) CreatePullPointSubscription Catch Fail !! \n", m_context.host.c_str());
    return false;
  }
}

bool EventPuller::Core::PullPointSubscription_New(const std::string& address, int32_t subscription_id) {
  if (!m_context.callback) {
    Log("<ONVIF PULL> PullPointSubscription_New m_eventCallback is Null \n");
    return false;
  }
  if (m_context.callback() == nullptr) {
    Log("<ONVIF PULL> PullPointSubscription_New m_eventCallback->pCallbackCtrl is Null \n");
    return false;
  }
  try {
    const std::string& event_address = m_context.event_address;
    const camera::SubscriptionReference subscription{.address = address, .subscription_id = subscription_id};
    // The pull point is addressed at its subscription address, pointed at the connection's host as every
    // service address is; where the camera has none there, at its event service for the subscription's life.
    const std::string own = SubscriptionEndpoint(address);
    const bool at_own = !m_pullAtEventAddress && !own.empty() && own != event_address;
    camera::PullMessagesAnswer answer = Pull(at_own ? own : event_address, subscription);
    if (at_own && !answer.outcome.Ok() && NoPullPointThere(answer.outcome) && !Stopping()) {
      m_pullAtEventAddress = true;
      answer = Pull(event_address, subscription);
    }
    if (answer.outcome.TokenRefused()) {
      Log("<PullEvent> PullPointSubscription_New GetTime fail \n");
      return false;
    }
    if (!answer.outcome.Ok()) {
      Log("<PullEvent> PullMessages Fail IP(%s) \n", m_context.host.c_str());
      return false;
    }
    if (answer.current_time != 0) m_cameraClockAhead = answer.current_time - platform::Clock().UtcNow();
    for (const camera::PulledNotification& notification : answer.notifications) {
      if (!notification.topic) continue;
      if (!m_notifications.Handle(notification.topic->c_str(), notification.message.c_str(),
                                  answer.current_time))
        return false;
    }
    return true;
  } catch (...) {
    Log("<ONVIF PULL> PullPointSubscription try catch!! \n");
    return false;
  }
}

camera::PullMessagesAnswer EventPuller::Core::Pull(const std::string& endpoint,
                                                   const camera::SubscriptionReference& subscription) {
  return camera::PullMessages(m_link, subscription, kPullLimits, Running(endpoint));
}

camera::AskOptions EventPuller::Core::Running(const std::string& endpoint) const {
  return {.endpoint = endpoint, .timeout_seconds = kPullTimeoutSeconds, .abort = m_abort.get()};
}

std::string EventPuller::Core::SubscriptionEndpoint(const std::string& address) const {
  if (address.empty()) return {};
  const camera::LinkSettings& settings = m_link.Settings();
  return FixServiceUrlHost(address, settings.host, settings.port);
}

void EventPuller::Core::Unsubscribe(const std::string& address, int32_t subscription_id) {
  const camera::SubscriptionReference subscription{.address = address, .subscription_id = subscription_id};
  const std::string own = SubscriptionEndpoint(address);
  const std::string& event_address = m_context.event_address;
  const bool at_own = !own.empty() && own != event_address;
  const onvif::SoapOutcome outcome = UnsubscribeAt(at_own ? own : event_address, subscription);
  // A camera that took the pulls at its event service may take the cancelling there too.
  if (at_own && m_pullAtEventAddress && NoPullPointThere(outcome)) UnsubscribeAt(event_address, subscription);
}

std::optional<std::string> EventPuller::Core::LastCameraTime() const {
  std::tm parts{};
  if (!m_cameraClockAhead || !platform::ToUtc(platform::Clock().UtcNow() + *m_cameraClockAhead, parts))
    return std::nullopt;
  constexpr int kTmFirstYear = 1900;
  return onvif::CameraTimeText(parts.tm_year + kTmFirstYear, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
                               parts.tm_min, parts.tm_sec);
}

onvif::SoapOutcome EventPuller::Core::UnsubscribeAt(const std::string& endpoint,
                                                    const camera::SubscriptionReference& subscription) {
  try {
    camera::AskOptions options = Running(endpoint);
    std::optional<std::string> camera_time;
    if (Stopping()) {
      // The token takes the camera's clock as the last pull told it, the computer's when none did: asking
      // the camera's clock now could hold up the stop.
      camera_time = LastCameraTime();
      options = {.endpoint = endpoint,
                 .timeout_seconds = kLeaveTimeoutSeconds,
                 .camera_time = camera_time ? camera_time->c_str() : nullptr,
                 .abort = m_leaveAbort.get(),
                 .token_without_waiting = true};
    }
    onvif::SoapOutcome outcome = camera::Unsubscribe(m_link, subscription, options);
    if (!outcome.Ok()) Log("<PullEvent> IP(%s) Unsubscribe Fail \n", m_context.host.c_str());
    return outcome;
  } catch (...) {
    Log("<PullEvent> IP(%s) Unsubscribe Catch Fail !! \n", m_context.host.c_str());
    return {.code = SOAP_ERR, .fault = "exception", .detail = {}};
  }
}

}  // namespace quorix::media
