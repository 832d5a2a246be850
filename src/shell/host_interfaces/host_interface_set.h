// The nine host-interface objects of a camera object. The camera object makes the set at its first
// connection set-up and keeps it for its life: each set-up attaches the set to it and copies its pointers
// into IQuorixObject::interfaces, and each disconnection detaches it, so that a slot that a host thread
// entered just before answers as one without a camera instead of running in freed memory.
#pragma once

#include <memory>

#include "quorix/object.h"
#include "shell/camera_operations.h"
#include "shell/host_interfaces/audio_interface.h"
#include "shell/host_interfaces/connection_interface.h"
#include "shell/host_interfaces/io_interface.h"
#include "shell/host_interfaces/minor_interfaces.h"
#include "shell/host_interfaces/ptz_interface.h"
#include "shell/host_interfaces/video_interface.h"

namespace quorix {

struct HostInterfaceSet {
  // Made in the host's order, RS485 last.
  explicit HostInterfaceSet(CameraOperations* owner);

  // The pointers as the host reads them, with both reserved places null.
  QuorixObjectInterfaces Pointers() const;
  // Every object forwards to `owner` from now on; null: none does.
  void Attach(CameraOperations* owner);

  std::unique_ptr<CKes_Connection> connection;
  std::unique_ptr<CKes_Video> video;
  std::unique_ptr<CKes_Audio> audio;
  std::unique_ptr<CKes_IOCtrl> io_ctrl;
  std::unique_ptr<CKes_Motion> motion;
  std::unique_ptr<CKes_PTZ> ptz;
  std::unique_ptr<CKes_Network> network;
  std::unique_ptr<CKes_Account> account;
  std::unique_ptr<CKes_RS485> rs485;
};

}  // namespace quorix
