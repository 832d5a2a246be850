// IQuorixIOCtrl: relay outputs and digital inputs.
#pragma once

#include "quorix/interfaces.h"
#include "shell/host_interfaces/host_interface.h"

namespace quorix {

class CKes_IOCtrl final : public HostInterface<IQuorixIOCtrl> {
 public:
  using HostInterface::HostInterface;

  bool QUORIX_THISCALL Extend(int32_t id, void* data, int32_t data_size) override;
  bool QUORIX_THISCALL GetIOCount(int32_t unused1, uint32_t* relays, uint32_t* idle_open_relays,
                                  int32_t unused4, int32_t unused5) override;
  bool QUORIX_THISCALL Reserved3(int32_t unused1, int32_t unused2, int32_t unused3, int32_t unused4,
                                 int32_t unused5) override;
  bool QUORIX_THISCALL Reserved4(int32_t unused1, int32_t unused2, int32_t unused3, int32_t unused4) override;
  bool QUORIX_THISCALL Reserved5(int32_t unused1, int32_t unused2) override;
  bool QUORIX_THISCALL SetOutputPinValue(uint32_t pin, int32_t value, int32_t unused3,
                                         int32_t unused4) override;
  bool QUORIX_THISCALL GetIODetail(IoDetailInfo* detail, int32_t unused2, int32_t unused3) override;
  bool QUORIX_THISCALL SetIODetail(IoDetailInfo* detail, int32_t unused2, int32_t unused3) override;
  bool QUORIX_THISCALL Reserved9(int32_t unused1, int32_t unused2, int32_t unused3, int32_t unused4) override;
  bool QUORIX_THISCALL RefreshIO(int32_t unused1, int32_t unused2, int32_t unused3) override;
  bool QUORIX_THISCALL IsReady(int32_t unused1, int32_t unused2, int32_t unused3, int32_t unused4) override;
  bool QUORIX_THISCALL SetOutput(uint8_t value, uint32_t pin, int32_t unused3) override;
  bool QUORIX_THISCALL GetOutputStatus(QuorixOutputStatus* status, int32_t unused2, int32_t unused3) override;
  bool QUORIX_THISCALL IsReady2(int32_t unused1, int32_t unused2, int32_t unused3, int32_t unused4) override;
};

}  // namespace quorix
