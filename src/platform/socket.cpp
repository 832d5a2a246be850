// The parts of the socket layer that need no system call of their own.
#include "platform/socket.h"

namespace quorix::platform {

void SocketCancel::Cancel() {
  const std::lock_guard guard(m_lock);
  m_cancelled = true;
  Shutdown(m_socket);
}

bool SocketCancel::Register(SocketHandle socket) {
  const std::lock_guard guard(m_lock);
  if (m_cancelled) return false;
  m_socket = socket;
  return true;
}

bool SocketCancel::Cancelled() {
  const std::lock_guard guard(m_lock);
  return m_cancelled;
}

void SocketCancel::Forget() {
  const std::lock_guard guard(m_lock);
  m_socket = kInvalidSocket;
}

}  // namespace quorix::platform
