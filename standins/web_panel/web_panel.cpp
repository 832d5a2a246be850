// The stand-in web-configuration dialog library: KesOnvifDlg and the control of web_panel_control.h.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "web_panel_control.h"

namespace quorix::standins {
namespace {

// No answer of the plug-in comes near this; the bound keeps a text without its zero from running on.
constexpr std::size_t kMaxText = 16u * 1024u * 1024u;

// One request to send; its text goes to OnDialogRequest with the string's own size as the length.
struct ScriptLine {
  int32_t number;
  std::string text;
};

// The text stays outside WebPanelCall, because that record is copied to the caller as plain data;
// AnswerText and OpeningText hand the text over separately.
struct RecordedCall {
  WebPanelCall call;
  std::string text;
};

// Each line "<number> <JSON text>"; other lines are skipped.
std::vector<ScriptLine> ReadScriptFile(const char* path) {
  std::vector<ScriptLine> script;
  // A file that cannot be opened fails the first getline, so it gives an empty script and no
  // error.
  std::ifstream file(path);
  std::string line;
  while (std::getline(file, line)) {
    char* rest = nullptr;
    const long number = std::strtol(line.c_str(), &rest, 10);
    if (rest == line.c_str()) continue;
    while (*rest == ' ' || *rest == '\t') ++rest;
    script.push_back({static_cast<int32_t>(number), rest});
  }
  return script;
}

class Panel final : public WebPanelControl {
 public:
  // Clearing m_scripted too makes the next opening call look for the script file again, until
  // AddRequest is called.
  void QUORIX_THISCALL Reset() override {
    const std::lock_guard lock(m_lock);
    m_script.clear();
    m_scripted = false;
    m_openings.clear();
    m_answers.clear();
    m_requests.clear();
    m_running = 0;
  }
  void QUORIX_THISCALL AddRequest(int32_t number, const char* text) override {
    const std::lock_guard lock(m_lock);
    m_script.push_back({number, text != nullptr ? text : ""});
    // From the first added request on, the script file is ignored and nothing is printed on
    // standard error.
    m_scripted = true;
  }
  int32_t QUORIX_THISCALL OpeningCount() override { return Count(m_openings); }
  bool QUORIX_THISCALL Opening(int32_t index, WebPanelCall* call) override {
    return Get(m_openings, index, call);
  }
  int32_t QUORIX_THISCALL AnswerCount() override { return Count(m_answers); }
  bool QUORIX_THISCALL Answer(int32_t index, WebPanelCall* call) override {
    return Get(m_answers, index, call);
  }
  // The copied bytes get no closing zero. A call with a null out gives the size to allocate for a
  // second call.
  uint32_t QUORIX_THISCALL AnswerText(int32_t index, char* out, uint32_t capacity) override {
    return Text(m_answers, index, out, capacity);
  }
  uint32_t QUORIX_THISCALL OpeningText(int32_t index, char* out, uint32_t capacity) override {
    return Text(m_openings, index, out, capacity);
  }
  int32_t QUORIX_THISCALL RequestCount() override {
    const std::lock_guard lock(m_lock);
    return static_cast<int32_t>(m_requests.size());
  }
  bool QUORIX_THISCALL Request(int32_t index, WebPanelRequest* request) override {
    const std::lock_guard lock(m_lock);
    if (request == nullptr || index < 0 || static_cast<std::size_t>(index) >= m_requests.size()) return false;
    *request = m_requests[static_cast<std::size_t>(index)];
    return true;
  }

  // KesOnvifDlg. No lock is held while the plug-in runs, since its answers come back on this thread.
  void Call(char* text, int32_t length, int32_t code, COnvifDlgCallBack* callback) {
    const bool opening = callback != nullptr;
    // The opening is recorded before its own requests run, so its request number is 0 unless it
    // was made from inside another request.
    Record(opening ? m_openings : m_answers, text, length, code, opening);
    if (!opening) {
      if (!m_scripted) std::fprintf(stderr, "answer code %d length %d: %s\n", code, length, text ? text : "");
      return;
    }
    // Script() returns a copy, so a callback that leads to Reset or AddRequest does not disturb
    // this loop.
    for (const ScriptLine& line : Script()) {
      // This count is also the index of the first answer recorded after the request is sent: with
      // two answers present, the next one is Answer(2).
      const int32_t answers_before = AnswerCount();
      const auto sent_at = std::chrono::duration_cast<std::chrono::microseconds>(
          std::chrono::system_clock::now().time_since_epoch());
      // Record stamps this number on calls that arrive while the callback runs, which ties an
      // answer to its request. It goes back to 0 afterwards.
      SetRunning(line.number);
      const bool result = callback->OnDialogRequest(line.text.c_str(), static_cast<int32_t>(line.text.size()),
                                                    line.number, 0);
      SetRunning(0);
      {
        const std::lock_guard lock(m_lock);
        m_requests.push_back({line.number, result, answers_before, sent_at.count()});
      }
      if (!m_scripted) std::fprintf(stderr, "request %d: %s\n", line.number, result ? "true" : "false");
    }
  }

