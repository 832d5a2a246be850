// An installation of a test's own: the staged library and RTSP client library beside the ONVIF.ini that
// the test gives, for settings that only the library's folder holds.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/module_path.h"
#include "support/staged_library.h"

namespace quorix::test {

class OwnInstallation {
 public:
  explicit OwnInstallation(const std::string& onvif_ini)
      : m_root(std::filesystem::temp_directory_path() / ("quorix-install-" + std::to_string(::getpid()))) {
    namespace fs = std::filesystem;
    const std::string rtsp_client = "KesRTSP_Client" + std::string(platform::LibrarySuffix());
    fs::remove_all(m_root);
    fs::create_directories(m_root / "Protocol");
    fs::create_directories(m_root / "KesCodecLib");
    fs::copy_file(Stage() / "Protocol" / LibraryFileName(), m_root / "Protocol" / LibraryFileName());
    fs::copy_file(Stage() / "KesCodecLib" / rtsp_client, m_root / "KesCodecLib" / rtsp_client);
    std::ofstream(m_root / "Protocol" / "ONVIF.ini") << onvif_ini;
  }
  ~OwnInstallation() { std::filesystem::remove_all(m_root); }
  OwnInstallation(const OwnInstallation&) = delete;
  OwnInstallation& operator=(const OwnInstallation&) = delete;

  std::string LibraryPath() const { return (m_root / "Protocol" / LibraryFileName()).string(); }

 private:
  std::filesystem::path m_root;
};

}  // namespace quorix::test
