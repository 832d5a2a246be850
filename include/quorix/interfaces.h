// The host interfaces behind IQuorixObject, each slot in the host's order with exactly the words that the
// host pushes. A name "unusedN" marks a word, at argument position N, that the slot ignores.
//
// Every interface opens with the destructor slot and the numbered Extend slot of IQuorixExtend. None has a
// C++ virtual destructor; implementations are final classes.
#pragma once

#include <cstdint>

#include "quorix/abi.h"

struct QuorixAccountInfo;
struct QuorixAccountParam;
struct QuorixAudioData;
struct QuorixCameraAccess;
struct QuorixCameraInfo;
struct QuorixCapability;
struct QuorixDomeInfo;
struct QuorixNetworkParam;
struct QuorixOutputStatus;
struct IoDetailInfo;
struct PtzCommandRecord;
struct VIDEO_ATTRIBUTE;

class IQuorixExtend {
 public:
  virtual void QUORIX_THISCALL Destroy(uint32_t flags) = 0;  // flags: quorix::kDestroyFree
  // Numbered commands (quorix/commands.h); `data` is the command's record.
  virtual bool QUORIX_THISCALL Extend(int32_t id, void* data, int32_t data_size) = 0;

 protected:
  ~IQuorixExtend() = default;
};

class IQuorixConnection : public IQuorixExtend {
 public:
  virtual bool QUORIX_THISCALL Reserved2(int32_t unused1) = 0;
  virtual bool QUORIX_THISCALL GetCameraInfo(QuorixCameraInfo* info, int32_t unused2) = 0;
  virtual bool QUORIX_THISCALL IsConnected(int32_t unused1) = 0;
  virtual bool QUORIX_THISCALL GetCameraAccess(QuorixCameraAccess* access, int32_t unused2) = 0;
  virtual bool QUORIX_THISCALL IsConnected2(int32_t unused1) = 0;
  virtual bool QUORIX_THISCALL Reserved7(int32_t unused1) = 0;
  virtual bool QUORIX_THISCALL GetCapability(QuorixCapability* capability, int32_t unused2) = 0;
  virtual bool QUORIX_THISCALL GetVersion(int32_t* version, int32_t unused2, int32_t unused3) = 0;

 protected:
  ~IQuorixConnection() = default;
};

class IQuorixVideo : public IQuorixExtend {
 public:
  virtual bool QUORIX_THISCALL Reserved2(int32_t* out, int32_t unused2, int32_t unused3) = 0;
  virtual bool QUORIX_THISCALL SetStreamMode(int32_t code, int32_t unused2, int32_t unused3) = 0;
  virtual bool QUORIX_THISCALL Reserved4(int32_t flag, int32_t unused2, int32_t unused3) = 0;
  virtual bool QUORIX_THISCALL EnableVideo(int32_t flag, int32_t unused2, int32_t unused3) = 0;
  virtual bool QUORIX_THISCALL EnableVideo2(int32_t flag, int32_t unused2, int32_t unused3) = 0;
  // Codes 1..41 name a size; above 0xFFFF the width is in the upper and the height in the lower 16 bits.
  virtual bool QUORIX_THISCALL SetResolution(uint32_t code, int32_t unused2, int32_t unused3) = 0;
  virtual bool QUORIX_THISCALL Reserved8(int32_t* out, int32_t unused2, int32_t unused3) = 0;
  // The attribute travels by value, as two words.
  virtual bool QUORIX_THISCALL SetCameraAttribute(VIDEO_ATTRIBUTE attribute, int32_t unused3,
                                                  int32_t unused4) = 0;
  virtual bool QUORIX_THISCALL GetCameraAttribute(VIDEO_ATTRIBUTE* attribute, uint8_t use_defaults,
                                                  int32_t unused3, int32_t unused4) = 0;
  virtual bool QUORIX_THISCALL Reserved11(int32_t unused1, int32_t unused2, int32_t unused3) = 0;
  virtual bool QUORIX_THISCALL Reserved12(int32_t unused1, int32_t unused2, int32_t unused3, int32_t unused4,
                                          int32_t unused5, int32_t unused6, int32_t unused7, int32_t unused8,
                                          int32_t unused9, int32_t unused10, int32_t unused11,
                                          int32_t unused12, int32_t unused13, int32_t unused14) = 0;
  virtual bool QUORIX_THISCALL RequestKeyFrame(int32_t unused1, int32_t unused2) = 0;
  virtual bool QUORIX_THISCALL SetStreamValue(int32_t unused1, int32_t selector, int32_t value,
                                              int32_t unused4) = 0;
  virtual bool QUORIX_THISCALL GetStreamValue(int32_t unused1, int32_t selector, int32_t* value,
                                              int32_t unused4) = 0;

