// OutputDebugString raises a debug-print exception before anything else; a first-chance handler sees its text
// and lets it go on.
#include <windows.h>

#include <mutex>

#include "support/log_capture.h"

namespace quorix::test {
namespace {

constexpr DWORD kDebugPrint = 0x40010006;  // DBG_PRINTEXCEPTION_C

std::mutex g_lock;
std::string* g_sink = nullptr;

LONG CALLBACK Watch(EXCEPTION_POINTERS* info) {
  const EXCEPTION_RECORD* record = info->ExceptionRecord;
  if (record->ExceptionCode == kDebugPrint && record->NumberParameters >= 2) {
    const auto length = static_cast<std::size_t>(record->ExceptionInformation[0]);
    const auto* text = reinterpret_cast<const char*>(record->ExceptionInformation[1]);
    const std::lock_guard guard(g_lock);
    if (g_sink != nullptr && text != nullptr && length > 0) g_sink->append(text, length - 1);
  }
  return EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

struct LogCapture::Impl {
  std::string text;
  void* handler = nullptr;
};

LogCapture::LogCapture() : m_impl(std::make_unique<Impl>()) {
  {
    const std::lock_guard guard(g_lock);
    g_sink = &m_impl->text;
  }
  m_impl->handler = AddVectoredExceptionHandler(1, Watch);
}

LogCapture::~LogCapture() {
  RemoveVectoredExceptionHandler(m_impl->handler);
  const std::lock_guard guard(g_lock);
  g_sink = nullptr;
}

std::string LogCapture::Text() {
  const std::lock_guard guard(g_lock);
  return m_impl->text;
}

}  // namespace quorix::test
