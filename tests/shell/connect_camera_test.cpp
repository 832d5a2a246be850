// A host connecting simulated cameras through the library's exports: each outcome the host can hear, many
// cameras at once, and disconnection while a camera stalls.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <vector>

#include "platform/dynamic_library.h"
#include "quorix/camera_info.h"
#include "quorix/connect.h"
#include "quorix/exports.h"
#include "quorix/object.h"
#include "simulator/simulated_camera.h"
#include "support/staged_library.h"

namespace quorix {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using std::chrono::steady_clock;

constexpr char kUser[] = "admin";
constexpr char kPassword[] = "Simulated-1";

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

class ConnectCameraTest : public testing::Test {
 protected:
  void SetUp() override {
    m_library =
        platform::DynamicLibrary::Load(test::LibraryPath(), platform::DynamicLibrary::Search::kStandard);
    ASSERT_TRUE(m_library.IsLoaded());
    m_connect = reinterpret_cast<QuorixConnectFunc>(m_library.Symbol("QuorixConnect"));
    m_disconnect = reinterpret_cast<QuorixDisconnectFunc>(m_library.Symbol("QuorixDisconnect"));
  }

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

  platform::DynamicLibrary m_library;
  QuorixConnectFunc m_connect = nullptr;
  QuorixDisconnectFunc m_disconnect = nullptr;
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

}  // namespace
}  // namespace quorix
