#include <windows.h>
// psapi.h needs windows.h first.
#include <psapi.h>

#include "process_memory.h"

namespace quorix::host {

namespace {

constexpr uint64_t kKib = 1024;

// Reserved and committed regions, walked with VirtualQuery: what the process has taken of its range.
uint64_t UsedAddressSpace(const SYSTEM_INFO& system) {
  uint64_t used = 0;
  auto* at = static_cast<const char*>(system.lpMinimumApplicationAddress);
  const auto* end = static_cast<const char*>(system.lpMaximumApplicationAddress);
  MEMORY_BASIC_INFORMATION region{};
  while (at < end && VirtualQuery(at, &region, sizeof region) == sizeof region && region.RegionSize > 0) {
    if (region.State != MEM_FREE) used += region.RegionSize;
    at = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
  }
  return used;
}

}  // namespace

ProcessMemory ProcessMemoryNow() {
  ProcessMemory memory;
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  if (GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) {
    memory.resident_kib = counters.WorkingSetSize / kKib;
    memory.peak_resident_kib = counters.PeakWorkingSetSize / kKib;
  }
  SYSTEM_INFO system{};
  GetSystemInfo(&system);
  memory.address_space_kib = UsedAddressSpace(system) / kKib;
  memory.address_limit_kib = (reinterpret_cast<uintptr_t>(system.lpMaximumApplicationAddress) -
                              reinterpret_cast<uintptr_t>(system.lpMinimumApplicationAddress) + 1) /
                             kKib;
  return memory;
}

}  // namespace quorix::host
