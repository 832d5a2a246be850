// The camera object's commands that read the current stream settings.
#include "quorix/video_settings.h"
#include "shell/camera_object.h"

namespace quorix {

bool CQuorix_ONVIF::GetCurProfile(VsSetting3Query* /*query*/, int32_t /*stream*/) { return false; }
bool CQuorix_ONVIF::GetReso(RESO_SETTING* /*reso*/) { return false; }
bool CQuorix_ONVIF::GetReso2(RESO2_SETTING* /*reso*/) { return false; }

}  // namespace quorix
