// The numbered commands of IQuorixAudio::Extend: the audio back channel. No lock is taken.
#pragma once

#include <cstdint>

#include "shell/extend/extend_fields.h"

namespace quorix::extend {

bool AudioExtend(CameraOperations& camera, int32_t id, void* data);

}  // namespace quorix::extend
