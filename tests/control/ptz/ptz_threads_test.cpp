// PTZ calls of one camera from several host threads: one at a time on the wire, and never behind the camera
// object's lock.
#include <future>
#include <mutex>
#include <thread>

#include "control/ptz/ptz_fixture.h"

namespace quorix::control::testing {
namespace {

// Holds a lock on a thread of its own, as a settings command or a firmware upload holds the camera object's.
class HeldLock {
 public:
  // Returns only once the other thread has the mutex, so the caller can count on it being held.
  // The thread keeps a reference to the mutex, which must therefore outlive this object.
  explicit HeldLock(std::mutex& lock) {
    std::promise<void> held;
    auto taken = held.get_future();
    m_thread = std::thread([&lock, &held, release = m_release.get_future()]() mutable {
      const std::lock_guard guard(lock);
      held.set_value();
      release.wait();
    });
    taken.wait();
  }
  // The release has to come before the join: the thread waits for it, so joining first would never
  // return.
  ~HeldLock() {
    m_release.set_value();
    m_thread.join();
  }

 private:
  std::promise<void> m_release;
  std::thread m_thread;
};

TEST_F(PtzTest, AStopWaitsForTheCallBeforeItButNotForTheObjectLock) {
  Start();
  std::mutex object_lock;  // standing in for the camera object's
  // Declared after the mutex and so destroyed before it, which unlocks the mutex while it still
  // exists.
  const HeldLock upload(object_lock);

  // Keeps the first call waiting for its answer, which leaves time to see whether the second one
  // goes out.
  m_camera->SetFault("GetPresets", {.kind = sim::FaultKind::kStall});
  auto reading = std::async(std::launch::async, [&] { return m_ptz->SendPTZCommand(87, 0, 1, nullptr); });
  // Until the first request has arrived, the stop could overtake it and the order checked below
  // would be chance.
  ASSERT_TRUE(m_camera->WaitForRequests(1, std::chrono::seconds(10)));
  auto stopping = std::async(std::launch::async, [&] { return m_ptz->SendPTZCommand(22, 0, 1, nullptr); });
  // False means that the time ran out without a second request; the stop is held back while the
  // first call has no answer.
  EXPECT_FALSE(m_camera->WaitForRequests(2, std::chrono::milliseconds(200)))
      << "the stop goes out only after the call before it";
  m_camera->ReleaseStalled();
  EXPECT_TRUE(reading.get());
  EXPECT_FALSE(stopping.get());

  const auto requests = m_camera->Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].operation, "GetPresets");
  EXPECT_EQ(requests[1].operation, "Stop");
  // The mutex belongs to the thread inside HeldLock. Both calls finished although it was never
  // released, so neither of them needs it.
  EXPECT_FALSE(object_lock.try_lock()) << "the object lock was held all along";
}

TEST_F(PtzTest, CallsFromManyThreadsEachReachTheCameraWhole) {
  Start();
  ChangeNode([](sim::PtzNode& node) {
    node.presets = {{.token = "1", .name = "Door"}, {.token = "2", .name = "Gate"}};
  });
  constexpr int kThreads = 6;
  constexpr int kRounds = 8;
  std::vector<std::thread> threads;
  threads.reserve(kThreads);
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < kRounds; ++round) {
        // Eight rounds take each thread twice through the four kinds of call, from different
        // starting points, so different kinds overlap. Reading the list replaces it while other
        // threads look up names in it.
        switch ((t + round) % 4) {
          case 0: m_ptz->SendPTZCommand(3, 12, 1, nullptr); break;
          case 1: m_ptz->CombinedMove(9, 24, 24, 0); break;
          case 2: m_ptz->SendPTZCommand(87, 0, 1, nullptr); break;
          default: {
            char name[32] = {};
            m_ptz->PresetNumberToName(1, name);
          }
        }
      }
    });
  }
  for (auto& thread : threads) thread.join();
  // One kind in four, the name lookup, sends nothing: 6 * 8 * 3 / 4 = 36 requests.
  const size_t sent = static_cast<size_t>(kThreads * kRounds * 3 / 4);
  EXPECT_EQ(m_camera->RequestCount(), sent);
  // Requests mixed up between threads could lose their valid login, so each one is checked and not
  // just the number of them.
  for (const auto& request : m_camera->Requests()) EXPECT_TRUE(request.authenticated) << request.operation;
  EXPECT_EQ(m_ptz->Presets().size(), 2u);
}

}  // namespace
}  // namespace quorix::control::testing
