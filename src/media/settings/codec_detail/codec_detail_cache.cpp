/*
 * Keeps codec details answerable for a limited time: BeginQuery shuts the period, the caller fills
 * the slot, and OpenPeriod starts it again, so a query that fails in between leaves nothing to
 * find.
 */
#include "media/settings/codec_detail/codec_detail_cache.h"

#include "platform/clock.h"

namespace quorix::media::settings {

const CODEC_DETAIL3* CodecDetailCache::Find(uint32_t camera_index, uint32_t stream) const {
  if (!m_open || camera_index != m_cameraIndex || stream >= kSlots) return nullptr;
  // The unsigned difference stays right when the tick counter wraps; at exactly 5000 ms the record
  // is already too old.
  if (platform::Clock().TickCountMs() - m_queriedAt >= kPeriodMs) return nullptr;
  const CODEC_DETAIL3& slot = m_slots[stream];
  return slot.entry_count > 0 ? &slot : nullptr;
}

void CodecDetailCache::BeginQuery(uint32_t stream) {
  m_open = false;
  if (stream < kSlots) m_slots[stream] = CODEC_DETAIL3{};
}

void CodecDetailCache::OpenPeriod(uint32_t camera_index) {
  m_cameraIndex = camera_index;
  m_queriedAt = platform::Clock().TickCountMs();
  m_open = true;
}

}  // namespace quorix::media::settings
