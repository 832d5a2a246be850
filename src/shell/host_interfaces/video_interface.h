// IQuorixVideo: stream switches, picture size and attributes, key frames, the stream value, and the
// video's numbered commands.
#pragma once

#include "quorix/interface_records.h"
#include "quorix/interfaces.h"
#include "shell/host_interfaces/host_interface.h"

namespace quorix {

class CKes_Video final : public HostInterface<IQuorixVideo> {
 public:
  using HostInterface::HostInterface;

  bool QUORIX_THISCALL Extend(int32_t id, void* data, int32_t data_size) override;
  bool QUORIX_THISCALL Reserved2(int32_t* out, int32_t unused2, int32_t unused3) override;
  bool QUORIX_THISCALL SetStreamMode(int32_t code, int32_t unused2, int32_t unused3) override;
  bool QUORIX_THISCALL Reserved4(int32_t flag, int32_t unused2, int32_t unused3) override;
  bool QUORIX_THISCALL EnableVideo(int32_t flag, int32_t unused2, int32_t unused3) override;
  bool QUORIX_THISCALL EnableVideo2(int32_t flag, int32_t unused2, int32_t unused3) override;
  bool QUORIX_THISCALL SetResolution(uint32_t code, int32_t unused2, int32_t unused3) override;
  bool QUORIX_THISCALL Reserved8(int32_t* out, int32_t unused2, int32_t unused3) override;
  bool QUORIX_THISCALL SetCameraAttribute(VIDEO_ATTRIBUTE attribute, int32_t unused3,
                                          int32_t unused4) override;
  bool QUORIX_THISCALL GetCameraAttribute(VIDEO_ATTRIBUTE* attribute, uint8_t use_defaults, int32_t unused3,
                                          int32_t unused4) override;
  bool QUORIX_THISCALL Reserved11(int32_t unused1, int32_t unused2, int32_t unused3) override;
  bool QUORIX_THISCALL Reserved12(int32_t unused1, int32_t unused2, int32_t unused3, int32_t unused4,
                                  int32_t unused5, int32_t unused6, int32_t unused7, int32_t unused8,
                                  int32_t unused9, int32_t unused10, int32_t unused11, int32_t unused12,
                                  int32_t unused13, int32_t unused14) override;
  bool QUORIX_THISCALL RequestKeyFrame(int32_t unused1, int32_t unused2) override;
  bool QUORIX_THISCALL SetStreamValue(int32_t unused1, int32_t selector, int32_t value,
                                      int32_t unused4) override;
  bool QUORIX_THISCALL GetStreamValue(int32_t unused1, int32_t selector, int32_t* value,
                                      int32_t unused4) override;

 private:
  bool SwitchVideo(const char* slot, void (CameraOperations::*record_switch)(uint8_t), int32_t flag);
};

}  // namespace quorix
