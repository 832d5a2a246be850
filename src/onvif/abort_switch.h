// Ends a connection's pending SOAP exchanges at once: when the host disconnects, no request of that camera
// sits out its time-out. Contexts are attached for the length of one exchange.
#pragma once

#include <list>
#include <mutex>

struct soap;

namespace quorix::onvif {

class AbortSwitch {
 public:
  AbortSwitch();
  AbortSwitch(const AbortSwitch&) = delete;
  AbortSwitch& operator=(const AbortSwitch&) = delete;
  ~AbortSwitch();

  // Shuts every attached context's socket down and makes their later connects fail at once.
  void Abort();
  bool Aborted() const;

 private:
  friend class AbortScope;
  friend struct AbortHooks;
  struct Attachment;
  Attachment* Attach(soap* context);
  void Detach(Attachment* attachment);

  mutable std::mutex m_lock;
  std::list<Attachment> m_attached;
  bool m_aborted = false;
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

}  // namespace quorix::onvif
