// The connection record that the host hands to QuorixConnect, and the connection callback that hears
// how the connection went.
#pragma once

#include <cstddef>
#include <cstdint>

#include "quorix/abi.h"

class IQuorixObject;
struct QuorixCameraInfo;

// 600 bytes; texts are NUL-terminated within their fields.
struct QuorixConnectInfo {
  char host[256];  // name or address; two or more ':' mark an IPv6 address
  int32_t port;    // the camera's ONVIF web service
  int32_t port2;   // only printed in log lines
  int32_t CamNum;  // the camera (channel) number
  char user_name[64];
  char password[64];
  uint8_t reserved_18c[20];
  uint32_t cgi_timeout_ms;  // makers' CGI sockets; clamped to 15000..50000
  int32_t Timeout;          // connect time-out
  uint8_t reserved_1a8[56];
  uint8_t useFlag;  // non-zero: the stream's profile is chosen by SetIndex
  uint8_t reserved_1e1[3];
  int32_t SetIndex;  // the host's profile index
  uint8_t reserved_1e8[4];
  uint8_t useFlag2;  // profile selection option
  uint8_t reserved_1ed[3];
  const char* profile_token;  // the profile the host asks for, or null
  uint8_t reserved_1f4[100];
};

// The host's interface given to QuorixConnect. Its one slot runs on the camera object's set-up thread
// (or on the caller's thread for kConnectNoFreeSlot); the record is valid only during the call.
class CQuorixConnectCallback {
 public:
  virtual void QUORIX_THISCALL OnConnectStatus(int32_t code, int32_t kind, IQuorixObject* object,
                                               QuorixCameraInfo* info) = 0;

 protected:
  ~CQuorixConnectCallback() = default;
};

namespace quorix {

// Codes of OnConnectStatus.
constexpr int32_t kConnectLoggedIn = 0;
constexpr int32_t kConnectFailed = 1;  // unreachable, or the probe failed
constexpr int32_t kConnectNotAuthorised = 3;
constexpr int32_t kConnectNoFreeSlot = 8;
constexpr int32_t kConnectFirstLogin = 10;  // first login required, or the camera is not activated

// Kinds of OnConnectStatus.
constexpr int32_t kConnectKindTable = 256;  // with kConnectNoFreeSlot, object and record null
constexpr int32_t kConnectKindCamera = 512;

}  // namespace quorix

#if QUORIX_HOST_LAYOUT
static_assert(sizeof(QuorixConnectInfo) == 600);
static_assert(offsetof(QuorixConnectInfo, host) == 0x000);
static_assert(offsetof(QuorixConnectInfo, port) == 0x100);
static_assert(offsetof(QuorixConnectInfo, port2) == 0x104);
static_assert(offsetof(QuorixConnectInfo, CamNum) == 0x108);
static_assert(offsetof(QuorixConnectInfo, user_name) == 0x10C);
static_assert(offsetof(QuorixConnectInfo, password) == 0x14C);
static_assert(offsetof(QuorixConnectInfo, cgi_timeout_ms) == 0x1A0);
static_assert(offsetof(QuorixConnectInfo, Timeout) == 0x1A4);
static_assert(offsetof(QuorixConnectInfo, useFlag) == 0x1E0);
static_assert(offsetof(QuorixConnectInfo, SetIndex) == 0x1E4);
static_assert(offsetof(QuorixConnectInfo, useFlag2) == 0x1EC);
static_assert(offsetof(QuorixConnectInfo, profile_token) == 0x1F0);
#endif
