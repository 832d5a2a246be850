#include "media/events/event_puller.h"

#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <optional>
#include <string_view>

#include "base/log.h"
#include "base/url.h"
#include "onvif/soap_call.h"
#include "onvif/wsse.h"
#include "platform/clock.h"
#include "soapPullPointSubscriptionBindingProxy.h"

namespace quorix::media {
namespace {

constexpr int kPullTimeoutSeconds = 10;
constexpr uint32_t kSubscribeIntervalMs = 10000;
constexpr uint32_t kCyclePauseMs = 100;
constexpr LONG64 kPullWaitMs = 3000;  // how long the camera may hold a PullMessages
constexpr int kPullMessageLimit = 4;

constexpr char kCreateAction[] =
    "http://www.onvif.org/ver10/events/wsdl/EventPortType/CreatePullPointSubscriptionRequest";
constexpr char kPullAction[] =
    "http://www.onvif.org/ver10/events/wsdl/PullPointSubscription/PullMessagesRequest";
constexpr char kUnsubscribeAction[] =
    "http://docs.oasis-open.org/wsn/bw-2/SubscriptionManager/UnsubscribeRequest";

// How long a stop waits for the subscription being left to be cancelled on the camera; a camera that takes
// longer is cut off then, so that no stop waits on it.
constexpr std::chrono::milliseconds kLeaveWithin{400};
constexpr int kLeaveTimeoutSeconds = 1;

// The reference parameter as one maker's pull points write it; the number follows the tag.
constexpr std::string_view kSubscriptionIdTag =
    "<dom0:SubscriptionId xmlns:dom0=\"http://www.axis.com/2009/event\">";
constexpr std::size_t kMaxReferenceText = 255;
constexpr char kSubscriptionIdOpen[] =
    "<SubscriptionId wsa5:IsReferenceParameter=\"true\" xmlns=\"http://www.axis.com/2009/event\" "
    "xmlns:dom0=\"http://www.axis.com/2009/event\">";
constexpr char kSubscriptionIdClose[] = "</SubscriptionId>";

constexpr std::size_t kUuidBytes = 16;

// "urn:uuid:" and a random (version 4) UUID; "urn:uuid:" alone when no random bytes can be had.
std::string NewMessageId() {
  std::string id = "urn:uuid:";
  std::array<unsigned char, kUuidBytes> bytes{};
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) return id;
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
  static constexpr char kDigits[] = "0123456789abcdef";
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) id.push_back('-');
    id.push_back(kDigits[bytes[i] >> 4]);
    id.push_back(kDigits[bytes[i] & 0x0F]);
  }
  return id;
}

// The WS-Addressing members and the SubscriptionId of one request. The context's header points into these
// texts, so they live until the request has gone.
class RequestHeader {
 public:
  RequestHeader(soap* context, std::string to, const char* action, int32_t subscription_id = 0)
      : m_messageId(NewMessageId()), m_to(std::move(to)), m_action(action) {
    if (subscription_id > 0) {
      m_subscriptionId = kSubscriptionIdOpen + std::to_string(subscription_id) + kSubscriptionIdClose;
    }
    SOAP_ENV__Header* header = context->header;
    if (header == nullptr) return;
    header->wsa5__MessageID = m_messageId.data();
    header->wsa5__To = m_to.data();
    header->wsa5__Action = m_action.data();
    header->__SubscriptionId = m_subscriptionId.empty() ? nullptr : m_subscriptionId.data();
  }

 private:
  std::string m_messageId;
  std::string m_to;
  std::string m_action;
  std::string m_subscriptionId;
};

// The proxy of one request to the event service; its answer is freed with it.
class EventProxy {
 public:
  explicit EventProxy(const std::string& endpoint) : m_proxy(endpoint.c_str()) {
    onvif::PrepareSoapContext(m_proxy.soap);
  }
  ~EventProxy() { onvif::ReleaseSoapAnswer(m_proxy.soap); }
  EventProxy(const EventProxy&) = delete;
  EventProxy& operator=(const EventProxy&) = delete;

  PullPointSubscriptionBindingProxy& Proxy() { return m_proxy; }
  soap* Context() { return m_proxy.soap; }

 private:
  PullPointSubscriptionBindingProxy m_proxy;
};

