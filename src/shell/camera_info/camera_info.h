// The records that a connection hands the host: the camera-information record and the access record inside
// it, filled from what the probe learnt. The inputs and outputs, and for some makers the device's cameras
// and its fish-eye correction, are asked afresh each time.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "camera/brand_rules.h"
#include "quorix/camera_info.h"
#include "shell/camera_facts.h"

namespace quorix::camera_info {

// One LAPI request to the camera with the connection's credentials: the answer's body, nothing when the
// request failed.
using LapiGet = std::function<std::optional<std::string>(const std::string& address)>;
// Whether a fish-eye camera of the maker's line corrects its picture itself.
using FishEyeFrontCorrection = std::function<bool()>;

struct InfoSources {
  std::string host;  // the connection's host text
  int port = 80;
  camera::RuleFolders folders;
  IoDetailSource* io = nullptr;  // none: no inputs or outputs are reported
  LapiGet lapi_get;              // empty: a recorder's channels cannot be asked, and it counts one camera
  FishEyeFrontCorrection fish_eye_front_correction;  // empty: the camera does not correct
};

// How many cameras are behind the device and which of them are on. False only when the answer of the
// recorder could not be held.
bool OnVif_GetCam(CameraFacts& facts, const InfoSources& sources);

// Whether the stream carries the maker's SEI data.
void SetSeiByManufacturer(CameraFacts& facts, const InfoSources& sources);

// All sixteen fields of the access record; false for no record.
bool GetCameraAccess(const CameraFacts& facts, const InfoSources& sources, QuorixCameraAccess* access);

// The camera-information record's fields, all but the access record; the others keep what the record held.
// Also keeps the firmware number of the maker's lines in the facts. False for no record.
bool GetCameraInfo(CameraFacts& facts, const InfoSources& sources, QuorixCameraInfo* info);

// What the set-up does after a successful probe, in its order: the cameras behind the device, the SEI mode,
// the access record inside `info`, then the rest of `info`. `info` comes zero-filled.
void FillConnectedCameraInfo(CameraFacts& facts, const InfoSources& sources, QuorixCameraInfo* info);

}  // namespace quorix::camera_info
