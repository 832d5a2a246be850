// A bounded wait for a timed mutex or a lock over one. The deadline is taken on the system clock, whose timed
// wait every thread checker understands; a steady-clock wait goes through a call that some do not see.
#pragma once

#include <chrono>

#include "base/thread_annotations.h"

namespace quorix {

template <class TimedLockable>
bool TryLockFor(TimedLockable& mutex, std::chrono::milliseconds wait) TRY_ACQUIRE(true, mutex) {
  return mutex.try_lock_until(std::chrono::system_clock::now() + wait);
}

}  // namespace quorix
