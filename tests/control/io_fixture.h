// A simulated camera with relays and inputs, the connection to it, the I/O component on that connection,
// and the log lines it writes.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/log.h"
#include "camera/camera_link.h"
#include "control/io/io_control.h"
#include "simulator/simulated_camera.h"
#include "support/canary.h"

namespace quorix::control::testing {

inline constexpr char kUser[] = "admin";
inline constexpr auto& kPassword = ::quorix::test::kCanaryPassword;

struct IoCamera {
  int relays = 1;
  int inputs = 1;
  std::string manufacturer = "SimCam";
  bool query_io = true;
};

class IoTest : public ::testing::Test {
 protected:
  void Start(const IoCamera& shape) {
    sim::CameraSettings settings;
    settings.users = {{kUser, kPassword}};
    settings.relay_outputs = shape.relays;
    settings.digital_inputs = shape.inputs;
    settings.manufacturer = shape.manufacturer;
    settings.worker_threads = 4;
    m_camera = std::make_unique<sim::SimulatedCamera>(settings);
    ASSERT_TRUE(m_camera->Start());
    // Tokens on the computer's clock, which the simulated camera shares, so that no clock query goes out.
    m_link = std::make_unique<camera::CameraLink>(
        camera::LinkSettings{
            .host = "127.0.0.1", .port = m_camera->Port(), .user = kUser, .password = kPassword},
        [] { return false; });
    m_link->Addresses().device = m_camera->DeviceServiceUrl();
    m_io = std::make_unique<IoControl>(
        *m_link, IoCameraFacts{.manufacturer = shape.manufacturer, .query_io = shape.query_io});
    SetLogWatcher([this](std::string_view line) {
      const std::lock_guard guard(m_logLock);
      m_log.emplace_back(line);
    });
  }

  void TearDown() override { SetLogWatcher(nullptr); }

  // Changes the simulated relays: camera.Relays([](auto& relays) { relays[0].idle_state = "closed"; }).
  template <class Change>
  void Relays(Change&& change) {
    m_camera->WithState([&](sim::CameraState& state) { change(state.relays); });
  }
  std::vector<sim::RelayOutput> CameraRelays() {
    return m_camera->WithState([](sim::CameraState& state) { return state.relays; });
  }

  std::vector<std::string> Log() {
    const std::lock_guard guard(m_logLock);
    return m_log;
  }
  bool Logged(const std::string& line) {
    const auto lines = Log();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  std::unique_ptr<sim::SimulatedCamera> m_camera;
  std::unique_ptr<camera::CameraLink> m_link;
  std::unique_ptr<IoControl> m_io;

 private:
  std::mutex m_logLock;
  std::vector<std::string> m_log;
};

}  // namespace quorix::control::testing
