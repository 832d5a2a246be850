// A host object callback that keeps every event it receives, with a copy of its attachment, and lets a test
// wait for the next ones.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "quorix/events.h"
#include "quorix/object_callback.h"

namespace quorix::media::testing {

struct HostEvent {
  HostEventRecord record{};
  std::vector<uint8_t> attachment;
  uintptr_t value = 0;

  template <class Record>
  Record As() const {
    Record copy{};
    std::memcpy(&copy, attachment.data(), std::min(sizeof copy, attachment.size()));
    return copy;
  }
};

class EventHost final : public CQuorixObjectCallback {
 public:
  EventHost() = default;
  EventHost(const EventHost&) = delete;
  EventHost& operator=(const EventHost&) = delete;
  ~EventHost() = default;

  void QUORIX_THISCALL CameraInfoCallback(uintptr_t, uintptr_t) override {}
  void QUORIX_THISCALL AccessPermissionCallback(uintptr_t, uintptr_t) override {}
  void QUORIX_THISCALL VideoRawCallback(QuorixVideoFrame*, uintptr_t) override {}
  void QUORIX_THISCALL VideoBmpCallback(uintptr_t, uintptr_t) override {}
  void QUORIX_THISCALL GetVideoInfoCallback(uintptr_t, uintptr_t) override {}
  void QUORIX_THISCALL AudioRawCallback(uintptr_t, uintptr_t) override {}
  void QUORIX_THISCALL AudioStreamCallback(uintptr_t, uintptr_t) override {}
  void QUORIX_THISCALL GetAudioInfoCallback(uintptr_t, uintptr_t) override {}
  void QUORIX_THISCALL Extend(int32_t, void*, uintptr_t) override {}
  void QUORIX_THISCALL EventCallback(HostEventRecord* event, uintptr_t value) override {
    if (m_throw) throw std::runtime_error("the host failed");
    HostEvent copy;
    copy.record = *event;
    copy.value = value;
    const auto* bytes = static_cast<const uint8_t*>(event->attachment);
    copy.attachment.assign(bytes, bytes + event->attachment_size);
    {
      const std::lock_guard guard(m_lock);
      m_events.push_back(std::move(copy));
    }
    m_arrived.notify_all();
  }

  // A host whose callback throws, as a broken one might.
  void ThrowFromEvents() { m_throw = true; }

  std::vector<HostEvent> Events() const {
    const std::lock_guard guard(m_lock);
    return m_events;
  }

  // True once `count` events in all have arrived.
  bool WaitForEvents(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    std::unique_lock lock(m_lock);
    return m_arrived.wait_for(lock, timeout, [&] { return m_events.size() >= count; });
  }

 private:
  mutable std::mutex m_lock;
  std::condition_variable m_arrived;
  std::vector<HostEvent> m_events;
  std::atomic<bool> m_throw{false};
};

}  // namespace quorix::media::testing
