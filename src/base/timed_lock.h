// A bounded wait for a timed mutex or a lock over one. The deadline is taken on the system clock, whose timed
// wait every thread checker understands; a steady-clock wait goes through a call that some do not see.
#pragma once

#include <chrono>

namespace quorix {

template <class TimedMutex>
bool TryLockFor(TimedMutex& mutex, std::chrono::milliseconds wait) {
  return mutex.try_lock_until(std::chrono::system_clock::now() + wait);
}

}  // namespace quorix
