// How much memory the stand-in host's process uses, to show what many connected cameras cost it.
#pragma once

#include <cstdint>

namespace quorix::host {

struct ProcessMemory {
  uint64_t resident_kib = 0;       // in physical memory now (the working set)
  uint64_t peak_resident_kib = 0;  // the most it ever was
  uint64_t address_space_kib = 0;  // reserved or committed address space, of the process's whole range
  uint64_t address_limit_kib = 0;  // the whole range a process of this build may use
};

ProcessMemory ProcessMemoryNow();

}  // namespace quorix::host
