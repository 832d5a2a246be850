// The one-stream records "GET_RESO" and 0xae, filled from a reading of all streams. Plain functions of the
// reading; each leaves the host's record untouched when the stream is not in it.
#pragma once

#include <cstdint>
#include <string_view>

#include "quorix/video_settings.h"

namespace quorix::media::settings {

// The codec byte of the one-stream records: 4 H.265, 3 H.264, 2 motion JPEG, 1 MPEG-4, 0 any other.
uint8_t ResoCodecOf(int32_t codec_id);

// "GET_RESO": the stream of `reso.stream_index`. The interval is the frame rate times the GOV length; a
// stream in the camera's own rate control keeps the host's mode and frame rate.
bool FillReso(const VS_SETTING3& reading, std::string_view camera_address, RESO_SETTING& reso);

// 0xae: the stream of `reso.stream_index`. The interval is the GOV length; any rate control but VBR reads as
// CBR.
bool FillReso2(const VS_SETTING3& reading, std::string_view device_address, RESO2_SETTING& reso);

// The camera index that 0xae asks the reader for: the host's, when it is one that a device can have.
int32_t Reso2CameraIndex(int32_t host_index);

}  // namespace quorix::media::settings
