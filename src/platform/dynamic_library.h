// Loading a library at run time and looking up its functions.
#pragma once

#include <cstdint>
#include <string>

namespace quorix::platform {

class DynamicLibrary {
 public:
  // The three ways the system can be asked; Linux has one search, used for all three.
  enum class Search { kStandard, kAlteredSearchPath, kIgnoreCodeAuthzLevel };

  DynamicLibrary() = default;
  DynamicLibrary(const DynamicLibrary&) = delete;
  DynamicLibrary& operator=(const DynamicLibrary&) = delete;
  DynamicLibrary(DynamicLibrary&& other) noexcept;
  DynamicLibrary& operator=(DynamicLibrary&& other) noexcept;
  ~DynamicLibrary();

  static DynamicLibrary Load(const std::string& path, Search search);

  bool IsLoaded() const { return m_handle != nullptr; }
  void* Symbol(const char* name) const;
  void Free();

  // The system's code for the last failure of this thread (GetLastError, or 0 on Linux).
  static uint32_t LastError();

 private:
  explicit DynamicLibrary(void* handle) : m_handle(handle) {}
  void* m_handle = nullptr;
};

}  // namespace quorix::platform
