// Counts the heap allocations that the loaded library makes on one thread. The bench replaces malloc,
// calloc and realloc for the whole process (operator new reaches them too); while armed, each allocation on
// the watched thread whose call stack passes through the library's code is counted.
#pragma once

#include <pthread.h>

#include <cstdint>

namespace quorix::bench::allocations {

// The library is the loaded object that holds `symbol`.
bool WatchLibrary(const void* symbol);
void WatchThread(pthread_t thread);
void Arm();
void Disarm();
uint64_t Counted();

}  // namespace quorix::bench::allocations
