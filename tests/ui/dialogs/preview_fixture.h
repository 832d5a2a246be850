// A profile selection dialog against a simulated camera: the host's record of the camera, the dialog run
// modally in a memory window with a script of what the user does, and the log lines it wrote.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/log.h"
#include "quorix/camera_setting.h"
#include "simulator/simulated_camera.h"
#include "support/memory_window.h"
#include "ui/dialogs/preview_dialog.h"
#include "ui/localisation/language.h"

namespace quorix::test {

inline constexpr const char* kUser = "admin";
inline constexpr const char* kPassword = "Pick-3-Streams";

inline std::string LanguageFile() { return std::string(QUORIX_STAGE_DIR) + "/Protocol/ONVIF.XML"; }

inline std::string English(const char* key) {
  static ui::CLanguage language;
  language.Load(LanguageFile());
  return language.GetString(key);
}

inline PreviewDlgParam RecordFor(int port, const char* password = kPassword, const char* host = "127.0.0.1") {
  PreviewDlgParam record{};
  record.channel = 1;
  std::strncpy(record.host, host, sizeof record.host - 1);
  record.port = port;
  std::strncpy(record.user_name, kUser, sizeof record.user_name - 1);
  std::strncpy(record.password, password, sizeof record.password - 1);
  return record;
}

struct LogLines {
  LogLines() {
    SetLogWatcher([this](std::string_view line) {
      const std::lock_guard lock(mutex);
      text += line;
    });
  }
  ~LogLines() { SetLogWatcher(nullptr); }
  bool Has(std::string_view part) {
    const std::lock_guard lock(mutex);
    return text.find(part) != std::string::npos;
  }
  std::mutex mutex;
  std::string text;
};

struct SimCamera {
  explicit SimCamera(sim::CameraSettings settings = {}) {
    if (settings.users.empty()) settings.users = {{kUser, kPassword}};
    sim = std::make_unique<sim::SimulatedCamera>(std::move(settings));
    EXPECT_TRUE(sim->Start());
  }
  ~SimCamera() { sim->Stop(); }
  PreviewDlgParam Record() const { return RecordFor(sim->Port()); }
  std::vector<std::string> Operations() const {
    std::vector<std::string> operations;
    for (const auto& request : sim->Requests()) operations.push_back(request.operation);
    return operations;
  }
  std::unique_ptr<sim::SimulatedCamera> sim;
};

// Runs the dialog as its host command does, the user acting by `script` in the dialog's window; the window
// as it ended.
struct PreviewRun {
  explicit PreviewRun(const PreviewDlgParam& record, MemoryRunner::Script script = {},
                      ui::dialogs::ChildDialogs children = {})
      : dialog(record, LanguageFile(), runner.Runner(), std::move(children)) {
    if (script) runner.On(ui::dialogs::PreviewDLG::kTemplate, std::move(script));
  }
  int Run() {
    code = dialog.DoModal();
    return code;
  }
  MemoryWindow& Window() { return runner.windows.front(); }

  MemoryRunner runner;
  ui::dialogs::PreviewDLG dialog;
  int code = -1;
};

// Presses a button or picks a list item as the user would.
inline void Click(MemoryWindow& window, platform::DialogHandler& handler, int id) {
  handler.OnControl(window, id, platform::ControlEvent::kClicked);
}
inline void Pick(MemoryWindow& window, platform::DialogHandler& handler, int list, int index) {
  window.Select(list, index);
  handler.OnControl(window, list, platform::ControlEvent::kSelectionChanged);
}

}  // namespace quorix::test
