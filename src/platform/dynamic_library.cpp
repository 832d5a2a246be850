// What a loaded library's handle does on every system; posix/ and windows/ load, look up and free.
#include "platform/dynamic_library.h"

#include <utility>

namespace quorix::platform {

DynamicLibrary::DynamicLibrary(DynamicLibrary&& other) noexcept
    : m_handle(std::exchange(other.m_handle, nullptr)) {}

DynamicLibrary& DynamicLibrary::operator=(DynamicLibrary&& other) noexcept {
  if (this != &other) {
    Free();
    m_handle = std::exchange(other.m_handle, nullptr);
  }
  return *this;
}

DynamicLibrary::~DynamicLibrary() { Free(); }

}  // namespace quorix::platform
