// A host of many threads: for a set time, 16 threads call every export and interface slot at random against
// several simulated cameras, some of them slow, stalling or vanishing, on up to 8 connections at once.
//
//   threaded_host [--seed N] [--seconds S] [--threads N] [--without NAME,...] [--hang-seconds S] [--cut-ms
//   MS]
//
// The seed picks every thread's calls and their values; it is printed first, and the same seed calls the same
// things again (the threads' timing is the machine's). It fails, printing why, when
//   - a call outlives its time-outs (the watchdog then prints every thread's stack and ends the program);
//   - a disconnection takes longer than the cut (1 s, 3 s in a sanitizer's slower build), or a call on that
//     camera object still runs a cut after it;
//   - a connection does not end in exactly one report by the time its disconnection returns;
//   - a request reaching one simulated camera carries another camera's address, login or document.
// A crash or a sanitizer's report ends it on its own.
//
// --without leaves out groups of calls: "two-camera-streams" (the maker's stream enabling for two cameras at
// once), "extreme-zones" (time zones beyond any that exist), "unclosed-bracket" (addresses that open an IPv6
// bracket and never close it).
#include <execinfo.h>
#include <pthread.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <dirent.h>
#include <array>
#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/dynamic_library.h"
#include "quorix/camera_info.h"
#include "quorix/camera_setting.h"
#include "quorix/commands.h"
#include "quorix/connect.h"
#include "quorix/device_records.h"
#include "quorix/events.h"
#include "quorix/exports.h"
#include "quorix/interface_records.h"
#include "quorix/interfaces.h"
#include "quorix/object.h"
#include "quorix/object_callback.h"
#include "quorix/set_info_records.h"
#include "quorix/web.h"
#include "simulator/makers/lapi/lapi_page.h"
#include "simulator/simulated_camera.h"
#include "standins/rtsp_client/scripted_control.h"
#include "support/canary.h"
#include "support/staged_library.h"

namespace quorix {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using std::chrono::seconds;

// ---------------------------------------------------------------------------------------------- options

// A sanitizer's build runs some times slower, the disconnection too; the plain build holds it to a second.
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
constexpr int kCutMs = 3000;
#else
constexpr int kCutMs = 1000;
#endif

// The values here hold when a flag is absent, except the seed, which ParseOptions draws afresh
// before it reads the flags. Host keeps a reference to this struct, so it has to outlive the Host.
struct Options {
  uint64_t seed = 0;
  double seconds = 3;
  int threads = 16;
  double hang_seconds = 60;
  int cut_ms = kCutMs;
  std::set<std::string> without;
};

// Each flag takes exactly one value, so the loop consumes the arguments in pairs. A flag at the
// end without its value, or an unknown name, gives false, and main then prints the usage and
// returns 2.
bool ParseOptions(int argc, char** argv, Options* options) {
  options->seed = std::random_device{}();
  // One draw fills 32 bits, so the first goes into the high half and a second into the low half.
  // Both happen before the loop, so a --seed flag replaces the drawn number completely.
  options->seed = options->seed << 32 | std::random_device{}();
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    if (i + 1 >= argc) return false;
    const std::string value = argv[++i];
    if (name == "--seed") {
      options->seed = std::stoull(value);
    } else if (name == "--seconds") {
      options->seconds = std::stod(value);
    } else if (name == "--threads") {
      options->threads = std::stoi(value);
    } else if (name == "--hang-seconds") {
      options->hang_seconds = std::stod(value);
    } else if (name == "--cut-ms") {
      options->cut_ms = std::stoi(value);
    } else if (name == "--without") {
      // Empty items are dropped: "a,,b" leaves out a and b. Names are not compared with the known
      // groups, so a misspelt one is taken and leaves nothing out.
      std::stringstream list(value);
      for (std::string item; std::getline(list, item, ',');)
        if (!item.empty()) options->without.insert(item);
    } else {
      return false;
    }
  }
  // Zero seconds is accepted: the worker loops then end before their first call and Run goes
  // straight to its closing steps. Zero threads is refused.
  return options->threads > 0 && options->seconds >= 0;
}

// ---------------------------------------------------------------------------------------------- failures

std::atomic<int> g_failures{0};

using Random = std::mt19937_64;

// A number below `bound`, which is positive.
template <class Bound>
uint32_t Below(Random& random, Bound bound) {
  // The remainder of a 64-bit draw, so a bound of 8 gives 0 to 7. A bound of zero would divide by
  // zero, so callers with a changing bound check it first, as DeliverToReceiver does. The
  // parameter is a template so that ints and container sizes both fit without a cast.
  return static_cast<uint32_t>(random() % static_cast<uint64_t>(bound));
}

// A failure does not stop the run; it is counted and printed, and main turns a count above zero
// into exit status 1. Several threads may call this at once, hence the atomic counter.
void Fail(const std::string& what) {
  ++g_failures;
  std::fprintf(stderr, "[threaded_host] FAIL: %s\n", what.c_str());
}

// Every thread of the process prints its own stack when asked, one after the other.
std::mutex g_stackLock;

// This is the SIGUSR2 handler. The signal is sent to one particular thread and the handler runs on
// that thread, so backtrace sees the stack that the signal interrupted. Stacks deeper than 64
// frames are cut off.
void PrintOwnStack(int) {
  void* frames[64];
  const int count = backtrace(frames, 64);
  const std::lock_guard lock(g_stackLock);
  std::fprintf(stderr, "--- thread %ld\n", static_cast<long>(syscall(SYS_gettid)));
  // This variant writes straight to the descriptor instead of returning allocated strings, which
  // matters when the interrupted thread was inside the allocator and holds its lock.
  backtrace_symbols_fd(frames, count, STDERR_FILENO);
}

// Every thread's stack with names, through the debugger when the machine has one and lets it attach;
// otherwise each thread prints its own raw stack.
void PrintEveryStack() {
  // The order of the redirections counts: the debugger's output first goes to where stderr points,
  // and only then is its own stderr thrown away. The stacks so land in this program's stderr
  // without the debugger's messages.
  const std::string debugger =
      "gdb -p " + std::to_string(getpid()) +
      " -batch -nx -ex 'set pagination off' -ex 'thread apply all bt' 1>&2 2>/dev/null";
  // The first command only asks whether gdb is there. A debugger that ends with a status other
  // than zero falls through to the signals below.
  if (std::system("command -v gdb >/dev/null 2>&1") == 0 && std::system(debugger.c_str()) == 0) return;
  DIR* tasks = opendir("/proc/self/task");
  if (tasks == nullptr) return;
  const pid_t self = getpid();
  while (const dirent* entry = readdir(tasks)) {
    // The entries "." and ".." are not numbers, so strtol gives 0 for them and the next line skips
    // them.
    const long tid = std::strtol(entry->d_name, nullptr, 10);
    if (tid <= 0) continue;
    // tgkill addresses a single thread, where kill would let the kernel choose one of the process.
    // The calling thread is in the list too and prints its own stack like the others.
    syscall(SYS_tgkill, self, tid, SIGUSR2);
    std::this_thread::sleep_for(milliseconds(50));  // one at a time, so that the stacks do not interleave
  }
  closedir(tasks);
}

