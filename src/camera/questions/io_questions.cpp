#include "camera/questions/io_questions.h"

#include <utility>

#include "camera/camera_link.h"
#include "camera/questions/question.h"
#include "camera/service_proxy.h"
#include "soapDeviceBindingProxy.h"
#include "soapDeviceIOBindingProxy.h"

namespace quorix::camera {
namespace {

static_assert(static_cast<int>(RelayMode::kMonostable) == static_cast<int>(tt__RelayMode::Monostable));
static_assert(static_cast<int>(RelayMode::kBistable) == static_cast<int>(tt__RelayMode::Bistable));
static_assert(static_cast<int>(RelayIdleState::kClosed) == static_cast<int>(tt__RelayIdleState::closed));
static_assert(static_cast<int>(RelayIdleState::kOpen) == static_cast<int>(tt__RelayIdleState::open));

std::vector<RelayOutputModel> RelaysOf(const _tds__GetRelayOutputsResponse& response) {
  std::vector<RelayOutputModel> relays;
  relays.reserve(response.RelayOutputs.size());
  for (const tt__RelayOutput* output : response.RelayOutputs) {
    RelayOutputModel& relay = relays.emplace_back();
    if (output == nullptr) continue;
    relay.token = output->token;
    const tt__RelayOutputSettings* settings = output->Properties;
    if (settings != nullptr && (settings->IdleState == tt__RelayIdleState::open ||
                                settings->IdleState == tt__RelayIdleState::closed)) {
      relay.settings = RelaySettingsModel{
          .mode = settings->Mode == tt__RelayMode::Bistable ? RelayMode::kBistable : RelayMode::kMonostable,
          .delay_ms = settings->DelayTime,
          .idle = settings->IdleState == tt__RelayIdleState::open ? RelayIdleState::kOpen
                                                                  : RelayIdleState::kClosed};
    }
  }
  return relays;
}

const std::string& AddressOf(CameraLink& link, IoService service) {
  return service == IoService::kDeviceIo ? link.Addresses().deviceio : link.Addresses().device;
}

// The generated settings of plain ones, which a request points to while it is sent.
tt__RelayOutputSettings SettingsOf(const RelaySettingsModel& model) {
  tt__RelayOutputSettings settings;
  settings.Mode = model.mode == RelayMode::kBistable ? tt__RelayMode::Bistable : tt__RelayMode::Monostable;
  settings.DelayTime = model.delay_ms;
  settings.IdleState =
      model.idle == RelayIdleState::kOpen ? tt__RelayIdleState::open : tt__RelayIdleState::closed;
  return settings;
}

}  // namespace

RelayOutputsAnswer AskRelayOutputs(CameraLink& link, IoService service, const AskOptions& options) {
  RelayOutputsAnswer answer;
  const auto take = [&](soap*, const _tds__GetRelayOutputsResponse& response) {
    answer.relays = RelaysOf(response);
  };
  const std::string& address = AddressOf(link, service);
  answer.outcome = service == IoService::kDevice
                       ? AskOne(link, address, options, &DeviceBindingProxy::GetRelayOutputs,
                                _tds__GetRelayOutputs{}, take)
                       : AskOne(link, address, options, &DeviceIOBindingProxy::GetRelayOutputs,
                                _tds__GetRelayOutputs{}, take);
  return answer;
}

DigitalInputsAnswer AskDigitalInputs(CameraLink& link, IoService service, const AskOptions& options) {
  DigitalInputsAnswer answer;
  answer.outcome =
      AskOne(link, AddressOf(link, service), options, &DeviceIOBindingProxy::GetDigitalInputs,
             _tmd__GetDigitalInputs{}, [&](soap*, const _tmd__GetDigitalInputsResponse& response) {
               answer.tokens.reserve(response.DigitalInputs.size());
               for (const tt__DigitalInput* input : response.DigitalInputs)
                 answer.tokens.push_back(input != nullptr ? input->token : "");
             });
  return answer;
}

// --- Where the relays answer.

struct RelayService::Proxies {
  explicit Proxies(const ServiceAddresses& addresses)
      : device(addresses.device), deviceio(addresses.deviceio) {}

