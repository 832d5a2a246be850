// The camera object's capability-text command.
#include "quorix/profile_ini.h"
#include "shell/camera_object.h"

namespace quorix {

bool CQuorix_ONVIF::GetProfileIni(ProfileIniBuffer* /*buffer*/) { return false; }

}  // namespace quorix
