#include "base/kes_event.h"

#include <chrono>

namespace quorix::KesOS {

bool KesEvent::Wait(uint32_t timeout_ms, int32_t /*unused*/) {
  UniqueLock lock(m_lock);
  const auto is_set = [this]() REQUIRES(m_lock) { return m_set; };
  if (timeout_ms == kInfinite) {
    m_signal.wait(lock.Std(), is_set);
  } else if (!m_signal.wait_for(lock.Std(), std::chrono::milliseconds(timeout_ms), is_set)) {
    return false;
  }
  m_set = false;
  return true;
}

bool KesEvent::Set() {
  {
    const LockGuard lock(m_lock);
    m_set = true;
  }
  m_signal.notify_one();
  return true;
}

}  // namespace quorix::KesOS
