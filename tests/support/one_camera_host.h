// A host that loads the staged library and connects one camera through its exports, waiting for the
// connection's report; the shared set-up of the tests that drive a connected camera object.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/dynamic_library.h"
#include "quorix/connect.h"
#include "quorix/exports.h"
#include "quorix/object.h"
#include "support/staged_library.h"

namespace quorix::test {

// The first report of one connection.
class ConnectReport final : public CQuorixConnectCallback {
 public:
  void OnConnectStatus(int32_t code, int32_t, IQuorixObject*, QuorixCameraInfo*) override {
    const std::lock_guard lock(m_lock);
    m_code = code;
    m_changed.notify_all();
  }
  int32_t Wait() {
    std::unique_lock lock(m_lock);
    m_changed.wait_for(lock, std::chrono::seconds(20), [&] { return m_code != kNoCode; });
    return m_code;
  }

 private:
  static constexpr int32_t kNoCode = -100;
  std::mutex m_lock;
  std::condition_variable m_changed;
  int32_t m_code = kNoCode;
};

class OneCameraHost {
 public:
  // The staged library, or the one of an installation of the test's own.
  explicit OneCameraHost(const std::string& library = LibraryPath())
      : m_library(platform::DynamicLibrary::Load(library, platform::DynamicLibrary::Search::kStandard)),
        m_connect(reinterpret_cast<QuorixConnectFunc>(m_library.Symbol("QuorixConnect"))),
        m_disconnect(reinterpret_cast<QuorixDisconnectFunc>(m_library.Symbol("QuorixDisconnect"))) {}
  ~OneCameraHost() { Disconnect(); }
  OneCameraHost(const OneCameraHost&) = delete;
  OneCameraHost& operator=(const OneCameraHost&) = delete;

  bool Loaded() const { return m_connect != nullptr && m_disconnect != nullptr; }

  // Connects the camera at 127.0.0.1:`port` and waits until it is logged in; null otherwise.
  IQuorixObject* Connect(int port, const char* user, const char* password, int32_t camera_number = 0,
                         const char* profile = nullptr) {
    QuorixConnectInfo record{};
    std::strcpy(record.host, "127.0.0.1");
    record.port = port;
    std::strncpy(record.user_name, user, sizeof record.user_name - 1);
    std::strncpy(record.password, password, sizeof record.password - 1);
    record.Timeout = 5;
    record.CamNum = camera_number;
    record.profile_token = profile;
    IQuorixObject* object = nullptr;
    m_slot = m_connect(&record, &m_report, &object);
    m_code = m_slot < 0 ? kNoReport : m_report.Wait();
    if (m_code != kConnectLoggedIn) return nullptr;
    return object;
  }

  // The code of the last connection's report.
  int32_t LastCode() const { return m_code; }

  void Disconnect() {
    if (m_slot >= 0) m_disconnect(m_slot);
    m_slot = -1;
  }

  // Unloads the library as a host that exits does, with its camera still connected.
  void Unload() {
    m_slot = -1;
    m_connect = nullptr;
    m_disconnect = nullptr;
    m_library.Free();
  }

 private:
  platform::DynamicLibrary m_library;
  QuorixConnectFunc m_connect;
  QuorixDisconnectFunc m_disconnect;
  ConnectReport m_report;
  static constexpr int32_t kNoReport = -100;
  int32_t m_code = kNoReport;
  int32_t m_slot = -1;
};

}  // namespace quorix::test
