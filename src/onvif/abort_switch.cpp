#include "onvif/abort_switch.h"

#include "platform/clock.h"
#include "platform/socket.h"
#include "stdsoap2.h"

namespace quorix::onvif {

struct AbortSwitch::Attachment {
  AbortSwitch* owner;
  soap* context;
  SOAP_SOCKET (*open)(soap*, const char*, const char*, int);
  int (*close)(soap*, SOAP_SOCKET);
  void* user;
  SOAP_SOCKET socket = SOAP_INVALID_SOCKET;  // under owner->m_lock, which Abort reaches as its own
};

// The context's own connect and close, wrapped so that Abort can reach the socket that is open.
struct AbortHooks {
  static SOAP_SOCKET Open(soap* context, const char* endpoint, const char* host, int port) {
    auto* entry = static_cast<AbortSwitch::Attachment*>(context->user);
    if (entry->owner->Aborted()) {
      context->error = SOAP_TCP_ERROR;
      return SOAP_INVALID_SOCKET;
    }
    const SOAP_SOCKET socket = entry->open(context, endpoint, host, port);
    const LockGuard guard(entry->owner->m_lock);
    entry->socket = socket;
    // An abort while the connect was under way ends the new connection too.
    if (entry->owner->m_aborted && soap_valid_socket(socket)) {
      platform::Shutdown(static_cast<platform::SocketHandle>(socket));
    }
    return socket;
  }

  static int Close(soap* context, SOAP_SOCKET socket) {
    auto* entry = static_cast<AbortSwitch::Attachment*>(context->user);
    {
      const LockGuard guard(entry->owner->m_lock);
      entry->socket = SOAP_INVALID_SOCKET;
    }
    return entry->close(context, socket);
  }
};

AbortSwitch::AbortSwitch() = default;
AbortSwitch::~AbortSwitch() = default;

AbortSwitch::Attachment* AbortSwitch::Attach(soap* context) {
  const LockGuard guard(m_lock);
  auto& entry = m_attached.emplace_back(
      Attachment{this, context, context->fopen, context->fclosesocket, context->user});
  context->user = &entry;
  context->fopen = AbortHooks::Open;
  context->fclosesocket = AbortHooks::Close;
  return &entry;
}

void AbortSwitch::Detach(Attachment* attachment) {
  const LockGuard guard(m_lock);
  attachment->context->fopen = attachment->open;
  attachment->context->fclosesocket = attachment->close;
  attachment->context->user = attachment->user;
  m_attached.remove_if([attachment](const Attachment& entry) { return &entry == attachment; });
}

void AbortSwitch::Abort() {
  {
    const LockGuard guard(m_lock);
    m_aborted = true;
    for (const auto& entry : m_attached) {
      if (soap_valid_socket(entry.socket))
        platform::Shutdown(static_cast<platform::SocketHandle>(entry.socket));
    }
    for (platform::SocketCancel* cancel : m_sockets) cancel->Cancel();
  }
  m_tripped.notify_all();
}

bool AbortSwitch::Pause(uint32_t ms) {
  UniqueLock lock(m_lock);
  return !platform::Clock().WaitMs(m_tripped, lock.Std(), ms,
                                   [this]() REQUIRES(m_lock) { return m_aborted; });
}

AbortScope::AbortScope(AbortSwitch* abort_switch, soap* context) : m_switch(abort_switch) {
  if (m_switch != nullptr && context != nullptr) m_attachment = m_switch->Attach(context);
}

AbortScope::~AbortScope() {
  if (m_attachment != nullptr) m_switch->Detach(m_attachment);
}

SocketAbortScope::SocketAbortScope(AbortSwitch* abort_switch, platform::SocketCancel& cancel)
    : m_switch(abort_switch), m_cancel(cancel) {
  if (m_switch == nullptr) return;
  const LockGuard guard(m_switch->m_lock);
  if (m_switch->m_aborted) {
    m_cancel.Cancel();
  } else {
    m_switch->m_sockets.push_back(&m_cancel);
  }
}

SocketAbortScope::~SocketAbortScope() {
  if (m_switch == nullptr) return;
  const LockGuard guard(m_switch->m_lock);
  m_switch->m_sockets.remove(&m_cancel);
}

bool AbortSwitch::Aborted() const {
  const LockGuard guard(m_lock);
  return m_aborted;
}

}  // namespace quorix::onvif