 protected:
  ~IQuorixVideo() = default;
};

class IQuorixAudio : public IQuorixExtend {
 public:
  virtual bool QUORIX_THISCALL Reserved2(int32_t unused1, int32_t unused2, int32_t unused3) = 0;
  virtual bool QUORIX_THISCALL Reserved3(int32_t unused1, int32_t unused2, int32_t unused3) = 0;
  virtual bool QUORIX_THISCALL Reserved4(int32_t flag, int32_t unused2, int32_t unused3) = 0;
  virtual bool QUORIX_THISCALL IsReady(int32_t unused1, int32_t unused2, int32_t unused3) = 0;
  virtual bool QUORIX_THISCALL EnableAudio(int32_t flag, int32_t unused2, int32_t unused3) = 0;
  virtual bool QUORIX_THISCALL Reserved7(int32_t unused1, int32_t unused2, int32_t unused3) = 0;
  virtual bool QUORIX_THISCALL Reserved8(int32_t unused1, int32_t unused2, int32_t unused3) = 0;
  // Mode 0 off, 1 microphone, any other value the host's own audio.
  virtual bool QUORIX_THISCALL Enable2WayAudio(uint8_t mode, int32_t unused2, int32_t unused3) = 0;
  virtual bool QUORIX_THISCALL Send2WayAudio(QuorixAudioData* audio, int32_t unused2) = 0;
  virtual bool QUORIX_THISCALL Reserved11(int32_t unused1, int32_t unused2, int32_t unused3, int32_t unused4,
                                          int32_t unused5, int32_t unused6, int32_t unused7, int32_t unused8,
                                          int32_t unused9) = 0;
  virtual bool QUORIX_THISCALL Reserved12(int32_t unused1, int32_t unused2, int32_t unused3) = 0;
  virtual bool QUORIX_THISCALL Reserved13(int32_t unused1, int32_t unused2, int32_t unused3) = 0;
  virtual bool QUORIX_THISCALL Reserved14(int32_t unused1, int32_t unused2, int32_t unused3) = 0;
  virtual bool QUORIX_THISCALL Reserved15(uint16_t* out, int32_t unused2, int32_t unused3) = 0;
  virtual bool QUORIX_THISCALL Reserved16(uint16_t* out, int32_t unused2, int32_t unused3) = 0;
  virtual bool QUORIX_THISCALL IsReady2(int32_t unused1, int32_t unused2, int32_t unused3) = 0;

 protected:
  ~IQuorixAudio() = default;
};

class IQuorixIOCtrl : public IQuorixExtend {
 public:
  // Each relay i adds (1 << (16 + i)) + 1 to `relays`, and also to `idle_open_relays` when idle-open.
  virtual bool QUORIX_THISCALL GetIOCount(int32_t unused1, uint32_t* relays, uint32_t* idle_open_relays,
                                          int32_t unused4, int32_t unused5) = 0;
  virtual bool QUORIX_THISCALL Reserved3(int32_t unused1, int32_t unused2, int32_t unused3, int32_t unused4,
                                         int32_t unused5) = 0;
  virtual bool QUORIX_THISCALL Reserved4(int32_t unused1, int32_t unused2, int32_t unused3,
                                         int32_t unused4) = 0;
  virtual bool QUORIX_THISCALL Reserved5(int32_t unused1, int32_t unused2) = 0;
  virtual bool QUORIX_THISCALL SetOutputPinValue(uint32_t pin, int32_t value, int32_t unused3,
                                                 int32_t unused4) = 0;
  virtual bool QUORIX_THISCALL GetIODetail(IoDetailInfo* detail, int32_t unused2, int32_t unused3) = 0;
  virtual bool QUORIX_THISCALL SetIODetail(IoDetailInfo* detail, int32_t unused2, int32_t unused3) = 0;
  virtual bool QUORIX_THISCALL Reserved9(int32_t unused1, int32_t unused2, int32_t unused3,
                                         int32_t unused4) = 0;
  virtual bool QUORIX_THISCALL RefreshIO(int32_t unused1, int32_t unused2, int32_t unused3) = 0;
  virtual bool QUORIX_THISCALL IsReady(int32_t unused1, int32_t unused2, int32_t unused3,
                                       int32_t unused4) = 0;
  virtual bool QUORIX_THISCALL SetOutput(uint8_t value, uint32_t pin, int32_t unused3) = 0;
  virtual bool QUORIX_THISCALL GetOutputStatus(QuorixOutputStatus* status, int32_t unused2,
                                               int32_t unused3) = 0;
  virtual bool QUORIX_THISCALL IsReady2(int32_t unused1, int32_t unused2, int32_t unused3,
                                        int32_t unused4) = 0;

