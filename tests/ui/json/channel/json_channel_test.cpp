// The method channel's queue, worker and gate, driven as a client drives it: texts in, answers out through
// the callback, with a simulated camera where a login is needed.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <filesystem>

#include "base/log.h"
#include "simulator/simulated_camera.h"
#include "support/canary.h"
#include "ui/json/channel/json_channel.h"

namespace quorix::ui::json {
namespace {

using namespace std::chrono_literals;

constexpr char kUser[] = "admin";
constexpr auto& kPassword = ::quorix::test::kCanaryPassword;
constexpr auto kBound = 20s;  // generous: only a hang reaches it

struct Answer {
  std::string text;
  int32_t id;
  bool operator==(const Answer&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Answer& answer) {
  return out << answer.id << ":" << answer.text;
}

// The client's callback: keeps every answer; `during` runs inside the call, on the worker.
class Client final : public WebInterfaceCallBack {
 public:
  void OnResponse(const char* text, int32_t length, int32_t id) override {
    const Answer answer{std::string(text, static_cast<std::size_t>(length)), id};
    {
      const std::lock_guard lock(m_lock);
      m_answers.push_back(answer);
      m_arrived.notify_all();
    }
    // Last: `during` may end the test, and the client with it.
    if (during) during(answer);
  }
  // The first `count` answers, once they are there.
  std::vector<Answer> Wait(std::size_t count) {
    std::unique_lock lock(m_lock);
    m_arrived.wait_for(lock, kBound, [&] { return m_answers.size() >= count; });
    return m_answers;
  }
  std::function<void(const Answer&)> during;

 private:
  std::mutex m_lock;
  std::condition_variable m_arrived;
  std::vector<Answer> m_answers;
};

const Answer kRefusedBeforeLogin{R"({"success":"false"})", 0};
const Answer kClosed{R"({"success":"ture"})", 30};

std::unique_ptr<JsonChannel> MakeChannel(Client& client) {
  auto channel = std::make_unique<JsonChannel>(JsonChannelServices{});
  channel->SetCallback(&client);
  return channel;
}

std::string Login(int port, const char* password = kPassword) {
  return R"({"method":"InitONVIF","username":"admin","password":")" + std::string(password) +
         R"(","ip":"127.0.0.1","port":)" + std::to_string(port) + "}";
}

struct Camera {
  Camera() {
    sim::CameraSettings settings;
    settings.users = {{kUser, kPassword}};
    settings.open_operations = {"GetServices"};
    sim = std::make_unique<sim::SimulatedCamera>(settings);
    EXPECT_TRUE(sim->Start());
  }
  ~Camera() { sim->Stop(); }
  std::unique_ptr<sim::SimulatedCamera> sim;
};

TEST(JsonChannelGate, EverythingButTheLoginAndCloseIsRefusedBeforeALogin) {
  Client client;
  auto channel = MakeChannel(client);
  // Not JSON, not an object, no method, a method of the wrong kind, a name in the wrong case, a real one.
  for (const char* text : {"not json", "[1,2]", R"({"params":{}})", R"({"method":7})",
                           R"({"method":"getprofiles"})", R"({"method":"GetProfiles"})"}) {
    EXPECT_TRUE(channel->Request(text, 3, 0));
  }
  EXPECT_EQ(client.Wait(6), std::vector<Answer>(6, kRefusedBeforeLogin));
}

TEST(JsonChannelGate, AFailedLoginRefusesWithItsIdAndClosesTheGateAgain) {
  Camera camera;
  Client client;
  auto channel = MakeChannel(client);
  channel->Request(Login(camera.sim->Port()).c_str(), 0, 0);
  channel->Request(R"({"method":"GetTimezone"})", 0, 0);   // recognised, and silent
  channel->Request(R"({"method":"NoSuchMethod"})", 0, 0);  // unknown, and silent
  channel->Request(Login(camera.sim->Port(), "wrong").c_str(), 0, 0);
  channel->Request(R"({"method":"GetDiscoveryMode"})", 0, 0);
  const auto answers = client.Wait(3);
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[0], (Answer{R"({"success":"ture"})", 22}));
  EXPECT_EQ(answers[1], (Answer{R"({"success":"false"})", 22}));
  // The earlier login no longer opens the gate: the next camera's request is not sent to the first.
  EXPECT_EQ(answers[2], (Answer{R"({"success":"false"})", 22}));
  EXPECT_EQ(camera.sim->RequestCount("GetDiscoveryMode"), 0u);
}