// ---------------------------------------------------------------------------------------------- cameras

constexpr char kLapiModel[] = "KV-NVR-LAPI";
// StartCameras puts the marker into the document under this path, and CheckCameras counts the PUT
// calls to the same path, so both sides have to use this one constant.
constexpr char kStreamsPath[] = "/LAPI/V1.0/Channels/0/Media/Video/Streams/DetailInfos";

// One simulated camera and the login that belongs to it alone.
struct Camera {
  std::string what;
  std::string user;
  std::string password;
  std::string marker;  // carried in the camera's own stream document, for a LAPI camera
  std::unique_ptr<sim::SimulatedCamera> server;
  // Null for a camera that is not a LAPI one. The page is shared with the server, and this pointer
  // stays so that CheckCameras can read the calls it recorded.
  std::shared_ptr<sim::LapiPage> lapi;
  bool vanishes = false;
  bool stalls = false;  // the exports' queries, which no disconnection cuts, are not sent to it

  // Read once after the start: the vanishing camera's listening again rewrites its own.
  int port = 0;

  std::string Address() const { return "127.0.0.1:" + std::to_string(port); }
};

// The order of the cameras is part of the contract: the faults below use indexes 4 and 5, and
// SetInfoCall takes 2 and 3 for the two recorders. A new camera belongs at the end, or these
// numbers have to move with it.
std::vector<std::unique_ptr<Camera>> StartCameras() {
  std::vector<std::unique_ptr<Camera>> cameras;
  const auto add = [&](const std::string& what, auto shape) {
    auto camera = std::make_unique<Camera>();
    // The number is the camera's index, taken before it is added, so the first one gets "user0"
    // and the seventh "user6". Login, marker and serial number all carry it, which lets
    // CheckCameras tell the cameras apart.
    const std::string number = std::to_string(cameras.size());
    camera->what = what;
    camera->user = "user" + number;
    camera->password = std::string(test::kCanaryPassword) + "-" + number;
    camera->marker = "stream-document-of-camera-" + number;
    sim::CameraSettings settings;
    settings.users = {{camera->user, camera->password}};
    settings.worker_threads = 48;
    settings.serial_number = "SERIAL-" + number;
    // The shape runs after the login is filled in, because the LAPI one copies it into its page,
    // and before the server is built, because the server is built from these settings.
    shape(*camera, settings);
    camera->server = std::make_unique<sim::SimulatedCamera>(settings);
    if (camera->lapi) camera->server->AddMakerPage(camera->lapi);
    // A camera that did not start is still added, so that the indexes used elsewhere stay right.
    // The counted failure makes the program end with status 1.
    if (!camera->server->Start()) Fail("camera " + what + " did not start");
    camera->port = camera->server->Port();
    cameras.push_back(std::move(camera));
  };
  const auto lapi = [](Camera& camera, sim::CameraSettings& settings) {
    settings.model = kLapiModel;
    sim::LapiPageSettings page = sim::TypicalLapiCamera();
    page.user = camera.user;
    page.password = camera.password;
    // A client that reads this document and writes it back carries the marker along, so finding it
    // at another camera shows that two documents were mixed up.
    page.documents[kStreamsPath]["Marker"] = camera.marker;
    camera.lapi = std::make_shared<sim::LapiPage>(page);
  };
  add("media2", [](Camera&, sim::CameraSettings&) {});
  add("media-only with two sources", [](Camera&, sim::CameraSettings& s) {
    s.media = sim::MediaKind::kMediaOnly;
    s.video_sources = 2;
  });
  add("LAPI recorder A", lapi);
  add("LAPI recorder B", lapi);
  add("slow", [](Camera&, sim::CameraSettings&) {});
  add("stalling", [](Camera& camera, sim::CameraSettings&) { camera.stalls = true; });
  add("vanishing", [](Camera& camera, sim::CameraSettings&) { camera.vanishes = true; });
  // The faults go in after all cameras have started, by index: 4 is "slow" and 5 is "stalling".
  cameras[4]->server->SetFault(sim::FaultPlan::kAnyOperation, {.kind = sim::FaultKind::kDelay, .value = 150});
  // Only these three operations get the stall, so the camera's others carry no fault. Run later
  // clears the faults and releases what is still waiting.
  for (const char* operation : {"GetSnapshotUri", "SetSynchronizationPoint", "GetImagingSettings"})
    cameras[5]->server->SetFault(operation, {.kind = sim::FaultKind::kStall});
  return cameras;
}

// What reached each camera: only its own login, and no other camera's address or document.
void CheckCameras(const std::vector<std::unique_ptr<Camera>>& cameras) {
  // The search for foreign words is a plain substring search. It works because the numbers of the
  // seven cameras have one digit: with more than ten cameras, "user1" would also be found inside
  // "user10" and reported wrongly.
  for (const auto& camera : cameras) {
    std::set<std::string> foreign;
    for (const auto& other : cameras) {
      if (other == camera) continue;
      foreign.insert(other->Address());
      foreign.insert(other->user);
      foreign.insert(other->password);
      foreign.insert(other->marker);
    }
    // The first foreign word ends the search, so one body or header adds at most one failure even
    // when it holds both a foreign login and a foreign address.
    const auto check = [&](const std::string& where, const std::string& text) {
      for (const std::string& word : foreign) {
        if (text.find(word) != std::string::npos) {
          std::string what = "camera " + camera->what;
          what += " received another camera's \"" + word;
          what += "\" in " + where;
          Fail(what);
          return;
        }
      }
    };
    for (const sim::RecordedRequest& request : camera->server->Requests()) {
      // A request without a user name is let through, as it carries no login that could belong to
      // another camera.
      if (!request.user.empty() && request.user != camera->user)
        Fail("camera " + camera->what + " received the login of " + request.user + " in " +
             request.operation);
      check(request.operation + " " + request.path, request.body);
      for (const auto& [name, value] : request.headers) check(request.path + " header " + name, value);
    }
    if (camera->lapi) {
      int puts = 0;
      for (const sim::MakerCall& call : camera->lapi->Calls().All()) {
        if (call.method == "PUT" && call.path == kStreamsPath) ++puts;
        check(call.method + " " + call.path, call.body);
        for (const auto& [name, value] : call.headers) check(call.path + " header " + name, value);
      }
      // The count is printed and not judged: a run in which no stream document arrived does not
      // fail for it.
      std::fprintf(stderr, "[threaded_host] camera %s took %d stream documents\n", camera->what.c_str(),
                   puts);
    }
  }
}

// ---------------------------------------------------------------------------------------------- the host

