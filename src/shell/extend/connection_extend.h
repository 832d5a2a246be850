// The numbered commands of IQuorixConnection::Extend: device management and the options of the next
// stream. Each runs under the camera object's lock, waited for without limit.
#pragma once

#include <cstdint>

#include "shell/extend/extend_fields.h"

namespace quorix::extend {

bool ConnectionExtend(CameraOperations& camera, int32_t id, void* data);

}  // namespace quorix::extend
