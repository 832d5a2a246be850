#include <windows.h>

#include <atomic>
#include <memory>

#include "platform/library_thread.h"

namespace quorix::platform {
namespace {

std::atomic<bool> g_unloading{false};

}  // namespace

struct LibraryThread::State {
  std::function<void()> body;
  HMODULE library = nullptr;
  HANDLE handle = nullptr;
  DWORD id = 0;
};

namespace {

using Keep = std::shared_ptr<LibraryThread::State>;

DWORD WINAPI RunLibraryThread(void* parameter) {
  // The thread's own share of its state: the body lives as long as it runs, whoever lets go of the thread.
  std::unique_ptr<Keep> keep(static_cast<Keep*>(parameter));
  const HMODULE library = (*keep)->library;
  try {
    (*keep)->body();
  } catch (...) {
    // Nothing leaves a thread of the library.
  }
  keep.reset();
  // From here on the thread runs only in the system's code.
  FreeLibraryAndExitThread(library, 0);
}

}  // namespace

LibraryThread::~LibraryThread() { Join(); }

bool LibraryThread::Start(std::function<void()> body) {
  if (m_state) return false;
  auto state = std::make_shared<State>();
  state->body = std::move(body);
  // The reference is taken here, before the thread exists, so that no unload can come between.
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                          reinterpret_cast<LPCWSTR>(&RunLibraryThread), &state->library)) {
    return false;
  }
  auto keep = std::make_unique<Keep>(state);
  state->handle = CreateThread(nullptr, 0, RunLibraryThread, keep.get(), CREATE_SUSPENDED, &state->id);
  if (state->handle == nullptr) {
    FreeLibrary(state->library);
    return false;
  }
  keep.release();  // the thread owns it now
  ResumeThread(state->handle);
  m_state = std::move(state);
  return true;
}

void LibraryThread::Join() {
  if (!m_state) return;
  if (m_state->id != GetCurrentThreadId() && !g_unloading.load()) {
    WaitForSingleObject(m_state->handle, INFINITE);
  }
  CloseHandle(m_state->handle);
  m_state.reset();
}

void MarkLibraryUnloading() { g_unloading = true; }

}  // namespace quorix::platform
