// Restarting the camera and returning it to its factory settings. Made per connection; the requests go
// through the connection's authenticated call.
#pragma once

#include <string>
#include <vector>

#include "camera/camera_link.h"
#include "control/device/device_facts.h"

namespace quorix::control {

class Maintenance {
 public:
  // `makers` may be null while the makers' interfaces are not there.
  Maintenance(camera::CameraLink& link, DeviceFacts facts, DeviceMakerRoads* makers);
  Maintenance(const Maintenance&) = delete;
  Maintenance& operator=(const Maintenance&) = delete;

  // SystemReboot; true when the camera accepted it. Logs the outcome.
  bool SystemReboot();
  // The same request without the log lines, for the connection's own reboot command.
  bool SendSystemReboot();
  // SetSystemFactoryDefault Hard; true when the camera accepted it. The KESTRAVON_9 line takes no ONVIF
  // factory default: only the maker's login is sent, nothing is reset, and the result is false.
  bool FactoryReset();
  // SetScopes with these scopes (the camera's name scope, from the host); true when the camera accepted
  // them. An empty list is no request.
  bool SetScopes(const std::vector<std::string>& scopes);

 private:
  bool Reboot(bool log);

  camera::CameraLink& m_link;
  const DeviceFacts m_facts;
  DeviceMakerRoads* m_makers;
};

}  // namespace quorix::control
