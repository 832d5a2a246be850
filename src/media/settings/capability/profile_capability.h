// The capability-text command: the host's buffer gets the text of what a connected camera can do. Cameras
// of the makers' lines answer through their line's own interface; every other camera is asked over ONVIF
// for its profiles, imaging options, capabilities and each stream's encoder options.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "camera/brand_rules.h"
#include "camera/camera_link.h"
#include "makers/client/stream_maker.h"

struct ProfileIniBuffer;

namespace quorix::media::settings {

// What the command needs of one connected camera.
struct CapabilityCamera {
  camera::CameraLink& link;
  const camera::BrandRules& rules;
  bool media2 = false;
  bool two_way_audio = false;
  int video_source_count = 1;
  // The imaging options' source when the first profile names none.
  std::string imaging_source_token;
  makers::MakerLogin maker_login;
};

// Writes the text's length into the record and the text, when the buffer holds it, without a terminating
// zero (a maker's line writes its own form); true only when the text was written.
bool GetProfileIni(CapabilityCamera& camera, ProfileIniBuffer* record);

// The host's camera index as the multi-camera line's client takes it, and back again.
int32_t RaisedCameraIndex(int32_t index);
int32_t LoweredCameraIndex(int32_t index);

}  // namespace quorix::media::settings
