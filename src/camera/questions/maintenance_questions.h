// The device service's maintenance commands: a restart, a return to the factory settings, the start of a
// firmware upgrade, and the camera's scopes, read and set. Each goes through the one road of question.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "camera/questions/ask_options.h"
#include "onvif/soap_call.h"

namespace quorix::camera {

class CameraLink;

// SystemReboot.
onvif::SoapOutcome SystemReboot(camera::CameraLink& link, const AskOptions& options = {});

// SetSystemFactoryDefault of the kind given.
enum class FactoryDefault : uint8_t { kSoft, kHard };
onvif::SoapOutcome SetSystemFactoryDefault(camera::CameraLink& link, FactoryDefault kind,
                                           const AskOptions& options = {});

// StartFirmwareUpgrade: where the camera takes the file, and how long it wants to be left first.
struct FirmwareUpgradeAnswer {
  onvif::SoapOutcome outcome;
  std::string upload_uri;
  int64_t upload_delay_ms = 0;
};
FirmwareUpgradeAnswer StartFirmwareUpgrade(camera::CameraLink& link, const AskOptions& options = {});

// GetScopes: the item of every scope that arrived, in order.
struct ScopesAnswer {
  onvif::SoapOutcome outcome;
  std::vector<std::string> scopes;
};
ScopesAnswer AskScopes(camera::CameraLink& link, const AskOptions& options = {});

// SetScopes with these scope items.
onvif::SoapOutcome SetScopes(camera::CameraLink& link, const std::vector<std::string>& scopes,
                             const AskOptions& options = {});

}  // namespace quorix::camera
