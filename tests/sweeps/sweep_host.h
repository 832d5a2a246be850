// The host of the sweeps: the staged library loaded as the host loads it, one simulated camera whose
// password carries the canary, a connected camera object, and a way to run any row of the table. Streams
// go to the RTSP client library's scripted receiver: the sweeps need no video, and the network receiver's
// media threads would outlive the test and stand in the way of the leak check at exit.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/dynamic_library.h"
#include "platform/module_path.h"
#include "quorix/exports.h"
#include "simulator/simulated_camera.h"
#include "standins/rtsp_client/scripted_control.h"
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
  // The staged library, or the one of an installation of the test's own.
  explicit SweepHost(const std::string& library = test::LibraryPath())
      : m_library_path(library),
        m_library(platform::DynamicLibrary::Load(library, platform::DynamicLibrary::Search::kStandard)),
        m_rtsp(platform::DynamicLibrary::Load(RtspClientBeside(library),
                                              platform::DynamicLibrary::Search::kStandard)) {
    m_exports.set_info = reinterpret_cast<QuorixSetInfoFunc>(m_library.Symbol("QuorixSetInfo"));
    m_exports.onvif_set_info = reinterpret_cast<ONVIFSetInfoFunc>(m_library.Symbol("ONVIFSetInfo"));
    m_scratch = std::make_unique<std::array<std::byte, kScratchBytes>>();
    m_receivers = standins::FindScriptedControl(m_rtsp);
    if (m_receivers != nullptr) m_receivers->UseScripted(true);
  }
  ~SweepHost() {
    Disconnect();
    if (m_receivers != nullptr) m_receivers->UseScripted(false);
  }
  SweepHost(const SweepHost&) = delete;
  SweepHost& operator=(const SweepHost&) = delete;

  bool Loaded() const {
    return m_exports.set_info != nullptr && m_exports.onvif_set_info != nullptr && m_receivers != nullptr;
  }

  // Connects the camera object of the sweep; false when it does not log in.
  bool Connect(int port, const char* password) {
    m_port = port;
    m_password = password;
    m_host = std::make_unique<test::OneCameraHost>(m_library_path);
    m_object = m_host->Connect(port, kUser, password);
    m_connected = m_object != nullptr;
    return m_object != nullptr;
  }
  void Disconnect() {
    m_connected = false;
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
                  .connect =
                      [this] {
                        test::OneCameraHost other(m_library_path);
                        other.Connect(m_port, kUser, m_password.c_str());
                        return other.LastCode();
                      },
                  .still_connected = [this] { return m_connected.load(); }};
    return row.call(call, row.argument);
  }

 private:
  static constexpr std::size_t kScratchBytes = 256 * 1024;
  // The plug-in loaded the stand-in from the KesCodecLib folder beside its own; loading it again reaches
  // the same instance.
  static std::string RtspClientBeside(const std::string& library) {
    return (std::filesystem::path(library).parent_path().parent_path() / "KesCodecLib" /
            ("KesRTSP_Client" + std::string(platform::LibrarySuffix())))
        .string();
  }

  std::string m_library_path;
  platform::DynamicLibrary m_library;
  platform::DynamicLibrary m_rtsp;
  standins::ScriptedControl* m_receivers = nullptr;
  Exports m_exports;
  std::unique_ptr<std::array<std::byte, kScratchBytes>> m_scratch;
  std::unique_ptr<test::OneCameraHost> m_host;
  IQuorixObject* m_object = nullptr;
  std::atomic<bool> m_connected{false};
  int m_port = 0;
  std::string m_password;
};

}  // namespace quorix::sweeps