// The reports of one connection, and the interfaces that its code 0 brought.
class ConnectionReport final : public CQuorixConnectCallback {
 public:
  // The report may come on a thread of the library while host threads look at the same object, so
  // the fields they poll are atomic. The count goes up last; whoever sees it also sees what the
  // report stored before it.
  void OnConnectStatus(int32_t code, int32_t, IQuorixObject* object, QuorixCameraInfo*) override {
    if (code == kConnectLoggedIn && object != nullptr) {
      // The interfaces are copied before the flag is set. They are a plain struct without a lock,
      // and the atomic flag is what publishes them: a thread that reads true from LoggedIn() also
      // sees the finished copy. Setting the flag first would let it read a half-written one.
      m_interfaces = object->interfaces;
      m_loggedIn.store(true);
    }
    m_code.store(code);
    ++m_reports;
  }
  int Reports() const { return m_reports.load(); }
  bool LoggedIn() const { return m_loggedIn.load(); }
  // Read this only after LoggedIn() has returned true. The flag is never reset, so the copy stays
  // readable after the disconnection, with pointers into an object that has then been
  // disconnected.
  const QuorixObjectInterfaces& Interfaces() const { return m_interfaces; }

 private:
  std::atomic<int> m_reports{0};
  std::atomic<int32_t> m_code{-100};
  std::atomic<bool> m_loggedIn{false};
  QuorixObjectInterfaces m_interfaces{};
};

// The host's object callback: frames and events land here and are only counted.
class ObjectCallback final : public CQuorixObjectCallback {
 public:
  void CameraInfoCallback(uintptr_t, uintptr_t) override {}
  void AccessPermissionCallback(uintptr_t, uintptr_t) override {}
  void VideoRawCallback(QuorixVideoFrame*, uintptr_t) override { ++calls; }
  void VideoBmpCallback(uintptr_t, uintptr_t) override {}
  void GetVideoInfoCallback(uintptr_t, uintptr_t) override {}
  void AudioRawCallback(uintptr_t, uintptr_t) override { ++calls; }
  void AudioStreamCallback(uintptr_t, uintptr_t) override {}
  void GetAudioInfoCallback(uintptr_t, uintptr_t) override {}
  void EventCallback(HostEventRecord*, uintptr_t) override { ++calls; }
  void Extend(int32_t, void*, uintptr_t) override { ++calls; }
  // One callback object serves all connections of the host, so deliveries on different threads may
  // count at the same time.
  std::atomic<long> calls{0};
};

// A single object takes the answers of all JSON objects in the host's list, so the counter is
// atomic.
class JsonAnswers final : public WebInterfaceCallBack {
 public:
  void OnResponse(const char*, int32_t, int32_t) override { ++answers; }
  std::atomic<long> answers{0};
};

// What a thread is doing, for the watchdog.
struct ThreadState {
  // Guards the four fields below. Begin and End write them from the working thread, CutCallsOn
  // shortens the deadline from a disconnecting thread, and Watch reads them from its own.
  std::mutex lock;
  std::string call;  // empty between calls
  // Only compared with other addresses, never called through, so it may safely outlast the object.
  // It is null for calls that belong to no connection, and CutCallsOn then passes them by.
  IQuorixObject* object = nullptr;
  Clock::time_point started;
  Clock::time_point deadline;
};

// One of the host's connections.
struct Entry {
  std::mutex lock;    // held only to read or change the fields, never over a call
  bool busy = false;  // a thread is connecting or disconnecting it
  // Not negative exactly while the entry holds a connection; Connect and Disconnect rely on this
  // to tell a free entry from a used one.
  int32_t slot = -1;
  IQuorixObject* object = nullptr;
  // Borrowed: the report belongs to the host's m_reports, so the pointer stays good after the
  // entry has been emptied.
  ConnectionReport* report = nullptr;
  int camera = 0;
};

// What a call of one thread works on: a connection's object and interfaces as the thread saw them.
struct Snapshot {
  // A snapshot holds nothing in place. Another thread may disconnect the connection before or
  // during the call that uses it, and from then on the cut limits how long that call may go on.
  IQuorixObject* object = nullptr;
  ConnectionReport* report = nullptr;
  int camera = 0;
  bool LoggedIn() const { return report != nullptr && report->LoggedIn(); }
  // Follows the report without a check, so LoggedIn() has to be asked first; OneCall does this
  // before it picks a call that needs an interface.
  const QuorixObjectInterfaces& Interfaces() const { return report->Interfaces(); }
};

// The host loads the library, lets its threads call at random on a small table of connections, and
// watches the time of each call. Threads share the 8 entries: an entry's lock guards only its
// fields, while the busy mark keeps a second Connect or Disconnect off it during a call. Loaded()
// has to be true before Run(), which calls the function pointers unchecked.
class Host {
 public:
  static constexpr int kEntries = 8;

  // The options and cameras are kept by reference and must outlive the host. The thread states get
  // their full number here because they contain a mutex and cannot be moved, so the vector could
  // not grow later.
  Host(const Options& options, std::vector<std::unique_ptr<Camera>>& cameras)
      : m_options(options), m_cameras(cameras), m_states(options.threads) {
    m_library =
        platform::DynamicLibrary::Load(test::LibraryPath(), platform::DynamicLibrary::Search::kStandard);
    m_connect = reinterpret_cast<QuorixConnectFunc>(m_library.Symbol("QuorixConnect"));
    m_disconnect = reinterpret_cast<QuorixDisconnectFunc>(m_library.Symbol("QuorixDisconnect"));
    m_setInfo = reinterpret_cast<QuorixSetInfoFunc>(m_library.Symbol("QuorixSetInfo"));
    m_onvifSetInfo = reinterpret_cast<ONVIFSetInfoFunc>(m_library.Symbol("ONVIFSetInfo"));
    m_createJson = reinterpret_cast<CreateOnvifPtrFunc>(m_library.Symbol("CreateOnvifPtr"));
    m_deleteJson = reinterpret_cast<DeleteOnvifPtrFunc>(m_library.Symbol("DeleteOnvifPtr"));
    m_receivers = platform::DynamicLibrary::Load(
        (test::Stage() / "KesCodecLib" / ("KesRTSP_Client" + std::string(platform::LibrarySuffix())))
            .string(),
        platform::DynamicLibrary::Search::kStandard);
    m_scripted = standins::FindScriptedControl(m_receivers);
    // Scripted receivers are switched on here, before Run opens the first connection.
    if (m_scripted != nullptr) m_scripted->UseScripted(true);
  }

  bool Loaded() const {
    return m_connect != nullptr && m_disconnect != nullptr && m_setInfo != nullptr &&
           m_onvifSetInfo != nullptr && m_createJson != nullptr && m_deleteJson != nullptr &&
           m_scripted != nullptr;
  }

  // True unless --without names the group. The text has to match the option's letter for letter.
  bool With(const char* group) const { return m_options.without.count(group) == 0; }

