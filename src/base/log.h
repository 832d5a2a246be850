// The library's log: one line per event, with a tag that names the area. Formats are the library's own
// literals; a camera's or host's text is only ever an argument.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace quorix {

void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// An object's address as the log lines print it, with "%x": its low 32 bits.
inline unsigned LogAddress(const void* pointer) {
  return static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(pointer));
}

// Tests and tools may watch the lines; nullptr stops watching. The platform's sink gets them all the same.
using LogWatcher = std::function<void(std::string_view line)>;
void SetLogWatcher(LogWatcher watcher);

}  // namespace quorix
