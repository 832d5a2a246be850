// Time as the library sees it. Tests replace the source so that nothing waits for real time.
#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>

namespace quorix::platform {

class ClockSource {
 public:
  virtual ~ClockSource() = default;
  virtual uint32_t TickCountMs() = 0;  // milliseconds since an arbitrary start, wrapping
  virtual std::time_t UtcNow() = 0;
  virtual void SleepMs(uint32_t ms) = 0;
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
