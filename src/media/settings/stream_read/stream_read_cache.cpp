#include "media/settings/stream_read/stream_read_cache.h"

namespace quorix::media::settings {

const VsSetting3Query* StreamReadCache::Lookup(int32_t camera_index, uint32_t now_ms) const {
  // The tick wraps; the difference of two ticks does not.
  if (!m_open || camera_index != m_cameraIndex || now_ms - m_beganMs >= kPeriodMs) return nullptr;
  return &m_kept;
}

void StreamReadCache::Keep(const VsSetting3Query& reading, int32_t camera_index, uint32_t began_ms) {
  m_kept = reading;
  m_cameraIndex = camera_index;
  m_beganMs = began_ms;
  m_open = true;
}

}  // namespace quorix::media::settings