// Every line the library logs while it lives.
class LogLines {
 public:
  LogLines() {
    SetLogWatcher([this](std::string_view line) {
      const std::lock_guard lock(m_lock);
      m_text += line;
    });
  }
  ~LogLines() { SetLogWatcher(nullptr); }
  std::string Text() {
    const std::lock_guard lock(m_lock);
    return m_text;
  }

 private:
  std::mutex m_lock;
  std::string m_text;
};

TEST(JsonChannelLogin, LogsNoPasswordAndBracketsAnIpv6Host) {
  Camera camera;
  LogLines log;
  Client client;
  auto channel = MakeChannel(client);
  channel->Request(Login(camera.sim->Port()).c_str(), 0, 0);
  channel->Request(Login(camera.sim->Port(), "Wrong-Secret-8").c_str(), 0, 0);
  // Nothing listens on the IPv6 loopback's port 1: the login fails at once.
  channel->Request(
      R"({"method":"InitONVIF","username":"admin","password":"Ipv6-Secret","ip":"::1","port":1})", 0, 0);
  const auto answers = client.Wait(3);
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[0], (Answer{R"({"success":"ture"})", 22}));
  EXPECT_EQ(answers[2], (Answer{R"({"success":"false"})", 22}));
  const std::string text = log.Text();
  EXPECT_NE(text.find("<InitOnvif> m_IP(http://[::1]:1/onvif/device_service)"), std::string::npos) << text;
  EXPECT_NE(text.find("User(admin)"), std::string::npos);
  for (const char* secret : {kPassword, "Wrong-Secret-8", "Ipv6-Secret"}) {
    EXPECT_EQ(text.find(secret), std::string::npos) << secret;
  }
}

TEST(JsonChannelWorker, AnswersInOrderAndACloseReturnsAfterItsAnswer) {
  Client client;
  auto channel = MakeChannel(client);
  channel->Request(R"({"method":"A"})", 0, 0);
  channel->Request(R"({"method":"B"})", 0, 0);
  channel->Request(R"({"method":"C"})", 0, 0);
  channel->Request(R"({"method":"Close"})", 0, 0);
  // The Close call has returned: everything before it, and its own answer, are already there.
  const auto answers = client.Wait(0);
  ASSERT_EQ(answers.size(), 4u);
  EXPECT_EQ(answers[3], kClosed);
  // A Close while no worker runs is answered at once; the next request starts a new worker.
  channel->Request(R"({"method":"Close"})", 0, 0);
  channel->Request(R"({"method":"X"})", 0, 0);
  const auto later = client.Wait(6);
  ASSERT_EQ(later.size(), 6u);
  EXPECT_EQ(later[4], kClosed);
  EXPECT_EQ(later[5], kRefusedBeforeLogin);
}

TEST(JsonChannelWorker, MalformedAndDeeplyNestedTextsEndNothing) {
  Camera camera;
  Client client;
  auto channel = MakeChannel(client);
  channel->Request(Login(camera.sim->Port()).c_str(), 0, 0);
  const std::string deep = R"({"method":"GetScopes","x":)" + std::string(100000, '[');
  const std::string deep_closed = std::string(100000, '[') + std::string(100000, ']');
  for (const std::string& text :
       {deep, deep_closed, std::string("{\"method\":\"Json2Tree\",\"Profiles\":{\"a\":1}}"),
        std::string(R"({"method":"GetStreamUri","SelectProfile":{"StreamType":"one"}})"),
        std::string(R"({"method":"ElementJson2Tree","element":"{}","type":"seven"})"), std::string("{")}) {
    channel->Request(text.c_str(), 1, 0);
  }
  channel->Request(R"({"method":"GetDiscoveryMode"})", 0, 0);
  const auto answers = client.Wait(5);
  ASSERT_EQ(answers.size(), 5u);
  // A member of the wrong kind is answered with the reason and the method's id, and reaches no camera.
  EXPECT_EQ(answers[1].id, 21);
  EXPECT_EQ(answers[2].id, 23);
  EXPECT_FALSE(answers[2].text.empty());
  EXPECT_EQ(camera.sim->RequestCount("GetStreamUri"), 0u);
  EXPECT_EQ(answers[3].id, 0);  // ElementJson2Tree's id is the "type" it could not read
  EXPECT_EQ(answers[4], (Answer{R"({"GetDiscoveryMode":{"DiscoveryMode":0}})", 16}));
  EXPECT_EQ(camera.sim->RequestCount("GetScopes"), 0u);
}

