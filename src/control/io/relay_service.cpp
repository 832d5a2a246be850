#include "control/io/relay_service.h"

#include "soapDeviceBindingProxy.h"
#include "soapDeviceIOBindingProxy.h"

namespace quorix::control {

struct RelayService::Proxies {
  explicit Proxies(const camera::ServiceAddresses& addresses)
      : device(addresses.device), deviceio(addresses.deviceio) {}

  camera::ServiceProxy<DeviceBindingProxy> device;
  camera::ServiceProxy<DeviceIOBindingProxy> deviceio;
  _tds__GetRelayOutputsResponse device_answer;
  _tds__GetRelayOutputsResponse deviceio_answer;
};

RelayService::RelayService(camera::CameraLink& link)
    : m_link(link), m_proxies(std::make_unique<Proxies>(link.Addresses())) {}

RelayService::~RelayService() = default;

soap* RelayService::LastContext() const { return m_last; }

// A device-IO address of its own; one that is the device service's would only be asked the same again.
bool RelayService::HasDeviceIo() const {
  const std::string& deviceio = m_proxies->deviceio.Endpoint();
  return !deviceio.empty() && deviceio != m_proxies->device.Endpoint();
}

bool RelayService::AtDeviceIo() const {
  return m_link.RelaysFound() == camera::RelayPlace::kDeviceIo && HasDeviceIo();
}

template <class Proxy, class Request, class Response>
onvif::SoapOutcome RelayService::Send(camera::ServiceProxy<Proxy>& proxy,
                                      camera::ProxyOperation<Proxy, Request, Response> operation,
                                      Request& request, Response& response) {
  m_last = proxy.Context();
  m_lastOutcome = proxy.Call(m_link, operation, request, response);
  return m_lastOutcome;
}

const _tds__GetRelayOutputsResponse* RelayService::ListAtDeviceIo() {
  if (!HasDeviceIo()) return nullptr;
  _tds__GetRelayOutputs request;
  if (!Send(m_proxies->deviceio, &DeviceIOBindingProxy::GetRelayOutputs, request, m_proxies->deviceio_answer)
           .Ok()) {
    return nullptr;
  }
  if (!m_proxies->deviceio_answer.RelayOutputs.empty()) m_link.SetRelaysFound(camera::RelayPlace::kDeviceIo);
  return &m_proxies->deviceio_answer;
}

const _tds__GetRelayOutputsResponse* RelayService::List() {
  if (AtDeviceIo()) return ListAtDeviceIo();
  _tds__GetRelayOutputs request;
  const auto outcome =
      Send(m_proxies->device, &DeviceBindingProxy::GetRelayOutputs, request, m_proxies->device_answer);
  if (outcome.Ok() && !m_proxies->device_answer.RelayOutputs.empty()) {
    m_link.SetRelaysFound(camera::RelayPlace::kDevice);
    return &m_proxies->device_answer;
  }
  soap* device_context = m_last;
  const _tds__GetRelayOutputsResponse* at_deviceio = ListAtDeviceIo();
  if (at_deviceio != nullptr && !at_deviceio->RelayOutputs.empty()) return at_deviceio;
  if (!outcome.Ok()) return at_deviceio;
  // The device service listed none, and the device-IO service none either or nothing at all.
  m_last = device_context;
  m_lastOutcome = outcome;
  return &m_proxies->device_answer;
}

onvif::SoapOutcome RelayService::SetState(const std::string& token, bool active) {
  _tds__SetRelayOutputState request;
  request.RelayOutputToken = token;
  request.LogicalState = active ? tt__RelayLogicalState::active : tt__RelayLogicalState::inactive;
  _tds__SetRelayOutputStateResponse response;
  if (AtDeviceIo())
    return Send(m_proxies->deviceio, &DeviceIOBindingProxy::SetRelayOutputState, request, response);
  return Send(m_proxies->device, &DeviceBindingProxy::SetRelayOutputState, request, response);
}

onvif::SoapOutcome RelayService::SetSettings(const std::string& token, tt__RelayOutputSettings* settings) {
  if (!AtDeviceIo()) {
    _tds__SetRelayOutputSettings request;
    request.RelayOutputToken = token;
    request.Properties = settings;
    _tds__SetRelayOutputSettingsResponse response;
    auto outcome = Send(m_proxies->device, &DeviceBindingProxy::SetRelayOutputSettings, request, response);
    if (outcome.Ok() || !HasDeviceIo() || m_link.RelaysFound() == camera::RelayPlace::kDevice) return outcome;
  }
  tt__RelayOutput relay;
  relay.token = token;
  relay.Properties = settings;
  _tmd__SetRelayOutputSettings request;
  request.RelayOutput = &relay;
  _tmd__SetRelayOutputSettingsResponse response;
  auto outcome = Send(m_proxies->deviceio, &DeviceIOBindingProxy::SetRelayOutputSettings, request, response);
  if (outcome.Ok()) m_link.SetRelaysFound(camera::RelayPlace::kDeviceIo);
  return outcome;
}

}  // namespace quorix::control
