// The camera object's codec detail command.
#include "quorix/profile_records.h"
#include "shell/camera_object.h"

namespace quorix {

bool CQuorix_ONVIF::GetCODEC_DETAIL3(CODEC_DETAIL3* /*detail*/) { return false; }

}  // namespace quorix