 private:
  // The file is read anew at each opening call, while an added script, once present, takes its
  // place entirely.
  std::vector<ScriptLine> Script() {
    const std::lock_guard lock(m_lock);
    if (m_scripted) return m_script;
    const char* path = std::getenv(kWebPanelScriptVariable);
    return path != nullptr ? ReadScriptFile(path) : std::vector<ScriptLine>{};
  }
  void SetRunning(int32_t number) {
    const std::lock_guard lock(m_lock);
    m_running = number;
  }
  // The record is built without the lock and appended under it, so a long text does not hold up
  // other callers. A null text leaves the kept text empty and zero_filled false.
  void Record(std::vector<RecordedCall>& calls, const char* text, int32_t length, int32_t code,
              bool opening) {
    RecordedCall recorded{};
    if (text != nullptr) {
      const std::size_t size = strnlen(text, kMaxText);
      recorded.text.assign(text, size);
      // The range runs between the text's end and the length argument, whichever comes first. For
      // "abc" with length 8 it checks bytes 3 to 7; with length 3 it is empty and counts as zero
      // filled; "abcdef" with length 4 checks 'e' and 'f' and gives false. A negative length
      // counts as 0.
      const std::size_t end = length > 0 ? static_cast<std::size_t>(length) : 0;
      recorded.call.zero_filled = std::all_of(text + std::min(size, end), text + std::max(size, end),
                                              [](char c) { return c == '\0'; });
    }
    recorded.call.length = length;
    recorded.call.code = code;
    recorded.call.had_callback = opening;
    recorded.call.text_size = static_cast<uint32_t>(recorded.text.size());
    const std::lock_guard lock(m_lock);
    recorded.call.request = m_running;
    calls.push_back(std::move(recorded));
  }
  int32_t Count(const std::vector<RecordedCall>& calls) {
    const std::lock_guard lock(m_lock);
    return static_cast<int32_t>(calls.size());
  }
  // On a null target or an index out of range the caller's record is left untouched.
  bool Get(const std::vector<RecordedCall>& calls, int32_t index, WebPanelCall* call) {
    const std::lock_guard lock(m_lock);
    if (call == nullptr || index < 0 || static_cast<std::size_t>(index) >= calls.size()) return false;
    *call = calls[static_cast<std::size_t>(index)].call;
    return true;
  }
  uint32_t Text(const std::vector<RecordedCall>& calls, int32_t index, char* out, uint32_t capacity) {
    const std::lock_guard lock(m_lock);
    if (index < 0 || static_cast<std::size_t>(index) >= calls.size()) return 0;
    const std::string& text = calls[static_cast<std::size_t>(index)].text;
    if (out != nullptr) std::copy_n(text.data(), std::min<std::size_t>(capacity, text.size()), out);
    return static_cast<uint32_t>(text.size());
  }

  // Not recursive: Count, SetRunning and Record take it themselves, so Call must not hold it
  // around them.
  std::mutex m_lock;
  std::vector<ScriptLine> m_script;
  // Set by AddRequest, not derived from m_script, and cleared by Reset.
  bool m_scripted = false;
  std::vector<RecordedCall> m_openings;
  std::vector<RecordedCall> m_answers;
  std::vector<WebPanelRequest> m_requests;
  int32_t m_running = 0;
};

// Built on first use; both exported functions reach this one object, so a test sees the calls that
// the plug-in made on the same loaded library.
Panel& ThePanel() {
  static Panel panel;
  return panel;
}

}  // namespace
}  // namespace quorix::standins

// An exception from recording or from the callback ends the call here, and the requests still left
// in the script are not sent.
extern "C" QUORIX_DLL_EXPORT void QUORIX_CDECL KesOnvifDlg(char* text, int32_t length, int32_t code,
                                                           COnvifDlgCallBack* callback) {
  try {
    quorix::standins::ThePanel().Call(text, length, code, callback);
  } catch (...) {
    // Nothing leaves the library.
  }
}

// The name must equal kWebPanelControlName, by which FindWebPanelControl looks it up. The library
// keeps ownership, and the protected destructor stops a caller from deleting the object.
extern "C" QUORIX_DLL_EXPORT quorix::standins::WebPanelControl* QUORIX_CDECL WebPanelControl() {
  return &quorix::standins::ThePanel();
}
