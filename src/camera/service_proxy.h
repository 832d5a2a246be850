// A proxy of one service and the address it calls, sending each request through a connection's
// authenticated call. The proxy's previous answer is freed before each request, and the last one when the
// proxy goes; an answer stays readable until then. Included only by sources that use the generated proxies.
#pragma once

#include <string>
#include <utility>

#include "camera/camera_link.h"
#include "onvif/soap_call.h"
#include "onvif/soap_context.h"

namespace quorix::camera {

template <class Proxy, class Request, class Response>
using ProxyOperation = int (Proxy::*)(const char*, const char*, Request*, Response&);

template <class Proxy>
class ServiceProxy {
 public:
  explicit ServiceProxy(std::string endpoint = {}) : m_endpoint(std::move(endpoint)) {
    onvif::PrepareSoapContext(m_proxy.soap);
  }
  ~ServiceProxy() { onvif::ReleaseSoapAnswer(m_proxy.soap); }
  ServiceProxy(const ServiceProxy&) = delete;
  ServiceProxy& operator=(const ServiceProxy&) = delete;

  soap* Context() const { return m_proxy.soap; }
  const std::string& Endpoint() const { return m_endpoint; }
  void SetEndpoint(std::string endpoint) { m_endpoint = std::move(endpoint); }

  // One request after a fresh token.
  template <class Request, class Response>
  onvif::SoapOutcome Call(CameraLink& link, ProxyOperation<Proxy, Request, Response> operation,
                          Request& request, Response& response) {
    onvif::ReleaseSoapAnswer(m_proxy.soap);
    return link.Call(m_proxy.soap, m_endpoint, [&] { return Send(operation, request, response); });
  }

  // The same without a token, for what a camera answers before it knows who asks.
  template <class Request, class Response>
  onvif::SoapOutcome CallWithoutToken(CameraLink& link, ProxyOperation<Proxy, Request, Response> operation,
                                      Request& request, Response& response) {
    onvif::ReleaseSoapAnswer(m_proxy.soap);
    return link.SendWithoutToken(m_proxy.soap, m_endpoint,
                                 [&] { return Send(operation, request, response); });
  }

 private:
  template <class Request, class Response>
  int Send(ProxyOperation<Proxy, Request, Response> operation, Request& request, Response& response) {
    return (m_proxy.*operation)(m_endpoint.c_str(), nullptr, &request, response);
  }

  std::string m_endpoint;
  Proxy m_proxy;
};

// A service for the requests of one operation: the proxy made for them and gone with them, on one link.
template <class Proxy>
class ServiceCall {
 public:
  ServiceCall(CameraLink& link, std::string endpoint) : m_link(link), m_proxy(std::move(endpoint)) {}

  const std::string& Endpoint() const { return m_proxy.Endpoint(); }
  CameraLink& Link() { return m_link; }

  template <class Request, class Response>
  onvif::SoapOutcome Call(ProxyOperation<Proxy, Request, Response> operation, Request& request,
                          Response& response) {
    return m_proxy.Call(m_link, operation, request, response);
  }
  template <class Request, class Response>
  onvif::SoapOutcome CallWithoutToken(ProxyOperation<Proxy, Request, Response> operation, Request& request,
                                      Response& response) {
    return m_proxy.CallWithoutToken(m_link, operation, request, response);
  }

 private:
  CameraLink& m_link;
  ServiceProxy<Proxy> m_proxy;
};

}  // namespace quorix::camera
