#include <unistd.h>

#include <cstdlib>

#include "platform/debug_output.h"

namespace quorix::platform {

void WriteDebugOutput(std::string_view line) {
  // Read each time: a host or test may set the variable after loading the library.
  if (std::getenv("QUORIX_LOG") == nullptr) return;
  while (!line.empty()) {
    const ssize_t n = write(STDERR_FILENO, line.data(), line.size());
    if (n <= 0) return;
    line.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace quorix::platform