  // The watchdog starts first and is joined after the last disconnection, so the closing steps are
  // timed like the rest. Workers and weather end by the clock and are joined before the cameras
  // are put right, so nothing changes them behind this method's back.
  void Run() {
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(m_options.seconds));
    std::thread watchdog([&] { Watch(); });
    std::thread weather([&] { Weather(end); });
    std::vector<std::thread> threads;
    threads.reserve(static_cast<std::size_t>(m_options.threads));
    for (int i = 0; i < m_options.threads; ++i) {
      threads.emplace_back([this, i, end] {
        // Each thread has an engine of its own, seeded from the seed and its index alone: thread 0
        // adds the constant once, thread 1 twice, and an overflow wraps as unsigned arithmetic
        // does. Running with more threads so leaves the seeds of the first ones as they were.
        std::mt19937_64 random(m_options.seed + 0x9e3779b97f4a7c15ULL * (i + 1));
        while (Clock::now() < end) OneCall(i, random);
      });
    }
    for (auto& thread : threads) thread.join();
    weather.join();
    // The stalled answers go on, so that the exports' own queries end; then every connection goes.
    for (auto& camera : m_cameras) {
      // The faults go before the waiting answers are released; the other way round, a request
      // arriving in between could stall again.
      camera->server->ClearFaults();
      camera->server->ReleaseStalled();
      // The weather may have ended while the vanishing camera was away, so it is brought back
      // before the last disconnections.
      if (!camera->server->Listening()) camera->server->AcceptConnections();
    }
    // The workers are joined, so the state of thread 0 is free to stand for this thread, and no
    // entry can still be busy and be passed over.
    for (int e = 0; e < kEntries; ++e) Disconnect(0, e);
    m_done = true;
    watchdog.join();
    // The library made these objects, so they go back through its own export. No lock is needed,
    // as the threads that used the list have ended, and the callback object they were given still
    // exists.
    for (WebInterface* json : m_json) m_deleteJson(json);
    std::fprintf(stderr, "[threaded_host] %ld calls, %ld connections, %ld callbacks, %ld JSON answers\n",
                 m_calls.load(), m_connections.load(), m_objectCallback.calls.load(),
                 m_jsonAnswers.answers.load());
  }

 private:
  // --- bookkeeping

  void Begin(int thread, const char* call, IQuorixObject* object) {
    // Each Begin needs its End before the same thread begins again, since a thread has one state
    // and can record one call at a time.
    ThreadState& state = m_states[thread];
    const std::lock_guard lock(state.lock);
    state.call = call;
    state.object = object;
    state.started = Clock::now();
    // Set under the same lock as the name, so that the watchdog cannot pair a new call with the
    // deadline of the one before. With the default of 60 seconds, a call begun at second 5 is
    // overdue from second 65.
    state.deadline = state.started + std::chrono::duration_cast<Clock::duration>(
                                         std::chrono::duration<double>(m_options.hang_seconds));
    ++m_calls;
  }
  void End(int thread) {
    ThreadState& state = m_states[thread];
    const std::lock_guard lock(state.lock);
    // The empty name alone marks the thread as idle. The old deadline stays behind and is ignored
    // until the next Begin.
    state.call.clear();
    state.object = nullptr;
  }

  // After a disconnection, every call still running on the object has the cut to end.
  void CutCallsOn(IQuorixObject* object, Clock::time_point disconnected) {
    // Deadlines are only brought forward. With a cut of 1 s, a call begun at second 0 and due at
    // second 60 becomes due at second 11 when its object was disconnected at second 10. Calls
    // begun after that moment keep their own deadline, as they may be on a new object at the same
    // address.
    const auto limit = disconnected + milliseconds(m_options.cut_ms);
    for (ThreadState& state : m_states) {
      const std::lock_guard lock(state.lock);
      if (!state.call.empty() && state.object == object && state.started < disconnected &&
          limit < state.deadline)
        state.deadline = limit;
    }
  }

  // Polls ten times a second, so an overdue call is noticed up to about 100 ms late and a finished
  // run waits about as long for this thread to end.
  void Watch() {
    while (!m_done) {
      std::this_thread::sleep_for(milliseconds(100));
      const auto now = Clock::now();
      for (std::size_t i = 0; i < m_states.size(); ++i) {
        ThreadState& state = m_states[i];
        const std::lock_guard lock(state.lock);
        if (state.call.empty() || now < state.deadline) continue;
        std::fprintf(
            stderr,
            "[threaded_host] FAIL: thread %zu's %s has run %lld ms (seed %llu); every thread's stack:\n", i,
            state.call.c_str(),
            static_cast<long long>(std::chrono::duration_cast<milliseconds>(now - state.started).count()),
            static_cast<unsigned long long>(m_options.seed));
        PrintEveryStack();
        std::fflush(stderr);
        // A hanging thread can never be joined, so the process ends without destructors; the
        // scratch folder therefore stays behind. Status 3 sets this apart from counted failures
        // (1) and a failed start (2).
        _exit(3);
      }
    }
  }

  // The cameras' weather: the vanishing camera goes and comes back; the receivers' records are forgotten
  // now and then, so that a long run keeps its memory.
  void Weather(Clock::time_point end) {
    // A separate engine, so that the weather takes no numbers from the workers' sequences.
    std::mt19937_64 random(m_options.seed ^ 0x5eed);
    auto forget = Clock::now() + seconds(10);
    while (Clock::now() < end) {
      // Sleeps 200 to 799 ms. The last sleep can run past the end by that much, which is why Run
      // joins this thread before it touches the cameras.
      std::this_thread::sleep_for(milliseconds(200 + Below(random, 600)));
      for (auto& camera : m_cameras) {
        if (!camera->vanishes) continue;
        if (camera->server->Listening()) {
          camera->server->RefuseConnections();
        } else {
          camera->server->AcceptConnections();
        }
      }
      if (Clock::now() > forget) {
        // Happens at the first turn later than 10 s after the last one, so a run with the default
        // 3 seconds never gets here.
        m_scripted->Reset();
        forget = Clock::now() + seconds(10);
      }
    }
  }

  // The three fields are copied under one lock, so they belong to the same connection. The busy
  // mark is not looked at: while Disconnect is inside its call, the entry still gives out the
  // object, and calls can begin on a connection that is just being torn down.
  Snapshot Take(int e) {
    Entry& entry = m_entries[e];
    const std::lock_guard lock(entry.lock);
    return {entry.object, entry.report, entry.camera};
  }

  // --- connections

  QuorixConnectInfo ConnectRecord(int camera) const {
    QuorixConnectInfo record{};
    std::snprintf(record.host, sizeof record.host, "127.0.0.1");
    // Taken from the camera's stored port, because the server's own may change while the weather
    // makes it listen again.
    record.port = m_cameras[camera]->port;
    record.port2 = record.port;
    record.CamNum = camera;
    std::snprintf(record.user_name, sizeof record.user_name, "%s", m_cameras[camera]->user.c_str());
    std::snprintf(record.password, sizeof record.password, "%s", m_cameras[camera]->password.c_str());
    record.Timeout = 5;
    return record;
  }

  // The same address and login as ConnectRecord gives, in the record that the set-info exports
  // take. It is returned by value, so a caller may change it, as SetInfoCall does with the host.
  WebCfgDlgParam CameraRecord(int camera) const {
    WebCfgDlgParam record{};
    std::snprintf(record.host, sizeof record.host, "127.0.0.1");
    record.port = m_cameras[camera]->port;
    std::snprintf(record.user_name, sizeof record.user_name, "%s", m_cameras[camera]->user.c_str());
    std::snprintf(record.password, sizeof record.password, "%s", m_cameras[camera]->password.c_str());
    return record;
  }

  // Reserves the entry with the busy mark, connects without holding its lock, then fills it in. An
  // entry that is busy or already connected is left alone. After a negative slot the entry is free
  // again, and the report of that attempt stays in m_reports.
  void Connect(int thread, int e, int camera) {
    Entry& entry = m_entries[e];
    {
      const std::lock_guard lock(entry.lock);
      if (entry.busy || entry.slot >= 0) return;
      entry.busy = true;
    }
    auto report = std::make_unique<ConnectionReport>();
    ConnectionReport* kept = report.get();
    {
      // The host owns the report before the library sees its address, so a report arriving from
      // another thread at whatever time still finds a live object.
      const std::lock_guard lock(m_reportsLock);
      m_reports.push_back(std::move(report));
    }
    QuorixConnectInfo record = ConnectRecord(camera);
    IQuorixObject* object = nullptr;
    Begin(thread, "QuorixConnect", nullptr);
    const int32_t slot = m_connect(&record, kept, &object);
    End(thread);
    ++m_connections;
    // The mark is cleared and the connection entered under one lock; otherwise another thread
    // could find the entry free and connect over a slot that is still open.
    const std::lock_guard lock(entry.lock);
    entry.busy = false;
    if (slot < 0) return;
    entry.slot = slot;
    entry.object = object;
    entry.report = kept;
    entry.camera = camera;
  }

  // The counterpart of Connect: it marks the entry busy but leaves slot and object in place until
  // the call has returned and been judged. Only then is the entry emptied for a new connection.
  void Disconnect(int thread, int e) {
    Entry& entry = m_entries[e];
    int32_t slot = -1;
    IQuorixObject* object = nullptr;
    ConnectionReport* report = nullptr;
    {
      const std::lock_guard lock(entry.lock);
      if (entry.busy || entry.slot < 0) return;
      entry.busy = true;
      slot = entry.slot;
      object = entry.object;
      report = entry.report;
    }
    Begin(thread, "QuorixDisconnect", nullptr);
    const auto started = Clock::now();
    m_disconnect(slot);
    // The time is read straight after the call, so that waiting for the locks in End and
    // CutCallsOn is not charged to the disconnection.
    const auto ended = Clock::now();
    End(thread);
    CutCallsOn(object, ended);
    const auto took = std::chrono::duration_cast<milliseconds>(ended - started).count();
    // The duration is cut down to whole milliseconds: with a limit of 1000, a call of 1000.9 ms
    // passes and one of 1001 ms fails.
    if (took > m_options.cut_ms)
      Fail("QuorixDisconnect(" + std::to_string(slot) + ") took " + std::to_string(took) + " ms");
    // Another thread's stray disconnection of the slot may have ended this connection first; either way its
    // one report has come by now.
    if (report->Reports() != 1)
      Fail("a connection ended with " + std::to_string(report->Reports()) + " reports");
    const std::lock_guard lock(entry.lock);
    entry.busy = false;
    entry.slot = -1;
    entry.object = nullptr;
    entry.report = nullptr;
  }

  // --- calls

  template <class T>
  static T Pick(Random& random, std::initializer_list<T> values) {
    // The list must not be empty, as Below needs a positive bound. A value written twice is twice
    // as likely.
    return *(values.begin() + Below(random, values.size()));
  }

  static int32_t SomeValue(Random& random) {
    return Pick<int32_t>(random, {0, 1, 2, 3, 5, 7, 16, 100, 255, -1, INT32_MAX, 0x7fff});
  }

  void OneCall(int thread, Random& random) {
    // These draws come first for each call; adding, dropping or moving one changes what an earlier
    // seed leads to.
    const int e = static_cast<int>(Below(random, kEntries));
    int camera = static_cast<int>(Below(random, m_cameras.size()));
    int asked = camera;  // a camera for the exports' queries
    // Draws again until the camera is not a stalling one. The loop ends because only one of the
    // seven is marked so. Connections keep the first draw and may go to the stalling camera.
    while (m_cameras[static_cast<std::size_t>(asked)]->stalls)
      asked = static_cast<int>(Below(random, m_cameras.size()));
    // The limits below add up, so they must rise: 0 to 7 connects (8 %), 8 to 11 disconnects (4
    // %), 12 is a stray disconnection (1 %), and so on up to 88 to 99 for PTZ (12 %).
    const unsigned what = Below(random, 100);
    if (what < 8) return Connect(thread, e, camera);
    if (what < 12) return Disconnect(thread, e);
    if (what < 13) return StrayDisconnect(thread, random);
    if (what < 22) return SetInfoCall(thread, random, asked);
    if (what < 26) return JsonCall(thread, random, asked);
    if (what < 30) return DeliverToReceiver(thread, random);
    const Snapshot snapshot = Take(e);
    // The calls above need no connection. From here on an empty entry ends the turn without a
    // call, so the real shares of the connection calls are lower than their ranges.
    if (snapshot.object == nullptr) return;
    if (what < 32) {
      Begin(thread, "SetEventCallback", snapshot.object);
      // One time in four the callback is taken away again, possibly while events are being
      // delivered. This call needs only the object, so it comes before the check for a login.
      snapshot.object->SetEventCallback(Below(random, 4) == 0 ? nullptr : &m_objectCallback);
      return End(thread);
    }
    if (!snapshot.LoggedIn()) return;
    if (what < 50) return ConnectionCall(thread, random, snapshot);
    if (what < 72) return VideoCall(thread, random, snapshot);
    if (what < 80) return AudioCall(thread, random, snapshot);
    if (what < 88) return IoCall(thread, random, snapshot);
    return PtzCall(thread, random, snapshot);
  }

  // A host may disconnect any number, a free slot's too, while its other threads connect.
  void StrayDisconnect(int thread, Random& random) {
    // Zero stands twice, so it comes up 2 times in 12. The entries are not told: one whose slot
    // was ended here keeps its number until its own Disconnect runs, which by then may act on a
    // free slot.
    const int32_t slot = Pick<int32_t>(random, {0, 0, 1, 2, 7, 8, 9, 12, 255, 256, -1, INT32_MIN});
    Begin(thread, "QuorixDisconnect (stray)", nullptr);
    m_disconnect(slot);
    End(thread);
  }

  // A zeroed record large enough for any command's, with a value at its front where the command reads one.
  struct Record {
    // At 256 KiB a record is too large to put on a thread's stack lightly, so callers allocate one
    // for each call. The alignment lets a command's struct be laid over the bytes. A command with
    // a larger record needs this size raised.
    alignas(
        16) std::array<uint8_t, 262144> bytes{};  // the largest record, the profile video list, takes 129 KiB
    void* data() { return bytes.data(); }
  };

  // This and the three interface methods after it follow one pattern: the snapshot must be logged
  // in, Begin names the object so that a disconnection can shorten the deadline, and the results
  // are thrown away. All cases share one label in the watchdog's message.
  void ConnectionCall(int thread, Random& random, const Snapshot& snapshot) {
    namespace c = connection_extend;
    IQuorixConnection* connection = snapshot.Interfaces().connection;
    auto record = std::make_unique<Record>();
    Begin(thread, "connection slot", snapshot.object);
    switch (Below(random, 6)) {
      case 0: {
        QuorixCameraInfo info{};
        connection->GetCameraInfo(&info, 0);
        break;
      }
      case 1: connection->IsConnected(0); break;
      case 2: {
        QuorixTimeInfo time{};
        // Minutes from UTC: 840 is 14 hours and -720 is 12 hours, the outer ends of the zones in
        // use.
        time.zone_minutes = Pick<int32_t>(random, {0, 60, -300, 840, -720});
        if (With("extreme-zones") && Below(random, 4) == 0)
          time.zone_minutes = Pick<int32_t>(random, {INT32_MIN, INT32_MAX, -100000, 100000});
        time.time = {2026, 6, 0, 15, 12, 30, 0, 0};
        connection->Extend(Below(random, 2) == 0 ? c::TIME_SYNC : c::GET_CAMERA_TIME, &time, sizeof time);
        break;
      }
      case 3: {
        HostEventSettings events{};
        events.mask = Below(random, 2) == 0 ? 0 : 0xFFFF;
        connection->Extend(c::EVENT_SETTINGS, &events, sizeof events);
        break;
      }
      case 4: {
        const int32_t id = Pick<int32_t>(random, {c::GET_CAMERA_TIME,
                                                  c::GET_MODEL_TEXT,
                                                  c::GET_NETWORK_SETTINGS,
                                                  c::GET_USERS,
                                                  c::STREAM_DISABLE_MASK,
                                                  c::STRICT_MODE,
                                                  c::GET_PROFILE_FLAGS,
                                                  c::NOTHING,
                                                  c::LAPI_PASS_THROUGH,
                                                  c::GET_VIDEO_SOURCE_COUNT,
                                                  c::PRESET_COMMAND,
                                                  c::EXTERNAL_SEI,
                                                  c::RTSP_BUFFER_TIME,
                                                  c::GET_DIAGNOSIS_FILE,
                                                  c::SYSTEM_REBOOT,
                                                  c::CREATE_USER,
                                                  c::DELETE_USER,
                                                  c::FIRMWARE_UPDATE,
                                                  0x7777,
                                                  -1});
        const int32_t value = SomeValue(random);
        // The value goes into bytes 4 to 7 and the first four stay zero. memcpy is used because
        // the record is an array of bytes, not of integers.
        std::memcpy(record->bytes.data() + 4, &value, sizeof value);
        // One call in eight passes a null record together with the full size, so the size alone
        // does not tell the library that there is a buffer.
        connection->Extend(id, Below(random, 8) == 0 ? nullptr : record->data(), sizeof record->bytes);
        break;
      }
      default: {
        QuorixCapability capability{};
        connection->GetCapability(&capability, 0);
        break;
      }
    }
    End(thread);
  }

  void VideoCall(int thread, Random& random, const Snapshot& snapshot) {
    namespace v = video_extend;
    IQuorixVideo* video = snapshot.Interfaces().video;
    auto record = std::make_unique<Record>();
    Begin(thread, "video slot", snapshot.object);
    // Cases 0 to 5 get one draw in eight each and the default the remaining two, so a quarter of
    // the video calls are numbered commands.
    switch (Below(random, 8)) {
      case 0: video->EnableVideo(static_cast<int32_t>(Below(random, 2)), 0, 0); break;
      case 1: video->EnableVideo2(static_cast<int32_t>(Below(random, 2)), 0, 0); break;
      case 2:
        video->SetStreamValue(0, Below(random, 4) == 0 ? 1 : 0, static_cast<int32_t>(Below(random, 8)), 0);
        break;
      case 3: {
        int32_t value = 0;
        video->GetStreamValue(0, 0, &value, 0);
        break;
      }
      case 4: video->RequestKeyFrame(0, 0); break;
      case 5:
        video->SetResolution(static_cast<uint32_t>(Pick<int64_t>(random, {1, 7, 41, 42, 0x07800438})), 0, 0);
        break;
      default: {
        const int32_t id = Pick<int32_t>(
            random, {v::GET_VIDEO_ATTRIBUTE, v::GET_RESO, v::GET_RESO2, v::GET_CODEC_DETAIL3,
                     v::CMD_VS_GET_ONVIF_PROFILE, v::GET_ENCODER_OPTIONS, v::GET_CUR_PROFILE,
                     v::GET_PROFILE_INI, v::GET_PROFILE_VIDEO_LIST, v::QUORI_CMD_GET_SNAPHOT_URL,
                     v::GET_PROFILE_LIST, v::CMD_VS_GET_FISH_EYES_SETTING, v::REQUEST_KEY_FRAME2,
                     v::TIME_SYNC, v::GET_CAMERA_TIME, v::ENABLE_ALL_STREAMS, v::LAPI_COMMAND, 0x7777});
        // This command reads its record, so it gets a real time instead of zeros. When the null
        // record is drawn below, the time filled in here is simply not passed.
        if (id == v::TIME_SYNC) {
          auto* time = reinterpret_cast<QuorixTimeInfo*>(record->data());
          time->zone_minutes = With("extreme-zones") && Below(random, 4) == 0 ? INT32_MIN : 60;
          time->time = {2026, 6, 0, 15, 12, 30, 0, 0};
        }
        video->Extend(id, Below(random, 8) == 0 ? nullptr : record->data(), sizeof record->bytes);
        break;
      }
    }
    End(thread);
  }

  void AudioCall(int thread, Random& random, const Snapshot& snapshot) {
    IQuorixAudio* audio = snapshot.Interfaces().audio;
    // Static, so the threads share one buffer; it is const and no thread writes to it.
    static const std::array<uint8_t, 640> kSilence{};
    Begin(thread, "audio slot", snapshot.object);
    switch (Below(random, 4)) {
      case 0: audio->EnableAudio(static_cast<int32_t>(Below(random, 2)), 0, 0); break;
      case 1: audio->Enable2WayAudio(static_cast<uint8_t>(Below(random, 3)), 0, 0); break;
      case 2: {
        QuorixAudioData data{};
        data.data = kSilence.data();
        // Half of the packets have a length of 0 with a pointer that is not null, which makes the
        // empty packet a case of its own.
        data.length = static_cast<int32_t>(Below(random, 2) == 0 ? kSilence.size() : 0);
        audio->Send2WayAudio(&data, 0);
        break;
      }
      default: audio->IsReady(0, 0, 0); break;
    }
    End(thread);
  }

  // Counts, states and details are written into locals of this call and never compared; what
  // counts is that the call returns in time.
  void IoCall(int thread, Random& random, const Snapshot& snapshot) {
    IQuorixIOCtrl* io = snapshot.Interfaces().io_ctrl;
    Begin(thread, "I/O slot", snapshot.object);
    switch (Below(random, 4)) {
      case 0: {
        uint32_t relays = 0, idle_open = 0;
        io->GetIOCount(0, &relays, &idle_open, 0, 0);
        break;
      }
      case 1:
        io->SetOutput(static_cast<uint8_t>(Below(random, 2)), static_cast<uint32_t>(Below(random, 3)), 0);
        break;
      case 2: {
        QuorixOutputStatus status{};
        io->GetOutputStatus(&status, 0, 0);
        break;
      }
      default: {
        auto detail = std::make_unique<IoDetailInfo>();
        io->GetIODetail(detail.get(), 0, 0);
        break;
      }
    }
    End(thread);
  }

  // Command numbers run from 0 to 47 and preset numbers from 0 to 3, and the command's argument
  // may be negative or the largest integer.
  void PtzCall(int thread, Random& random, const Snapshot& snapshot) {
    IQuorixPTZ* ptz = snapshot.Interfaces().ptz;
    Begin(thread, "PTZ slot", snapshot.object);
    switch (Below(random, 4)) {
      case 0: ptz->PTZCommand(0, static_cast<int32_t>(Below(random, 48)), SomeValue(random), 0); break;
      case 1: ptz->GotoPreset(static_cast<int32_t>(Below(random, 4)), nullptr, 0, 0); break;
      case 2: {
        QuorixDomeInfo dome{};
        ptz->GetDomeInfo(&dome, 0, 0);
        break;
      }
      default: {
        char name[64] = {};
        ptz->GetPresetToken(static_cast<int32_t>(Below(random, 4)), name, 0, 0);
        break;
      }
    }
    End(thread);
  }

  // The numbered-command exports, each for a camera of the host's records.
  void SetInfoCall(int thread, Random& random, int camera) {
    namespace o = onvif_set_info;
    WebCfgDlgParam record = CameraRecord(camera);
    if (With("unclosed-bracket") && Below(random, 16) == 0)
      std::snprintf(record.host, sizeof record.host, "[127.0.0.1");
    auto output = std::make_unique<Record>();
    switch (Below(random, 4)) {
      case 0: {
        // With the group left out, this quarter of the draws makes no call; it is not handed to
        // the other exports.
        if (!With("two-camera-streams")) break;
        // The two recorders' stream enabling at once, each with its own document.
        const int recorder = 2 + static_cast<int>(Below(random, 2));
        WebCfgDlgParam lapi = CameraRecord(recorder);
        EnableStreamsParam enable{
            .reserved_0 = 0, .camera = &lapi, .value = static_cast<int32_t>(Below(random, 3))};
        Begin(thread, "enable streams", nullptr);
        // The same parameter goes through either export, the second taking it as its fourth
        // argument. The record it points to is a local, which lasts until the call has returned.
        if (Below(random, 2) == 0) {
          m_setInfo(set_info::QUORI_ENABLE_UNIVIEW_STREAMS, &enable);
        } else {
          m_onvifSetInfo(o::ONVIF_ENABLE_UNIVIEW_STREAMS, 0, 0, &enable, nullptr);
        }
        End(thread);
        break;
      }
      case 1: {
        OnvifSetInfoParam param{
            .reserved_00 = 0, .camera = &record, .output = output->data(), .value1 = 2, .value2 = 32};
        // These exports work from a camera record and not from a connection, so no object is named
        // and no disconnection shortens the deadline; the hang limit is all that bounds them.
        Begin(thread, "QuorixSetInfo", nullptr);
        m_setInfo(Pick<int32_t>(random, {set_info::QUORI_ONVIF_GET_PROFILE_NAME,
                                         set_info::QUORI_ONVIF_GET_PROFILE_AND_IMAGE,
                                         set_info::QUORI_PREVIEW_DIALOG, 0x7777}),
                  Below(random, 8) == 0 ? nullptr : &param);
        End(thread);
        break;
      }
      // Takes two draws of the four, so half of these calls go through ONVIFSetInfo.
      default: {
        const int32_t command = Pick<int32_t>(
            random, {o::ONVIF_GET_MODEL_NAME, o::ONVIF_GET_IMAGE_SETTING_NODLG, o::ONVIF_GET_PROFILE_NAME,
                     o::ONVIF_GET_VIDEO_SOURCE_NUM, o::ONVIF_GET_PROFILE_AND_IMAGE,
                     o::ONVIF_GET_SPECIFIC_PROFILE_NAME, o::ONVIF_GET_DEVICE_INFO,
                     o::ONVIF_GET_ALL_ENCODER_OPTIONS, o::ONVIF_CHECK_DEVICE_B, o::ONVIF_TEST_DIGEST_LOGIN,
                     o::ONVIF_ANSWER_ONE_E, o::ONVIF_SYSTEM_REBOOT, 0x7777});
        // Names and texts come as rows of 32 characters.
        const int32_t rows = Pick<int32_t>(random, {2, 0, -1, 100000});
        Begin(thread, "ONVIFSetInfo", nullptr);
        m_onvifSetInfo(command, rows, 32, Below(random, 8) == 0 ? nullptr : output->data(), &record);
        End(thread);
        break;
      }
    }
  }

  // The JSON method channel: objects of the host's own, each logged in to one camera.
  void JsonCall(int thread, Random& random, int camera) {
    WebInterface* json = nullptr;
    {
      // The first four JSON calls that succeed in creating an object each add one; after that one
      // in eight does. Objects stay until Run deletes them, so the pointer remains good after the
      // lock is released, and two threads may send requests to the same object at once.
      const std::lock_guard lock(m_jsonLock);
      if (m_json.size() < 4 || Below(random, 8) == 0) {
        Begin(thread, "CreateOnvifPtr", nullptr);
        json = m_createJson();
        End(thread);
        if (json == nullptr) return;
        // Set before the object joins the list, so that no other thread can send a request through
        // an object without its callback.
        json->SetCallback(&m_jsonAnswers);
        m_json.push_back(json);
      } else {
        json = m_json[Below(random, m_json.size())];
      }
    }
    std::string text;
    switch (Below(random, 4)) {
      case 0: {
        const char* ip = With("unclosed-bracket") && Below(random, 8) == 0 ? "[127.0.0.1" : "127.0.0.1";
        // The login goes into the text without escaping, so user names and passwords must hold no
        // quote or backslash.
        text = std::string(R"({"method":"InitONVIF","username":")") + m_cameras[camera]->user +
               R"(","password":")" + m_cameras[camera]->password + R"(","ip":")" + ip + R"(","port":)" +
               std::to_string(m_cameras[camera]->port) + "}";
        break;
      }
      // Nothing makes InitONVIF come first: an object may get this request before it has been
      // given a camera.
      case 1: text = R"({"method":"GetProfiles"})"; break;
      case 2: text = R"({"method":"GetImagingSettings","token":"VideoSourceToken_0"})"; break;
      default: text = R"({"method":"NoSuchMethod","x":[[[[1]]]]})"; break;
    }
    Begin(thread, "JSON request", nullptr);
    json->Request(text.c_str(), static_cast<int32_t>(text.size()), 0);
    End(thread);
  }

  // The stand-in receivers deliver frames and events into the library, from their own threads.
  void DeliverToReceiver(int thread, Random& random) {
    static const std::array<uint8_t, 64> kFrame{0, 0, 0, 1, 0x65};
    const int32_t created = m_scripted->CreatedCount();
    // No receiver has been created yet. Returning here also keeps a bound of zero away from Below.
    if (created <= 0) return;
    standins::ScriptedDelivery delivery;
    delivery.count = 1 + static_cast<int32_t>(Below(random, 3));
    if (Below(random, 2) == 0) {
      delivery.what = standins::ScriptedWhat::kFrame;
      delivery.data = kFrame.data();
      delivery.size = kFrame.size();
      delivery.width = 640;
      delivery.height = 360;
    } else {
      delivery.what = standins::ScriptedWhat::kEvent;
      delivery.event_type = 1;
    }
    Begin(thread, "deliver", nullptr);
    // The count may have changed since it was read, as other threads open connections and Weather
    // resets the records. The delivery belongs to no entry, so Begin was given no object.
    m_scripted->Deliver(static_cast<int32_t>(Below(random, created)), &delivery);
    End(thread);
  }

  const Options& m_options;
  std::vector<std::unique_ptr<Camera>>& m_cameras;
  // Members are destroyed in reverse order, so the callback objects, reports and states below go
  // before the two libraries are released.
  platform::DynamicLibrary m_library;
  platform::DynamicLibrary m_receivers;
  standins::ScriptedControl* m_scripted = nullptr;
  QuorixConnectFunc m_connect = nullptr;
  QuorixDisconnectFunc m_disconnect = nullptr;
  QuorixSetInfoFunc m_setInfo = nullptr;
  ONVIFSetInfoFunc m_onvifSetInfo = nullptr;
  CreateOnvifPtrFunc m_createJson = nullptr;
  DeleteOnvifPtrFunc m_deleteJson = nullptr;

  // One state for each worker, at the worker's index, so Begin needs no search and two workers
  // never write to the same state.
  std::vector<ThreadState> m_states;
  std::array<Entry, kEntries> m_entries;
  std::mutex m_reportsLock;
  std::vector<std::unique_ptr<ConnectionReport>> m_reports;  // every report object lives to the end
  std::mutex m_jsonLock;
  // Plain pointers, because the library has to delete what it created; Run does so at its end.
  std::vector<WebInterface*> m_json;
  ObjectCallback m_objectCallback;
  JsonAnswers m_jsonAnswers;
  std::atomic<bool> m_done{false};
  std::atomic<long> m_calls{0};
  std::atomic<long> m_connections{0};
};

}  // namespace
}  // namespace quorix

