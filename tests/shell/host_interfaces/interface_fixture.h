// A camera object behind the nine interfaces, reached as the host reaches them: through the pointers that
// the camera object hands out. Also a watcher of the log and a receiver that records what it is told.
#pragma once

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "base/log.h"
#include "quorix/rtsp_client.h"
#include "shell/host_interfaces/host_interface_set.h"
#include "shell/host_interfaces/mock_camera_operations.h"

namespace quorix::test {

class LogLines {
 public:
  LogLines() {
    SetLogWatcher([this](std::string_view line) {
      const std::lock_guard guard(m_lock);
      m_lines.emplace_back(line);
    });
  }
  ~LogLines() { SetLogWatcher(nullptr); }
  LogLines(const LogLines&) = delete;
  LogLines& operator=(const LogLines&) = delete;

  std::vector<std::string> Lines() {
    const std::lock_guard guard(m_lock);
    return m_lines;
  }
  // The number of lines that hold `text`.
  int Count(const std::string& text) {
    int count = 0;
    for (const std::string& line : Lines()) count += line.find(text) != std::string::npos ? 1 : 0;
    return count;
  }

 private:
  std::mutex m_lock;
  std::vector<std::string> m_lines;
};

class RecordingReceiver final : public KsrReceiver {
 public:
  void QUORIX_THISCALL Destroy(uint32_t /*flags*/) override {}
  bool QUORIX_THISCALL Start(const char*, const char*, const char*, int32_t, int32_t, int32_t,
                             CQuorixObjectCallback*, int32_t) override {
    return false;
  }
  void QUORIX_THISCALL Decode() override {}
  void QUORIX_THISCALL Stop() override {}
  void QUORIX_THISCALL EnableAudio(int32_t on) override { audio.push_back(on); }
  bool QUORIX_THISCALL SetInfo(KsrSetInfoCode code, void* data) override {
    infos.emplace_back(code, data);
    return true;
  }

  // Stands behind the camera's receiver operations, as the receiver of a loaded stream would.
  template <class Camera>
  void AttachTo(Camera& camera) {
    using ::testing::_;
    ON_CALL(camera, ReceiverSetInfo(_, _)).WillByDefault([this](KsrSetInfoCode code, void* data) {
      return SetInfo(code, data);
    });
    ON_CALL(camera, ReceiverEnableAudio(_)).WillByDefault([this](int32_t on) {
      EnableAudio(on);
      return true;
    });
  }

  std::vector<int32_t> audio;
  std::vector<std::pair<KsrSetInfoCode, void*>> infos;
};

class InterfaceTest : public ::testing::Test {
 protected:
  FakeCamera camera;
  HostInterfaceSet set{&camera};
  QuorixObjectInterfaces host = set.Pointers();
};

}  // namespace quorix::test
