// A simulated camera, the connection to it, the device-settings components on that connection, the log
// lines they write, a clock that never sleeps, and makers' roads that count their calls.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/log.h"
#include "camera/camera_link.h"
#include "control/device/device_control.h"
#include "platform/clock.h"
#include "simulator/simulated_camera.h"
#include "support/canary.h"

namespace quorix::control::testing {

inline constexpr char kUser[] = "admin";
inline constexpr auto& kPassword = ::quorix::test::kCanaryPassword;

// The system's clock, with an optional fixed UTC time, whose sleeps and pauses are only written down.
class TestClock final : public platform::ClockSource {
 public:
  uint32_t TickCountMs() override { return platform::SystemClock().TickCountMs(); }
  std::time_t UtcNow() override {
    const std::time_t fixed = m_fixed.load();
    return fixed != 0 ? fixed : platform::SystemClock().UtcNow();
  }
  void SleepMs(uint32_t ms) override {
    const std::lock_guard guard(m_lock);
    m_sleeps.push_back(ms);
  }
  bool WaitMs(std::condition_variable&, std::unique_lock<std::mutex>&, uint32_t ms,
              const std::function<bool()>& done) override {
    SleepMs(ms);
    return done();
  }
  void Fix(std::time_t utc) { m_fixed = utc; }
  std::vector<uint32_t> Sleeps() {
    const std::lock_guard guard(m_lock);
    return m_sleeps;
  }

 private:
  std::atomic<std::time_t> m_fixed{0};
  std::mutex m_lock;
  std::vector<uint32_t> m_sleeps;
};

class CountingMakers final : public DeviceMakerRoads {
 public:
  bool SetTimeSyncMode() override {
    ++sync_modes;
    return true;
  }
  bool MakerLogin() override {
    ++logins;
    return true;
  }
  bool UpgradeFirmware(const std::string& path) override {
    firmware_paths.push_back(path);
    return firmware_result;
  }
  int sync_modes = 0;
  int logins = 0;
  std::vector<std::string> firmware_paths;
  bool firmware_result = true;
};

struct DeviceCamera {
  std::string manufacturer = "SimCam";
  bool with_makers = false;
};

class DeviceTest : public ::testing::Test {
 public:
  void Start(const DeviceCamera& shape = {}) {
    sim::CameraSettings settings;
    settings.users = {{kUser, kPassword, "Administrator"}};
    settings.manufacturer = shape.manufacturer;
    settings.worker_threads = 4;
    m_camera = std::make_unique<sim::SimulatedCamera>(settings);
    ASSERT_TRUE(m_camera->Start());
    platform::SetClockForTesting(&m_clock);
    // Tokens on the computer's clock, so that no clock query goes out.
    m_link = std::make_unique<camera::CameraLink>(
        camera::LinkSettings{
            .host = "127.0.0.1", .port = m_camera->Port(), .user = kUser, .password = kPassword},
        [] { return false; });
    m_link->Addresses().device = m_camera->DeviceServiceUrl();
    m_device = std::make_unique<DeviceControl>(
        *m_link, DeviceFacts{.manufacturer = shape.manufacturer, .model = "SC-1000"},
        shape.with_makers ? &m_makers : nullptr);
    SetLogWatcher([this](std::string_view line) {
      const std::lock_guard guard(m_logLock);
      m_log.emplace_back(line);
    });
  }

  void TearDown() override {
    SetLogWatcher(nullptr);
    platform::SetClockForTesting(nullptr);
  }

  // The components of a connection whose device address is unknown: nothing can be sent.
  std::unique_ptr<DeviceControl> Unconnected() {
    m_bare = std::make_unique<camera::CameraLink>(camera::LinkSettings{}, [] { return false; });
    return std::make_unique<DeviceControl>(*m_bare, DeviceFacts{}, &m_makers);
  }

  std::vector<std::string> Operations() {
    std::vector<std::string> names;
    for (const auto& request : m_camera->Requests()) names.push_back(request.operation);
    return names;
  }

  std::vector<std::string> Log() {
    const std::lock_guard guard(m_logLock);
    return m_log;
  }
  bool Logged(const std::string& line) {
    const auto lines = Log();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  bool LoggedAnywhere(const std::string& text) {
    const auto lines = Log();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
  }

  template <class Read>
  decltype(auto) State(Read&& read) {
    return m_camera->WithState(std::forward<Read>(read));
  }

  TestClock m_clock;
  CountingMakers m_makers;
  std::unique_ptr<sim::SimulatedCamera> m_camera;
  std::unique_ptr<camera::CameraLink> m_link;
  std::unique_ptr<camera::CameraLink> m_bare;
  std::unique_ptr<DeviceControl> m_device;

 private:
  std::mutex m_logLock;
  std::vector<std::string> m_log;
};

}  // namespace quorix::control::testing
