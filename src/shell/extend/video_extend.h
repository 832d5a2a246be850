// The numbered commands of IQuorixVideo::Extend: profiles, stream settings, image attributes, key frames
// and snapshots. They wait at most 500 ms for the camera object's lock and serve only a logged-in camera.
#pragma once

#include <cstdint>

#include "shell/extend/extend_fields.h"

namespace quorix::extend {

bool VideoExtend(CameraOperations& camera, int32_t id, void* data);

}  // namespace quorix::extend
