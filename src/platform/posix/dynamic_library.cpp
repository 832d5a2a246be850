#include <dlfcn.h>

#include <utility>

#include "platform/dynamic_library.h"

namespace quorix::platform {

DynamicLibrary DynamicLibrary::Load(const std::string& path, Search) {
  return DynamicLibrary(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL));
}

void* DynamicLibrary::Symbol(const char* name) const { return m_handle ? dlsym(m_handle, name) : nullptr; }

void DynamicLibrary::Free() {
  if (m_handle != nullptr) dlclose(std::exchange(m_handle, nullptr));
}

uint32_t DynamicLibrary::LastError() { return 0; }

}  // namespace quorix::platform
