// The host of the sweeps: the staged library loaded as the host loads it, one simulated camera whose
// password carries the canary, a connected camera object, and a way to run any row of the table.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "platform/dynamic_library.h"
#include "quorix/exports.h"
#include "simulator/simulated_camera.h"
#include "support/canary.h"
#include "support/one_camera_host.h"
#include "support/staged_library.h"
#include "sweeps/host_commands.h"

namespace quorix::sweeps {

constexpr char kUser[] = "admin";

// A camera with room for every command: PTZ, two relays and two inputs, and the canary in its password.
inline sim::CameraSettings SweepCameraSettings() {
  sim::CameraSettings settings;
  settings.users = {{kUser, test::kCanaryPassword}};
  settings.relay_outputs = 2;
  settings.digital_inputs = 2;
  return settings;
}

class SweepHost {
 public:
  SweepHost()
      : m_library(platform::DynamicLibrary::Load(test::LibraryPath(),
                                                 platform::DynamicLibrary::Search::kStandard)) {
    m_exports.set_info = reinterpret_cast<QuorixSetInfoFunc>(m_library.Symbol("QuorixSetInfo"));
    m_exports.onvif_set_info = reinterpret_cast<ONVIFSetInfoFunc>(m_library.Symbol("ONVIFSetInfo"));
    m_scratch = std::make_unique<std::array<std::byte, kScratchBytes>>();
  }

  bool Loaded() const { return m_exports.set_info != nullptr && m_exports.onvif_set_info != nullptr; }

  // Connects the camera object of the sweep; false when it does not log in.
  bool Connect(int port, const char* password) {
    m_port = port;
    m_password = password;
    m_host = std::make_unique<test::OneCameraHost>();
    m_object = m_host->Connect(port, kUser, password);
    return m_object != nullptr;
  }
  void Disconnect() {
    if (m_host) m_host->Disconnect();
    m_object = nullptr;
  }
  IQuorixObject* Object() const { return m_object; }

  int32_t Run(const HostCommand& row) {
    HostCall call{.object = m_object,
                  .exports = m_exports,
                  .port = m_port,
                  .user = kUser,
                  .password = m_password.c_str(),
                  .scratch = {m_scratch->data(), m_scratch->size()},
                  .connect = [this] {
                    test::OneCameraHost other;
                    other.Connect(m_port, kUser, m_password.c_str());
                    return other.LastCode();
                  }};
    return row.call(call, row.argument);
  }

 private:
  static constexpr std::size_t kScratchBytes = 256 * 1024;
  platform::DynamicLibrary m_library;
  Exports m_exports;
  std::unique_ptr<std::array<std::byte, kScratchBytes>> m_scratch;
  std::unique_ptr<test::OneCameraHost> m_host;
  IQuorixObject* m_object = nullptr;
  int m_port = 0;
  std::string m_password;
};

}  // namespace quorix::sweeps
