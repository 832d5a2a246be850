#include <fstream>
#include <string>

#include "process_memory.h"

namespace quorix::host {

namespace {

// A "Name:   123 kB" line of /proc/self/status.
uint64_t StatusKib(const std::string& name) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.compare(0, name.size() + 1, name + ":") == 0) return std::stoull(line.substr(name.size() + 1));
  }
  return 0;
}

}  // namespace

ProcessMemory ProcessMemoryNow() {
  return {.resident_kib = StatusKib("VmRSS"),
          .peak_resident_kib = StatusKib("VmHWM"),
          .address_space_kib = StatusKib("VmSize"),
          .address_limit_kib = 0};
}

}  // namespace quorix::host
