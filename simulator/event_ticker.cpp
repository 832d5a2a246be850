/*
 * Runs one thread that raises motion on each camera once per interval, on at the first tick and
 * off at the next. The cameras are borrowed and must outlive the ticker.
 */
#include "event_ticker.h"

#include <string>

#include "simulated_camera.h"

namespace quorix::sim {

// The thread is the last member, so the lock, the condition and the stop flag exist before Run
// uses them.
MotionTicker::MotionTicker(std::vector<SimulatedCamera*> cameras, std::chrono::milliseconds interval)
    : m_cameras(std::move(cameras)), m_interval(interval), m_thread([this] { Run(); }) {}

MotionTicker::~MotionTicker() {
  {
    const std::lock_guard guard(m_lock);
    m_stopping = true;
  }
  // Wakes Run in the middle of its wait, so that the join need not sit out the interval.
  m_wake.notify_all();
  m_thread.join();
}

void MotionTicker::Run() {
  bool motion = true;
  std::unique_lock lock(m_lock);
  // False means that the interval passed without a stop, which is a tick; true ends the loop.
  while (!m_wake.wait_for(lock, m_interval, [this] { return m_stopping; })) {
    for (SimulatedCamera* camera : m_cameras) {
      // Only the token is read under the camera's state; the event is raised after WithState has
      // returned.
      const std::string source = camera->WithState([](CameraState& state) {
        return state.video_sources.empty() ? std::string() : state.video_sources.front().token;
      });
      camera->RaiseEvent(MotionEvent(source, motion));
    }
    motion = !motion;
  }
}

}  // namespace quorix::sim
