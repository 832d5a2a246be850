#include "control/ptz/ptz_control.h"

#include <algorithm>
#include <cstring>

#include "base/base64.h"
#include "base/log.h"
#include "control/ptz/ptz_calls.h"
#include "control/ptz/ptz_tables.h"
#include "quorix/interface_records.h"

namespace quorix::control {
namespace {

// How a direction command's line in the log reads, beyond its name.
enum class MoveLog : uint8_t {
  kNone,          // no line at all, not even on success
  kPlain,         // "OK" or "Fail"
  kDetail,        // the failure with the outcome's detail
  kTokenFault,    // the failure with the profile token and the camera's fault
  kFaultAddress,  // the failure with the camera's fault and the PTZ address
};

// What a direction move does to the kept move's pan, which the combined moves send later.
enum class KeptPan : uint8_t { kMoved, kUnchanged, kZero };

// The direction commands: their directions, what they leave in the kept move, and their log lines.
struct DirectionRow {
  int32_t command;
  const char* name;
  Toward pan;
  Toward tilt;
  KeptPan kept_pan = KeptPan::kMoved;
  bool keeps_space = true;  // the kept move keeps its pan-tilt space
  MoveLog stop_log = MoveLog::kNone;
  bool logs_before = false;  // a line before the move is sent
  MoveLog move_log = MoveLog::kNone;
};
constexpr DirectionRow kDirections[] = {
    {.command = kUp,
     .name = "UP",
     .pan = Toward::kNone,
     .tilt = Toward::kMax,
     .kept_pan = KeptPan::kUnchanged,
     .keeps_space = false,
     .stop_log = MoveLog::kPlain,
     .move_log = MoveLog::kFaultAddress},
    {.command = kDown,
     .name = "DOWN",
     .pan = Toward::kNone,
     .tilt = Toward::kMin,
     .kept_pan = KeptPan::kZero,
     .keeps_space = false,
     .stop_log = MoveLog::kPlain,
     .move_log = MoveLog::kPlain},
    {.command = kLeft,
     .name = "LEFT",
     .pan = Toward::kMin,
     .tilt = Toward::kNone,
     .stop_log = MoveLog::kDetail,
     .logs_before = true,
     .move_log = MoveLog::kTokenFault},
    {.command = kRight,
     .name = "RIGHT",
     .pan = Toward::kMax,
     .tilt = Toward::kNone,
     .stop_log = MoveLog::kTokenFault,
     .logs_before = true,
     .move_log = MoveLog::kTokenFault},
    {.command = kDownLeft,
     .name = "DOWNLEFT",
     .pan = Toward::kMin,
     .tilt = Toward::kMin,
     .stop_log = MoveLog::kPlain},
    {.command = kDownRight,
     .name = "DOWNRIGHT",
     .pan = Toward::kMax,
     .tilt = Toward::kMin,
     .stop_log = MoveLog::kPlain},
    {.command = kUpLeft, .name = "UPLEFT", .pan = Toward::kMin, .tilt = Toward::kMax},
    {.command = kUpRight, .name = "UPRIGHT", .pan = Toward::kMax, .tilt = Toward::kMax},
};

const DirectionRow* DirectionOf(int32_t command) {
  for (const DirectionRow& row : kDirections) {
    if (row.command == command) return &row;
  }
  return nullptr;
}

// The line of a stop (`stop`) or a move that ended with `outcome`.
void LogMove(const DirectionRow& row, bool stop, const onvif::SoapOutcome& outcome, const std::string& token,
             const std::string& address) {
  const MoveLog how = stop ? row.stop_log : row.move_log;
  const char* what = stop ? " STOP" : "";
  if (how == MoveLog::kNone) return;
  if (outcome.Ok()) {
    Log("<ONVIF> PTZ %s%s OK\n", row.name, what);
    return;
  }
  switch (how) {
    case MoveLog::kPlain: Log("<ONVIF> PTZ %s%s Fail\n", row.name, what); break;
    case MoveLog::kDetail: Log("<ONVIF> PTZ %s%s Fail %s\n", row.name, what, outcome.detail.c_str()); break;
    case MoveLog::kTokenFault:
      Log("<ONVIF> PTZ %s%s Fail token=%s,  %s \n", row.name, what, token.c_str(), outcome.fault.c_str());
      break;
    case MoveLog::kFaultAddress:
      Log("<ONVIF> PTZ %s%s Fail %s %s\n", row.name, what, outcome.fault.c_str(), address.c_str());
      break;
    case MoveLog::kNone: break;
  }
}

// The dome raises slow diagonal moves to this, or it would not move at all.
constexpr float kDomeLeastSpeed = 0.125f;

// An axis's velocity: the speed times the end of the axis's range that the move goes towards.
struct AxisRange {
  float min, max;
};
constexpr AxisRange kPan{kPanMin, kPanMax};
constexpr AxisRange kTilt{kTiltMin, kTiltMax};
constexpr AxisRange kZoom{kZoomMin, kZoomMax};

float Velocity(const AxisRange& axis, Toward toward, float speed) {
  return toward == Toward::kMax ? speed * axis.max : toward == Toward::kMin ? speed * axis.min : 0.0f;
}

float RaisedForDome(float v) {
  if (v > 0 && v < kDomeLeastSpeed) return kDomeLeastSpeed;
  if (v < 0 && v > -kDomeLeastSpeed) return -kDomeLeastSpeed;
  return v;
}

bool IsImagingCommand(int32_t command) {
  switch (command) {
    case kFocusNear:
    case kFocusFar:
    case kIrisUp:
    case kIrisDown:
    case kAutoFocus:
    case kManualFocus:
    case kAutoExposure:
    case kFocusStop:
    case kExposureQuery:
    case kManualExposure: return true;
    default: return false;
  }
}

bool IsLapiCommand(int32_t command) {
  switch (command) {
    case kRecordedPatrolStart:
    case kRecordedPatrolStop:
    case kRecordPatrolStart:
    case kRecordPatrolStop:
    case kAutoTrackingOn:
    case kAutoTrackingOff: return true;
    default: return false;
  }
}

}  // namespace

PtzControl::PtzControl(camera::CameraLink& link, PtzFacts facts, PtzMakerRoads* maker)
    : m_link(link),
      m_facts(std::move(facts)),
      m_rules(m_facts.manufacturer, m_facts.model, m_facts.folders),
      m_maker(maker),
      m_presets(m_facts.presets),
      m_irisValue(m_facts.iris_value),
      m_cgiSocket(platform::kInvalidSocket),
      m_basicCredentials(Base64Encode(link.Settings().user + ":" + link.Settings().password)) {}

PtzControl::~PtzControl() { platform::ShutdownAndClose(m_cgiSocket); }

std::vector<PtzPreset> PtzControl::Presets() const {
  const LockGuard guard(m_lock);
  return m_presets;
}

float PtzControl::IrisValue() const {
  const LockGuard guard(m_lock);
  return m_irisValue;
}

bool PtzControl::InitPTZRequests() {
  if (m_kept) return false;
  m_kept = std::make_unique<KeptRequests>();
  m_kept->move_profile = m_facts.profile_token;
  m_kept->pan_tilt_space = m_facts.pan_tilt_velocity_space;
  m_kept->zoom_space = m_facts.zoom_velocity_space;
  m_kept->goto_profile = m_facts.profile_token;
  return true;
}

bool PtzControl::SendPTZCommand(int32_t command, int32_t value, int32_t /*channel*/,
                                PtzCommandRecord* record) {
  const LockGuard guard(m_lock);
  InitPTZRequests();
  Log("<ONVIF> PTZ SendPTZCommand %d nValue %d size %d\n", command, value,
      static_cast<int>(m_presets.size()));
  if (IsImagingCommand(command)) return m_facts.imaging && Imaging(command, value, record);
  if (DirectionOf(command) != nullptr) return Move(command, value);
  switch (command) {
    case kZoomIn:
    case kZoomOut: return Zoom(command, value);
    case kSetPreset: StorePreset(value); return false;
    case kGotoPreset: return GotoPreset(value);
    case kHome: camera::GotoHomePosition(m_link, m_facts.profile_token); return false;
    case kStopPanTilt:
    case kStopPanTilt2: Stop(true, false); return false;
    case kStopZoom: Stop(false, true); return false;
    case kPatrolStart:
    case kPatrolStop: return Patrol(command, value);
    case kReadPosition:
      GetPTZConfigurationOptions();
      if (record != nullptr) GetPTZStatus(record);
      return false;
    case kMoveToPosition:
      GetPTZConfigurationOptions();
      if (record != nullptr) MoveTo(record);
      return false;
    case kReadPresets: return ReadPresets();
    default: return IsLapiCommand(command) && m_maker != nullptr && m_maker->SendLapiCommand(command, value);
  }
}

bool PtzControl::Move(int32_t command, int32_t value) {
  const DirectionRow& row = *DirectionOf(command);
  const std::string& address = m_link.Addresses().ptz;
  if (value == 0) {
    LogMove(row, true, Stop(true, false), m_facts.profile_token, address);
    return false;
  }
  const float speed = static_cast<float>(value) / kFullSpeed;
  const float x = Velocity(kPan, row.pan, speed);
  const float y = Velocity(kTilt, row.tilt, speed);
  KeptRequests& kept = *m_kept;
  if (row.kept_pan == KeptPan::kMoved) kept.pan = x;
  if (row.kept_pan == KeptPan::kZero) kept.pan = 0;
  if (!row.keeps_space) kept.pan_tilt_space.reset();
  kept.tilt = y;
  kept.zoom = 0;

  if (row.logs_before) Log("<ONVIF> BF PTZ %s \n", row.name);
  const auto outcome = camera::ContinuousMove(m_link, m_facts.profile_token, {.pan_tilt = std::pair{x, y}});
  LogMove(row, false, outcome, m_facts.profile_token, address);
  return false;
}

bool PtzControl::Zoom(int32_t command, int32_t value) {
  const bool in = command == kZoomIn;
  const char* token = m_facts.profile_token.c_str();
  if (value == 0) {
    const int code = Stop(false, true).code;
    if (in)
      Log("<PTZ> ZoomIn Stop Ret(%d) Profile(%s) \n", code, token);
    else
      Log("<PTZ> ZoomOut Stop Ret(%d) Profile(%s) \n", code, token);
    return false;
  }
  const float speed = static_cast<float>(value) / kFullSpeed;
  const float z = Velocity(kZoom, in ? Toward::kMax : Toward::kMin, speed);
  const int code = camera::ContinuousMove(m_link, m_facts.profile_token,
                                          {.zoom = z, .zoom_space = m_facts.zoom_velocity_space})
                       .code;
  const double shown = speed;
  if (in)
    Log("<PTZ> ZoomIn  Ret(%d) Profile(%s) Speed(%f) ZoomMax(%f) x(%f) \n", code, token, shown,
        static_cast<double>(kZoomMax), static_cast<double>(z));
  else
    Log("<PTZ> ZoomOut  Ret(%d) Profile(%s) Speed(%f) ZoomMax(%f) x(%f)\n", code, token, shown,
        static_cast<double>(kZoomMin), static_cast<double>(z));
  return false;
}

onvif::SoapOutcome PtzControl::Stop(bool pan_tilt, bool zoom) {
  return camera::StopPtz(m_link, m_facts.profile_token, pan_tilt, zoom);
}

bool PtzControl::Patrol(int32_t command, int32_t value) {
  const bool start = command == kPatrolStart;
  if (!m_rules.IsKestravon6()) return m_maker != nullptr && m_maker->SendLapiCommand(command, value);
  // This line's cruises are counted from 0, the host's from 1.
  const int32_t index = value > 1 ? value - 1 : 0;
  const bool ok = m_maker != nullptr && m_maker->RunCruise(index, start);
  const auto& link = m_link.Settings();
  if (start)
    Log("<PTZ> PATROL_START IP(%s:%d) index(%d) bRet(%d)\n", link.host.c_str(), link.port, index, ok);
  else
    Log("<PTZ> PATROL_STOP IP(%s:%d) index(%d) bRet(%d)\n", link.host.c_str(), link.port, index, ok);
  return ok;
}

bool PtzControl::CombinedMove(int32_t code, int32_t pan, int32_t tilt, int32_t zoom) {
  const LockGuard guard(m_lock);
  InitPTZRequests();
  // A code of no move is refused rather than repeating whatever the last move was.
  if (code < 0 || code >= static_cast<int32_t>(kCombinedMoves.size())) return false;
  const CombinedDirection& move = kCombinedMoves[static_cast<size_t>(code)];
  KeptRequests& kept = *m_kept;
  kept.pan = Velocity(kPan, move.pan, static_cast<float>(pan) / kFullSpeed);
  kept.tilt = Velocity(kTilt, move.tilt, static_cast<float>(tilt) / kFullSpeed);
  kept.zoom = Velocity(kZoom, move.zoom, static_cast<float>(zoom) / kFullSpeed);
  if (m_facts.dome && kept.pan != 0 && kept.tilt != 0) {
    kept.pan = RaisedForDome(kept.pan);
    kept.tilt = RaisedForDome(kept.tilt);
  }
  if (code == kCombinedStop) {
    Stop(true, true);
    return false;
  }
  return camera::ContinuousMove(m_link, kept.move_profile,
                                {.pan_tilt = std::pair{kept.pan, kept.tilt},
                                 .pan_tilt_space = kept.pan_tilt_space,
                                 .zoom = kept.zoom,
                                 .zoom_space = kept.zoom_space})
      .Ok();
}

}  // namespace quorix::control
