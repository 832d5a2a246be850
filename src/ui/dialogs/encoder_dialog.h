// The video encoder dialog "Video Setting": one video encoder configuration with the codecs,
// resolutions and ranges that the camera's options offer, written back on Apply. The first form holds a
// Media service configuration and writes it with the Media service's SetVideoEncoderConfiguration, then the
// maker's plus service's; the second holds a Media2 profile and writes its encoder with the Media2 service's.
// It reaches the camera only through the dialog that opened it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "camera/questions/media_model.h"
#include "platform/dialog_window.h"
#include "ui/dialogs/control_ids.h"
#include "ui/localisation/language.h"

namespace quorix::ui::dialogs {

class DialogCamera;

class EncoderDlg final : public platform::DialogHandler {
 public:
  static constexpr int kTemplate = IDD_VIDEO_SETTING;

  // First form: a Media configuration.
  EncoderDlg(DialogCamera& owner, camera::VideoEncoderModel configuration, std::string profile_token);
  // Second form: a Media2 profile, whose video encoder the dialog shows.
  EncoderDlg(DialogCamera& owner, camera::MediaProfile profile, std::string profile_token);

  // Runs the dialog over `parent` through the owner's runner; the result it ended with.
  int DoModal(platform::DialogWindow* parent);

  bool OnInit(platform::DialogWindow& window) override;
  void OnControl(platform::DialogWindow& window, int id, platform::ControlEvent event) override;

 private:
  bool GetEncoderOptions();
  bool FillCodecCombo(platform::DialogWindow& window);
  bool FillMediaControls(platform::DialogWindow& window);
  bool FillMedia2Controls(platform::DialogWindow& window);
  bool GetCapability();
  void OnSelChangeCodec(platform::DialogWindow& window);
  void FillResolutionCombo(platform::DialogWindow& window, const std::string& codec);
  void FillMediaResolutions(platform::DialogWindow& window, const std::string& codec);
  void FillMedia2Resolutions(platform::DialogWindow& window, const std::string& codec);
  void SelectResolution(platform::DialogWindow& window);
  void OnHScroll(platform::DialogWindow& window, int id);
  void OnOK(platform::DialogWindow& window);
  bool ApplyMedia(platform::DialogWindow& window, const std::string& codec, camera::Resolution size);
  bool ReloadProfiles(camera::MediaService service);
  bool ApplyMedia2(platform::DialogWindow& window, const std::string& codec, camera::Resolution size);
  bool SetPlusVideoEncoder(bool h265);
  void KeepWritten(const camera::VideoEncoderModel& written);
  // Data exchange into the controls: the bitrate field and the four value labels.
  void ShowMembers(platform::DialogWindow& window);
  std::optional<uint32_t> ReadBitrate(platform::DialogWindow& window);
  void ShowBox(platform::DialogWindow& window, const char* key);
  camera::VideoEncoderModel& Configuration();
  const camera::EncoderOptions* Options() const;

  DialogCamera& m_owner;
  CLanguage m_language;
  bool m_media2;
  camera::VideoEncoderModel m_configuration;  // the first form's copy
  camera::MediaProfile m_profile;             // the second form's copy
  std::string m_profileToken;
  bool m_optionsRead = false;
  uint32_t m_bitrate = 0;
  int32_t m_quality = 0, m_frameRate = 0, m_govLength = 0, m_encodingInterval = 0;
};

}  // namespace quorix::ui::dialogs
