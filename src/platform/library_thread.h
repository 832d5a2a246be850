// A thread of the library's own. On Windows it holds a reference to the library while it runs and leaves
// through the system's free-and-exit call, so that its last instructions never run in an unloaded library
// and unloading never waits under the loader lock for a thread that needs that lock to end.
#pragma once

#include <functional>
#include <memory>

namespace quorix::platform {

class LibraryThread {
 public:
  LibraryThread() = default;
  LibraryThread(const LibraryThread&) = delete;
  LibraryThread& operator=(const LibraryThread&) = delete;
  ~LibraryThread();

  // False when the system could not start the thread; the body is then not run.
  bool Start(std::function<void()> body);
  bool Started() const { return m_state != nullptr; }
  // Waits for the body to end and forgets the thread. From the thread itself, or while the library unloads
  // (when no thread of the library can still be in its code), it only forgets it.
  void Join();

  struct State;

 private:
  std::shared_ptr<State> m_state;
};

// Set by the platform's unload hook before the library's own unload runs.
void MarkLibraryUnloading();

}  // namespace quorix::platform
