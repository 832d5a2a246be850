// The WS-Security tokens of the module's own requests, which name a camera by record instead of a camera
// object: one with the queried camera's credentials, one with the module's default credential.
#pragma once

#include <functional>
#include <mutex>
#include <string>

#include "base/thread_annotations.h"

struct soap;

namespace quorix {

// The camera that the module's queries address, as their last record named it.
struct ModuleTarget {
  std::string user;
  std::string password;
  std::string address;         // the camera's host text, for log lines
  std::string device_service;  // its device service address
};

// User and Password of section DefaultCredential in ONVIF.ini; empty until an installation sets them.
struct DefaultCredential {
  std::string user;
  std::string password;
};

class ModuleSecurity {
 public:
  ModuleSecurity(std::function<bool()> camera_clock_on, std::function<void()> stop_using_camera_clock);

  // The token of the target's credentials, on the camera's clock while the switch is on; one query of the
  // camera's clock at a time, a request that waits more than 500 ms for it takes the computer's clock.
  void wsse_security(soap* context, const ModuleTarget& target);
  // The token of the default credential; a camera that does not answer its clock turns the camera-clock
  // switch off for the whole library. 0, or -1 for a null context.
  int wsse_security_default(soap* context, const std::string& endpoint, const DefaultCredential& credential);

 private:
  std::function<bool()> m_cameraClockOn;
  std::function<void()> m_stopUsingCameraClock;
  TimedMutex m_lock;  // one clock query at a time; guards no member
};

}  // namespace quorix
