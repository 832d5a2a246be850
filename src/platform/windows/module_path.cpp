#include <windows.h>

#include <string>

#include "platform/module_path.h"

namespace quorix::platform {

std::string LoadedModulePath(std::span<const std::string_view> names) {
  for (const auto name : names) {
    const HMODULE module = GetModuleHandleA(std::string(name).c_str());
    if (module == nullptr) continue;
    char path[MAX_PATH] = {};
    const DWORD n = GetModuleFileNameA(module, path, MAX_PATH);
    if (n > 0 && n < MAX_PATH) return std::string(path, n);
  }
  return HostProgramPath();
}

std::string HostProgramPath() {
  char path[MAX_PATH] = {};
  const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  return n > 0 && n < MAX_PATH ? std::string(path, n) : std::string();
}

char PathSeparator() { return '\\'; }

std::string_view LibrarySuffix() { return ".dll"; }

std::string SystemFolder() {
  char path[MAX_PATH] = {};
  const UINT n = GetWindowsDirectoryA(path, MAX_PATH);
  return n > 0 && n < MAX_PATH ? std::string(path, n) : std::string("C:\\Windows");
}

std::string TempFolder() {
  char path[MAX_PATH + 1] = {};
  const DWORD n = GetTempPathA(MAX_PATH + 1, path);
  std::string dir = n > 0 && n <= MAX_PATH ? std::string(path, n) : std::string(".");
  if (dir.size() > 1 && dir.back() == '\\') dir.pop_back();
  return dir;
}

}  // namespace quorix::platform
