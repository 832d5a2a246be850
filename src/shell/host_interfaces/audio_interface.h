// IQuorixAudio: the stream's audio, two-way audio, and the audio's numbered commands.
#pragma once

#include "quorix/interfaces.h"
#include "shell/host_interfaces/host_interface.h"

namespace quorix {

class CKes_Audio final : public HostInterface<IQuorixAudio> {
 public:
  using HostInterface::HostInterface;

  bool QUORIX_THISCALL Extend(int32_t id, void* data, int32_t data_size) override;
  bool QUORIX_THISCALL Reserved2(int32_t unused1, int32_t unused2, int32_t unused3) override;
  bool QUORIX_THISCALL Reserved3(int32_t unused1, int32_t unused2, int32_t unused3) override;
  bool QUORIX_THISCALL Reserved4(int32_t flag, int32_t unused2, int32_t unused3) override;
  bool QUORIX_THISCALL IsReady(int32_t unused1, int32_t unused2, int32_t unused3) override;
  bool QUORIX_THISCALL EnableAudio(int32_t flag, int32_t unused2, int32_t unused3) override;
  bool QUORIX_THISCALL Reserved7(int32_t unused1, int32_t unused2, int32_t unused3) override;
  bool QUORIX_THISCALL Reserved8(int32_t unused1, int32_t unused2, int32_t unused3) override;
  bool QUORIX_THISCALL Enable2WayAudio(uint8_t mode, int32_t unused2, int32_t unused3) override;
  bool QUORIX_THISCALL Send2WayAudio(QuorixAudioData* audio, int32_t unused2) override;
  bool QUORIX_THISCALL Reserved11(int32_t unused1, int32_t unused2, int32_t unused3, int32_t unused4,
                                  int32_t unused5, int32_t unused6, int32_t unused7, int32_t unused8,
                                  int32_t unused9) override;
  bool QUORIX_THISCALL Reserved12(int32_t unused1, int32_t unused2, int32_t unused3) override;
  bool QUORIX_THISCALL Reserved13(int32_t unused1, int32_t unused2, int32_t unused3) override;
  bool QUORIX_THISCALL Reserved14(int32_t unused1, int32_t unused2, int32_t unused3) override;
  bool QUORIX_THISCALL Reserved15(uint16_t* out, int32_t unused2, int32_t unused3) override;
  bool QUORIX_THISCALL Reserved16(uint16_t* out, int32_t unused2, int32_t unused3) override;
  bool QUORIX_THISCALL IsReady2(int32_t unused1, int32_t unused2, int32_t unused3) override;
};

}  // namespace quorix
