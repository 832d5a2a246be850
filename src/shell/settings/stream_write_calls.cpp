// The camera object's commands that write stream settings.
#include "quorix/video_settings.h"
#include "shell/camera_object.h"

namespace quorix {

bool CQuorix_ONVIF::SetCurProfile(VS_SETTING3* /*settings*/) { return false; }
bool CQuorix_ONVIF::SetReso(RESO_SETTING* /*reso*/) { return false; }

}  // namespace quorix
