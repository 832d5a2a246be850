/*
 * Copies the two libraries into a temporary folder, loads them from there and drives cameras
 * through the connect and disconnect exports. Connect hands the library a HostCamera as callback;
 * its report stores the code and then wakes the ReportBoard on which ConnectAll waits. StartStream
 * then directs frames to a HostSink, whose atomics let another thread read the progress. Every
 * step after construction relies on Loaded() being true, since the function pointers are used
 * unchecked.
 */
#include "bench_host.h"

#include <cstdlib>
#include <cstring>
#include <fstream>

#include "bench.h"
#include "camera_program.h"
#include "platform/module_path.h"
#include "quorix/interfaces.h"

namespace quorix::bench {
namespace {

constexpr int32_t kConnectTimeoutSeconds = 10;
constexpr char kLibraryName[] = "ONVIF";
constexpr char kRtspLibraryName[] = "KesRTSP_Client";

std::string Suffixed(const char* name) { return name + std::string(platform::LibrarySuffix()); }

// A fresh installation: Protocol/ with the library and its INI file, KesCodecLib/ beside it.
std::filesystem::path StageInstallation(const std::filesystem::path& stage, const HostOptions& options) {
  std::string pattern = (std::filesystem::temp_directory_path() / "quorix-bench-XXXXXX").string();
  // mkdtemp writes the real name over the X's in place, so pattern holds the folder's path
  // afterwards. The empty path returned on failure tells the constructor to load nothing.
  if (mkdtemp(pattern.data()) == nullptr) return {};
  std::filesystem::path folder = pattern;
  std::filesystem::create_directories(folder / "Protocol");
  std::filesystem::create_directories(folder / "KesCodecLib");
  std::filesystem::copy_file(stage / "Protocol" / Suffixed(kLibraryName),
                             folder / "Protocol" / Suffixed(kLibraryName));
  std::filesystem::copy_file(stage / "KesCodecLib" / Suffixed(kRtspLibraryName),
                             folder / "KesCodecLib" / Suffixed(kRtspLibraryName));
  std::ofstream ini(folder / "Protocol" / "ONVIF.ini", std::ios::binary);
  ini << "[Debug]\r\nWSGetTime=" << (options.camera_clock ? 1 : 0) << "\r\n";
  return folder;
}

}  // namespace

void ReportBoard::Reported() {
  {
    // The inner scope releases the lock before the notify, so a woken waiter does not block on it
    // at once.
    const std::lock_guard lock(m_lock);
    ++m_reports;
  }
  m_changed.notify_all();
}

bool ReportBoard::WaitFor(int count, std::chrono::seconds limit) {
  std::unique_lock lock(m_lock);
  // The predicate is tested before sleeping too, so reports that came before this call count, and
  // a count of 0 returns at once.
  return m_changed.wait_for(lock, limit, [&] { return m_reports >= count; });
}

void ReportBoard::Clear() {
  const std::lock_guard lock(m_lock);
  m_reports = 0;
}

void HostCamera::OnConnectStatus(int32_t reported, int32_t, IQuorixObject*, QuorixCameraInfo*) {
  // The code goes in before the board is told, so whoever WaitFor releases reads the reported code
  // and not the initial one.
  code.store(reported);
  if (board != nullptr) board->Reported();
}

void HostSink::VideoRawCallback(QuorixVideoFrame* frame, uintptr_t) {
  if (frame == nullptr) return;
  // Stored before the frame is counted, so a reader that sees the new count also finds a thread in
  // FrameThread.
  m_frameThread.store(pthread_self());
  frames.fetch_add(1);
}

BenchHost::BenchHost(const std::filesystem::path& stage, HostOptions options)
    : m_folder(StageInstallation(stage, options)) {
  if (m_folder.empty()) return;
  using Search = platform::DynamicLibrary::Search;
  // The stand-in first, so that its scripted mode is on before the library makes any receiver.
  m_rtsp = platform::DynamicLibrary::Load((m_folder / "KesCodecLib" / Suffixed(kRtspLibraryName)).string(),
                                          Search::kStandard);
  m_scripted = standins::FindScriptedControl(m_rtsp);
  if (m_scripted != nullptr) m_scripted->UseScripted(true);
  m_library = platform::DynamicLibrary::Load((m_folder / "Protocol" / Suffixed(kLibraryName)).string(),
                                             Search::kStandard);
  m_connect = reinterpret_cast<QuorixConnectFunc>(m_library.Symbol("QuorixConnect"));
  m_disconnect = reinterpret_cast<QuorixDisconnectFunc>(m_library.Symbol("QuorixDisconnect"));
}

BenchHost::~BenchHost() {
  // The error_code overload keeps a failed removal from throwing out of the destructor. The
  // library members are destroyed after this body, m_library before m_rtsp.
  std::error_code ignored;
  if (!m_folder.empty()) std::filesystem::remove_all(m_folder, ignored);
}

bool BenchHost::Connect(HostCamera& camera, int port, int32_t camera_number) {
  QuorixConnectInfo record{};
  std::strcpy(record.host, "127.0.0.1");
  record.port = port;
  record.CamNum = camera_number;
  std::strncpy(record.user_name, kCameraUser, sizeof record.user_name - 1);
  std::strncpy(record.password, kCameraPassword, sizeof record.password - 1);
  record.Timeout = kConnectTimeoutSeconds;
  // Reset before the call, because the report may arrive before m_connect returns, and so that a
  // code from an earlier round is not taken for this one.
  camera.code.store(-100);
  camera.object = nullptr;
  camera.slot = m_connect(&record, &camera, &camera.object);
  return camera.slot >= 0;
}

bool BenchHost::ConnectAll(std::vector<HostCamera>& cameras, const std::vector<int>& ports,
                           ReportBoard& board, std::chrono::seconds limit) {
  // Must precede the first Connect, or an early report would be erased and the wait would run to
  // its limit.
  board.Clear();
  int started = 0;
  for (std::size_t i = 0; i < cameras.size() && i < ports.size(); ++i) {
    cameras[i].board = &board;
    if (Connect(cameras[i], ports[i], static_cast<int32_t>(i))) ++started;
  }
  // Waits for the connections that started: if 255 of 256 did, 255 reports end the wait, and the
  // result is still false. Cameras without a port also make it false.
  if (!board.WaitFor(started, limit)) return false;
  for (const auto& camera : cameras) {
    if (camera.code.load() != kConnectLoggedIn) return false;
  }
  return started == static_cast<int>(cameras.size());
}

void BenchHost::Disconnect(HostCamera& camera) {
  if (camera.slot >= 0) m_disconnect(camera.slot);
  // A slot of -1 makes a second Disconnect of the same camera do nothing.
  camera.slot = -1;
  camera.object = nullptr;
}

void BenchHost::DisconnectAll(std::vector<HostCamera>& cameras) {
  for (auto& camera : cameras) Disconnect(camera);
}

bool BenchHost::StartStream(HostCamera& camera, HostSink& sink) {
  IQuorixObject* object = camera.object;
  // The callback is attached before the video is enabled, so the first frame already has a
  // receiver.
  return object != nullptr && object->SetEventCallback(&sink) && object->interfaces.video != nullptr &&
         object->interfaces.video->EnableVideo(1, 0, 0);
}

}  // namespace quorix::bench