 protected:
  ~IQuorixIOCtrl() = default;
};

class IQuorixMotion : public IQuorixExtend {
 public:
  virtual bool QUORIX_THISCALL IsReady(int32_t unused1, int32_t unused2, int32_t unused3) = 0;
  virtual bool QUORIX_THISCALL IsReady2(int32_t unused1, int32_t unused2, int32_t unused3) = 0;
  virtual bool QUORIX_THISCALL IsReady3(int32_t unused1, int32_t unused2, int32_t unused3) = 0;

 protected:
  ~IQuorixMotion() = default;
};

class IQuorixPTZ : public IQuorixExtend {
 public:
  virtual bool QUORIX_THISCALL GetDomeInfo(QuorixDomeInfo* dome, int32_t unused2, int32_t unused3) = 0;
  virtual bool QUORIX_THISCALL Reserved3(int32_t unused1, int32_t unused2, int32_t unused3, int32_t unused4,
                                         int32_t unused5, int32_t unused6, int32_t unused7, int32_t unused8,
                                         int32_t unused9, int32_t unused10, int32_t unused11,
                                         int32_t unused12, int32_t unused13, int32_t unused14,
                                         int32_t unused15, int32_t unused16, int32_t unused17,
                                         int32_t unused18) = 0;
  // Byte 1 of the command is the command number, byte 2 its value; `record` may be null.
  virtual bool QUORIX_THISCALL SetPTZAction(int32_t nIndex, const uint8_t* command, int32_t nCmdSize,
                                            PtzCommandRecord* record) = 0;
  virtual bool QUORIX_THISCALL PTZControl(int32_t camera_index, int32_t command, int32_t unused3,
                                          int32_t unused4, int32_t unused5, int32_t value,
                                          int32_t unused7) = 0;
  virtual bool QUORIX_THISCALL PTZCommand(int32_t camera_index, int32_t command, int32_t value,
                                          int32_t unused4) = 0;
  virtual bool QUORIX_THISCALL IsReady(int32_t unused1, int32_t unused2, int32_t unused3) = 0;
  virtual bool QUORIX_THISCALL GotoPreset(int32_t preset, const char* name, int32_t camera_index,
                                          int32_t unused4) = 0;
  virtual bool QUORIX_THISCALL GetPresetToken(int32_t preset, char* name, int32_t unused3,
                                              int32_t unused4) = 0;

 protected:
  ~IQuorixPTZ() = default;
};

class IQuorixNetwork : public IQuorixExtend {
 public:
  virtual bool QUORIX_THISCALL IsReady(int32_t unused1, int32_t unused2, int32_t unused3) = 0;
  virtual bool QUORIX_THISCALL Reserved3(QuorixNetworkParam unused1) = 0;
  virtual bool QUORIX_THISCALL Reserved4(int32_t unused1, int32_t unused2, int32_t unused3) = 0;

 protected:
  ~IQuorixNetwork() = default;
};

class IQuorixAccount : public IQuorixExtend {
 public:
  virtual bool QUORIX_THISCALL Reserved2(QuorixAccountParam unused1) = 0;
  virtual bool QUORIX_THISCALL ClearAccountInfo(QuorixAccountInfo* account, int32_t unused2) = 0;
  virtual bool QUORIX_THISCALL Reserved4(int32_t unused1, int32_t unused2, int32_t unused3) = 0;

 protected:
  ~IQuorixAccount() = default;
};

class IQuorixRS485 : public IQuorixExtend {
 public:
  virtual bool QUORIX_THISCALL Reserved2(int32_t unused1, int32_t unused2, int32_t unused3) = 0;
  virtual bool QUORIX_THISCALL Reserved3(int32_t unused1, int32_t unused2, int32_t unused3, int32_t unused4,
                                         int32_t unused5) = 0;
  virtual bool QUORIX_THISCALL IsReady(int32_t unused1, int32_t unused2, int32_t unused3,
                                       int32_t unused4) = 0;
  virtual bool QUORIX_THISCALL IsReady2(int32_t unused1, int32_t unused2, int32_t unused3) = 0;

 protected:
  ~IQuorixRS485() = default;
};
