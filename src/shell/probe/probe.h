// The connection probe: logs in to a camera through its device service, learns who it is and where its
// services are, reads its profiles, audio, PTZ node and presets, picture ranges and I/O, and answers whether
// the host may use it. The camera object runs it once per connection, on its set-up thread and under its
// object lock, after the reachability test.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "camera/brand_rules.h"
#include "camera/camera_link.h"
#include "quorix/connect.h"
#include "shell/camera_facts.h"

namespace quorix::probe {

// The probe's answer; the set-up reports 0, 1, 3 or 10 to the host from it.
constexpr int kProbeLoggedIn = 1;
constexpr int kProbeFailed = 0;
constexpr int kProbeNotAuthorised = -1;
constexpr int kProbeFirstLogin = -2;  // a first login is asked for, or the camera is not activated

// The maker's activation state.
constexpr int kMakerNotActivated = 0;
constexpr int kMakerActivated = 1;
constexpr int kMakerActivationUnknown = -1;
using MakerActiveStatus = std::function<int(const camera::LinkSettings& camera)>;
// The preset list that the maker's own interface gives; nothing when it could not be read.
using MakerPresetReader =
    std::function<std::optional<std::vector<StoredPreset>>(const camera::LinkSettings&)>;

// The activation state when nobody asks the maker's own interface: not known. The camera object asks it.
int GetMakerActiveStatus(const camera::LinkSettings& camera);

struct ProbeEnvironment {
  camera::RuleFolders folders;  // ONVIF.ini, KesQuorixList.ini and the host's files
  // The profile that the host asked for by name, at most 254 characters; empty when it named none. The
  // record's own pointer is not read: the host's text may be gone by the time the probe runs.
  std::string requested_profile;
  std::uintptr_t object_id = 0;  // printed where a log line names the camera object
  // Not known, or empty: the camera counts as activated.
  MakerActiveStatus maker_active_status = GetMakerActiveStatus;
  // Empty: the presets of the line that lists them over its own interface stay as they are.
  MakerPresetReader maker_presets;
  // Told once the camera's identity is known (after the device stage), before anything is asked that
  // depends on its maker, such as its I/O.
  std::function<void(const CameraFacts& facts)> identified;
};

struct ProbeOutcome {
  int result = kProbeFailed;
  CameraFacts facts;  // what was learnt, also when the probe failed part way
};

// Fills link.Addresses() and sets the link's SOAP time-out. From the record it reads the host's camera
// number, set index, use flag 2 and time-out; the host, port and credentials come from the link.
ProbeOutcome RunProbe(camera::CameraLink& link, const QuorixConnectInfo& record, const ProbeEnvironment& env,
                      IoDetailSource& io);

// Adds the camera's first PTZ configuration to the profile: true when the camera accepted it or has none to
// give, false when a request failed.
bool AddPTZConfigurationToProfiles(camera::CameraLink& link, const std::string& profile_token);

}  // namespace quorix::probe
