// The control of the stand-in web-configuration dialog library. The stand-in shows no window: opened with a
// callback, it sends the requests of its script through COnvifDlgCallBack::OnDialogRequest in order and
// returns; every call made with a null callback is an answer, which it records.
//
// A test reaches the instance that the plug-in loaded by loading the same file again:
//
//   auto library = platform::DynamicLibrary::Load(path_of_WebCfgPanel, Search::kStandard);
//   WebPanelControl* panel = quorix::standins::FindWebPanelControl(library);
//   panel->Reset();
//   panel->AddRequest(1, "{}");
//   ... QuorixSetInfo(0x119, &record) ...
//   WebPanelAnswer answer;
//   panel->Answer(0, &answer);
//
// Without a script from a test it reads one from the file that QUORIX_WEB_PANEL_SCRIPT names, one request
// a line ("<number> <JSON text>"), and prints what it sends and receives on standard error.
// The records are plain data, so that nothing of either side's runtime crosses the boundary.
#pragma once

#include <cstdint>

#include "quorix/abi.h"
#include "quorix/web.h"

namespace quorix::standins {

inline constexpr char kWebPanelControlName[] = "WebPanelControl";
inline constexpr char kWebPanelScriptVariable[] = "QUORIX_WEB_PANEL_SCRIPT";

// A call of KesOnvifDlg. Its text is kept whole, up to its first zero.
struct WebPanelCall {
  int32_t length;  // the length argument as given
  int32_t code;
  bool had_callback;
  int32_t request;     // the script's request number that was running, 0 outside any
  uint32_t text_size;  // bytes of the kept text
  bool zero_filled;    // the bytes after the text, up to the length argument, were all zero
};

// One request of the script with what OnDialogRequest returned.
struct WebPanelRequest {
  int32_t number;
  bool result;
  int32_t answers_before;  // answers recorded when it was sent
  int64_t sent_at_us;      // when it was sent: the system clock, microseconds since 1970
};

class WebPanelControl {
 public:
  // Forgets the script and every record.
  virtual void QUORIX_THISCALL Reset() = 0;
  // Appends one request to the script; every opening call sends the whole script.
  virtual void QUORIX_THISCALL AddRequest(int32_t number, const char* text) = 0;
  // The opening calls (with a callback) and the answers (without), each in order; false past the end.
  virtual int32_t QUORIX_THISCALL OpeningCount() = 0;
  virtual bool QUORIX_THISCALL Opening(int32_t index, WebPanelCall* call) = 0;
  virtual int32_t QUORIX_THISCALL AnswerCount() = 0;
  virtual bool QUORIX_THISCALL Answer(int32_t index, WebPanelCall* call) = 0;
  // Copies up to `capacity` bytes of an answer's or an opening call's text; answers its whole size.
  virtual uint32_t QUORIX_THISCALL AnswerText(int32_t index, char* out, uint32_t capacity) = 0;
  virtual uint32_t QUORIX_THISCALL OpeningText(int32_t index, char* out, uint32_t capacity) = 0;
  virtual int32_t QUORIX_THISCALL RequestCount() = 0;
  virtual bool QUORIX_THISCALL Request(int32_t index, WebPanelRequest* request) = 0;

 protected:
  ~WebPanelControl() = default;
};

using WebPanelControlFunc = WebPanelControl*(QUORIX_CDECL*)();

// The control of a loaded stand-in library; null when the library has none.
template <class Library>
WebPanelControl* FindWebPanelControl(const Library& library) {
  auto find = reinterpret_cast<WebPanelControlFunc>(library.Symbol(kWebPanelControlName));
  return find != nullptr ? find() : nullptr;
}

}  // namespace quorix::standins
