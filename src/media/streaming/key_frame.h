// Two small requests on the connection's media services: a key frame now on the connection's profile, and
// the camera's snapshot address for the host.
#pragma once

#include <string>

struct SnapshotUriRecord;

namespace quorix::camera {
class CameraLink;
}

namespace quorix::media {

// SetSynchronizationPoint on `profile_token` through Media2 or Media; false for an empty token or a refusal.
bool RequestKeyFrame(camera::CameraLink& link, bool media2, const std::string& profile_token);

// The snapshot address of the first profile, or of the second when the record asks for it and the camera
// has one, into the host's record. False, the record untouched, when the camera gives none or the address
// does not fit the record.
bool GetSnapshotUri(camera::CameraLink& link, bool media2, SnapshotUriRecord* record);

}  // namespace quorix::media
