#include "shell/host_interfaces/host_interface_set.h"

namespace quorix {

HostInterfaceSet::HostInterfaceSet(CameraOperations* owner)
    : connection(std::make_unique<CKes_Connection>(owner)),
      video(std::make_unique<CKes_Video>(owner)),
      audio(std::make_unique<CKes_Audio>(owner)),
      io_ctrl(std::make_unique<CKes_IOCtrl>(owner)),
      motion(std::make_unique<CKes_Motion>(owner)),
      ptz(std::make_unique<CKes_PTZ>(owner)),
      network(std::make_unique<CKes_Network>(owner)),
      account(std::make_unique<CKes_Account>(owner)),
      rs485(std::make_unique<CKes_RS485>(owner)) {}

QuorixObjectInterfaces HostInterfaceSet::Pointers() const {
  return QuorixObjectInterfaces{
      .connection = connection.get(),
      .video = video.get(),
      .audio = audio.get(),
      .io_ctrl = io_ctrl.get(),
      .motion = motion.get(),
      .ptz = ptz.get(),
      .network = network.get(),
      .account = account.get(),
      .reserved_24 = nullptr,
      .rs485 = rs485.get(),
      .reserved_2c = nullptr,
  };
}

void HostInterfaceSet::Attach(CameraOperations* owner) {
  connection->Attach(owner);
  video->Attach(owner);
  audio->Attach(owner);
  io_ctrl->Attach(owner);
  motion->Attach(owner);
  ptz->Attach(owner);
  network->Attach(owner);
  account->Attach(owner);
  rs485->Attach(owner);
}

}  // namespace quorix
