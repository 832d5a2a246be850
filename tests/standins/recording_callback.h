// An object callback that keeps what the RTSP client library hands it, for the stand-in's tests.
#pragma once

#include <bit>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "quorix/events.h"
#include "quorix/fish_eye.h"
#include "quorix/object_callback.h"
#include "quorix/rtsp_client.h"

namespace quorix::test {

struct SeenFrame {
  uint32_t codec, size, flags;
  int32_t width, height;
  // Only the first byte of the picture is kept, enough to tell a start code from a JPEG marker
  // without copying every frame.
  uint8_t first_byte;
};
struct SeenEvent {
  uint32_t type;
  std::string bind_address;  // of STA_RTSP_BIND_IP
  std::vector<uint8_t> attachment;
};
struct SeenExtend {
  // A fish-eye block has neither a sub-code nor a time, so both are stored as 0 for it.
  int32_t kind, sub_code;
  std::string payload;
  int32_t seconds;
};
struct SeenAudio {
  uint32_t codec, size;
  int32_t sample_rate;
};

class RecordingCallback final : public CQuorixObjectCallback {
 public:
  // The overrides with empty bodies leave no trace: their calls appear neither in Calls() nor in
  // LateCalls().
  void QUORIX_THISCALL CameraInfoCallback(uintptr_t, uintptr_t) override {}
  void QUORIX_THISCALL AccessPermissionCallback(uintptr_t, uintptr_t) override {}
  void QUORIX_THISCALL VideoRawCallback(QuorixVideoFrame* frame, uintptr_t) override {
    Add([&] {
      // An empty frame is recorded with a first byte of 0, and its data pointer isn't read.
      frames.push_back({frame->codec, frame->size, frame->flags, frame->width, frame->height,
                        frame->size > 0 ? frame->data[0] : uint8_t{0}});
    });
  }
  void QUORIX_THISCALL VideoBmpCallback(uintptr_t, uintptr_t) override {}
  void QUORIX_THISCALL GetVideoInfoCallback(uintptr_t, uintptr_t) override {}
  void QUORIX_THISCALL AudioRawCallback(uintptr_t word1, uintptr_t) override {
    const auto* audio = std::bit_cast<const KsrAudioFrame*>(word1);  // the word is the frame's address
    Add([&] { audios.push_back({audio->codec, audio->size, audio->sample_rate}); });
  }
  void QUORIX_THISCALL AudioStreamCallback(uintptr_t, uintptr_t) override {}
  void QUORIX_THISCALL GetAudioInfoCallback(uintptr_t, uintptr_t) override {}
  void QUORIX_THISCALL EventCallback(HostEventRecord* event, uintptr_t) override {
    Add([&] {
      SeenEvent seen{event->type, {}, {}};
      const auto* bytes = static_cast<const uint8_t*>(event->attachment);
      // Copied because the pointer belongs to the caller; a null attachment leaves the vector
      // empty.
      if (bytes != nullptr) seen.attachment.assign(bytes, bytes + event->attachment_size);
      // The size is checked before the attachment is read as this record. The address is cut at
      // the end of its array, in case it fills the array without a terminating zero.
      if (event->type == STA_RTSP_BIND_IP && event->attachment_size >= sizeof(KsrBindIpEvent)) {
        const auto* bind = static_cast<const KsrBindIpEvent*>(event->attachment);
        seen.bind_address.assign(bind->bind_address, strnlen(bind->bind_address, sizeof bind->bind_address));
      }
      events.push_back(seen);
    });
  }
  void QUORIX_THISCALL Extend(int32_t kind, void* data, uintptr_t) override {
    Add([&] {
      if (kind == kKsrExtendFishEye) {  // a block of its own, taken whole
        extends.push_back(
            {kind, 0, std::string(static_cast<const char*>(data), sizeof(QuorixFishEyeInfo)), 0});
        // Leaves only the lambda, so Add still counts this call and wakes the waiters.
        return;
      }
      const auto* block = static_cast<const KsrExtendData*>(data);
      // The string is built with the block's length, so zero bytes inside the payload are kept.
      extends.push_back({kind, block->sub_code,
                         std::string(reinterpret_cast<const char*>(block->payload),
                                     static_cast<size_t>(block->payload_length)),
                         block->seconds});
    });
  }

  // Waits until the condition over what arrived holds; false after the time.
  bool WaitFor(const std::function<bool()>& condition,
               std::chrono::seconds limit = std::chrono::seconds(15)) {
    std::unique_lock guard(lock);
    // The condition is tested at once and again after each recorded call, with the lock held. The
    // mutex isn't recursive, so a condition that calls Calls() would lock up.
    return changed.wait_for(guard, limit, condition);
  }
  size_t Calls() {
    std::lock_guard guard(lock);
    return calls;
  }
  // From now on every call counts as one that came too late.
  void Forbid() {
    std::lock_guard guard(lock);
    forbidden = true;
  }
  size_t LateCalls() {
    std::lock_guard guard(lock);
    return late_calls;
  }
  std::thread::id LastThread() {
    std::lock_guard guard(lock);
    return last_thread;
  }

  // Public so that tests can hold it while they read the vectors below, which callbacks may be
  // filling from another thread.
  std::mutex lock;
  std::vector<SeenFrame> frames;
  std::vector<SeenEvent> events;
  std::vector<SeenExtend> extends;
  std::vector<SeenAudio> audios;

 private:
  // Recording, counting and noting the thread happen under one lock, so a reader never sees a
  // frame without its count. Waiters are woken after the lock is released, so they don't wake just
  // to wait for it.
  template <class Function>
  void Add(Function&& add) {
    {
      std::lock_guard guard(lock);
      add();
      ++calls;
      // A late call is still recorded in full, so a failing test can look at what came.
      if (forbidden) ++late_calls;
      last_thread = std::this_thread::get_id();
    }
    changed.notify_all();
  }
  std::condition_variable changed;
  size_t calls = 0;
  size_t late_calls = 0;
  bool forbidden = false;
  std::thread::id last_thread;
};

}  // namespace quorix::test