// Prepares signals and a scratch folder, starts the cameras, runs the host and then examines what
// the cameras received. It returns 0 for a pass, 1 for counted failures and 2 for wrong arguments
// or a library that did not load.
int main(int argc, char** argv) {
  using namespace quorix;
  Options options;
  if (!ParseOptions(argc, argv, &options)) {
    std::fprintf(stderr,
                 "usage: threaded_host [--seed N] [--seconds S] [--threads N] [--without NAME,...] "
                 "[--hang-seconds S] [--cut-ms MS]\n");
    return 2;
  }
  // Each name brings its own leading space, so the line reads ", without extreme-zones
  // unclosed-bracket". The set keeps the names sorted, whatever order they were given in.
  std::string without;
  for (const std::string& group : options.without) without += " " + group;
  std::fprintf(stderr, "[threaded_host] seed %llu, %g s, %d threads, disconnections within %d ms%s%s\n",
               static_cast<unsigned long long>(options.seed), options.seconds, options.threads,
               options.cut_ms, without.empty() ? "" : ", without", without.c_str());
  // Only the seed is repeated here; the number of threads and the groups left out shape the calls
  // as well and have to be given again.
  std::fprintf(stderr, "[threaded_host] replay: threaded_host --seed %llu\n",
               static_cast<unsigned long long>(options.seed));
  // Signal handlers belong to the whole process, so this one is in place before the first thread
  // starts. Without it, the SIGUSR2 that PrintEveryStack sends would end the program at the first
  // thread.
  struct sigaction stack_action {};
  stack_action.sa_handler = PrintOwnStack;
  sigaction(SIGUSR2, &stack_action, nullptr);
  // Writing to a connection that the other side has closed, as happens when a camera vanishes,
  // would otherwise end the process; now the write returns an error.
  signal(SIGPIPE, SIG_IGN);

  // Commands with a file name (a diagnosis package, a configuration export) write where the host says; the
  // random host's names land in a folder of the run's own instead of wherever it was started.
  const auto scratch =
      std::filesystem::temp_directory_path() / ("threaded-host-" + std::to_string(::getpid()));
  std::filesystem::create_directories(scratch);
  // The working folder is shared by all threads, so it is changed before there are others.
  std::filesystem::current_path(scratch);
  // Runs on each return from main below this point, and last, since it is built before the cameras
  // and the host. It steps out of the folder before deleting it, and the error codes keep the
  // destructor from throwing.
  struct RemoveScratch {
    std::filesystem::path path;
    ~RemoveScratch() {
      std::error_code ignored;
      std::filesystem::current_path(path.parent_path(), ignored);
      std::filesystem::remove_all(path, ignored);
    }
  } remove_scratch{scratch};

  auto cameras = StartCameras();
  {
    // The inner block ends the host, with its threads and connections, before the recorded
    // requests are examined.
    Host host(options, cameras);
    if (!host.Loaded()) {
      std::fprintf(stderr, "[threaded_host] the library or the stand-in receivers did not load\n");
      return 2;
    }
    host.Run();
  }
  CheckCameras(cameras);
  for (auto& camera : cameras) camera->server->Stop();
  if (g_failures.load() != 0) {
    std::fprintf(stderr, "[threaded_host] %d failures with seed %llu\n", g_failures.load(),
                 static_cast<unsigned long long>(options.seed));
    return 1;
  }
  std::fprintf(stderr, "[threaded_host] passed with seed %llu\n",
               static_cast<unsigned long long>(options.seed));
  return 0;
}
