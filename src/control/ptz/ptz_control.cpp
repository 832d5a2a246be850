#include "control/ptz/ptz_control.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "base/base64.h"
#include "base/log.h"
#include "control/ptz/ptz_calls.h"
#include "control/ptz/ptz_tables.h"
#include "quorix/interface_records.h"

namespace quorix::control {
namespace {

// The directions of the direction commands.
struct DirectionRow {
  int32_t command;
  Toward pan;
  Toward tilt;
};
constexpr DirectionRow kDirections[] = {
    {kUp, Toward::kNone, Toward::kMax},      {kDown, Toward::kNone, Toward::kMin},
    {kLeft, Toward::kMin, Toward::kNone},    {kRight, Toward::kMax, Toward::kNone},
    {kDownLeft, Toward::kMin, Toward::kMin}, {kDownRight, Toward::kMax, Toward::kMin},
    {kUpLeft, Toward::kMin, Toward::kMax},   {kUpRight, Toward::kMax, Toward::kMax},
};

// The dome raises slow diagonal moves to this, or it would not move at all.
constexpr float kDomeLeastSpeed = 0.125f;

float PanSpeed(Toward toward, float speed) {
  return toward == Toward::kMax ? speed * kPanMax : toward == Toward::kMin ? speed * kPanMin : 0.0f;
}
float TiltSpeed(Toward toward, float speed) {
  return toward == Toward::kMax ? speed * kTiltMax : toward == Toward::kMin ? speed * kTiltMin : 0.0f;
}
float ZoomSpeed(Toward toward, float speed) {
  return toward == Toward::kMax ? speed * kZoomMax : toward == Toward::kMin ? speed * kZoomMin : 0.0f;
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
    case 42:
    case 43:
    case 44:
    case 45:
    case 47:
    case 48: return true;
    default: return false;
  }
}

}  // namespace

PtzControl::PtzControl(camera::CameraLink& link, PtzFacts facts, PtzMakerRoads* maker)
    : m_link(link),
      m_facts(std::move(facts)),
      m_rules(m_facts.manufacturer, m_facts.model, m_facts.folders),
      m_maker(maker),
      m_proxies(std::make_unique<Proxies>(link.Addresses().ptz)),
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
  Calls calls(m_link, m_proxies.get());
  if (IsImagingCommand(command)) return m_facts.imaging && Imaging(command, value, calls, record);
  for (const DirectionRow& row : kDirections) {
    if (row.command == command) return Move(command, value, calls);
  }
  switch (command) {
    case kZoomIn:
    case kZoomOut: return Zoom(command, value, calls);
    case kSetPreset: StorePreset(value); return false;
    case kGotoPreset: return GotoPreset(value, calls);
    case kHome: {
      _tptz__GotoHomePosition request;
      request.ProfileToken = m_facts.profile_token;
      _tptz__GotoHomePositionResponse response;
      calls.Ptz([&](PTZBindingProxy& p, const char* e) {
        return p.GotoHomePosition(e, nullptr, &request, response);
      });
      return false;
    }
    case kStopPanTilt:
    case kStopPanTilt2: Stop(true, false, calls); return false;
    case kStopZoom: Stop(false, true, calls); return false;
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
    case kReadPresets: return ReadPresets(calls);
    default: return IsLapiCommand(command) && m_maker != nullptr && m_maker->SendLapiCommand(command, value);
  }
}

bool PtzControl::Move(int32_t command, int32_t value, Calls& calls) {
  const DirectionRow& row = *std::find_if(std::begin(kDirections), std::end(kDirections),
                                          [&](const DirectionRow& r) { return r.command == command; });
  if (value == 0) {
    const auto outcome = Stop(true, false, calls);
    const bool ok = outcome.Ok();
    switch (command) {
      case kUp: Log(ok ? "<ONVIF> PTZ UP STOP OK\n" : "<ONVIF> PTZ UP STOP Fail\n"); break;
      case kDown: Log(ok ? "<ONVIF> PTZ DOWN STOP OK\n" : "<ONVIF> PTZ DOWN STOP Fail\n"); break;
      case kLeft:
        if (ok)
          Log("<ONVIF> PTZ LEFT STOP OK\n");
        else
          Log("<ONVIF> PTZ LEFT STOP Fail %s\n", outcome.detail.c_str());
        break;
      case kRight:
        if (ok)
          Log("<ONVIF> PTZ RIGHT STOP OK\n");
        else
          Log("<ONVIF> PTZ RIGHT STOP Fail token=%s,  %s \n", m_facts.profile_token.c_str(),
              outcome.fault.c_str());
        break;
      case kDownLeft: Log(ok ? "<ONVIF> PTZ DOWNLEFT STOP OK\n" : "<ONVIF> PTZ DOWNLEFT STOP Fail\n"); break;
      case kDownRight:
        Log(ok ? "<ONVIF> PTZ DOWNRIGHT STOP OK\n" : "<ONVIF> PTZ DOWNRIGHT STOP Fail\n");
        break;
      default: break;
    }
    return false;
  }
  const float speed = static_cast<float>(value) / kFullSpeed;
  const float x = PanSpeed(row.pan, speed);
  const float y = TiltSpeed(row.tilt, speed);
  // The kept move follows, for the combined moves that send it later; up and down keep no space, and up
  // keeps the pan it had.
  KeptRequests& kept = *m_kept;
  if (command == kUp || command == kDown) {
    if (command == kDown) kept.pan = 0;
    kept.pan_tilt_space.reset();
  } else {
    kept.pan = x;
  }
  kept.tilt = y;
  kept.zoom = 0;

  ContinuousMoveRequest move(m_facts.profile_token, {.pan_tilt = std::pair{x, y}});
  if (command == kLeft) Log("<ONVIF> BF PTZ LEFT \n");
  if (command == kRight) Log("<ONVIF> BF PTZ RIGHT \n");
  const auto outcome = calls.Ptz([&](PTZBindingProxy& p, const char* e) { return move.Send(p, e); });
  const bool ok = outcome.Ok();
  const char* token = m_facts.profile_token.c_str();
  switch (command) {
    case kUp:
      if (ok)
        Log("<ONVIF> PTZ UP OK\n");
      else
        Log("<ONVIF> PTZ UP Fail %s %s\n", outcome.fault.c_str(), calls.PtzAddress().c_str());
      break;
    case kDown: Log(ok ? "<ONVIF> PTZ DOWN OK\n" : "<ONVIF> PTZ DOWN Fail\n"); break;
    case kLeft:
      if (ok)
        Log("<ONVIF> PTZ LEFT OK\n");
      else
        Log("<ONVIF> PTZ LEFT Fail token=%s,  %s \n", token, outcome.fault.c_str());
      break;
    case kRight:
      if (ok)
        Log("<ONVIF> PTZ RIGHT OK\n");
      else
        Log("<ONVIF> PTZ RIGHT Fail token=%s,  %s \n", token, outcome.fault.c_str());
      break;
    default: break;
  }
  return false;
}

