// A simulated camera with an input and two relays, the connection to it, an event puller on that
// connection with a recording host, and a clock on which every pause of the puller is over at once.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/log.h"
#include "camera/camera_link.h"
#include "event_host.h"
#include "media/events/event_puller.h"
#include "platform/clock.h"
#include "simulator/simulated_camera.h"
#include "support/canary.h"

namespace quorix::media::testing {

inline constexpr char kUser[] = "admin";
inline constexpr auto& kPassword = ::quorix::test::kCanaryPassword;

// Ten seconds pass between any two readings of the tick count, so the puller never waits for its pauses;
// it still waits for the camera, which holds each PullMessages until an event comes.
class HurriedClock final : public platform::ClockSource {
 public:
  uint32_t TickCountMs() override { return m_ticks.fetch_add(10000) + 10000; }
  std::time_t UtcNow() override { return platform::SystemClock().UtcNow(); }
  void SleepMs(uint32_t) override {}

 private:
  std::atomic<uint32_t> m_ticks{0};
};

class PullerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLogWatcher([this](std::string_view line) {
      const std::lock_guard guard(m_logLock);
      m_log.emplace_back(line);
    });
  }
  void TearDown() override {
    m_puller.reset();
    platform::SetClockForTesting(nullptr);
    SetLogWatcher(nullptr);
  }

  void StartCamera(sim::CameraSettings settings = {}) {
    settings.users = {{kUser, kPassword}};
    settings.relay_outputs = 2;
    settings.digital_inputs = 1;
    settings.worker_threads = 8;
    settings.replay_folder = m_replay;
    m_camera = std::make_unique<sim::SimulatedCamera>(settings);
    ASSERT_TRUE(m_camera->Start());
    m_link = std::make_unique<camera::CameraLink>(
        camera::LinkSettings{
            .host = "127.0.0.1", .port = m_camera->Port(), .user = kUser, .password = kPassword},
        [this] { return !m_replay.empty(); });
    m_link->Addresses().device = m_camera->DeviceServiceUrl();
    m_link->Addresses().events = m_camera->ServiceUrl("events");
  }

  void MakePuller(EventPullerContext context = {}) {
    context.host = "127.0.0.1";
    context.device_address = m_link->Addresses().device;
    context.event_address = m_link->Addresses().events;
    if (!context.callback) context.callback = [this] { return &m_host; };
    // The camera's own token lists, as the I/O component keeps them.
    context.find_relay_token = [](const char* token, int32_t* index) {
      const std::string text = token;
      if (text != "relayoutput_1" && text != "relayoutput_2") return false;
      *index = text.back() - '1';
      return true;
    };
    m_puller = std::make_unique<EventPuller>(*m_link, std::move(context));
  }

  // Until a PullMessages has come on the `count`-th subscription: the subscription exists, and events raised
  // from now on reach the puller.
  bool WaitForPullOnSubscription(std::size_t count) {
    return WaitFor([&] {
      std::size_t subscriptions = 0;
      for (const auto& request : m_camera->Requests()) {
        if (request.operation == "CreatePullPointSubscription") ++subscriptions;
        if (request.operation == "PullMessages" && subscriptions >= count) return true;
      }
      return false;
    });
  }

  // Waits on the camera's request log, which every exchange wakes.
  template <class Condition>
  bool WaitFor(Condition condition) {
    for (std::size_t seen = m_camera->RequestCount(); !condition(); ++seen) {
      if (!m_camera->WaitForRequests(seen + 1, std::chrono::seconds(10))) return condition();
    }
    return true;
  }

  bool Logged(const std::string& line) {
    const std::lock_guard guard(m_logLock);
    return std::find(m_log.begin(), m_log.end(), line) != m_log.end();
  }

  std::vector<std::string> RequestBodies(std::string_view operation) {
    std::vector<std::string> bodies;
    for (const auto& request : m_camera->Requests()) {
      if (request.operation == operation) bodies.push_back(request.body);
    }
    return bodies;
  }

  std::string m_replay;
  std::unique_ptr<sim::SimulatedCamera> m_camera;
  std::unique_ptr<camera::CameraLink> m_link;
  EventHost m_host;
  std::unique_ptr<EventPuller> m_puller;
  HurriedClock m_clock;

 private:
  std::mutex m_logLock;
  std::vector<std::string> m_log;
};

}  // namespace quorix::media::testing
