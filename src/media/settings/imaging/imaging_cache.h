// What the camera object keeps of its picture attributes between the host's commands: the five items of
// the last successful refresh, for the camera index that they were read for. They answer for 15 seconds
// after that refresh, on the library's clock; a new refresh or a successful write ends that period.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "media/settings/imaging/attribute_fill.h"

namespace quorix::media::settings {

// The items of one refresh: the four numbers, and the rotation when it was read.
struct RefreshedAttributes {
  std::array<AttributeAnswer, kNumberKinds.size()> numbers{};
  std::optional<AttributeAnswer> rotation;
};

class ImagingCache {
 public:
  static constexpr uint32_t kPeriodMs = 15000;

  // The kept item of `kind` when the period is running for `camera_index`; null otherwise.
  const AttributeAnswer* Find(int32_t kind, int32_t camera_index) const;
  // A refresh begins: what was kept answers no more.
  void EndPeriod() { m_open = false; }
  // A refresh succeeded: its items answer from now on.
  void Keep(const RefreshedAttributes& items, int32_t camera_index);

 private:
  RefreshedAttributes m_items;
  bool m_open = false;
  uint32_t m_refreshedAt = 0;
  int32_t m_cameraIndex = 0;
};

}  // namespace quorix::media::settings
