/*
 * Puts its own send() in front of the system's, forwards each call and, while capturing is on,
 * appends the accepted bytes to one buffer shared by all threads.
 */
#include "wire_capture.h"

#include <dlfcn.h>
#include <sys/socket.h>

#include <atomic>
#include <mutex>

namespace quorix::bench::wire {
namespace {

using SendFunction = ssize_t (*)(int, const void*, size_t, int);

std::atomic<bool> g_capturing{false};
std::mutex g_lock;
std::string g_sent;

SendFunction SystemSend() {
  // RTLD_NEXT skips the send defined below, which would otherwise call itself without end.
  static const auto system_send = reinterpret_cast<SendFunction>(dlsym(RTLD_NEXT, "send"));
  return system_send;
}

}  // namespace

void Keep(const void* data, ssize_t sent);

void StartCapture() {
  SystemSend();
  const std::lock_guard lock(g_lock);
  // StopCapture moves the string out, leaving its contents unspecified.
  g_sent.clear();
  g_capturing.store(true);
}

std::string StopCapture() {
  g_capturing.store(false);
  const std::lock_guard lock(g_lock);
  return std::move(g_sent);
}

void Keep(const void* data, ssize_t sent) {
  // A partial send of 60 out of 100 bytes keeps 60; a failed one keeps nothing.
  if (!g_capturing.load() || sent <= 0) return;
  const std::lock_guard lock(g_lock);
  g_sent.append(static_cast<const char*>(data), static_cast<size_t>(sent));
}

}  // namespace quorix::bench::wire

extern "C" __attribute__((visibility("default"))) ssize_t send(int socket, const void* data, size_t size,
                                                               int flags) {
  const ssize_t sent = quorix::bench::wire::SystemSend()(socket, data, size, flags);
  quorix::bench::wire::Keep(data, sent);
  return sent;
}
