// Counts the host's slot calls that are running on one camera object, so that its disconnection can wait
// for them before it frees what they use: a host may disconnect a camera from one thread while a slot of
// it runs on another, waiting for the camera.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "base/thread_annotations.h"

namespace quorix {

class SlotGate {
 public:
  // False while the object is being disconnected: the slot then answers as one without a camera.
  bool Enter() {
    const LockGuard lock(m_lock);
    if (m_closed) return false;
    m_running.push_back(std::this_thread::get_id());
    return true;
  }
  void Leave() {
    const LockGuard lock(m_lock);
    const auto slot = std::find(m_running.begin(), m_running.end(), std::this_thread::get_id());
    if (slot != m_running.end()) m_running.erase(slot);
    m_left.notify_all();
  }

  // Turns new slots away and waits until the running ones have left. The slots of the calling thread, as
  // when the host disconnects from inside a callback that a slot made, are not waited for: they could
  // never leave.
  void CloseAndWait() {
    UniqueLock lock(m_lock);
    m_closed = true;
    const auto self = std::this_thread::get_id();
    m_left.wait(lock.Std(), [&]() REQUIRES(m_lock) {
      return std::all_of(m_running.begin(), m_running.end(), [&](std::thread::id id) { return id == self; });
    });
  }
  void Open() {
    const LockGuard lock(m_lock);
    m_closed = false;
  }

 private:
  Mutex m_lock;
  std::condition_variable m_left;
  std::vector<std::thread::id> m_running GUARDED_BY(m_lock);  // one entry per running slot
  bool m_closed GUARDED_BY(m_lock) = false;
};

}  // namespace quorix
