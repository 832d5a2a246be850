// Where a camera's relay outputs answer: the device service, as most cameras have them, or the device-IO
// service of cameras that list them only there. Once the device-IO service has listed them, every later
// relay request of the connection goes there (CameraLink::RelaysFound). Included only by sources that
// use the generated proxies.
#pragma once

#include <memory>
#include <string>

#include "camera/camera_link.h"
#include "camera/service_proxy.h"
#include "onvif/soap_call.h"

class _tds__GetRelayOutputsResponse;
class tt__RelayOutputSettings;

namespace quorix::control {

class RelayService {
 public:
  explicit RelayService(camera::CameraLink& link);
  ~RelayService();
  RelayService(const RelayService&) = delete;
  RelayService& operator=(const RelayService&) = delete;

  // GetRelayOutputs where the relays were found; before that at the device service and, when it lists none
  // or fails, at the device-IO service. The answer that listed relays, else the one that listed none, stays
  // readable while this object lives; null when no service answered.
  const _tds__GetRelayOutputsResponse* List();
  // The same at the device-IO service alone, for a caller that has asked the device service itself.
  const _tds__GetRelayOutputsResponse* ListAtDeviceIo();

  // Sets one relay active or inactive, or changes its settings, where the relays are.
  onvif::SoapOutcome SetState(const std::string& token, bool active);
  // While no service has listed the relays, a refusal of the device service is asked again of the device-IO
  // service.
  onvif::SoapOutcome SetSettings(const std::string& token, tt__RelayOutputSettings* settings);

  // The context and the outcome of the request whose answer the caller got, for its fault texts.
  soap* LastContext() const;
  const onvif::SoapOutcome& LastOutcome() const { return m_lastOutcome; }

 private:
  struct Proxies;
  bool HasDeviceIo() const;
  bool AtDeviceIo() const;
  template <class Proxy, class Request, class Response>
  onvif::SoapOutcome Send(camera::ServiceProxy<Proxy>& proxy,
                          camera::ProxyOperation<Proxy, Request, Response> operation, Request& request,
                          Response& response);

  camera::CameraLink& m_link;
  std::unique_ptr<Proxies> m_proxies;
  soap* m_last = nullptr;
  onvif::SoapOutcome m_lastOutcome;
};

}  // namespace quorix::control
