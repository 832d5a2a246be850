#include <thread>

#include "platform/library_thread.h"

namespace quorix::platform {

struct LibraryThread::State {
  std::thread thread;
};

LibraryThread::~LibraryThread() { Join(); }

bool LibraryThread::Start(std::function<void()> body) {
  if (m_state) return false;
  auto state = std::make_shared<State>();
  try {
    state->thread = std::thread([work = std::move(body)] {
      try {
        work();
      } catch (...) {
        // Nothing leaves a thread of the library.
      }
    });
  } catch (...) {
    return false;
  }
  m_state = std::move(state);
  return true;
}

void LibraryThread::Join() {
  if (!m_state) return;
  if (m_state->thread.get_id() == std::this_thread::get_id()) {
    m_state->thread.detach();
  } else if (m_state->thread.joinable()) {
    m_state->thread.join();
  }
  m_state.reset();
}

void MarkLibraryUnloading() {}

}  // namespace quorix::platform
