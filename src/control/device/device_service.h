// The device service for one operation: a proxy made for it and gone with it, and its requests sent
// through the connection's authenticated call. Included only by this folder's sources.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "camera/camera_link.h"
#include "onvif/soap_call.h"
#include "soapDeviceBindingProxy.h"

namespace quorix::control {

// A connection that has its device address and has not been aborted: without one every device operation
// is false and sends nothing.
inline bool Connected(camera::CameraLink& link) {
  return !link.Addresses().device.empty() && !link.Abort().Aborted();
}

class DeviceService {
 public:
  explicit DeviceService(camera::CameraLink& link)
      : m_link(link), m_endpoint(link.Addresses().device), m_proxy(m_endpoint.c_str()) {
    onvif::PrepareSoapContext(m_proxy.soap);
  }
  ~DeviceService() { onvif::ReleaseSoapAnswer(m_proxy.soap); }
  DeviceService(const DeviceService&) = delete;
  DeviceService& operator=(const DeviceService&) = delete;

  bool Connected() const { return control::Connected(m_link); }
  const std::string& Endpoint() const { return m_endpoint; }

  // One request after a fresh token. The answer stays readable until the next request or the end.
  template <class Request, class Response>
  onvif::SoapOutcome Call(int (DeviceBindingProxy::*operation)(const char*, const char*, Request*, Response&),
                          Request& request, Response& response) {
    onvif::ReleaseSoapAnswer(m_proxy.soap);
    return m_link.Call(m_proxy.soap, m_endpoint,
                       [&] { return (m_proxy.*operation)(m_endpoint.c_str(), nullptr, &request, response); });
  }

  // The same without a token.
  template <class Request, class Response>
  onvif::SoapOutcome CallWithoutToken(int (DeviceBindingProxy::*operation)(const char*, const char*, Request*,
                                                                           Response&),
                                      Request& request, Response& response) {
    onvif::ReleaseSoapAnswer(m_proxy.soap);
    return m_link.SendWithoutToken(m_proxy.soap, m_endpoint, [&] {
      return (m_proxy.*operation)(m_endpoint.c_str(), nullptr, &request, response);
    });
  }

 private:
  camera::CameraLink& m_link;
  const std::string m_endpoint;  // the proxy keeps only its pointer
  DeviceBindingProxy m_proxy;
};

// The text of a host field when it ends within the field; nothing for one that runs past it.
template <std::size_t N>
std::optional<std::string> FieldText(const char (&field)[N]) {
  const auto* end = std::find(field, field + N, '\0');
  if (end == field + N) return std::nullopt;
  return std::string(field, end);
}

// Writes `text` into a host field, cut to leave room for its zero, and clears the rest of the field.
template <std::size_t N>
void CopyToField(char (&field)[N], std::string_view text, std::size_t limit = N - 1) {
  const std::size_t length = std::min({text.size(), N - 1, limit});
  std::copy_n(text.data(), length, field);
  std::fill(field + length, field + N, '\0');
}

}  // namespace quorix::control