// The number after the maker's opening tag, when the first reference parameter begins with that tag.
std::optional<int32_t> SubscriptionIdOf(const wsa5__ReferenceParametersType* parameters) {
  if (parameters == nullptr || parameters->__size < 1 || parameters->__any == nullptr ||
      parameters->__any[0] == nullptr) {
    return std::nullopt;
  }
  const std::string_view whole(parameters->__any[0]);
  const std::string text(whole.substr(0, kMaxReferenceText));
  if (text.rfind(kSubscriptionIdTag, 0) != 0) return std::nullopt;
  const long number = std::strtol(text.c_str() + kSubscriptionIdTag.size(), nullptr, 10);
  return static_cast<int32_t>(std::clamp<long>(number, 0, INT32_MAX));
}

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
  // PullMessages at one address; the answer is read while `proxy` lives.
  onvif::SoapOutcome Pull(EventProxy& proxy, const std::string& endpoint, const std::string& address,
                          int32_t subscription_id, _tev__PullMessagesResponse& response);
  // Cancels a subscription on the camera, best effort: at its address, and at the event service too where
  // the camera took the pulls there and refuses its address. While stopping, through the leave switch with a
  // token on the camera's clock as the last pull told it, since no other exchange may hold up the stop.
  void Unsubscribe(const std::string& address, int32_t subscription_id);
  onvif::SoapOutcome UnsubscribeAt(const std::string& endpoint, const std::string& address,
                                   int32_t subscription_id);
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
    const std::string& endpoint = m_context.event_address;
    EventProxy proxy(endpoint);
    if (m_link.wsse_security(proxy.Context()) != 0) {
      Log("<PullEvent> IP(%s) CreatePullPointSubscription GetTime Fail !! \n", m_context.host.c_str());
      return false;
    }
    const RequestHeader header(proxy.Context(), endpoint, kCreateAction);
    _tev__CreatePullPointSubscription request;
    _tev__CreatePullPointSubscriptionResponse response;
    const auto outcome = m_link.SendThrough(*m_abort, kPullTimeoutSeconds, proxy.Context(), endpoint, [&] {
      return proxy.Proxy().CreatePullPointSubscription(endpoint.c_str(), nullptr, &request, response);
    });
    if (!outcome.Ok()) {
      Log("<PullEvent> IP(%s) CreatePullPointSubscription PPSB Fail Msg(%s) \n", m_context.host.c_str(),
          outcome.detail.c_str());
      Log("[ONVIF QRX ERROR] CreatePullPointSubscription Failure\n");
      return false;
    }
    const wsa5__EndpointReferenceType& reference = response.SubscriptionReference;
    if (reference.Address != nullptr && address != nullptr) *address = reference.Address;
    m_pullAtEventAddress = false;
    if (const auto id = SubscriptionIdOf(reference.ReferenceParameters); id && subscription_id != nullptr) {
      *subscription_id = *id;
    }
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
    // The pull point is addressed at its subscription address, pointed at the connection's host as every
    // service address is; where the camera has none there, at its event service for the subscription's life.
    const std::string own = SubscriptionEndpoint(address);
    const bool at_own = !m_pullAtEventAddress && !own.empty() && own != event_address;
    EventProxy first(at_own ? own : event_address);
    _tev__PullMessagesResponse first_answer;
    onvif::SoapOutcome outcome =
        Pull(first, at_own ? own : event_address, address, subscription_id, first_answer);
    std::optional<EventProxy> second;
    _tev__PullMessagesResponse second_answer;
    if (at_own && !outcome.Ok() && NoPullPointThere(outcome) && !Stopping()) {
      m_pullAtEventAddress = true;
      second.emplace(event_address);
      outcome = Pull(*second, event_address, address, subscription_id, second_answer);
    }
    const _tev__PullMessagesResponse& response = second ? second_answer : first_answer;
    if (outcome.TokenRefused()) {
      Log("<PullEvent> PullPointSubscription_New GetTime fail \n");
      return false;
    }
    if (!outcome.Ok()) {
      Log("<PullEvent> PullMessages Fail IP(%s) \n", m_context.host.c_str());
      return false;
    }
    if (response.CurrentTime != 0) m_cameraClockAhead = response.CurrentTime - platform::Clock().UtcNow();
    for (const wsnt__NotificationMessageHolderType* holder : response.wsnt__NotificationMessage) {
      if (holder == nullptr || holder->Topic == nullptr) continue;
      // A topic without text is still a topic: it reads as empty.
      const char* topic = holder->Topic->__mixed != nullptr ? holder->Topic->__mixed : "";
      if (!m_notifications.Handle(topic, holder->Message.__any, response.CurrentTime)) return false;
    }
    return true;
  } catch (...) {
    Log("<ONVIF PULL> PullPointSubscription try catch!! \n");
    return false;
  }
}

