// Reading a connected camera's current stream settings for the host: every stream at once (0x148), and one
// stream in the compact records of "GET_RESO" and 0xae. The makers' lines answer from their own interface;
// the others from their Media2 or Media profiles, with what the LAPI line, the speed dome and the plus
// service add. A reading that succeeded answers again for the camera index it was read for while the
// cache's period runs.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "camera/brand_rules.h"
#include "camera/camera_link.h"
#include "makers/client/stream_maker.h"
#include "makers/maker_lines.h"
#include "media/settings/stream_read/stream_read_cache.h"
#include "quorix/video_settings.h"

namespace quorix::media::settings {

// The makers' roads that a reading takes; each answers nothing when its request failed.
struct StreamReadRoads {
  // A LAPI command of the camera's line and the number it gives.
  std::function<std::optional<int32_t>(int32_t command, int32_t value)> lapi_command;
  // The speed dome's rate control of a stream (VsRateControl).
  std::function<std::optional<int32_t>(int32_t stream)> dome_rate_control;
  // The stream-settings client of a maker's line.
  std::function<std::unique_ptr<makers::StreamMaker>(makers::MakerLine line)> make_maker;
};

struct StreamReadCamera {
  camera::CameraLink& link;
  const camera::BrandRules& rules;
  std::string manufacturer;  // as the camera sent it
  bool media2 = false;
  bool h265 = false;  // the plus service tells the H.265 encoding on the Media path
  int video_source_count = 1;
  std::string camera_address;      // the connection record's host, for the log
  int32_t host_camera_number = 0;  // the connection record's, for the log
  StreamReadRoads roads;
};

// 0x148. False, with the query untouched, when nothing could be read.
bool GetCurProfile(StreamReadCamera& camera, StreamReadCache& cache, VsSetting3Query* query);

// The reading that the one-stream commands start from: the object's GetCurProfile.
using StreamReading = std::function<bool(VsSetting3Query& query)>;

// "GET_RESO": the makers' lines are asked for the record's camera index.
bool GetReso(const StreamReading& read, std::string_view camera_address, RESO_SETTING* reso);
// 0xae.
bool GetReso2(const StreamReading& read, std::string_view device_address, RESO2_SETTING* reso);

}  // namespace quorix::media::settings
