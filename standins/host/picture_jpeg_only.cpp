// Builds without GStreamer keep JPEG frames only.
#include <fstream>

#include "picture.h"
#include "quorix/object_callback.h"

namespace quorix::host {

bool CanSave(uint32_t codec) { return codec == kCodecJpeg; }

bool SavePicture(uint32_t codec, const std::vector<uint8_t>& frame, const std::string& path) {
  if (codec != kCodecJpeg || frame.empty()) return false;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(frame.data()), static_cast<std::streamsize>(frame.size()));
  return static_cast<bool>(out);
}

}  // namespace quorix::host
