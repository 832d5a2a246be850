// The firmware upload against the simulated camera and its upload page: files of the page's test pattern,
// and the page's address given to StartFirmwareUpgrade.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "control/device/device_fixture.h"
#include "simulator/firmware_page.h"

namespace quorix::control::testing {

class FirmwareTest : public DeviceTest {
 protected:
  void TearDown() override {
    if (m_page) m_page->Stop();
    for (const auto& file : m_files) std::filesystem::remove(file);
    DeviceTest::TearDown();
  }

  // The camera, its page, and StartFirmwareUpgrade naming it after `delay`.
  void StartWithPage(sim::FirmwarePageSettings page, const std::string& delay = "PT0S",
                     const DeviceCamera& shape = {}) {
    Start(shape);
    m_page = std::make_unique<sim::FirmwarePage>(std::move(page));
    ASSERT_TRUE(m_page->Start());
    SetUploadUri(m_page->Url(), delay);
  }

  void SetUploadUri(const std::string& uri, const std::string& delay = "PT0S") {
    State([&](sim::CameraState& state) {
      state.firmware.upload_uri = uri;
      state.firmware.upload_delay = delay;
    });
  }

  // A file of `length` bytes of the page's pattern, written in blocks.
  std::string PatternFile(uint64_t length) {
    const auto path =
        std::filesystem::temp_directory_path() /
        ("device-firmware-" + std::to_string(::getpid()) + "-" + std::to_string(m_files.size()));
    std::ofstream out(path, std::ios::binary);
    std::vector<char> block(1 << 20);
    for (uint64_t offset = 0; offset < length;) {
      const size_t n = static_cast<size_t>(std::min<uint64_t>(block.size(), length - offset));
      for (size_t i = 0; i < n; ++i) block[i] = static_cast<char>(sim::PatternByte(offset + i));
      out.write(block.data(), static_cast<std::streamsize>(n));
      offset += n;
    }
    m_files.push_back(path.string());
    return path.string();
  }

  static QuorixFirmwareInfo Record(const std::string& path, uint32_t brand_id) {
    QuorixFirmwareInfo record{};
    std::snprintf(record.path, sizeof record.path, "%s", path.c_str());
    record.brand_id = brand_id;
    return record;
  }

  sim::FirmwarePageSettings Digest() const {
    sim::FirmwarePageSettings page;
    page.auth = sim::FirmwareAuth::kDigest;
    page.user = kUser;
    page.password = kPassword;
    return page;
  }

  std::unique_ptr<sim::FirmwarePage> m_page;
  std::vector<std::string> m_files;
};

}  // namespace quorix::control::testing
