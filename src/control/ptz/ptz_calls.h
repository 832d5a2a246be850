// Inside the PTZ component: the proxies of one call, the long-lived PTZ proxy of the combined moves, and the
// requests whose fields carry from one command to the next. Included only by the component's sources.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "control/ptz/ptz_control.h"
#include "onvif/soap_call.h"
#include "soapImagingBindingProxy.h"
#include "soapPTZBindingProxy.h"

namespace quorix::control {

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

// The proxies of one operation, made when first needed and gone with it, answers and all.
class PtzControl::Calls {
 public:
  explicit Calls(camera::CameraLink& link) : m_link(link) {}

  // `send(proxy, endpoint)` calls one operation; the token comes first, dated `camera_time` when given.
  template <class Send>
  onvif::SoapOutcome Ptz(Send&& send, const char* camera_time = nullptr) {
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
  std::string m_ptzEndpoint;  // the proxies keep only their pointers
  std::string m_imagingEndpoint;
  std::unique_ptr<PTZBindingProxy> m_ptz;
  std::unique_ptr<ImagingBindingProxy> m_imaging;
};

// At most `limit` bytes of `text`.
inline std::string Cut(const std::string& text, size_t limit) {
  return text.substr(0, std::min(text.size(), limit));
}

}  // namespace quorix::control
