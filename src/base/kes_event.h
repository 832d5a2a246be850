// An auto-reset event: Set releases one waiter (or the next one to wait) and resets itself. Any thread may
// set it, typically a receiver's callback thread while another thread waits for a first frame.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "base/thread_annotations.h"

namespace quorix::KesOS {

class KesEvent {
 public:
  static constexpr uint32_t kInfinite = 0xFFFFFFFF;

  KesEvent() = default;
  KesEvent(const KesEvent&) = delete;
  KesEvent& operator=(const KesEvent&) = delete;
  virtual ~KesEvent() = default;

  // True when the event was set within `timeout_ms` (kInfinite waits without limit); the second word is
  // unused.
  virtual bool Wait(uint32_t timeout_ms, int32_t unused = 0);
  virtual bool Set();

 private:
  Mutex m_lock;
  std::condition_variable m_signal;
  bool m_set GUARDED_BY(m_lock) = false;
};

}  // namespace quorix::KesOS
