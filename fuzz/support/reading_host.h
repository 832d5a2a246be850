// The host's object callback for the fuzz targets: every event it is given is read whole, so that a record
// that points past its attachment shows, and its attachment stays within what the input can explain.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

#include "quorix/events.h"
#include "quorix/object_callback.h"
#include "support/camera_answers.h"

namespace quorix::fuzz {

class ReadingHost final : public CQuorixObjectCallback {
 public:
  explicit ReadingHost(std::size_t limit = std::numeric_limits<std::size_t>::max()) : m_limit(limit) {}

  void QUORIX_THISCALL CameraInfoCallback(uintptr_t, uintptr_t) override {}
  void QUORIX_THISCALL AccessPermissionCallback(uintptr_t, uintptr_t) override {}
  void QUORIX_THISCALL VideoRawCallback(QuorixVideoFrame*, uintptr_t) override {}
  void QUORIX_THISCALL VideoBmpCallback(uintptr_t, uintptr_t) override {}
  void QUORIX_THISCALL GetVideoInfoCallback(uintptr_t, uintptr_t) override {}
  void QUORIX_THISCALL AudioRawCallback(uintptr_t, uintptr_t) override {}
  void QUORIX_THISCALL AudioStreamCallback(uintptr_t, uintptr_t) override {}
  void QUORIX_THISCALL GetAudioInfoCallback(uintptr_t, uintptr_t) override {}
  void QUORIX_THISCALL Extend(int32_t, void*, uintptr_t) override {}
  void QUORIX_THISCALL EventCallback(HostEventRecord* event, uintptr_t) override {
    Check(event != nullptr);
    Check(event->attachment_size <= m_limit);
    Check(event->attachment != nullptr || event->attachment_size == 0);
    const auto* bytes = static_cast<const volatile uint8_t*>(event->attachment);
    for (uint32_t i = 0; i < event->attachment_size; ++i) static_cast<void>(bytes[i]);
  }

 private:
  std::size_t m_limit;
};

}  // namespace quorix::fuzz
