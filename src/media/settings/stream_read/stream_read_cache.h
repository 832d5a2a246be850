// What the camera object keeps of its current stream settings between the host's commands: the last
// reading that succeeded, for the camera and the camera index that it was read for, during the five seconds
// after the refresh that produced it began. The host and the one-stream commands ask again and again within
// moments; the period spares the camera those requests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "quorix/video_settings.h"

namespace quorix::media::settings {

class StreamReadCache {
 public:
  static constexpr uint32_t kPeriodMs = 5000;

  // The kept reading while its period runs at `now_ms` and it was read from the camera at `device_address`
  // for `camera_index`; null otherwise. The object outlives its connections, and the next may be another
  // camera.
  const VsSetting3Query* Lookup(std::string_view device_address, int32_t camera_index, uint32_t now_ms) const;

  // A refresh that began at `began_ms` succeeded: its reading answers for the next period.
  void Keep(const VsSetting3Query& reading, std::string_view device_address, int32_t camera_index,
            uint32_t began_ms);

  // The camera's settings have changed (a write succeeded): the next reading asks the camera.
  void EndPeriod() { m_open = false; }

 private:
  VsSetting3Query m_kept{};
  std::string m_deviceAddress;
  int32_t m_cameraIndex = 0;
  uint32_t m_beganMs = 0;
  bool m_open = false;
};

}  // namespace quorix::media::settings
