// A host connecting simulated cameras through the library's exports: each outcome the host can hear, many
// cameras at once, and disconnection while a camera stalls.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <future>
#include <map>
#include <mutex>
#include <vector>

#include "platform/dynamic_library.h"
#include "quorix/camera_info.h"
#include "quorix/connect.h"
#include "quorix/exports.h"
#include "quorix/interfaces.h"
#include "quorix/object.h"
#include "simulator/simulated_camera.h"
#include "support/canary.h"
#include "support/connect_exports.h"

namespace quorix {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using std::chrono::steady_clock;

constexpr char kUser[] = "admin";
constexpr auto& kPassword = ::quorix::test::kCanaryPassword;

// Every report the host heard, by camera object.
class Reports final : public CQuorixConnectCallback {
 public:
  void OnConnectStatus(int32_t code, int32_t, IQuorixObject* object, QuorixCameraInfo* info) override {
    const std::lock_guard lock(m_lock);
    m_codes[object] = code;
    if (info != nullptr) m_info[object] = *info;
    m_changed.notify_all();
  }
  bool WaitFor(std::size_t count, seconds limit) {
    std::unique_lock lock(m_lock);
    return m_changed.wait_for(lock, limit, [&] { return m_codes.size() >= count; });
  }
  int32_t CodeOf(IQuorixObject* object) {
    const std::lock_guard lock(m_lock);
    return m_codes.count(object) != 0 ? m_codes[object] : -100;
  }
  QuorixCameraInfo InfoOf(IQuorixObject* object) {
    const std::lock_guard lock(m_lock);
    return m_info[object];
  }

 private:
  std::mutex m_lock;
  std::condition_variable m_changed;
  std::map<IQuorixObject*, int32_t> m_codes;
  std::map<IQuorixObject*, QuorixCameraInfo> m_info;
};

class ConnectCameraTest : public test::ConnectExportsTest {
 protected:
  static sim::CameraSettings Settings() {
    sim::CameraSettings settings;
    settings.users = {{kUser, kPassword}};
    settings.worker_threads = 32;
    return settings;
  }

  sim::SimulatedCamera& StartCamera(sim::CameraSettings settings) {
    m_cameras.push_back(std::make_unique<sim::SimulatedCamera>(std::move(settings)));
    EXPECT_TRUE(m_cameras.back()->Start());
    return *m_cameras.back();
  }

  static QuorixConnectInfo Record(const sim::SimulatedCamera& camera, const char* password = kPassword) {
    QuorixConnectInfo record{};
    std::strcpy(record.host, "127.0.0.1");
    record.port = camera.Port();
    std::strcpy(record.user_name, kUser);
    std::strcpy(record.password, password);
    record.Timeout = 5;
    return record;
  }

  IQuorixObject* Connect(const QuorixConnectInfo& record, Reports& callback, int32_t* slot = nullptr) {
    IQuorixObject* object = nullptr;
    const int32_t taken = m_connect(const_cast<QuorixConnectInfo*>(&record), &callback, &object);
    EXPECT_GE(taken, 0);
    m_slots.push_back(taken);
    if (slot != nullptr) *slot = taken;
    return object;
  }

  void TearDown() override {
    for (const int32_t slot : m_slots) m_disconnect(slot);
    for (auto& camera : m_cameras) camera->Stop();
  }

  std::vector<std::unique_ptr<sim::SimulatedCamera>> m_cameras;
  std::vector<int32_t> m_slots;
  // The host's callback outlives every connection, which may still report until it is disconnected.
  Reports reports;
};

TEST_F(ConnectCameraTest, EachStateOfACameraGivesItsCode) {
  struct Case {
    const char* what;
    std::function<void(sim::CameraSettings&)> shape;
    const char* password;
    int32_t code;
  };
  const Case cases[] = {
      {"a camera whose clock is hours off and refuses stale tokens",
       [](sim::CameraSettings& s) { s.clock_offset = std::chrono::hours(-6); }, kPassword, kConnectLoggedIn},
      {"a wrong password", [](sim::CameraSettings&) {}, "not-the-password", kConnectNotAuthorised},
      {"a camera waiting for its first login",
       [](sim::CameraSettings& s) { s.auth = sim::AuthMode::kFirstLogin; }, kPassword, kConnectFirstLogin},
      {"a camera that answers garbage", [](sim::CameraSettings&) {}, kPassword, kConnectFailed},
  };
  std::vector<IQuorixObject*> objects;
  for (const Case& c : cases) {
    sim::CameraSettings settings = Settings();
    c.shape(settings);
    sim::SimulatedCamera& camera = StartCamera(settings);
    if (c.code == kConnectFailed)
      camera.SetFault(sim::FaultPlan::kAnyOperation, {.kind = sim::FaultKind::kGarbage});
    objects.push_back(Connect(Record(camera, c.password), reports));
  }
  ASSERT_TRUE(reports.WaitFor(std::size(cases), seconds(30)));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(reports.CodeOf(objects[i]), cases[i].code) << cases[i].what;
  }
  const QuorixCameraInfo logged_in = reports.InfoOf(objects[0]);
  EXPECT_STREQ(logged_in.manufacturer, "SIMCAM");
  EXPECT_NE(objects[0]->interfaces.video, nullptr) << "the host holds the interfaces after code 0";
}

