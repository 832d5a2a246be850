// A simulated camera as the profile configuration and video encoder dialogs see it: behind a DialogCamera
// that logs in the way the profile selection dialog does (service addresses, profiles of the camera's media
// service) and dates every token by the camera's clock, which runs an hour ahead of the computer's, so that
// a request dated otherwise is refused. Child dialogs run in memory windows.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "camera/camera_link.h"
#include "camera/questions/media_questions.h"
#include "simulator/simulated_camera.h"
#include "support/canary.h"
#include "support/memory_window.h"
#include "ui/dialogs/dialog_camera.h"

namespace quorix::test {

inline constexpr char kDialogUser[] = "admin";
inline constexpr auto& kDialogPassword = ::quorix::test::kCanaryPassword;

class ProfileEncoderCamera final : public ui::dialogs::DialogCamera {
 public:
  explicit ProfileEncoderCamera(sim::CameraSettings settings) {
    settings.users = {{kDialogUser, kDialogPassword}};
    settings.clock_offset = std::chrono::hours(1);
    m_media2 = settings.media != sim::MediaKind::kMediaOnly;
    m_camera = std::make_unique<sim::SimulatedCamera>(std::move(settings));
    m_runner = m_children.Runner();
  }

  // Starts the camera and logs in: the service addresses and the profiles of the service in use.
  bool LogIn() {
    if (!m_camera->Start()) return false;
    m_link = std::make_unique<camera::CameraLink>(camera::LinkSettings{.host = "127.0.0.1",
                                                                       .port = m_camera->Port(),
                                                                       .user = kDialogUser,
                                                                       .password = kDialogPassword,
                                                                       .soap_timeout_seconds = 15},
                                                  [] { return false; });
    auto& addresses = m_link->Addresses();
    addresses.device = m_camera->DeviceServiceUrl();
    addresses.media = m_camera->ServiceUrl("media");
    addresses.media2 = m_camera->ServiceUrl("media2");
    addresses.ptz = m_camera->ServiceUrl("ptz");
    const auto time = CameraTime();
    const camera::AskOptions options{.camera_time = time ? time->c_str() : nullptr};
    auto answer = camera::AskProfiles(
        *m_link, m_media2 ? camera::MediaService::kMedia2 : camera::MediaService::kMedia, options);
    if (!answer.outcome.OkOr200()) return false;
    (m_media2 ? m_stores.media2_profiles : m_stores.media_profiles) = std::move(answer.profiles);
    m_camera->ClearRequests();
    return true;
  }

  camera::CameraLink& Link() override { return *m_link; }
  std::optional<std::string> CameraTime() override { return m_link->GetCameraUtcTime(); }
  bool Media2() const override { return m_media2; }
  int StreamMode() const override { return 1; }
  ui::dialogs::DialogStores& Stores() override { return m_stores; }
  void FillStreamCombos(int mode) override { filled_stream_combos.push_back(mode); }
  bool GetPlusVideoEncoder(const std::string& token, std::string* encoding) override {
    const auto time = CameraTime();
    const auto answer =
        camera::AskPlusEncoder(*m_link, token, {.camera_time = time ? time->c_str() : nullptr});
    if (!answer.outcome.Ok() || !answer.has_configuration || !answer.encoding) return false;
    *encoding = *answer.encoding;
    return true;
  }
  const platform::ModalRunner& Runner() const override { return m_runner; }
  platform::DialogWindow* Window() override { return nullptr; }
  const std::string& LanguageFile() const override { return m_languageFile; }

  sim::SimulatedCamera& Camera() { return *m_camera; }
  MemoryRunner& Children() { return m_children; }

  // What reached the camera since the log-in, the clock queries left out; every one of them carried a
  // token that the camera took.
  std::vector<sim::RecordedRequest> Sent() const {
    std::vector<sim::RecordedRequest> sent;
    for (sim::RecordedRequest& request : m_camera->Requests()) {
      if (request.operation == "GetSystemDateAndTime") continue;
      EXPECT_TRUE(request.authenticated) << request.operation;
      sent.push_back(std::move(request));
    }
    return sent;
  }
  std::vector<std::string> SentOperations() const {
    std::vector<std::string> operations;
    for (const sim::RecordedRequest& request : Sent())
      operations.push_back(request.service + "/" + request.operation);
    return operations;
  }
  std::vector<sim::RecordedRequest> SentOf(const std::string& operation) const {
    std::vector<sim::RecordedRequest> sent;
    for (sim::RecordedRequest& request : Sent())
      if (request.operation == operation) sent.push_back(std::move(request));
    return sent;
  }

  std::vector<int> filled_stream_combos;

 private:
  std::unique_ptr<sim::SimulatedCamera> m_camera;
  std::unique_ptr<camera::CameraLink> m_link;
  bool m_media2 = false;
  ui::dialogs::DialogStores m_stores;
  MemoryRunner m_children;
  platform::ModalRunner m_runner;
  std::string m_languageFile = std::string(QUORIX_STAGE_DIR) + "/Protocol/ONVIF.XML";
};

// A user's pick in a list: the item of that text selected, then the handler told.
inline void Pick(MemoryWindow& window, platform::DialogHandler& handler, int id, const std::string& text) {
  auto& control = window.controls[id];
  control.selection = -1;
  for (std::size_t i = 0; i < control.items.size(); ++i)
    if (control.items[i] == text) control.selection = static_cast<int>(i);
  if (control.selection < 0) control.text = text;
  handler.OnControl(window, id, platform::ControlEvent::kSelectionChanged);
}

inline void Click(MemoryWindow& window, platform::DialogHandler& handler, int id) {
  handler.OnControl(window, id, platform::ControlEvent::kClicked);
}

inline void Slide(MemoryWindow& window, platform::DialogHandler& handler, int id, int position) {
  window.SetSliderPosition(id, position);
  handler.OnControl(window, id, platform::ControlEvent::kScrolled);
}

}  // namespace quorix::test
