#include "media/settings/imaging/imaging_cache.h"

#include "platform/clock.h"

namespace quorix::media::settings {

const AttributeAnswer* ImagingCache::Find(int32_t kind, int32_t camera_index) const {
  if (!m_open || camera_index != m_cameraIndex) return nullptr;
  if (platform::Clock().TickCountMs() - m_refreshedAt >= kPeriodMs) return nullptr;
  if (kind == kAttributeRotation) return m_items.rotation ? &*m_items.rotation : nullptr;
  for (const AttributeAnswer& item : m_items.numbers) {
    if (item.kind == kind) return &item;
  }
  return nullptr;
}

void ImagingCache::Keep(const RefreshedAttributes& items, int32_t camera_index) {
  m_items = items;
  m_cameraIndex = camera_index;
  m_refreshedAt = platform::Clock().TickCountMs();
  m_open = true;
}

}  // namespace quorix::media::settings
