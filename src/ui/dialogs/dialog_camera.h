// What the profile selection dialog offers the two dialogs it opens: its connection, whose every request
// carries a token dated by the camera's clock, the answers it keeps, and two of its operations. The profile
// configuration and video encoder dialogs hold no connection of their own and reach the camera only here.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "camera/questions/media_model.h"
#include "platform/dialog_window.h"

namespace quorix::camera {
class CameraLink;
}

namespace quorix::ui::dialogs {

// The configurations of every kind that a camera offers, as one service listed them. A list that could not
// be read is marked so; its kind's control is then disabled.
struct ConfigurationLists {
  std::vector<camera::VideoSourceConfigurationModel> video_sources;
  std::vector<camera::VideoEncoderModel> video_encoders;
  std::vector<std::string> audio_sources;  // tokens
  std::vector<camera::AudioEncoderModel> audio_encoders;
  std::vector<std::string> analytics;  // tokens
  std::vector<std::string> metadata;   // tokens
  bool video_sources_read = false, video_encoders_read = false, audio_sources_read = false;
  bool audio_encoders_read = false, analytics_read = false, metadata_read = false;
};

// The answers the dialogs keep, each the last answer of its question.
struct DialogStores {
  std::vector<camera::VideoSourceModel> video_sources;
  std::vector<camera::MediaProfile> media_profiles;
  std::vector<camera::MediaProfile> media2_profiles;
  ConfigurationLists media;
  ConfigurationLists media2;
  std::vector<std::string> ptz_configurations;  // tokens, from the PTZ service, for both
  bool ptz_configurations_read = false;
  std::optional<camera::EncoderOptions> media_encoder_options;
  std::optional<camera::EncoderOptions> media2_encoder_options;
};

class DialogCamera {
 public:
  // The dialog's connection: the host, port and login of the host's record, the service addresses found at
  // log-in, 15 s time-outs. Its own camera-clock switch is off: a request's token takes CameraTime().
  virtual camera::CameraLink& Link() = 0;
  // AddWsseWithCameraTime's choice of the next token's creation time: the camera's UTC clock, asked just
  // now, when it answered a plausible date and time; nothing (the computer's clock) otherwise.
  virtual std::optional<std::string> CameraTime() = 0;
  virtual bool Media2() const = 0;
  // 1 one stream, 2 two streams.
  virtual int StreamMode() const = 0;
  virtual DialogStores& Stores() = 0;
  // Refills the two stream lists and their summaries from the stored profiles.
  virtual void FillStreamCombos(int mode) = 0;
  // The plus service's video encoder of that configuration: true when the call succeeded and the answer
  // holds a configuration with an Encoding, which `encoding` then carries ("H265" or "SVAC").
  virtual bool GetPlusVideoEncoder(const std::string& configuration_token, std::string* encoding) = 0;
  // How the dialog opens the dialogs it leads to, and its window (their owner).
  virtual const platform::ModalRunner& Runner() const = 0;
  virtual platform::DialogWindow* Window() = 0;
  // The language file that each dialog's CLanguage loads.
  virtual const std::string& LanguageFile() const = 0;

 protected:
  ~DialogCamera() = default;
};

}  // namespace quorix::ui::dialogs
