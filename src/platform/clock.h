// Time as the library sees it. Tests replace the source so that nothing waits for real time.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <functional>
#include <mutex>

namespace quorix::platform {

class ClockSource {
 public:
  virtual ~ClockSource() = default;
  virtual uint32_t TickCountMs() = 0;  // milliseconds since an arbitrary start, wrapping
  virtual std::time_t UtcNow() = 0;
  virtual void SleepMs(uint32_t ms) = 0;
  // Waits on `wake`, whose mutex `lock` holds, until `done` or for `ms` at the most; true when `done`.
  // A pause that another thread may end at once; tests replace it as they replace SleepMs.
  virtual bool WaitMs(std::condition_variable& wake, std::unique_lock<std::mutex>& lock, uint32_t ms,
                      const std::function<bool()>& done) {
    return wake.wait_for(lock, std::chrono::milliseconds(ms), done);
  }
};

// The system's clock.
ClockSource& SystemClock();

// The clock in force: the system's unless a test has put its own in place (nullptr restores the system's).
ClockSource& Clock();
void SetClockForTesting(ClockSource* clock);

// Thread-safe conversions of a time to its UTC and local calendar parts; false when it cannot be converted.
bool ToUtc(std::time_t time, std::tm& parts);
bool ToLocal(std::time_t time, std::tm& parts);

}  // namespace quorix::platform
