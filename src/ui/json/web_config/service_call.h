// One service of the camera for the requests of one dialog call: a proxy made for them and gone with them,
// each request sent through the connection's authenticated call. Included only by this folder's sources.
#pragma once

#include <string>

#include "camera/camera_link.h"
#include "onvif/soap_call.h"
#include "onvif/soap_context.h"

namespace quorix::ui::json {

template <class Proxy>
class ServiceCall {
 public:
  ServiceCall(camera::CameraLink& link, std::string endpoint)
      : m_link(link), m_endpoint(std::move(endpoint)), m_proxy(m_endpoint.c_str()) {
    onvif::PrepareSoapContext(m_proxy.soap);
  }
  ~ServiceCall() { onvif::ReleaseSoapAnswer(m_proxy.soap); }
  ServiceCall(const ServiceCall&) = delete;
  ServiceCall& operator=(const ServiceCall&) = delete;

  // One request after a fresh token. The answer stays readable until the next request or the end.
  template <class Request, class Response>
  onvif::SoapOutcome Call(int (Proxy::*operation)(const char*, const char*, Request*, Response&),
                          Request& request, Response& response) {
    onvif::ReleaseSoapAnswer(m_proxy.soap);
    return m_link.Call(m_proxy.soap, m_endpoint,
                       [&] { return (m_proxy.*operation)(m_endpoint.c_str(), nullptr, &request, response); });
  }

 private:
  camera::CameraLink& m_link;
  const std::string m_endpoint;  // the proxy keeps only its pointer
  Proxy m_proxy;
};

}  // namespace quorix::ui::json
