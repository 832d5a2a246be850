// Ends a connection's pending SOAP exchanges, raw socket exchanges and pauses at once: when the host
// disconnects, no request of that camera sits out its time-out and no step waits out its pause. Contexts and
// socket cancels are attached for the length of one exchange.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <list>
#include <mutex>

#include "base/thread_annotations.h"

struct soap;

namespace quorix::platform {
class SocketCancel;
}

namespace quorix::onvif {

class AbortSwitch {
 public:
  AbortSwitch();
  AbortSwitch(const AbortSwitch&) = delete;
  AbortSwitch& operator=(const AbortSwitch&) = delete;
  ~AbortSwitch();

  // Shuts every attached context's socket down and makes their later connects fail at once, cancels every
  // attached raw socket, and ends every pause.
  void Abort();
  bool Aborted() const;
  // Waits `ms` by the library's clock, or until the switch is tripped: false when it was.
  bool Pause(uint32_t ms);

 private:
  friend class AbortScope;
  friend class SocketAbortScope;
  friend struct AbortHooks;
  struct Attachment;
  Attachment* Attach(soap* context);
  void Detach(Attachment* attachment);

  mutable Mutex m_lock;
  std::condition_variable m_tripped;
  std::list<Attachment> m_attached GUARDED_BY(m_lock);
  std::list<platform::SocketCancel*> m_sockets GUARDED_BY(m_lock);
  bool m_aborted GUARDED_BY(m_lock) = false;
};

// Attaches a context to a switch for its lifetime; a null switch attaches nothing.
class AbortScope {
 public:
  AbortScope(AbortSwitch* abort_switch, soap* context);
  ~AbortScope();
  AbortScope(const AbortScope&) = delete;
  AbortScope& operator=(const AbortScope&) = delete;

 private:
  AbortSwitch* m_switch;
  AbortSwitch::Attachment* m_attachment = nullptr;
};

// Attaches a raw socket's cancel to a switch for its lifetime: a switch that is or becomes tripped cancels
// it. A null switch attaches nothing.
class SocketAbortScope {
 public:
  SocketAbortScope(AbortSwitch* abort_switch, platform::SocketCancel& cancel);
  ~SocketAbortScope();
  SocketAbortScope(const SocketAbortScope&) = delete;
  SocketAbortScope& operator=(const SocketAbortScope&) = delete;

 private:
  AbortSwitch* m_switch;
  platform::SocketCancel& m_cancel;
};

}  // namespace quorix::onvif
