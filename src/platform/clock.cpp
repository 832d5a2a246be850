#include "platform/clock.h"

#include <atomic>
#include <thread>

namespace quorix::platform {
namespace {

class RealClock final : public ClockSource {
 public:
  uint32_t TickCountMs() override {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
  }
  std::time_t UtcNow() override {
    return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  }
  void SleepMs(uint32_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

std::atomic<ClockSource*> g_override{nullptr};

}  // namespace

ClockSource& SystemClock() {
  static RealClock clock;
  return clock;
}

ClockSource& Clock() {
  ClockSource* clock = g_override.load(std::memory_order_acquire);
  return clock != nullptr ? *clock : SystemClock();
}

void SetClockForTesting(ClockSource* clock) { g_override.store(clock, std::memory_order_release); }

}  // namespace quorix::platform
