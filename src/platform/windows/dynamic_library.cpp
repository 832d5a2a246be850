#include <windows.h>

#include <utility>

#include "platform/dynamic_library.h"

namespace quorix::platform {

DynamicLibrary DynamicLibrary::Load(const std::string& path, Search search) {
  DWORD flags = 0;
  if (search == Search::kAlteredSearchPath) flags = LOAD_WITH_ALTERED_SEARCH_PATH;
  if (search == Search::kIgnoreCodeAuthzLevel) flags = LOAD_IGNORE_CODE_AUTHZ_LEVEL;
  return DynamicLibrary(LoadLibraryExA(path.c_str(), nullptr, flags));
}

void* DynamicLibrary::Symbol(const char* name) const {
  if (m_handle == nullptr) return nullptr;
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(m_handle), name));
}

void DynamicLibrary::Free() {
  if (m_handle != nullptr) FreeLibrary(static_cast<HMODULE>(std::exchange(m_handle, nullptr)));
}

uint32_t DynamicLibrary::LastError() { return GetLastError(); }

}  // namespace quorix::platform
