// Connections through the exports while other host threads disconnect: each connection ends in exactly one
// report, whatever another thread does to its slot.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/dynamic_library.h"
#include "quorix/connect.h"
#include "quorix/exports.h"
#include "quorix/object.h"
#include "simulator/simulated_camera.h"
#include "support/canary.h"
#include "support/connect_exports.h"

namespace quorix {
namespace {

constexpr char kUser[] = "admin";
constexpr auto& kPassword = test::kCanaryPassword;

class CountedReport final : public CQuorixConnectCallback {
 public:
  void OnConnectStatus(int32_t code, int32_t, IQuorixObject*, QuorixCameraInfo*) override {
    const std::lock_guard lock(m_lock);
    static_cast<void>(code);
    ++m_reports;
  }
  int Reports() {
    const std::lock_guard lock(m_lock);
    return m_reports;
  }

 private:
  std::mutex m_lock;
  int m_reports = 0;
};

class ConnectionRacesTest : public test::ConnectExportsTest {
 protected:
  static QuorixConnectInfo Record(int port, const std::string& user, const std::string& password) {
    QuorixConnectInfo record{};
    std::strcpy(record.host, "127.0.0.1");
    record.port = port;
    std::strncpy(record.user_name, user.c_str(), sizeof record.user_name - 1);
    std::strncpy(record.password, password.c_str(), sizeof record.password - 1);
    record.Timeout = 5;
    return record;
  }
};

// One thread disconnects slot 0 again and again, a free slot most of the time, while two others connect and
// disconnect: the table hands out no slot that is being torn down and tears down no object that a
// connection is setting up, and every connection has had its one report when its disconnection returns.
TEST_F(ConnectionRacesTest, AStrayDisconnectionOfSlotZeroLeavesEveryConnectionOneReport) {
  sim::CameraSettings settings;
  settings.users = {{kUser, kPassword}};
  settings.worker_threads = 16;
  sim::SimulatedCamera camera(settings);
  ASSERT_TRUE(camera.Start());

  std::atomic<bool> stop{false};
  std::thread stray([&] {
    while (!stop) m_disconnect(0);
  });
  std::vector<std::unique_ptr<CountedReport>> reports;
  std::mutex reports_lock;
  std::atomic<int> wrong{0};
  const auto rounds = [&] {
    const QuorixConnectInfo record = Record(camera.Port(), kUser, kPassword);
    for (int round = 0; round < 200; ++round) {
      auto report = std::make_unique<CountedReport>();
      CountedReport* kept = report.get();
      {
        const std::lock_guard lock(reports_lock);
        reports.push_back(std::move(report));
      }
      QuorixConnectInfo copy = record;
      IQuorixObject* object = nullptr;
      const int32_t slot = m_connect(&copy, kept, &object);
      if (slot < 0) {
        ++wrong;
        continue;
      }
      m_disconnect(slot);
      if (kept->Reports() != 1) ++wrong;
    }
  };
  std::thread first(rounds);
  std::thread second(rounds);
  first.join();
  second.join();
  stop = true;
  stray.join();
  EXPECT_EQ(wrong.load(), 0);
  for (const auto& report : reports) EXPECT_LE(report->Reports(), 1);
}

}  // namespace
}  // namespace quorix
