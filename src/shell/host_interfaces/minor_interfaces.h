// The four interfaces that only tell the host whether a camera is behind them: IQuorixMotion,
// IQuorixNetwork, IQuorixAccount (which also clears the host's account record) and IQuorixRS485.
#pragma once

#include "quorix/interface_records.h"
#include "quorix/interfaces.h"
#include "shell/host_interfaces/host_interface.h"

namespace quorix {

class CKes_Motion final : public HostInterface<IQuorixMotion> {
 public:
  using HostInterface::HostInterface;

  bool QUORIX_THISCALL Extend(int32_t id, void* data, int32_t data_size) override;
  bool QUORIX_THISCALL IsReady(int32_t unused1, int32_t unused2, int32_t unused3) override;
  bool QUORIX_THISCALL IsReady2(int32_t unused1, int32_t unused2, int32_t unused3) override;
  bool QUORIX_THISCALL IsReady3(int32_t unused1, int32_t unused2, int32_t unused3) override;
};

class CKes_Network final : public HostInterface<IQuorixNetwork> {
 public:
  using HostInterface::HostInterface;

  bool QUORIX_THISCALL Extend(int32_t id, void* data, int32_t data_size) override;
  bool QUORIX_THISCALL IsReady(int32_t unused1, int32_t unused2, int32_t unused3) override;
  bool QUORIX_THISCALL Reserved3(QuorixNetworkParam unused1) override;
  bool QUORIX_THISCALL Reserved4(int32_t unused1, int32_t unused2, int32_t unused3) override;
};

class CKes_Account final : public HostInterface<IQuorixAccount> {
 public:
  using HostInterface::HostInterface;

  bool QUORIX_THISCALL Extend(int32_t id, void* data, int32_t data_size) override;
  bool QUORIX_THISCALL Reserved2(QuorixAccountParam unused1) override;
  bool QUORIX_THISCALL ClearAccountInfo(QuorixAccountInfo* account, int32_t unused2) override;
  bool QUORIX_THISCALL Reserved4(int32_t unused1, int32_t unused2, int32_t unused3) override;
};

class CKes_RS485 final : public HostInterface<IQuorixRS485> {
 public:
  using HostInterface::HostInterface;

  bool QUORIX_THISCALL Extend(int32_t id, void* data, int32_t data_size) override;
  bool QUORIX_THISCALL Reserved2(int32_t unused1, int32_t unused2, int32_t unused3) override;
  bool QUORIX_THISCALL Reserved3(int32_t unused1, int32_t unused2, int32_t unused3, int32_t unused4,
                                 int32_t unused5) override;
  bool QUORIX_THISCALL IsReady(int32_t unused1, int32_t unused2, int32_t unused3, int32_t unused4) override;
  bool QUORIX_THISCALL IsReady2(int32_t unused1, int32_t unused2, int32_t unused3) override;
};

}  // namespace quorix
