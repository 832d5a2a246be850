// The camera object's picture attributes: the video interface's four values and the Extend items.
#include "quorix/interface_records.h"
#include "quorix/profile_records.h"
#include "shell/camera_object.h"

namespace quorix {

bool CQuorix_ONVIF::GetCameraAttribute(VIDEO_ATTRIBUTE* /*attribute*/) { return false; }
bool CQuorix_ONVIF::SetCameraAttribute(const VIDEO_ATTRIBUTE* /*attribute*/, int32_t /*unused*/) { return false; }
bool CQuorix_ONVIF::GetVideoAttribute(VideoAttributeItem* /*item*/) { return false; }
bool CQuorix_ONVIF::SetVideoAttribute(VideoAttributeItem* /*item*/) { return false; }

}  // namespace quorix
