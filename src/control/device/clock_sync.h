// The camera's clock as the host reads and sets it: the camera's UTC time into the host's record, and the
// computer's clock, with a zone text made from the computer's time zone, onto the camera. Made per
// connection.
#pragma once

#include "camera/camera_link.h"
#include "control/device/device_facts.h"
#include "quorix/device_records.h"

namespace quorix::control {

class ClockSync {
 public:
  // `makers` may be null while the makers' interfaces are not there.
  ClockSync(camera::CameraLink& link, DeviceFacts facts, DeviceMakerRoads* makers);
  ClockSync(const ClockSync&) = delete;
  ClockSync& operator=(const ClockSync&) = delete;

  // Writes the camera's UTC date and time into the record; where the camera's answer gives none, the
  // computer's UTC time. False, with the record untouched, when the camera cannot be reached.
  bool GetCameraTime(QuorixTimeInfo* time);
  // Sets the camera's clock to the computer's, in UTC, with the zone text of the computer's zone (else the
  // fallback from the record's zone minutes) and the record's daylight flag. True when the camera accepted
  // SetSystemDateAndTime.
  bool TimeSync(const QuorixTimeInfo* time);

 private:
  camera::CameraLink& m_link;
  const DeviceFacts m_facts;
  DeviceMakerRoads* m_makers;
};

}  // namespace quorix::control
