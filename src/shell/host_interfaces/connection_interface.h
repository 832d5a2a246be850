// IQuorixConnection: the camera's information and access records, its state, and the connection's
// numbered commands.
#pragma once

#include "quorix/interfaces.h"
#include "shell/host_interfaces/host_interface.h"

namespace quorix {

class CKes_Connection final : public HostInterface<IQuorixConnection> {
 public:
  using HostInterface::HostInterface;

  bool QUORIX_THISCALL Extend(int32_t id, void* data, int32_t data_size) override;
  bool QUORIX_THISCALL Reserved2(int32_t unused1) override;
  bool QUORIX_THISCALL GetCameraInfo(QuorixCameraInfo* info, int32_t unused2) override;
  bool QUORIX_THISCALL IsConnected(int32_t unused1) override;
  bool QUORIX_THISCALL GetCameraAccess(QuorixCameraAccess* access, int32_t unused2) override;
  bool QUORIX_THISCALL IsConnected2(int32_t unused1) override;
  bool QUORIX_THISCALL Reserved7(int32_t unused1) override;
  bool QUORIX_THISCALL GetCapability(QuorixCapability* capability, int32_t unused2) override;
  bool QUORIX_THISCALL GetVersion(int32_t* version, int32_t unused2, int32_t unused3) override;
};

}  // namespace quorix