TEST(JsonChannelWorker, WithoutACallbackAnswersAreDroppedAndTheWorkerGoesOn) {
  Client client;
  JsonChannel channel(JsonChannelServices{});
  channel.Request(nullptr, 10, 0);
  channel.Request(R"({"method":"GetProfiles"})", 0, 0);
  channel.SetCallback(&client);
  channel.Request(R"({"method":"GetUsers"})", 0, 0);
  const auto answers = client.Wait(1);
  ASSERT_GE(answers.size(), 1u);
  EXPECT_EQ(answers.back(), kRefusedBeforeLogin);
}

TEST(JsonChannelWorker, ACloseFromInsideTheCallbackDoesNotWaitForItself) {
  Client client;
  auto channel = MakeChannel(client);
  client.during = [&](const Answer& answer) {
    if (answer == kRefusedBeforeLogin) channel->Request(R"({"method":"Close"})", 0, 0);
  };
  channel->Request(R"({"method":"GetProfiles"})", 0, 0);
  const auto answers = client.Wait(2);
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[1], kClosed);
}

TEST(JsonChannelWorker, DestroyedFromInsideTheCallbackTheWorkerEndsByItself) {
  Client client;
  auto channel = MakeChannel(client);
  std::mutex lock;
  std::promise<void> destroyed;
  client.during = [&](const Answer&) {
    {
      const std::lock_guard guard(lock);
      channel.reset();
    }
    destroyed.set_value();
  };
  {
    // The first answer's callback waits until all five are queued.
    const std::lock_guard guard(lock);
    for (int i = 0; i < 5; ++i) channel->Request(R"({"method":"GetProfiles"})", 0, 0);
  }
  ASSERT_EQ(destroyed.get_future().wait_for(kBound), std::future_status::ready);
  // Nothing was answered after the channel went.
  EXPECT_EQ(client.Wait(0).size(), 1u);
}

TEST(JsonChannelWorker, DestroyedWithRequestsQueuedItEndsTheExchangeInFlight) {
  Camera camera;
  Client client;
  auto channel = MakeChannel(client);
  channel->Request(Login(camera.sim->Port()).c_str(), 0, 0);
  ASSERT_EQ(client.Wait(1).size(), 1u);
  camera.sim->SetFault("GetScopes", {.kind = sim::FaultKind::kStall});
  // Counted before the requests go: the worker may send the first one before this line reads the count.
  const auto before = camera.sim->RequestCount();
  for (int i = 0; i < 50; ++i) channel->Request(R"({"method":"GetScopes"})", 0, 0);
  ASSERT_TRUE(camera.sim->WaitForRequests(before + 1, kBound));
  const auto start = std::chrono::steady_clock::now();
  channel.reset();
  // Well within the login's 30 s time-out, and nothing more reached the client or the camera.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
  EXPECT_EQ(client.Wait(0).size(), 1u);
  EXPECT_LE(camera.sim->RequestCount("GetScopes"), 1u);
}

#ifdef __linux__
// The threads of this process, by id.
std::set<std::string> Threads() {
  std::set<std::string> ids;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
    ids.insert(entry.path().filename().string());
  }
  return ids;
}

long SwitchesOf(const std::string& thread) {
  std::ifstream status("/proc/self/task/" + thread + "/status");
  std::string key;
  long voluntary = -1;
  long forced = 0;
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("voluntary_ctxt_switches:", 0) == 0) voluntary = std::stol(line.substr(24));
    if (line.rfind("nonvoluntary_ctxt_switches:", 0) == 0) forced = std::stol(line.substr(27));
  }
  return voluntary + forced;
}

TEST(JsonChannelWorker, TheIdleWorkerSleepsUntilARequestComes) {
  Client client;
  auto channel = MakeChannel(client);
  const auto before = Threads();
  channel->Request(R"({"method":"GetProfiles"})", 0, 0);
  ASSERT_EQ(client.Wait(1).size(), 1u);
  std::string worker;
  for (const auto& id : Threads()) {
    if (!before.contains(id)) worker = id;
  }
  ASSERT_FALSE(worker.empty());
  const long switches = SwitchesOf(worker);
  // A worker that looked at its queue every millisecond would wake some two hundred times here.
  std::this_thread::sleep_for(200ms);
  EXPECT_LE(SwitchesOf(worker) - switches, 2);
  channel->Request(R"({"method":"GetUsers"})", 0, 0);
  EXPECT_EQ(client.Wait(2).size(), 2u);
}
#endif

}  // namespace
}  // namespace quorix::ui::json
