// The camera that one "InitONVIF" logged the method channel in to: its connection, a proxy per service
// aimed at the address the camera gave, and the tokens that later methods fall back on. Each login makes a
// new one, so nothing of one camera reaches the next. Included only by this folder's sources.
#pragma once

#include <memory>
#include <string>

#include "camera/camera_link.h"
#include "camera/service_proxy.h"
#include "onvif/soap_call.h"
#include "soapDeviceBindingProxy.h"
#include "soapImagingBindingProxy.h"
#include "soapMedia2BindingProxy.h"
#include "soapMediaBindingProxy.h"
#include "soapPTZBindingProxy.h"
#include "soapPlusBindingProxy.h"

namespace quorix::ui::json {

template <class Proxy>
using BoundProxy = camera::ServiceProxy<Proxy>;

template <class Proxy, class Request, class Response>
using Operation = camera::ProxyOperation<Proxy, Request, Response>;

class MethodCamera {
 public:
  explicit MethodCamera(std::shared_ptr<camera::CameraLink> link) : m_link(std::move(link)) {}
  MethodCamera(const MethodCamera&) = delete;
  MethodCamera& operator=(const MethodCamera&) = delete;

  camera::CameraLink& Link() { return *m_link; }
  const std::string& Host() const { return m_link->Settings().host; }

  // One request after a fresh token. The proxy's previous answer is freed first; this one stays readable
  // until the proxy's next request.
  template <class Proxy, class Request, class Response>
  onvif::SoapOutcome Call(BoundProxy<Proxy>& bound, Operation<Proxy, Request, Response> operation,
                          Request& request, Response& response) {
    return bound.Call(*m_link, operation, request, response);
  }

  // The same without a token, for what a camera answers before it knows who asks.
  template <class Proxy, class Request, class Response>
  onvif::SoapOutcome CallWithoutToken(BoundProxy<Proxy>& bound, Operation<Proxy, Request, Response> operation,
                                      Request& request, Response& response) {
    return bound.CallWithoutToken(*m_link, operation, request, response);
  }

  BoundProxy<DeviceBindingProxy> m_DBP;
  BoundProxy<MediaBindingProxy> m_MBP;
  BoundProxy<Media2BindingProxy> m_MBP2;
  BoundProxy<ImagingBindingProxy> m_IBP;
  BoundProxy<PTZBindingProxy> m_PBP;
  BoundProxy<PlusBindingProxy> m_PlusBP;

  bool media2 = false;
  // From the first profile of the last "GetProfiles" that succeeded.
  std::string video_source_token;
  std::string profile_token;

 private:
  std::shared_ptr<camera::CameraLink> m_link;
};

}  // namespace quorix::ui::json
