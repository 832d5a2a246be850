// What the camera object keeps of a media2 camera's codec details between the host's commands: one record
// per stream, as the last successful query filled them for one camera index. They answer for 5 seconds
// after that query, on the library's clock; a new query or a change of the camera's streams ends that period.
#pragma once

#include <array>
#include <cstdint>

#include "quorix/profile_records.h"

namespace quorix::media::settings {

class CodecDetailCache {
 public:
  static constexpr uint32_t kPeriodMs = 5000;
  static constexpr uint32_t kSlots = 6;

  // The kept record of `stream` for `camera_index` while the period runs and the record holds a codec;
  // null otherwise.
  const CODEC_DETAIL3* Find(uint32_t camera_index, uint32_t stream) const;
  // A query of `stream` begins: nothing kept answers any more, and that stream's record is cleared.
  void BeginQuery(uint32_t stream);
  // The record of `stream` that the running query fills.
  CODEC_DETAIL3& Slot(uint32_t stream) { return m_slots.at(stream); }
  // The query for `camera_index` succeeded: its records answer from now on.
  void OpenPeriod(uint32_t camera_index);
  // The camera's streams changed (or a query begins): what is kept answers no more.
  void EndPeriod() { m_open = false; }

 private:
  std::array<CODEC_DETAIL3, kSlots> m_slots{};
  bool m_open = false;
  uint32_t m_queriedAt = 0;
  uint32_t m_cameraIndex = 0;
};

}  // namespace quorix::media::settings
