#include "base/log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

#include "base/thread_annotations.h"
#include "platform/debug_output.h"

namespace quorix {
namespace {

Mutex& WatcherLock() {
  static Mutex lock;
  return lock;
}

LogWatcher& Watcher() REQUIRES(WatcherLock()) {
  static LogWatcher watcher;
  return watcher;
}

}  // namespace

void Log(const char* format, ...) {
  char small[512];
  std::va_list args;
  va_start(args, format);
  std::va_list again;
  va_copy(again, args);
  const int length = std::vsnprintf(small, sizeof small, format, args);
  va_end(args);
  std::string line;
  if (length >= 0 && static_cast<std::size_t>(length) < sizeof small) {
    line.assign(small, static_cast<std::size_t>(length));
  } else if (length > 0) {
    line.resize(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(line.data(), line.size(), format, again);
    line.resize(static_cast<std::size_t>(length));
  }
  va_end(again);
  platform::WriteDebugOutput(line);
  const LockGuard guard(WatcherLock());
  if (Watcher()) Watcher()(line);
}

void SetLogWatcher(LogWatcher watcher) {
  const LockGuard guard(WatcherLock());
  Watcher() = std::move(watcher);
}

}  // namespace quorix
