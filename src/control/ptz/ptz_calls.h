// Inside the PTZ component: the proxies of one call, the long-lived PTZ proxy of the combined moves, and the
// requests whose fields carry from one command to the next. Included only by the component's sources.
#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "control/ptz/ptz_control.h"
#include "onvif/soap_call.h"
#include "soapImagingBindingProxy.h"
#include "soapPTZBindingProxy.h"

namespace quorix::control {

// The host's command numbers.
enum Command : int32_t {
  kUp = 0,
  kDown = 1,
  kLeft = 2,
  kRight = 3,
  kZoomIn = 4,
  kZoomOut = 5,
  kFocusNear = 6,
  kFocusFar = 7,
  kSetPreset = 8,
  kGotoPreset = 9,
  kHome = 10,
  kDownLeft = 11,
  kDownRight = 12,
  kUpLeft = 13,
  kUpRight = 14,
  kIrisUp = 15,
  kIrisDown = 16,
  kAutoFocus = 17,
  kManualFocus = 18,
  kAutoExposure = 19,
  kStopPanTilt = 22,
  kStopPanTilt2 = 23,
  kStopZoom = 24,
  kFocusStop = 35,
  kPatrolStart = 40,
  kPatrolStop = 41,
  kReadPosition = 51,
  kMoveToPosition = 52,
  kReadPresets = 87,
  kExposureQuery = 100,
  kManualExposure = 101,
};

// The camera's speed range: every continuous velocity is a speed times one of these.
inline constexpr float kPanMax = 1.0f;
inline constexpr float kTiltMax = 1.0f;
inline constexpr float kZoomMax = 1.0f;
inline constexpr float kPanMin = -1.0f;
inline constexpr float kTiltMin = -1.0f;
inline constexpr float kZoomMin = -1.0f;
// A host's speed value of this is full speed.
inline constexpr float kFullSpeed = 24.0f;

// The fields of the recurring requests as the last command left them. Made at the first PTZ command of the
// connection.
struct PtzControl::KeptRequests {
  // ContinuousMove, sent by the combined moves; the direction moves change it without sending it.
  std::string move_profile;
  float pan = 0, tilt = 0, zoom = 0;
  std::optional<std::string> pan_tilt_space;  // up and down moves remove it
  std::string zoom_space;
  // GotoPreset.
  std::string goto_profile;
  std::string goto_token;
  // Imaging focus Move: the relative part only for the maker that needs it.
  std::optional<float> relative_distance;
  float relative_speed = 0;
  float continuous_speed = 0;
  // Exposure SetImagingSettings: the values that the last iris command set; unset ones are left out.
  bool exposure_manual = false;
  std::optional<float> exposure_time, gain, iris;
  // Focus SetImagingSettings.
  bool autofocus_manual = false;
};

// The PTZ proxy of the connection, on which the combined moves are sent.
struct PtzControl::Proxies {
  explicit Proxies(std::string address) : endpoint(std::move(address)), ptz(endpoint.c_str()) {
    onvif::PrepareSoapContext(ptz.soap);
  }
  const std::string endpoint;
  PTZBindingProxy ptz;
};

// The proxies of one operation, made when first needed and gone with it, answers and all. Given the
// connection's proxies (by a caller that holds the component's lock), the PTZ requests go on that long-lived
// proxy instead, whose context is made once per connection rather than once per command, and its answers are
// freed when the operation ends.
class PtzControl::Calls {
 public:
  explicit Calls(camera::CameraLink& link, Proxies* connection = nullptr)
      : m_link(link), m_connection(connection) {}
  ~Calls() {
    if (m_connection != nullptr) onvif::ReleaseSoapAnswer(m_connection->ptz.soap);
  }
  Calls(const Calls&) = delete;
  Calls& operator=(const Calls&) = delete;

