// The camera object's profile commands: the profile array, the profile lists and the video source count.
#include "quorix/profile_records.h"
#include "shell/camera_object.h"

namespace quorix {

bool CQuorix_ONVIF::GetOnvifProfiles(ProfileArrayHolder* /*profiles*/, uint8_t* /*media2_found*/) { return false; }
bool CQuorix_ONVIF::GetEncoderOptionsForHost(ProfileEntry* /*entry*/) { return false; }
bool CQuorix_ONVIF::GetProfileList(ProfileList* /*list*/, uint8_t* /*flag*/) { return false; }
bool CQuorix_ONVIF::GetProfileVideoList(ProfileVideoList* /*list*/) { return false; }
bool CQuorix_ONVIF::Get_OnVif_VideoSource_Count(VideoSourceCountInfo* /*count*/, const char* /*time_text*/) {
  return false;
}

}  // namespace quorix
