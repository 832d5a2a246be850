// The profile configuration dialog "Profile Setting": which configuration of each of seven
// kinds belongs to one of the camera's media profiles. It lists every configuration of each kind, shows the
// selected profile's configurations and encoder values, opens the video encoder dialog for a picked encoder,
// and on Apply adds the picked configurations to the profile. It works through the profile selection dialog
// that opened it, by the Media2 service where the camera offers it and by the Media service otherwise.
#pragma once

#include <array>
#include <string>

#include "camera/questions/media_model.h"
#include "camera/questions/profile_commands.h"
#include "platform/dialog_window.h"
#include "ui/dialogs/control_ids.h"
#include "ui/localisation/language.h"

namespace quorix::ui::dialogs {

using camera::ConfigurationKind;

class DialogCamera;

class ProfileDlg final : public platform::DialogHandler {
 public:
  static constexpr int kTemplate = IDD_PROFILE_SETTING;
  static constexpr std::size_t kKinds = 7;
  static constexpr std::size_t kInformationTexts = 9;

  explicit ProfileDlg(DialogCamera& parent);

  // Runs the dialog over `parent` through the parent's runner; the result it ended with.
  int DoModal(platform::DialogWindow* parent);

  bool OnInit(platform::DialogWindow& window) override;
  void OnControl(platform::DialogWindow& window, int id, platform::ControlEvent event) override;

 private:
  void LoadConfigurations(platform::DialogWindow& window);
  bool LoadKind(ConfigurationKind kind);
  void ShowProfile(platform::DialogWindow& window);
  void OnSelChangeProfile(platform::DialogWindow& window);
  void ShowProfileConfigurations(platform::DialogWindow& window, const camera::MediaProfile& profile);
  void ShowEncoderInfo(const camera::MediaProfile& profile);
  void ShowVideoEncoderInfo(const camera::VideoEncoderModel& encoder, bool media2);
  void OnSelChangeVideoEncoder(platform::DialogWindow& window);
  void OnVideoEncoderSetting(platform::DialogWindow& window);
  void ApplyProfileConfigurations(platform::DialogWindow& window);
  bool AddConfiguration(ConfigurationKind kind, const std::string& profile_token,
                        const std::string& configuration_token);
  bool ReadProfiles();
  // Data exchange into the controls: the nine information texts.
  void ShowInformation(platform::DialogWindow& window);
  const camera::MediaProfile* SelectedProfile(platform::DialogWindow& window);

  DialogCamera& m_parent;
  CLanguage m_language;
  bool m_media2;
  std::array<std::string, kInformationTexts> m_information{};
  std::array<bool, kKinds> m_changed{};
  bool m_allSucceeded = true;
};

}  // namespace quorix::ui::dialogs