onvif::SoapOutcome EventPuller::Core::Pull(EventProxy& proxy, const std::string& endpoint,
                                           const std::string& address, int32_t subscription_id,
                                           _tev__PullMessagesResponse& response) {
  if (m_link.wsse_security(proxy.Context()) != 0) return onvif::SoapOutcome::NoToken();
  const RequestHeader header(proxy.Context(), address, kPullAction, subscription_id);
  _tev__PullMessages request;
  request.Timeout = kPullWaitMs;
  request.MessageLimit = kPullMessageLimit;
  return m_link.SendThrough(*m_abort, kPullTimeoutSeconds, proxy.Context(), endpoint, [&] {
    return proxy.Proxy().PullMessages(endpoint.c_str(), nullptr, &request, response);
  });
}

std::string EventPuller::Core::SubscriptionEndpoint(const std::string& address) const {
  if (address.empty()) return {};
  const camera::LinkSettings& settings = m_link.Settings();
  return FixServiceUrlHost(address, settings.host, settings.port);
}

void EventPuller::Core::Unsubscribe(const std::string& address, int32_t subscription_id) {
  const std::string own = SubscriptionEndpoint(address);
  const std::string& event_address = m_context.event_address;
  const bool at_own = !own.empty() && own != event_address;
  const onvif::SoapOutcome outcome = UnsubscribeAt(at_own ? own : event_address, address, subscription_id);
  // A camera that took the pulls at its event service may take the cancelling there too.
  if (at_own && m_pullAtEventAddress && NoPullPointThere(outcome)) {
    UnsubscribeAt(event_address, address, subscription_id);
  }
}

onvif::SoapOutcome EventPuller::Core::UnsubscribeAt(const std::string& endpoint, const std::string& address,
                                                    int32_t subscription_id) {
  try {
    EventProxy proxy(endpoint);
    const bool leaving = Stopping();
    int token = 0;
    if (leaving) {
      // The camera's clock as the last pull told it, the computer's when none did: asking the camera's
      // clock now could hold up the stop.
      std::optional<std::string> camera_time;
      std::tm parts{};
      if (m_cameraClockAhead && platform::ToUtc(platform::Clock().UtcNow() + *m_cameraClockAhead, parts)) {
        constexpr int kTmFirstYear = 1900;
        camera_time = onvif::CameraTimeText(parts.tm_year + kTmFirstYear, parts.tm_mon + 1, parts.tm_mday,
                                            parts.tm_hour, parts.tm_min, parts.tm_sec);
      }
      const camera::LinkSettings& settings = m_link.Settings();
      token = onvif::AddUsernameTokenDigestAt(proxy.Context(), settings.user, settings.password,
                                              camera_time ? camera_time->c_str() : nullptr);
    } else {
      token = m_link.wsse_security(proxy.Context());
    }
    if (token != 0) return onvif::SoapOutcome::NoToken();
    const RequestHeader header(proxy.Context(), address, kUnsubscribeAction, subscription_id);
    _wsnt__Unsubscribe request;
    _wsnt__UnsubscribeResponse response;
    const auto send = [&] {
      return proxy.Proxy().Unsubscribe(endpoint.c_str(), nullptr, &request, response);
    };
    auto outcome =
        leaving ? m_link.SendThrough(*m_leaveAbort, kLeaveTimeoutSeconds, proxy.Context(), endpoint, send)
                : m_link.SendThrough(*m_abort, kPullTimeoutSeconds, proxy.Context(), endpoint, send);
    if (!outcome.Ok()) Log("<PullEvent> IP(%s) Unsubscribe Fail \n", m_context.host.c_str());
    return outcome;
  } catch (...) {
    Log("<PullEvent> IP(%s) Unsubscribe Catch Fail !! \n", m_context.host.c_str());
    return {.code = SOAP_ERR, .fault = "exception", .detail = {}};
  }
}

}  // namespace quorix::media
