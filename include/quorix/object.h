// The camera object as the host receives it from QuorixConnect: two slots, then the host interfaces.
#pragma once

#include <cstddef>
#include <cstdint>

#include "quorix/abi.h"

class CQuorixObjectCallback;
class IQuorixConnection;
class IQuorixVideo;
class IQuorixAudio;
class IQuorixIOCtrl;
class IQuorixMotion;
class IQuorixPTZ;
class IQuorixNetwork;
class IQuorixAccount;
class IQuorixRS485;

// The host reads these pointers directly. They are null until a connection set-up makes the interface
// objects, and are not to be used after QuorixDisconnect.
struct QuorixObjectInterfaces {
  IQuorixConnection* connection;
  IQuorixVideo* video;
  IQuorixAudio* audio;
  IQuorixIOCtrl* io_ctrl;
  IQuorixMotion* motion;
  IQuorixPTZ* ptz;
  IQuorixNetwork* network;
  IQuorixAccount* account;
  void* reserved_24;  // always null
  IQuorixRS485* rs485;
  void* reserved_2c;  // always null
};

class IQuorixObject {
 public:
  // Slot 0: the destructor slot (flags: quorix::kDestroyFree).
  virtual void QUORIX_THISCALL Destroy(uint32_t flags) = 0;
  // Slot 1: attaches the host's object callback; null detaches it and answers false.
  virtual bool QUORIX_THISCALL SetEventCallback(CQuorixObjectCallback* callback) = 0;

  QuorixObjectInterfaces interfaces;

 protected:
  ~IQuorixObject() = default;
};

#if QUORIX_HOST_LAYOUT
static_assert(sizeof(QuorixObjectInterfaces) == 44);
static_assert(offsetof(QuorixObjectInterfaces, connection) == 0);
static_assert(offsetof(QuorixObjectInterfaces, video) == 4);
static_assert(offsetof(QuorixObjectInterfaces, audio) == 8);
static_assert(offsetof(QuorixObjectInterfaces, io_ctrl) == 12);
static_assert(offsetof(QuorixObjectInterfaces, motion) == 16);
static_assert(offsetof(QuorixObjectInterfaces, ptz) == 20);
static_assert(offsetof(QuorixObjectInterfaces, network) == 24);
static_assert(offsetof(QuorixObjectInterfaces, account) == 28);
static_assert(offsetof(QuorixObjectInterfaces, rs485) == 36);
// The table pointer and then the interfaces, which start at byte 4 of the host's 48-byte object.
static_assert(sizeof(IQuorixObject) == 48);
#endif
