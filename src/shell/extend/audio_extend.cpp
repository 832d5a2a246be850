#include "shell/extend/audio_extend.h"

#include "base/log.h"
#include "quorix/commands.h"

namespace quorix::extend {
namespace {

namespace cmd = audio_extend;
using Camera = CameraOperations;

bool BackChannel(Camera& camera, void* data) {
  Log("[ONVIF] audio id CMD_VS_START_2WAY_AUDIO_DATA_MODE\n");
  if (data == nullptr) return false;
  return camera.EnableAudioBackChannel(*static_cast<const int32_t*>(data) != 0 ? 1 : 0);
}

// The record is checked by the row itself, after its log line.
constexpr ExtendRow kRows[] = {
    {cmd::CMD_VS_START_2WAY_AUDIO_DATA_MODE, kNoData, BackChannel},
};

}  // namespace

bool AudioExtend(CameraOperations& camera, int32_t id, void* data) {
  const ExtendRow* row = FindRow(kRows, id);
  return row != nullptr && RunRow(*row, camera, data);
}

}  // namespace quorix::extend
