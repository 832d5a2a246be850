// A host's object callback that keeps a copy of everything it is handed, taken during the call, since the
// records are valid only then.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "quorix/events.h"
#include "quorix/object_callback.h"

namespace quorix::media::testing {

struct HostFrame {
  int32_t camera_number = 0;
  uint32_t codec = 0;
  int32_t width = 0;
  int32_t height = 0;
  uint32_t source_valid = 0;
  bool has_source = false;
  QuorixFrameSource source{};
};

struct HostEvent {
  HostEventRecord record{};
  std::vector<uint8_t> attachment;  // copied during the call
  uintptr_t value = 0;

  template <class Record>
  Record As() const {
    Record copy{};
    std::memcpy(&copy, attachment.data(), std::min(sizeof(copy), attachment.size()));
    return copy;
  }
};

class RecordingHost final : public CQuorixObjectCallback {
 public:
  void QUORIX_THISCALL CameraInfoCallback(uintptr_t w1, uintptr_t w2) override { Note("CameraInfo", w1, w2); }
  void QUORIX_THISCALL AccessPermissionCallback(uintptr_t w1, uintptr_t w2) override {
    Note("AccessPermission", w1, w2);
  }
  void QUORIX_THISCALL VideoRawCallback(QuorixVideoFrame* frame, uintptr_t value) override {
    Note("VideoRaw", 0, value);
    HostFrame copy;
    copy.camera_number = frame->camera_number;
    copy.codec = frame->codec;
    copy.width = frame->width;
    copy.height = frame->height;
    copy.source_valid = frame->source_valid;
    copy.has_source = frame->source != nullptr;
    if (frame->source != nullptr) copy.source = *frame->source;
    const std::lock_guard guard(m_lock);
    m_frames.push_back(copy);
    m_arrived.notify_all();
  }
  void QUORIX_THISCALL VideoBmpCallback(uintptr_t w1, uintptr_t w2) override { Note("VideoBmp", w1, w2); }
  void QUORIX_THISCALL GetVideoInfoCallback(uintptr_t w1, uintptr_t w2) override {
    Note("GetVideoInfo", w1, w2);
  }
  void QUORIX_THISCALL AudioRawCallback(uintptr_t w1, uintptr_t w2) override { Note("AudioRaw", w1, w2); }
  void QUORIX_THISCALL AudioStreamCallback(uintptr_t w1, uintptr_t w2) override {
    Note("AudioStream", w1, w2);
  }
  void QUORIX_THISCALL GetAudioInfoCallback(uintptr_t w1, uintptr_t w2) override {
    Note("GetAudioInfo", w1, w2);
  }
  void QUORIX_THISCALL EventCallback(HostEventRecord* event, uintptr_t value) override {
    Note("Event", event != nullptr ? event->type : 0, value);
    HostEvent copy;
    copy.record = *event;
    copy.value = value;
    if (event->attachment != nullptr) {
      const auto* bytes = static_cast<const uint8_t*>(event->attachment);
      copy.attachment.assign(bytes, bytes + event->attachment_size);
    }
    const std::lock_guard guard(m_lock);
    m_events.push_back(std::move(copy));
    m_arrived.notify_all();
  }
  void QUORIX_THISCALL Extend(int32_t kind, void* /*data*/, uintptr_t value) override {
    Note("Extend", static_cast<uintptr_t>(kind), value);
  }

  // Every call in order, as "Slot(word1,word2)".
  std::vector<std::string> Calls() {
    const std::lock_guard guard(m_lock);
    return m_calls;
  }
  std::vector<HostFrame> Frames() {
    const std::lock_guard guard(m_lock);
    return m_frames;
  }
  std::vector<HostEvent> Events() {
    const std::lock_guard guard(m_lock);
    return m_events;
  }
  int CallCount() const { return m_count.load(); }

  // Waits until `done` holds for what arrived, at most `limit`; `done` runs under the host's lock.
  template <class Done>
  bool WaitFor(Done&& done, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    std::unique_lock guard(m_lock);
    return m_arrived.wait_for(guard, limit, [&] { return done(m_frames, m_events); });
  }

  // Set once the host has let go of the callback; calls after it are counted as late.
  std::atomic<bool> gone{false};
  std::atomic<int> late{0};

 private:
  void Note(const char* slot, uintptr_t w1, uintptr_t w2) {
    ++m_count;
    if (gone.load()) ++late;
    const std::lock_guard guard(m_lock);
    m_calls.push_back(std::string(slot) + "(" + std::to_string(w1) + "," + std::to_string(w2) + ")");
  }

  std::atomic<int> m_count{0};
  std::mutex m_lock;
  std::condition_variable m_arrived;
  std::vector<std::string> m_calls;
  std::vector<HostFrame> m_frames;
  std::vector<HostEvent> m_events;
};

}  // namespace quorix::media::testing
