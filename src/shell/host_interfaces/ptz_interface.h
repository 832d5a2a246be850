// IQuorixPTZ: moves, presets, the host's byte commands and the dome information.
#pragma once

#include "quorix/interfaces.h"
#include "shell/host_interfaces/host_interface.h"

namespace quorix {

class CKes_PTZ final : public HostInterface<IQuorixPTZ> {
 public:
  using HostInterface::HostInterface;

  bool QUORIX_THISCALL Extend(int32_t id, void* data, int32_t data_size) override;
  bool QUORIX_THISCALL GetDomeInfo(QuorixDomeInfo* dome, int32_t unused2, int32_t unused3) override;
  bool QUORIX_THISCALL Reserved3(int32_t unused1, int32_t unused2, int32_t unused3, int32_t unused4,
                                 int32_t unused5, int32_t unused6, int32_t unused7, int32_t unused8,
                                 int32_t unused9, int32_t unused10, int32_t unused11, int32_t unused12,
                                 int32_t unused13, int32_t unused14, int32_t unused15, int32_t unused16,
                                 int32_t unused17, int32_t unused18) override;
  bool QUORIX_THISCALL SetPTZAction(int32_t nIndex, const uint8_t* command, int32_t nCmdSize,
                                    PtzCommandRecord* record) override;
  bool QUORIX_THISCALL PTZControl(int32_t camera_index, int32_t command, int32_t unused3, int32_t unused4,
                                  int32_t unused5, int32_t value, int32_t unused7) override;
  bool QUORIX_THISCALL PTZCommand(int32_t camera_index, int32_t command, int32_t value,
                                  int32_t unused4) override;
  bool QUORIX_THISCALL IsReady(int32_t unused1, int32_t unused2, int32_t unused3) override;
  bool QUORIX_THISCALL GotoPreset(int32_t preset, const char* name, int32_t camera_index,
                                  int32_t unused4) override;
  bool QUORIX_THISCALL GetPresetToken(int32_t preset, char* name, int32_t unused3, int32_t unused4) override;

 private:
  bool RunByteCommand(CameraOperations& owner, int32_t index, const uint8_t* command, int32_t size,
                      PtzCommandRecord* record);
};

}  // namespace quorix
