// Saving one received video frame as a JPEG picture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quorix::host {

// Writes a JPEG frame as it came; an H.264 or H.265 key frame is decoded and encoded to JPEG where this
// build can (Linux). False when the frame could not be turned into a picture or the file not written.
bool SavePicture(uint32_t codec, const std::vector<uint8_t>& frame, const std::string& path);

// Whether SavePicture can take frames of this codec.
bool CanSave(uint32_t codec);

}  // namespace quorix::host
