// Where a test program finds the built library: test programs live in <stage>/tests, the library in
// <stage>/Protocol and the RTSP client library in <stage>/KesCodecLib, as in an installation.
#pragma once

#include <filesystem>
#include <string>

#include "platform/module_path.h"

namespace quorix::test {

inline std::filesystem::path Stage() {
  return std::filesystem::path(platform::HostProgramPath()).parent_path().parent_path();
}

inline std::string LibraryFileName() { return "ONVIF" + std::string(platform::LibrarySuffix()); }

inline std::string LibraryPath() { return (Stage() / "Protocol" / LibraryFileName()).string(); }

}  // namespace quorix::test
