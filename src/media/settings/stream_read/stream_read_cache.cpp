/*
 * Answers repeated readings from a single kept one, which each Keep replaces, while it is open,
 * younger than the period and of the same device and index.
 */
#include "media/settings/stream_read/stream_read_cache.h"

namespace quorix::media::settings {

// Begun 1000 ms before the wrap and asked for at tick 500, a reading is 1500 ms old and still
// answers.
const VsSetting3Query* StreamReadCache::Lookup(std::string_view device_address, int32_t camera_index,
                                               uint32_t now_ms) const {
  // The tick wraps; the difference of two ticks does not.
  if (!m_open || now_ms - m_beganMs >= kPeriodMs) return nullptr;
  if (camera_index != m_cameraIndex || device_address != m_deviceAddress) return nullptr;
  return &m_kept;
}

void StreamReadCache::Keep(const VsSetting3Query& reading, std::string_view device_address,
                           int32_t camera_index, uint32_t began_ms) {
  m_kept = reading;
  m_deviceAddress = device_address;
  m_cameraIndex = camera_index;
  m_beganMs = began_ms;
  m_open = true;
}

}  // namespace quorix::media::settings
