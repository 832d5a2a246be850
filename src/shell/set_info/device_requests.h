// The requests that the module's queries send themselves, beside the camera questions: the device
// information, a reboot, a factory default, the IR-cut filter, and the Digest login test. Each makes its own
// short-lived proxy; `add_token` adds the module's WS-Security header to it just before it sends.
#pragma once

#include <functional>
#include <string>

#include "onvif/soap_call.h"

namespace quorix::set_info {

using AddToken = std::function<void(soap* context)>;

struct DeviceInformationAnswer {
  onvif::SoapOutcome outcome;
  std::string manufacturer;
  std::string model;
  std::string firmware_version;
};

DeviceInformationAnswer AskDeviceInformation(const std::string& device_service, int timeout_seconds,
                                             const AddToken& add_token);

onvif::SoapOutcome SendSystemReboot(const std::string& device_service, int timeout_seconds,
                                    const AddToken& add_token);
onvif::SoapOutcome SendHardFactoryDefault(const std::string& device_service, int timeout_seconds,
                                          const AddToken& add_token);

// Media GetProfile with an empty token: what the specific-profile query sends a camera without Media2.
onvif::SoapOutcome SendEmptyGetProfile(const std::string& media_service, int timeout_seconds,
                                       const AddToken& add_token);

// SetImagingSettings of the source "video_source" with the IR-cut filter alone: OFF, or AUTO.
onvif::SoapOutcome SendIrCutFilter(const std::string& imaging_service, bool automatic, int timeout_seconds,
                                   const AddToken& add_token);

// GetDeviceInformation with HTTP Digest: a 401 hands its challenge text to `challenge`, which answers the
// realm to log in to; the request is then sent once more with the credentials for that realm.
struct DigestLogin {
  std::string user;
  std::string password;
};
struct DigestTestAnswer {
  onvif::SoapOutcome first;
  bool challenged = false;
  onvif::SoapOutcome second;  // only when challenged
};
DigestTestAnswer RunDigestTest(const std::string& device_service, const DigestLogin& login,
                               int timeout_seconds,
                               const std::function<std::string(const std::string& challenge)>& challenge);

}  // namespace quorix::set_info
