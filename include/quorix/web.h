// The two JSON channels of a camera object: WebInterface for the caller of CreateOnvifPtr, and
// COnvifDlgCallBack for the web-configuration dialog library with its function KesOnvifDlg.
#pragma once

#include <cstdint>

#include "quorix/abi.h"

// The client's answer interface. The text is valid only during the call.
class WebInterfaceCallBack {
 public:
  virtual void QUORIX_THISCALL OnResponse(const char* text, int32_t length, int32_t method_id) = 0;

 protected:
  ~WebInterfaceCallBack() = default;
};

class WebInterface {
 public:
  // Destroys the whole camera object (flags: quorix::kDestroyFree); DeleteOnvifPtr calls it.
  virtual void QUORIX_THISCALL Destroy(uint32_t flags) = 0;
  virtual void QUORIX_THISCALL SetCallback(WebInterfaceCallBack* callback) = 0;
  // Queues one JSON request; a "Close" returns only after the worker has answered everything before it.
  virtual bool QUORIX_THISCALL Request(const char* text, int32_t length, int32_t context) = 0;
  virtual void QUORIX_THISCALL Reserved3(int32_t unused1, int32_t unused2, int32_t unused3) = 0;
  virtual bool QUORIX_THISCALL Reserved4(int32_t unused1, int32_t unused2, int32_t unused3, int32_t unused4,
                                         int32_t unused5) = 0;

 protected:
  ~WebInterface() = default;
};

// The web-configuration dialog library's requests. The camera object answers each by calling the library's
// KesOnvifDlg with the answer text, its length, an answer code and a null callback.
class COnvifDlgCallBack {
 public:
  virtual bool QUORIX_THISCALL OnDialogRequest(const char* text, int32_t length, int32_t request,
                                               int32_t unused4) = 0;
  virtual void QUORIX_THISCALL Reserved1(int32_t unused1, int32_t unused2, int32_t unused3) = 0;

 protected:
  ~COnvifDlgCallBack() = default;
};

// The dialog library's export: opened with "Hello", length 50, code 0 and a callback, it returns when the
// dialog closes; called with a null callback it takes one answer.
using KesOnvifDlgFunc = void(QUORIX_CDECL*)(char* text, int32_t length, int32_t code,
                                            COnvifDlgCallBack* callback);

namespace quorix {

constexpr char kKesOnvifDlgName[] = "KesOnvifDlg";

}  // namespace quorix
