// The host side of the benchmark: the library staged as an installation of its own (with the INI file a job
// asks for), loaded by path and reached through its exports and interfaces as the host reaches it, with
// the stand-in RTSP client library in its scripted mode.
#pragma once

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "platform/dynamic_library.h"
#include "quorix/connect.h"
#include "quorix/exports.h"
#include "quorix/object.h"
#include "quorix/object_callback.h"
#include "rtsp_client/scripted_control.h"

namespace quorix::bench {

// Counts the connections that have reported, whatever their code.
class ReportBoard {
 public:
  void Reported();
  // True once `count` reports came within the time.
  bool WaitFor(int count, std::chrono::seconds limit);
  void Clear();

 private:
  std::mutex m_lock;
  std::condition_variable m_changed;
  int m_reports = 0;
};

// One camera as the host holds it: its slot, its object, and its connection callback.
class HostCamera final : public CQuorixConnectCallback {
 public:
  void QUORIX_THISCALL OnConnectStatus(int32_t code, int32_t kind, IQuorixObject* object,
                                       QuorixCameraInfo* info) override;

  int32_t slot = -1;
  IQuorixObject* object = nullptr;
  std::atomic<int32_t> code{-100};
  ReportBoard* board = nullptr;
};

// The host's object callback, which takes frames and events and counts them; it allocates nothing.
class HostSink final : public CQuorixObjectCallback {
 public:
  void QUORIX_THISCALL CameraInfoCallback(uintptr_t, uintptr_t) override {}
  void QUORIX_THISCALL AccessPermissionCallback(uintptr_t, uintptr_t) override {}
  void QUORIX_THISCALL VideoRawCallback(QuorixVideoFrame* frame, uintptr_t) override;
  void QUORIX_THISCALL VideoBmpCallback(uintptr_t, uintptr_t) override {}
  void QUORIX_THISCALL GetVideoInfoCallback(uintptr_t, uintptr_t) override {}
  void QUORIX_THISCALL AudioRawCallback(uintptr_t, uintptr_t) override {}
  void QUORIX_THISCALL AudioStreamCallback(uintptr_t, uintptr_t) override {}
  void QUORIX_THISCALL GetAudioInfoCallback(uintptr_t, uintptr_t) override {}
  void QUORIX_THISCALL EventCallback(HostEventRecord*, uintptr_t) override { events.fetch_add(1); }
  void QUORIX_THISCALL Extend(int32_t, void*, uintptr_t) override {}

  // The thread that the last frame came on.
  pthread_t FrameThread() const { return m_frameThread.load(); }

  std::atomic<long> frames{0};
  std::atomic<long> events{0};

 private:
  std::atomic<pthread_t> m_frameThread{};
};

struct HostOptions {
  bool camera_clock = true;  // [Debug] WSGetTime
};

class BenchHost {
 public:
  BenchHost(const std::filesystem::path& stage, HostOptions options);
  ~BenchHost();
  BenchHost(const BenchHost&) = delete;
  BenchHost& operator=(const BenchHost&) = delete;

  bool Loaded() const { return m_connect != nullptr && m_disconnect != nullptr && m_scripted != nullptr; }

  // Starts the connection of the camera at 127.0.0.1:`port`; its report reaches `camera.board`.
  bool Connect(HostCamera& camera, int port, int32_t camera_number = 0);
  // Connects every camera at once and waits for all their reports; false unless all logged in.
  bool ConnectAll(std::vector<HostCamera>& cameras, const std::vector<int>& ports, ReportBoard& board,
                  std::chrono::seconds limit = std::chrono::seconds(120));
  void Disconnect(HostCamera& camera);
  void DisconnectAll(std::vector<HostCamera>& cameras);
  // The host's object callback attached and the video on, which starts the camera's events.
  bool StartStream(HostCamera& camera, HostSink& sink);

  standins::ScriptedControl& Scripted() { return *m_scripted; }
  const void* LibrarySymbol(const char* name) const { return m_library.Symbol(name); }

 private:
  std::filesystem::path m_folder;
  platform::DynamicLibrary m_rtsp;
  platform::DynamicLibrary m_library;
  QuorixConnectFunc m_connect = nullptr;
  QuorixDisconnectFunc m_disconnect = nullptr;
  standins::ScriptedControl* m_scripted = nullptr;
};

}  // namespace quorix::bench