bool PtzControl::Zoom(int32_t command, int32_t value, Calls& calls) {
  const bool in = command == kZoomIn;
  const char* token = m_facts.profile_token.c_str();
  if (value == 0) {
    const int code = Stop(false, true, calls).code;
    if (in)
      Log("<PTZ> ZoomIn Stop Ret(%d) Profile(%s) \n", code, token);
    else
      Log("<PTZ> ZoomOut Stop Ret(%d) Profile(%s) \n", code, token);
    return false;
  }
  const float speed = static_cast<float>(value) / kFullSpeed;
  const float z = ZoomSpeed(in ? Toward::kMax : Toward::kMin, speed);
  ContinuousMoveRequest move(m_facts.profile_token, {.zoom = z, .zoom_space = m_facts.zoom_velocity_space});
  const int code = calls.Ptz([&](PTZBindingProxy& p, const char* e) { return move.Send(p, e); }).code;
  const double shown = speed;
  if (in)
    Log("<PTZ> ZoomIn  Ret(%d) Profile(%s) Speed(%f) ZoomMax(%f) x(%f) \n", code, token, shown,
        static_cast<double>(kZoomMax), static_cast<double>(z));
  else
    Log("<PTZ> ZoomOut  Ret(%d) Profile(%s) Speed(%f) ZoomMax(%f) x(%f)\n", code, token, shown,
        static_cast<double>(kZoomMin), static_cast<double>(z));
  return false;
}

onvif::SoapOutcome PtzControl::Stop(bool pan_tilt, bool zoom, Calls& calls) {
  _tptz__Stop request;
  request.ProfileToken = m_facts.profile_token;
  request.PanTilt = &pan_tilt;
  request.Zoom = &zoom;
  _tptz__StopResponse response;
  return calls.Ptz([&](PTZBindingProxy& p, const char* e) { return p.Stop(e, nullptr, &request, response); });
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
  kept.pan = PanSpeed(move.pan, static_cast<float>(pan) / kFullSpeed);
  kept.tilt = TiltSpeed(move.tilt, static_cast<float>(tilt) / kFullSpeed);
  kept.zoom = ZoomSpeed(move.zoom, static_cast<float>(zoom) / kFullSpeed);
  if (m_facts.dome && kept.pan != 0 && kept.tilt != 0) {
    kept.pan = RaisedForDome(kept.pan);
    kept.tilt = RaisedForDome(kept.tilt);
  }
  PTZBindingProxy& proxy = m_proxies->ptz;
  const std::string& endpoint = m_proxies->endpoint;
  const onvif::AnswerScope answer(proxy.soap);
  if (code == kCombinedStop) {
    bool both = true;
    _tptz__Stop request;
    request.ProfileToken = m_facts.profile_token;
    request.PanTilt = &both;
    request.Zoom = &both;
    _tptz__StopResponse response;
    m_link.Call(proxy.soap, endpoint,
                [&] { return proxy.Stop(endpoint.c_str(), nullptr, &request, response); });
    return false;
  }
  ContinuousMoveRequest request(kept.move_profile, {.pan_tilt = std::pair{kept.pan, kept.tilt},
                                                    .pan_tilt_space = kept.pan_tilt_space,
                                                    .zoom = kept.zoom,
                                                    .zoom_space = kept.zoom_space});
  return m_link.Call(proxy.soap, endpoint, [&] { return request.Send(proxy, endpoint.c_str()); }).Ok();
}

}  // namespace quorix::control