  ServiceProxy<DeviceBindingProxy> device;
  ServiceProxy<DeviceIOBindingProxy> deviceio;
  _tds__GetRelayOutputsResponse device_answer;
  _tds__GetRelayOutputsResponse deviceio_answer;
};

namespace {

// One request of the relay service, whose context and outcome are kept for the fault texts.
template <class Proxy, class Request, class Response>
onvif::SoapOutcome Send(CameraLink& link, ServiceProxy<Proxy>& proxy,
                        ProxyOperation<Proxy, Request, Response> operation, Request& request,
                        Response& response, soap*& last, onvif::SoapOutcome& last_outcome) {
  last = proxy.Context();
  last_outcome = proxy.Call(link, operation, request, response);
  return last_outcome;
}

}  // namespace

RelayService::RelayService(CameraLink& link)
    : m_link(link), m_proxies(std::make_unique<Proxies>(link.Addresses())) {}

RelayService::~RelayService() = default;

soap* RelayService::LastContext() const { return m_last; }

// A device-IO address of its own; one that is the device service's would only be asked the same again.
bool RelayService::HasDeviceIo() const {
  const std::string& deviceio = m_proxies->deviceio.Endpoint();
  return !deviceio.empty() && deviceio != m_proxies->device.Endpoint();
}

bool RelayService::AtDeviceIo() const {
  return m_link.RelaysFound() == RelayPlace::kDeviceIo && HasDeviceIo();
}

const _tds__GetRelayOutputsResponse* RelayService::ListAtDeviceIo() {
  if (!HasDeviceIo()) return nullptr;
  _tds__GetRelayOutputs request;
  if (!Send(m_link, m_proxies->deviceio, &DeviceIOBindingProxy::GetRelayOutputs, request,
            m_proxies->deviceio_answer, m_last, m_lastOutcome)
           .Ok()) {
    return nullptr;
  }
  if (!m_proxies->deviceio_answer.RelayOutputs.empty()) m_link.SetRelaysFound(RelayPlace::kDeviceIo);
  return &m_proxies->deviceio_answer;
}

const _tds__GetRelayOutputsResponse* RelayService::List() {
  if (AtDeviceIo()) return ListAtDeviceIo();
  _tds__GetRelayOutputs request;
  const auto outcome = Send(m_link, m_proxies->device, &DeviceBindingProxy::GetRelayOutputs, request,
                            m_proxies->device_answer, m_last, m_lastOutcome);
  if (outcome.Ok() && !m_proxies->device_answer.RelayOutputs.empty()) {
    m_link.SetRelaysFound(RelayPlace::kDevice);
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

std::optional<std::vector<RelayOutputModel>> RelayService::ListRelays() {
  const _tds__GetRelayOutputsResponse* listed = List();
  if (listed == nullptr) return std::nullopt;
  return RelaysOf(*listed);
}

std::optional<std::vector<RelayOutputModel>> RelayService::ListRelaysAtDeviceIo() {
  const _tds__GetRelayOutputsResponse* listed = ListAtDeviceIo();
  if (listed == nullptr) return std::nullopt;
  return RelaysOf(*listed);
}

onvif::SoapOutcome RelayService::SetState(const std::string& token, bool active) {
  _tds__SetRelayOutputState request;
  request.RelayOutputToken = token;
  request.LogicalState = active ? tt__RelayLogicalState::active : tt__RelayLogicalState::inactive;
  _tds__SetRelayOutputStateResponse response;
  if (AtDeviceIo())
    return Send(m_link, m_proxies->deviceio, &DeviceIOBindingProxy::SetRelayOutputState, request, response,
                m_last, m_lastOutcome);
  return Send(m_link, m_proxies->device, &DeviceBindingProxy::SetRelayOutputState, request, response, m_last,
              m_lastOutcome);
}

onvif::SoapOutcome RelayService::SetSettings(const std::string& token, tt__RelayOutputSettings* settings) {
  if (!AtDeviceIo()) {
    _tds__SetRelayOutputSettings request;
    request.RelayOutputToken = token;
    request.Properties = settings;
    _tds__SetRelayOutputSettingsResponse response;
    auto outcome = Send(m_link, m_proxies->device, &DeviceBindingProxy::SetRelayOutputSettings, request,
                        response, m_last, m_lastOutcome);
    if (outcome.Ok() || !HasDeviceIo() || m_link.RelaysFound() == RelayPlace::kDevice) return outcome;
  }
  tt__RelayOutput relay;
  relay.token = token;
  relay.Properties = settings;
  _tmd__SetRelayOutputSettings request;
  request.RelayOutput = &relay;
  _tmd__SetRelayOutputSettingsResponse response;
  auto outcome = Send(m_link, m_proxies->deviceio, &DeviceIOBindingProxy::SetRelayOutputSettings, request,
                      response, m_last, m_lastOutcome);
  if (outcome.Ok()) m_link.SetRelaysFound(RelayPlace::kDeviceIo);
  return outcome;
}

onvif::SoapOutcome RelayService::SetSettings(const std::string& token, const RelaySettingsModel& settings) {
  tt__RelayOutputSettings sent = SettingsOf(settings);
  return SetSettings(token, &sent);
}

}  // namespace quorix::camera
