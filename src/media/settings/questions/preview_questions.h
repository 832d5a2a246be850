// The questions that the profile selection dialog asks beside the settings questions: the device's identity
// (its log-in), the camera's clock without a token (the date of every token the dialogs send), and the
// snapshot address of a profile. Each makes its own short-lived proxy, like the questions of
// media_questions.h, and answers plain values.
#pragma once

#include <optional>
#include <string>

#include "media/settings/questions/media_questions.h"

namespace quorix::media::settings {

struct DeviceInformationAnswer {
  onvif::SoapOutcome outcome;
  std::string manufacturer;
  std::string model;
};

// GetDeviceInformation on the device service.
DeviceInformationAnswer AskDeviceInformation(camera::CameraLink& link, const AskOptions& options = {});

// The camera's UTC date and time as its answer gave them; a part the answer lacked is empty.
struct CameraClockAnswer {
  onvif::SoapOutcome outcome;
  bool has_utc = false;  // the answer held SystemDateAndTime with a UTCDateTime
  struct Date {
    int year = 0, month = 0, day = 0;
  };
  struct Time {
    int hour = 0, minute = 0, second = 0;
  };
  std::optional<Date> date;
  std::optional<Time> time;
};

// GetSystemDateAndTime on the device service, without a token.
CameraClockAnswer AskCameraClock(camera::CameraLink& link, const AskOptions& options = {});

struct SnapshotUriAnswer {
  onvif::SoapOutcome outcome;
  std::optional<std::string> uri;  // empty when the answer held no MediaUri
};

// The Media service's GetSnapshotUri for a profile.
SnapshotUriAnswer AskSnapshotUri(camera::CameraLink& link, const std::string& profile_token,
                                 const AskOptions& options = {});

}  // namespace quorix::media::settings
