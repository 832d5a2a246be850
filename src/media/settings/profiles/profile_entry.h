// One profile as the host's 448-byte profile entry holds it, for the camera object's profile array and the
// host's profile list alike.
#pragma once

#include "camera/questions/media_model.h"
#include "quorix/profile_records.h"

namespace quorix::media::settings {

// Writes the token, the codec with its GOV length, the quality bits, the rate control and the size; the
// camera index and the address are the caller's. An encoding that the service does not define leaves the
// codec and the GOV length as they were; a missing rate control, or a size with a zero side, gives -1.
void FillProfileEntry(const camera::MediaProfile& profile, camera::MediaService service, ProfileEntry& entry);

}  // namespace quorix::media::settings
