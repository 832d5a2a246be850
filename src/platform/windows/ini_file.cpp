#include <windows.h>

#include <vector>

#include "platform/ini_file.h"

namespace quorix::platform {
namespace {

// The longest value that a read returns; a longer one comes back cut.
constexpr std::size_t kMaxValueBytes = 4096;

}  // namespace

std::string IniReadString(const std::string& path, std::string_view section, std::string_view key,
                          std::string_view fallback) {
  std::vector<char> buffer(kMaxValueBytes);
  const DWORD n = GetPrivateProfileStringA(std::string(section).c_str(), std::string(key).c_str(),
                                           std::string(fallback).c_str(), buffer.data(),
                                           static_cast<DWORD>(buffer.size()), path.c_str());
  return std::string(buffer.data(), n);
}

int IniReadInt(const std::string& path, std::string_view section, std::string_view key, int fallback) {
  return static_cast<int>(
      GetPrivateProfileIntA(std::string(section).c_str(), std::string(key).c_str(), fallback, path.c_str()));
}

bool IniWriteString(const std::string& path, std::string_view section, std::string_view key,
                    std::string_view value) {
  return WritePrivateProfileStringA(std::string(section).c_str(), std::string(key).c_str(),
                                    std::string(value).c_str(), path.c_str()) != 0;
}

}  // namespace quorix::platform
