// A stream's codecs and their first resolutions in the host's codec detail record, from the camera's encoder
// options. Nothing here asks the camera.
#pragma once

#include <cstdint>

#include "camera/questions/media_model.h"
#include "quorix/profile_records.h"

namespace quorix::media::settings {

// A media2 answer for stream `stream` of camera `camera_index`: the record is cleared, then one entry per
// option named exactly "H264", "H265", "JPEG" or "MPEG4", in the camera's order, at most six.
void FillMedia2Record(const camera::EncoderOptions& options, uint32_t camera_index, uint32_t stream,
                      CODEC_DETAIL3& record);

// A Media answer, written into the host's record: H.264 (and H.265 on its resolutions when `h265`), JPEG
// and MPEG-4 as present. Only the count and the entries' stored fields are written.
void WriteMedia1Entries(const camera::EncoderOptions& options, bool h265, CODEC_DETAIL3& record);

}  // namespace quorix::media::settings
