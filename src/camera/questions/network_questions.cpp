#include "camera/questions/network_questions.h"

#include "camera/questions/configuration_list.h"
#include "camera/questions/question.h"
#include "soapDeviceBindingProxy.h"

namespace quorix::camera {
namespace {

std::optional<NetworkInterfaceModel::Ipv4> Ipv4Of(const tt__IPv4NetworkInterface* ipv4) {
  const tt__IPv4Configuration* config = ipv4 != nullptr ? ipv4->Config : nullptr;
  if (config == nullptr) return std::nullopt;
  NetworkInterfaceModel::Ipv4 model{.dhcp = config->DHCP, .prefix_length = std::nullopt};
  const tt__PrefixedIPv4Address* address = nullptr;
  if (config->DHCP) {
    address = config->FromDHCP;
  } else if (!config->Manual.empty()) {
    address = config->Manual.front();
  }
  if (address != nullptr) model.prefix_length = address->PrefixLength;
  return model;
}

NetworkInterfaceModel InterfaceOf(const tt__NetworkInterface* nic) {
  NetworkInterfaceModel model;
  if (nic == nullptr) return model;
  model.token = nic->token;
  model.enabled = nic->Enabled;
  if (nic->Info != nullptr) {
    if (nic->Info->Name != nullptr) model.name = *nic->Info->Name;
    model.hardware_address = nic->Info->HwAddress;
  }
  if (nic->IPv6 != nullptr && nic->IPv6->Enabled) {
    model.ipv6_enabled = true;
    if (nic->IPv6->Config != nullptr)
      model.ipv6_dhcp = nic->IPv6->Config->DHCP != tt__IPv6DHCPConfiguration::Off;
  }
  model.ipv4 = Ipv4Of(nic->IPv4);
  return model;
}

std::optional<NetworkProtocolKind> KindOf(tt__NetworkProtocolType name) {
  switch (name) {
    case tt__NetworkProtocolType::HTTP: return NetworkProtocolKind::kHttp;
    case tt__NetworkProtocolType::HTTPS: return NetworkProtocolKind::kHttps;
    case tt__NetworkProtocolType::RTSP: return NetworkProtocolKind::kRtsp;
  }
  return std::nullopt;
}

tt__NetworkProtocolType NameOf(NetworkProtocolKind kind) {
  switch (kind) {
    case NetworkProtocolKind::kHttps: return tt__NetworkProtocolType::HTTPS;
    case NetworkProtocolKind::kRtsp: return tt__NetworkProtocolType::RTSP;
    case NetworkProtocolKind::kHttp: break;
  }
  return tt__NetworkProtocolType::HTTP;
}

}  // namespace

NetworkInterfacesAnswer AskNetworkInterfaces(camera::CameraLink& link, const AskOptions& options) {
  NetworkInterfacesAnswer answer;
  answer.outcome =
      AskOne(link, link.Addresses().device, options, &DeviceBindingProxy::GetNetworkInterfaces,
             _tds__GetNetworkInterfaces{}, [&](soap*, const _tds__GetNetworkInterfacesResponse& response) {
               // An empty element keeps its place: readers count and pick interfaces by it.
               answer.interfaces.reserve(response.NetworkInterfaces.size());
               for (const tt__NetworkInterface* nic : response.NetworkInterfaces)
                 answer.interfaces.push_back(InterfaceOf(nic));
             });
  return answer;
}

NetworkProtocolsAnswer AskNetworkProtocols(camera::CameraLink& link, const AskOptions& options) {
  NetworkProtocolsAnswer answer;
  answer.outcome =
      AskOne(link, link.Addresses().device, options, &DeviceBindingProxy::GetNetworkProtocols,
             _tds__GetNetworkProtocols{}, [&](soap*, const _tds__GetNetworkProtocolsResponse& response) {
               for (const tt__NetworkProtocol* protocol : response.NetworkProtocols) {
                 if (protocol == nullptr) continue;
                 const auto kind = KindOf(protocol->Name);
                 if (!kind) continue;
                 NetworkProtocolModel model{.kind = *kind, .first_port = std::nullopt};
                 if (!protocol->Port.empty()) model.first_port = protocol->Port.front();
                 answer.protocols.push_back(model);
               }
             });
  return answer;
}

DefaultGatewayAnswer AskNetworkDefaultGateway(camera::CameraLink& link, const AskOptions& options) {
  DefaultGatewayAnswer answer;
  answer.outcome = AskOne(
      link, link.Addresses().device, options, &DeviceBindingProxy::GetNetworkDefaultGateway,
      _tds__GetNetworkDefaultGateway{}, [&](soap*, const _tds__GetNetworkDefaultGatewayResponse& response) {
        if (response.NetworkGateway != nullptr && !response.NetworkGateway->IPv4Address.empty())
          answer.ipv4_address = response.NetworkGateway->IPv4Address.front();
      });
  return answer;
}

HostnameAnswer AskHostname(camera::CameraLink& link, const AskOptions& options) {
  HostnameAnswer answer;
  answer.outcome = AskOne(link, link.Addresses().device, options, &DeviceBindingProxy::GetHostname,
                          _tds__GetHostname{}, [&](soap*, const _tds__GetHostnameResponse& response) {
                            const tt__HostnameInformation* information = response.HostnameInformation;
                            if (information != nullptr && information->Name != nullptr)
                              answer.name = *information->Name;
                          });
  return answer;
}

DnsAnswer AskDns(camera::CameraLink& link, const AskOptions& options) {
  DnsAnswer answer;
  answer.outcome = AskOne(link, link.Addresses().device, options, &DeviceBindingProxy::GetDNS, _tds__GetDNS{},
                          [&](soap*, const _tds__GetDNSResponse& response) {
                            const tt__DNSInformation* information = response.DNSInformation;
                            if (information == nullptr || information->DNSManual.empty()) return;
                            const tt__IPAddress* server = information->DNSManual.front();
                            if (server == nullptr) return;
                            DnsAnswer::Server model;
                            if (server->IPv4Address != nullptr) model.ipv4_address = *server->IPv4Address;
                            if (server->IPv6Address != nullptr) model.ipv6_address = *server->IPv6Address;
                            answer.first_manual = std::move(model);
                          });
  return answer;
}

onvif::SoapOutcome SetDns(camera::CameraLink& link, bool from_dhcp, const std::string& server, bool ipv6,
                          const AskOptions& options) {
  std::string address = server;
  tt__IPAddress manual;
  manual.Type = ipv6 ? tt__IPType::IPv6 : tt__IPType::IPv4;
  (ipv6 ? manual.IPv6Address : manual.IPv4Address) = &address;
  _tds__SetDNS request;
  request.FromDHCP = from_dhcp;
  request.DNSManual.push_back(&manual);
  return SendCommand(link, link.Addresses().device, options, &DeviceBindingProxy::SetDNS, request);
}

onvif::SoapOutcome SetNetworkProtocols(camera::CameraLink& link, NetworkProtocolKind kind, int port,
                                       const AskOptions& options) {
  tt__NetworkProtocol protocol;
  protocol.Name = NameOf(kind);
  protocol.Enabled = true;
  protocol.Port.push_back(port);
  _tds__SetNetworkProtocols request;
  request.NetworkProtocols.push_back(&protocol);
  return SendCommand(link, link.Addresses().device, options, &DeviceBindingProxy::SetNetworkProtocols,
                     request);
}

onvif::SoapOutcome SetNetworkDefaultGateway(camera::CameraLink& link, const std::string& ipv4_address,
                                            const AskOptions& options) {
  _tds__SetNetworkDefaultGateway request;
  request.IPv4Address.push_back(ipv4_address);
  return SendCommand(link, link.Addresses().device, options, &DeviceBindingProxy::SetNetworkDefaultGateway,
                     request);
}

onvif::SoapOutcome SetNetworkInterfaces(camera::CameraLink& link, const std::string& interface_token,
                                        const InterfaceAddressSetting& setting, const AskOptions& options) {
  bool interface_enabled = true;
  bool part_enabled = setting.enabled;
  bool dhcp = setting.dhcp;
  auto ipv6_dhcp = tt__IPv6DHCPConfiguration::Off;
  tt__PrefixedIPv4Address ipv4_address;
  tt__PrefixedIPv6Address ipv6_address;
  tt__IPv4NetworkInterfaceSetConfiguration ipv4;
  tt__IPv6NetworkInterfaceSetConfiguration ipv6;
  tt__NetworkInterfaceSetConfiguration configuration;
  configuration.Enabled = &interface_enabled;
  // Either family's part: enabled as asked, with the one manual address.
  const auto fill = [&](auto& part, auto& address) {
    address.Address = setting.address;
    address.PrefixLength = setting.prefix_length;
    part.Enabled = &part_enabled;
    part.Manual.push_back(&address);
  };
  if (setting.ipv6) {
    fill(ipv6, ipv6_address);
    ipv6.DHCP = &ipv6_dhcp;
    configuration.IPv6 = &ipv6;
  } else {
    fill(ipv4, ipv4_address);
    ipv4.DHCP = &dhcp;
    configuration.IPv4 = &ipv4;
  }
  _tds__SetNetworkInterfaces request;
  request.InterfaceToken = interface_token;
  request.NetworkInterface = &configuration;
  return SendCommand(link, link.Addresses().device, options, &DeviceBindingProxy::SetNetworkInterfaces,
                     request);
}

}  // namespace quorix::camera
