// Raises motion on the cameras' pull points, on and then off again, at a fixed interval, so that a client
// left running sees events come and go without a test to raise them.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace quorix::sim {

class SimulatedCamera;

class MotionTicker {
 public:
  MotionTicker(std::vector<SimulatedCamera*> cameras, std::chrono::milliseconds interval);
  ~MotionTicker();
  MotionTicker(const MotionTicker&) = delete;
  MotionTicker& operator=(const MotionTicker&) = delete;

 private:
  void Run();

  std::vector<SimulatedCamera*> m_cameras;
  std::chrono::milliseconds m_interval;
  std::mutex m_lock;
  std::condition_variable m_wake;
  bool m_stopping = false;
  std::thread m_thread;
};

}  // namespace quorix::sim
