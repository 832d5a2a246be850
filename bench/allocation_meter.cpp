/*
 * Puts Observe in front of each malloc, calloc and realloc, then hands the request to glibc
 * unchanged. Observe lets a request through to the count by the armed flag, the watched thread and
 * a stack walk, in that order, so the costly walk comes last. WatchLibrary stores the code range
 * as plain integers that Observe reads without a lock, so call it before Arm.
 */
#include "allocation_meter.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>

#include <algorithm>
#include <atomic>
#include <cstddef>

// glibc's own allocator, which the replacements below hand every request to.
extern "C" void* __libc_malloc(size_t size);
extern "C" void* __libc_calloc(size_t count, size_t size);
extern "C" void* __libc_realloc(void* block, size_t size);

namespace quorix::bench::allocations {
namespace {

constexpr int kStackDepth = 64;

std::atomic<bool> g_armed{false};
std::atomic<uint64_t> g_counted{0};
std::atomic<pthread_t> g_thread{};
uintptr_t g_libraryStart = 0;
uintptr_t g_libraryEnd = 0;
// Set while this thread walks its stack: an allocation made by backtrace re-enters Observe, which
// would otherwise recurse.
thread_local bool t_inside = false;

// Starts as an empty range, so min and max take the first segment as it is, and an end of 0 means
// no code was found.
struct Range {
  uintptr_t base;
  uintptr_t start = UINTPTR_MAX;
  uintptr_t end = 0;
};

int MeasureObject(dl_phdr_info* info, size_t, void* data) {
  auto* range = static_cast<Range*>(data);
  if (info->dlpi_addr != range->base) return 0;
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& segment = info->dlpi_phdr[i];
    // Return addresses lie in executable segments. With base 0x7000, p_vaddr 0x1000 and p_memsz
    // 0x500 the range becomes 0x8000 up to, not including, 0x8500.
    if (segment.p_type != PT_LOAD || (segment.p_flags & PF_X) == 0) continue;
    const uintptr_t start = info->dlpi_addr + segment.p_vaddr;
    range->start = std::min(range->start, start);
    range->end = std::max(range->end, static_cast<uintptr_t>(start + segment.p_memsz));
  }
  // Nonzero ends dl_iterate_phdr, as the object has been found.
  return 1;
}

// Looks at the innermost 64 frames; a library frame further out goes unseen.
bool StackPassesLibrary() {
  void* frames[kStackDepth];
  const int depth = backtrace(frames, kStackDepth);
  for (int i = 0; i < depth; ++i) {
    const auto at = reinterpret_cast<uintptr_t>(frames[i]);
    if (at >= g_libraryStart && at < g_libraryEnd) return true;
  }
  return false;
}

void Observe() {
  if (!g_armed.load(std::memory_order_relaxed) || t_inside) return;
  if (!pthread_equal(pthread_self(), g_thread.load(std::memory_order_relaxed))) return;
  t_inside = true;
  if (StackPassesLibrary()) g_counted.fetch_add(1, std::memory_order_relaxed);
  t_inside = false;
}

}  // namespace

bool WatchLibrary(const void* symbol) {
  Dl_info info{};
  if (symbol == nullptr || dladdr(symbol, &info) == 0) return false;
  // A shared object is mapped from its first address, so its base is dladdr's and dl_iterate_phdr's alike.
  Range range{.base = reinterpret_cast<uintptr_t>(info.dli_fbase)};
  dl_iterate_phdr(MeasureObject, &range);
  if (range.end == 0) return false;
  g_libraryStart = range.start;
  g_libraryEnd = range.end;
  return true;
}

void WatchThread(pthread_t thread) { g_thread.store(thread); }

void Arm() {
  // The unwinder loads its library at its first use, which allocates: before the count starts.
  void* frames[1];
  t_inside = true;
  backtrace(frames, 1);
  t_inside = false;
  // Zeroed before arming, so no counted request is wiped. The total stays readable after Disarm
  // until the next Arm.
  g_counted.store(0);
  g_armed.store(true);
}

void Disarm() { g_armed.store(false); }

uint64_t Counted() { return g_counted.load(); }

}  // namespace quorix::bench::allocations

extern "C" __attribute__((visibility("default"))) void* malloc(size_t size) noexcept {
  quorix::bench::allocations::Observe();
  return __libc_malloc(size);
}

extern "C" __attribute__((visibility("default"))) void* calloc(size_t count, size_t size) noexcept {
  quorix::bench::allocations::Observe();
  return __libc_calloc(count, size);
}

extern "C" __attribute__((visibility("default"))) void* realloc(void* block, size_t size) noexcept {
  quorix::bench::allocations::Observe();
  return __libc_realloc(block, size);
}