  // `send(proxy, endpoint)` calls one operation; the token comes first, dated `camera_time` when given.
  template <class Send>
  onvif::SoapOutcome Ptz(Send&& send, const char* camera_time = nullptr) {
    if (m_connection != nullptr)
      return Exchange(m_connection->ptz, m_connection->endpoint, std::forward<Send>(send), camera_time);
    if (!m_ptz) m_ptz = Make<PTZBindingProxy>(m_ptzEndpoint, m_link.Addresses().ptz);
    return Exchange(*m_ptz, m_ptzEndpoint, std::forward<Send>(send), camera_time);
  }
  template <class Send>
  onvif::SoapOutcome Imaging(Send&& send) {
    if (!m_imaging) m_imaging = Make<ImagingBindingProxy>(m_imagingEndpoint, m_link.Addresses().imaging);
    return Exchange(*m_imaging, m_imagingEndpoint, std::forward<Send>(send), nullptr);
  }

  const std::string& PtzAddress() const { return m_link.Addresses().ptz; }

 private:
  template <class Proxy>
  static std::unique_ptr<Proxy> Make(std::string& endpoint, const std::string& address) {
    endpoint = address;
    auto proxy = std::make_unique<Proxy>(endpoint.c_str());
    onvif::PrepareSoapContext(proxy->soap);
    return proxy;
  }
  template <class Proxy, class Send>
  onvif::SoapOutcome Exchange(Proxy& proxy, const std::string& endpoint, Send&& send,
                              const char* camera_time) {
    return m_link.Call(
        proxy.soap, endpoint, [&] { return send(proxy, endpoint.c_str()); }, camera_time);
  }

  camera::CameraLink& m_link;
  Proxies* m_connection;
  std::string m_ptzEndpoint;  // the proxies keep only their pointers
  std::string m_imagingEndpoint;
  std::unique_ptr<PTZBindingProxy> m_ptz;
  std::unique_ptr<ImagingBindingProxy> m_imaging;
};

// One ContinuousMove of plain values: a pan-tilt part and a zoom part when given, each with its velocity
// space attribute when given. The request graph lives as long as the object.
struct MoveVelocity {
  std::optional<std::pair<float, float>> pan_tilt{};
  std::optional<std::string> pan_tilt_space{};
  std::optional<float> zoom{};
  std::optional<std::string> zoom_space{};
};

class ContinuousMoveRequest {
 public:
  ContinuousMoveRequest(const std::string& profile, MoveVelocity velocity)
      : m_panTiltSpace(velocity.pan_tilt_space.value_or("")), m_zoomSpace(velocity.zoom_space.value_or("")) {
    request.ProfileToken = profile;
    request.Velocity = &m_velocity;
    if (velocity.pan_tilt) {
      m_panTilt.x = velocity.pan_tilt->first;
      m_panTilt.y = velocity.pan_tilt->second;
      if (velocity.pan_tilt_space) m_panTilt.space = &m_panTiltSpace;
      m_velocity.PanTilt = &m_panTilt;
    }
    if (velocity.zoom) {
      m_zoom.x = *velocity.zoom;
      if (velocity.zoom_space) m_zoom.space = &m_zoomSpace;
      m_velocity.Zoom = &m_zoom;
    }
  }
  ContinuousMoveRequest(const ContinuousMoveRequest&) = delete;
  ContinuousMoveRequest& operator=(const ContinuousMoveRequest&) = delete;

  int Send(PTZBindingProxy& proxy, const char* endpoint) {
    return proxy.ContinuousMove(endpoint, nullptr, &request, response);
  }

  _tptz__ContinuousMove request;
  _tptz__ContinuousMoveResponse response;

 private:
  std::string m_panTiltSpace, m_zoomSpace;
  tt__Vector2D m_panTilt;
  tt__Vector1D m_zoom;
  tt__PTZSpeed m_velocity;
};

// At most `limit` bytes of `text`.
inline std::string Cut(const std::string& text, size_t limit) {
  return text.substr(0, std::min(text.size(), limit));
}

// A text into a host's fixed field: cut to leave room for the zero, the rest of the field zero.
template <size_t N>
void CopyText(char (&field)[N], std::string_view text) {
  const size_t length = std::min(text.size(), N - 1);
  std::copy_n(text.data(), length, field);
  std::fill(field + length, field + N, '\0');
}

}  // namespace quorix::control
