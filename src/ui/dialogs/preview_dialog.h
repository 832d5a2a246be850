// The profile selection dialog: it logs in to the camera of the host's record by itself,
// lists the camera's profiles for stream 1 and stream 2 with a summary of each one's encoder and a snapshot,
// lets the user take one stream or two, and leads to the profile configuration and video encoder dialogs,
// which work through it. The caller runs it, then reads its results.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "camera/camera_link.h"
#include "camera/questions/media_model.h"
#include "platform/dialog_window.h"
#include "quorix/camera_setting.h"
#include "quorix/image_setting.h"
#include "ui/dialogs/control_ids.h"
#include "ui/dialogs/dialog_camera.h"
#include "ui/dialogs/stream_choice.h"
#include "ui/localisation/language.h"

namespace quorix::ui::dialogs {

// How the selection dialog opens the dialogs it leads to; each runs its dialog through the camera's Runner()
// over its Window() and returns the result. An empty one opens nothing.
struct ChildDialogs {
  std::function<int(DialogCamera& camera)> profile;
  // The video encoder dialog for the profile at `position` of the profile list of `service`.
  std::function<int(DialogCamera& camera, camera::MediaService service, std::size_t position)> encoder;
};

// The ProfileDlg and EncoderDlg of this library.
ChildDialogs LibraryChildDialogs();

class PreviewDLG final : public platform::DialogHandler, public DialogCamera {
 public:
  static constexpr int kTemplate = IDD_SELECT_PROFILE;

  // End codes of the run.
  static constexpr int kEndOk = 1;
  static constexpr int kEndCancel = 2;
  static constexpr int kEndFailed = 0;

  // Results of the log-in.
  static constexpr int kLoggedIn = 1;
  static constexpr int kLoginFailed = 0;
  static constexpr int kRefused = -1;
  static constexpr int kFirstLogin = -2;

  PreviewDLG(const PreviewDlgParam& record, std::string language_file,
             platform::ModalRunner runner = platform::RunModalDialog,
             ChildDialogs children = LibraryChildDialogs());
  PreviewDLG(const PreviewDLG&) = delete;
  PreviewDLG& operator=(const PreviewDLG&) = delete;
  ~PreviewDLG() = default;

  // Before the run: the profile names to select first (ProfileEditDlg); empty for none.
  void SetStreamTexts(std::string stream1, std::string stream2);

  // Runs the dialog modally without an owner and returns its end code: 1 OK, 2 Cancel, 0 when the log-in
  // failed or no window can be shown.
  int DoModal();

  // Results, read after the run.
  int EndCode() const { return m_endCode; }
  int StreamRadio() const { return m_streamRadio; }  // 0 one stream, 1 two streams
  bool KeyFrame() const { return m_keyFrame; }
  const std::string& Stream1Text() const { return m_stream1Text; }
  const std::string& Stream2Text() const { return m_stream2Text; }
  const std::string& Model() const { return m_model; }
  const std::string& Manufacturer() const { return m_manufacturer; }
  // Never filled by the dialog: zero.
  const OnvifImageSetting& ImageSetting() const { return m_imageSetting; }

  // The log-in and discovery: 1, or 0 (failure), -1 (credentials refused), -2 (first log-in required).
  int InitONVIF();
  // Puts the record's host and port into an address that the camera named.
  std::string FixUriHost(const std::string& address) const;

  // platform::DialogHandler
  bool OnInit(platform::DialogWindow& window) override;
  void OnControl(platform::DialogWindow& window, int id, platform::ControlEvent event) override;

  // DialogCamera
  camera::CameraLink& Link() override { return m_link; }
  std::optional<std::string> CameraTime() override;
  bool Media2() const override { return m_media2; }
  int StreamMode() const override { return m_streamMode; }
  DialogStores& Stores() override { return m_stores; }
  void FillStreamCombos(int mode) override;
  bool GetPlusVideoEncoder(const std::string& configuration_token, std::string* encoding) override;
  const platform::ModalRunner& Runner() const override { return m_runner; }
  platform::DialogWindow* Window() override { return m_window; }
  const std::string& LanguageFile() const override { return m_languageFile; }

  bool MakerLine() const { return m_makerLine; }

 private:
  enum class Layout { kOneStream, kTwoStreams };

  void SetLocalisedTexts(platform::DialogWindow& window);
  int LogIn();
  bool DiscoverServices();
  bool ReadProfiles();
  void ReadVideoSourceConfigurations();

  const std::vector<camera::MediaProfile>& Profiles() const;
  camera::MediaService Service() const;
  void ShowSummary(int stream, std::size_t position);
  int DecideLayout(int position2, int mode);
  void EnableStream2Controls(bool enable);
  void PutMembers();
  void TakeMembers();
  void OnSelChangeStream(int stream);
  void OnAdvance();
  void OnSingleStream();
  void OnDualStream();
  void OnOK();
  void OpenEncoderDlg(const std::string& name);
  void LoadSnapshot();

  PreviewDlgParam m_record;
  bool m_recordReadable = false;
  std::string m_languageFile;
  CLanguage m_language;
  platform::ModalRunner m_runner;
  ChildDialogs m_children;
  camera::CameraLink m_link;
  platform::DialogWindow* m_window = nullptr;

  int m_endCode = kEndFailed;
  int m_streamRadio = 0;
  int m_streamMode = 2;
  bool m_keyFrame = false;
  bool m_media2 = false;
  bool m_makerLine = false;
  bool m_snapshotShown = false;
  std::string m_stream1Text, m_stream2Text;
  std::string m_model, m_manufacturer;
  OnvifImageSetting m_imageSetting{};
  std::array<StreamSummary, 2> m_summary;
  DialogStores m_stores;
};

}  // namespace quorix::ui::dialogs
