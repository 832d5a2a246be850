// The numbered requests of the web-configuration dialog library. While the library's window is open it
// asks through the camera object's COnvifDlgCallBack for the camera's configurations, sends settings to
// write, and tells the dialog's result; each answer goes back as one more call of the library's
// KesOnvifDlg (text, length, answer code, null callback), made from inside the request.
//
//   WebConfigRequests requests({.link = link, .answer = KesOnvifDlg, ...});
//   requests.OnDialogRequest(text, 1);   // answers 5, 6, 7..., 8, 9, 10, 4 as the camera gives them, then 15
//   record.stream_type = requests.RetInfo();
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "camera/camera_link.h"
#include "quorix/web.h"
#include "ui/json/common/encoder_options_cache.h"

namespace Json {
class Value;
}

namespace quorix::ui::json {

// The answer codes, the third argument of each answer call.
enum class DialogAnswer : int32_t {
  kImagingOptions = 1,
  kImagingSettings = 2,
  kRelayOutputs = 3,
  kProfiles = 4,
  kVideoSourceConfigurations = 5,
  kVideoEncoderConfigurations = 6,
  kVideoEncoderOptions = 7,
  kAudioSourceConfigurations = 8,
  kAudioEncoderConfigurations = 9,
  kAudioEncoderOptions = 10,
  kStatus = 11,
  kStreamType = 12,
  kSettingsDataEnd = 13,  // the data of request 2 is complete
  kRelayOutputsEnd = 14,
  kConfigurationsEnd = 15,
  kVideoConfigurationsEnd = 16,
  kAudioConfigurationsEnd = 17,
  kShowMenu = 18,
};

struct WebConfigServices {
  camera::CameraLink& link;          // the probed connection with its service addresses
  std::string video_source_token;    // the source the probe chose; the imaging requests name it
  int32_t host_stream_type = 0;      // the host record's stream type, reported by request 2
  KesOnvifDlgFunc answer = nullptr;  // the library's KesOnvifDlg; without it nothing is answered
  std::shared_ptr<EncoderOptionsCache> encoder_options;
  // Runs the camera object's dual-stream pre-test; true when both streams gave their addresses.
  std::function<bool()> run_stream_pre_test;
};

class WebConfigRequests {
 public:
  explicit WebConfigRequests(WebConfigServices services);
  WebConfigRequests(const WebConfigRequests&) = delete;
  WebConfigRequests& operator=(const WebConfigRequests&) = delete;

  // Runs request `request` (1 to 13) with its JSON text. False when request 10 or 12 answered a failure,
  // when a camera refused the setting of request 8, 9 or 11, or when a member was of a kind its reading
  // does not take (then nothing more is sent or answered); true otherwise, a text that is no JSON included.
  bool OnDialogRequest(const char* text, int32_t request);

  // The dialog's result: 1 dual stream, 0 single stream or "default", -1 "cancel" or none given.
  int32_t RetInfo() const { return m_RetInfo; }

  // The senders: each answers the calls that succeed, in order, and goes on after one that fails.
  void DlgSendImaging();
  void DlgSendVideoConfigurations();
  void DlgSendProfiles();
  void DlgSendAudioConfigurations();

 private:
  struct RequestRow;
  static const RequestRow kRequests[];

  bool SendConfigurations(const Json::Value& root);
  bool SendSettingsData(const Json::Value& root);
  bool SendRelayOutputs(const Json::Value& root);
  bool SendVideoConfigurationsOnce(const Json::Value& root);
  bool SendAudioConfigurations(const Json::Value& root);
  bool ShowMenu(const Json::Value& root);
  bool TakeProfile(const Json::Value& root);
  bool SetImaging(const Json::Value& root);
  bool SetRelayOutput(const Json::Value& root);
  bool SetVideoEncoder(const Json::Value& root);
  bool SetAudioEncoder(const Json::Value& root);
  bool SetStreamType(const Json::Value& root);
  bool TakeResult(const Json::Value& root);

  // Passes one answer to the library in a buffer of ours, `length` as given.
  void Answer(DialogAnswer code, std::string_view text, int32_t length);
  void Answer(DialogAnswer code, std::string_view text);
  // A failure of request 10 or 12: code 11 with the fault text (or `fallback` when there is none); false.
  bool AnswerFailure(const std::string& fault, std::string_view fallback = {});

  WebConfigServices m_services;
  int32_t m_RetInfo = -1;
};

}  // namespace quorix::ui::json
