// What the device's own settings need to know of the camera beside its connection, and the seam through
// which the makers' own interfaces take over the roads that ONVIF lacks. Both are handed to the device
// components when the camera object makes them for a connection.
#pragma once

#include <string>

namespace quorix::control {

struct DeviceFacts {
  std::string manufacturer;  // as the camera sent it in its device information
  std::string model;
};

// The makers' roads of the device settings. Each runs on the caller's thread against the connection's
// camera, with the connection's host, port, user name and password.
class DeviceMakerRoads {
 public:
  virtual ~DeviceMakerRoads() = default;
  // The time-sync mode that the KESTRAVON_2 line needs before its clock is set; only logged.
  virtual bool SetTimeSyncMode() = 0;
  // The maker's login of the KESTRAVON_9 line, which stands where a factory default would be sent.
  virtual bool MakerLogin() = 0;
  // The firmware upgrade of the KESTRAVON_6 line with the file at `path`; true when the camera took it.
  virtual bool UpgradeFirmware(const std::string& path) = 0;
};

}  // namespace quorix::control