TEST_F(ConnectCameraTest, TwoHundredFiftySixCamerasConnectAtOnceAndAStalledOneDelaysNone) {
  sim::CameraSettings settings = Settings();
  settings.worker_threads = 300;
  sim::SimulatedCamera& camera = StartCamera(settings);
  sim::SimulatedCamera& stalled = StartCamera(Settings());
  stalled.SetFault("GetDeviceInformation", {.kind = sim::FaultKind::kStall});

  QuorixConnectInfo patient = Record(stalled);
  patient.Timeout = 100;  // its request outlasts the test unless the disconnection ends it
  IQuorixObject* stalled_object = Connect(patient, reports);
  std::vector<IQuorixObject*> objects;
  const QuorixConnectInfo record = Record(camera);
  const auto started = steady_clock::now();
  for (int i = 1; i < 256; ++i) objects.push_back(Connect(record, reports));
  ASSERT_TRUE(reports.WaitFor(255, seconds(120)));
  const auto took = steady_clock::now() - started;
  for (IQuorixObject* object : objects) EXPECT_EQ(reports.CodeOf(object), kConnectLoggedIn);
  EXPECT_EQ(reports.CodeOf(stalled_object), -100) << "the stalled camera is still setting up";
  EXPECT_LT(took, seconds(100));

  Reports overflow;
  IQuorixObject* untouched = nullptr;
  QuorixConnectInfo extra = record;
  EXPECT_EQ(m_connect(&extra, &overflow, &untouched), -1);
  EXPECT_EQ(untouched, nullptr);
  EXPECT_EQ(overflow.CodeOf(nullptr), kConnectNoFreeSlot);

  // Disconnecting the stalled camera ends its pending request instead of waiting it out.
  const auto before = steady_clock::now();
  m_disconnect(m_slots.front());
  EXPECT_LT(steady_clock::now() - before, seconds(3));
}

// A host that, inside the report of a connection, first has another of its threads switch the video off and
// waits for it (as a host that hands reports to its window thread does), then disconnects the camera on the
// thread the report came on.
class DisconnectingReport final : public CQuorixConnectCallback {
 public:
  explicit DisconnectingReport(QuorixDisconnectFunc disconnect) : m_disconnect(disconnect) {}
  void SetSlot(int32_t slot) {
    const std::lock_guard lock(m_lock);
    m_slot = slot;
    m_changed.notify_all();
  }
  void OnConnectStatus(int32_t code, int32_t, IQuorixObject* object, QuorixCameraInfo*) override {
    std::unique_lock lock(m_lock);
    // The report may come before QuorixConnect has returned the slot.
    m_changed.wait_for(lock, seconds(10), [&] { return m_slot >= 0; });
    const int32_t slot = m_slot;
    lock.unlock();
    bool video_answered = true;
    if (code == kConnectLoggedIn && object != nullptr && object->interfaces.video != nullptr) {
      IQuorixVideo* video = object->interfaces.video;
      // Kept beyond the report, so that a slot that waits for it cannot hold the report up as well.
      m_otherThread = std::async(std::launch::async, [video] { video->EnableVideo(0, 0, 0); });
      video_answered = m_otherThread.wait_for(seconds(5)) == std::future_status::ready;
    }
    m_disconnect(slot);
    lock.lock();
    m_code = code;
    m_videoAnswered = video_answered;
    m_returned = true;
    m_changed.notify_all();
  }
  bool WaitReturned(seconds limit) {
    std::unique_lock lock(m_lock);
    return m_changed.wait_for(lock, limit, [&] { return m_returned; });
  }
  int32_t Code() {
    const std::lock_guard lock(m_lock);
    return m_code;
  }
  bool VideoAnswered() {
    const std::lock_guard lock(m_lock);
    return m_videoAnswered;
  }

 private:
  QuorixDisconnectFunc m_disconnect;
  std::mutex m_lock;
  std::condition_variable m_changed;
  int32_t m_slot = -1;
  int32_t m_code = -100;
  bool m_videoAnswered = false;
  bool m_returned = false;
  std::future<void> m_otherThread;
};

TEST_F(ConnectCameraTest, TheHostsCallsFromInsideTheReportAnswerAndADisconnectionThereFreesTheSlot) {
  sim::SimulatedCamera& camera = StartCamera(Settings());
  sim::SimulatedCamera& refusing = StartCamera(Settings());
  refusing.RefuseConnections();
  struct Case {
    const char* what;
    sim::SimulatedCamera* camera;
    int32_t code;
  };
  for (const Case& c : {Case{"a logged-in camera", &camera, kConnectLoggedIn},
                        Case{"a camera that refuses the connection", &refusing, kConnectFailed}}) {
    DisconnectingReport report(m_disconnect);
    const QuorixConnectInfo record = Record(*c.camera);
    IQuorixObject* object = nullptr;
    const int32_t slot = m_connect(const_cast<QuorixConnectInfo*>(&record), &report, &object);
    ASSERT_GE(slot, 0) << c.what;
    report.SetSlot(slot);
    ASSERT_TRUE(report.WaitReturned(seconds(20))) << c.what << ": QuorixDisconnect waited for itself";
    EXPECT_EQ(report.Code(), c.code) << c.what;
    EXPECT_TRUE(report.VideoAnswered()) << c.what << ": a slot waited for the report to return";

    // The slot is free again and serves the next connection.
    Reports next;
    IQuorixObject* again = nullptr;
    const QuorixConnectInfo logged_in = Record(camera);
    const int32_t taken = m_connect(const_cast<QuorixConnectInfo*>(&logged_in), &next, &again);
    EXPECT_EQ(taken, slot) << c.what;
    EXPECT_EQ(again, object) << c.what;
    ASSERT_TRUE(next.WaitFor(1, seconds(20))) << c.what;
    EXPECT_EQ(next.CodeOf(again), kConnectLoggedIn) << c.what;
    m_disconnect(taken);
  }
}

}  // namespace
}  // namespace quorix
