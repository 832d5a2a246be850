#include "control/device/network_settings.h"

#include <cstdio>
#include <optional>
#include <string>

#include "base/log.h"
#include "control/device/device_service.h"

namespace quorix::control {
namespace {

constexpr int kLongestPrefix = 32;
constexpr std::size_t kHostTextLimit = 63;
constexpr char kNoGateway[] = "0.0.0.0";
constexpr uint32_t kOn = 1;

// The 32 netmasks, by prefix length - 1.
constexpr const char* kNetmasks[kLongestPrefix] = {
    "128.0.0.0",       "192.0.0.0",       "224.0.0.0",       "240.0.0.0",       "248.0.0.0",
    "252.0.0.0",       "254.0.0.0",       "255.0.0.0",       "255.128.0.0",     "255.192.0.0",
    "255.224.0.0",     "255.240.0.0",     "255.248.0.0",     "255.252.0.0",     "255.254.0.0",
    "255.255.0.0",     "255.255.128.0",   "255.255.192.0",   "255.255.224.0",   "255.255.240.0",
    "255.255.248.0",   "255.255.252.0",   "255.255.254.0",   "255.255.255.0",   "255.255.255.128",
    "255.255.255.192", "255.255.255.224", "255.255.255.240", "255.255.255.248", "255.255.255.252",
    "255.255.255.254", "255.255.255.255",
};

// What the host asked to set, its texts ended within their fields.
struct WantedSetting {
  std::string address;
  std::string netmask;
  std::string gateway;
  std::string dns;
  uint32_t http_port = 0;
  bool dhcp = false;
  bool ipv6 = false;
  uint32_t ipv6_flag = 0;
};

std::optional<WantedSetting> WantedOf(const QuorixNetworkInfo& record) {
  auto address = FieldText(record.ip_address);
  auto netmask = FieldText(record.netmask);
  auto gateway = FieldText(record.gateway);
  auto dns = FieldText(record.dns);
  if (!address || !netmask || !gateway || !dns) return std::nullopt;
  return WantedSetting{.address = std::move(*address),
                       .netmask = std::move(*netmask),
                       .gateway = std::move(*gateway),
                       .dns = std::move(*dns),
                       .http_port = record.http_port,
                       .dhcp = record.dhcp == kOn,
                       .ipv6 = record.ipv6 != 0,
                       .ipv6_flag = record.ipv6};
}

void ReadInterface(const tt__NetworkInterface& nic, QuorixNetworkInfo& record) {
  if (nic.Info != nullptr) {
    if (const auto mac = ParseHardwareAddress(nic.Info->HwAddress))
      std::copy(mac->begin(), mac->end(), record.mac);
  }
  if (nic.IPv6 != nullptr && nic.IPv6->Enabled) {
    record.ipv6 = 1;
    if (nic.IPv6->Config != nullptr)
      record.dhcp = nic.IPv6->Config->DHCP == tt__IPv6DHCPConfiguration::Off ? 0 : 1;
    return;
  }
  const tt__IPv4Configuration* config = nic.IPv4 != nullptr ? nic.IPv4->Config : nullptr;
  if (config == nullptr) return;
  const tt__PrefixedIPv4Address* address = nullptr;
  if (config->DHCP) {
    address = config->FromDHCP;
    record.dhcp = 1;
  } else {
    address = config->Manual.empty() ? nullptr : config->Manual.front();
    record.dhcp = 0;
  }
  if (address != nullptr)
    CopyToField(record.netmask, PrefixLengthToNetmask(address->PrefixLength), kHostTextLimit);
}

// True when the camera answered.
bool ReadProtocols(DeviceService& device, QuorixNetworkInfo& record) {
  record.http_port = 0;
  _tds__GetNetworkProtocols request;
  _tds__GetNetworkProtocolsResponse response;
  if (!device.Call(&DeviceBindingProxy::GetNetworkProtocols, request, response).Ok()) return false;
  for (const tt__NetworkProtocol* protocol : response.NetworkProtocols) {
    if (protocol == nullptr || protocol->Port.empty()) continue;
    const auto port = static_cast<uint32_t>(protocol->Port.front());
    // The HTTP port; the RTSP port only while no HTTP port has come before it.
    const bool http = protocol->Name == tt__NetworkProtocolType::HTTP;
    const bool rtsp_first = protocol->Name == tt__NetworkProtocolType::RTSP && record.http_port == 0;
    if (http || rtsp_first) record.http_port = port;
  }
  return true;
}

// True when the camera answered any of the three.
bool ReadGatewayNameAndDns(DeviceService& device, QuorixNetworkInfo& record) {
  bool answered = false;
  {
    _tds__GetNetworkDefaultGateway request;
    _tds__GetNetworkDefaultGatewayResponse response;
    if (device.Call(&DeviceBindingProxy::GetNetworkDefaultGateway, request, response).Ok()) {
      answered = true;
      if (response.NetworkGateway != nullptr && !response.NetworkGateway->IPv4Address.empty()) {
        CopyToField(record.gateway, response.NetworkGateway->IPv4Address.front(), kHostTextLimit);
      }
    }
  }
  {
    _tds__GetHostname request;
    _tds__GetHostnameResponse response;
    if (device.Call(&DeviceBindingProxy::GetHostname, request, response).Ok()) {
      answered = true;
      if (response.HostnameInformation != nullptr && response.HostnameInformation->Name != nullptr) {
        CopyToField(record.host_name, *response.HostnameInformation->Name, kHostTextLimit);
      }
    }
  }
  _tds__GetDNS request;
  _tds__GetDNSResponse response;
  if (!device.Call(&DeviceBindingProxy::GetDNS, request, response).Ok()) return answered;
  if (response.DNSInformation == nullptr || response.DNSInformation->DNSManual.empty() ||
      response.DNSInformation->DNSManual.front() == nullptr) {
    return true;
  }
  const tt__IPAddress& server = *response.DNSInformation->DNSManual.front();
  const std::string* text = record.ipv6 == 1 ? server.IPv6Address : server.IPv4Address;
  if (text != nullptr) CopyToField(record.dns, *text, kHostTextLimit);
  return true;
}

void SetDnsAndPort(DeviceService& device, const WantedSetting& wanted) {
  {
    std::string address = wanted.dns;
    tt__IPAddress server;
    server.Type = wanted.ipv6 ? tt__IPType::IPv6 : tt__IPType::IPv4;
    (wanted.ipv6 ? server.IPv6Address : server.IPv4Address) = &address;
    _tds__SetDNS request;
    request.FromDHCP = wanted.dhcp;
    request.DNSManual.push_back(&server);
    _tds__SetDNSResponse response;
    const bool ok = device.Call(&DeviceBindingProxy::SetDNS, request, response).Ok();
    Log(ok ? "[ONVIF QRX] setDNS OK\n" : "[ONVIF QRX] setDNS Fail\n");
  }
  tt__NetworkProtocol http;
  http.Name = tt__NetworkProtocolType::HTTP;
  http.Enabled = true;
  http.Port.push_back(static_cast<int>(wanted.http_port));
  _tds__SetNetworkProtocols request;
  request.NetworkProtocols.push_back(&http);
  _tds__SetNetworkProtocolsResponse response;
  const bool ok = device.Call(&DeviceBindingProxy::SetNetworkProtocols, request, response).Ok();
  Log(ok ? "[ONVIF QRX] SetNetworkProtocols OK\n" : "[ONVIF QRX] SetNetworkProtocols Fail\n");
}

// The first enabled interface's token, after the interfaces are logged; nothing when the camera lists no
// enabled one or cannot be asked.
std::optional<std::string> ChosenInterface(DeviceService& device) {
  _tds__GetNetworkInterfaces request;
  _tds__GetNetworkInterfacesResponse response;
  const auto outcome = device.Call(&DeviceBindingProxy::GetNetworkInterfaces, request, response);
  if (!outcome.Ok()) {
    Log("[ONVIF] %s\n", outcome.fault.c_str());
    return std::nullopt;
  }
  Log("[ONVIF] GetNetworkInterfacesResponse count=%d\n", static_cast<int>(response.NetworkInterfaces.size()));
  for (const tt__NetworkInterface* nic : response.NetworkInterfaces) {
    if (nic == nullptr || nic->Info == nullptr || nic->Info->Name == nullptr) continue;
    Log("[ONVIF] NT Name=%s, MAC=%s, enable=%d\n", nic->Info->Name->c_str(), nic->Info->HwAddress.c_str(),
        nic->Enabled ? 1 : 0);
  }
  for (const tt__NetworkInterface* nic : response.NetworkInterfaces) {
    if (nic != nullptr && nic->Enabled) {
      Log("[ONVIF] GetNetworkInterfacesResponse\n");
      return nic->token;
    }
  }
  return std::nullopt;
}

onvif::SoapOutcome SendInterface(DeviceService& device, const std::string& token,
                                 tt__NetworkInterfaceSetConfiguration& configuration) {
  bool enabled = true;
  configuration.Enabled = &enabled;
  _tds__SetNetworkInterfaces request;
  request.InterfaceToken = token;
  request.NetworkInterface = &configuration;
  _tds__SetNetworkInterfacesResponse response;
  return device.Call(&DeviceBindingProxy::SetNetworkInterfaces, request, response);
}

// The interface's setting where nothing follows it: only a refusal is logged.
bool SendInterfaceAlone(DeviceService& device, const std::string& token,
                        tt__NetworkInterfaceSetConfiguration& configuration) {
  const auto outcome = SendInterface(device, token, configuration);
  if (!outcome.Ok()) Log("[ONVIF] %s\n", outcome.fault.c_str());
  return outcome.Ok();
}

bool SetIpv6(DeviceService& device, const std::string& token, const WantedSetting& wanted) {
  Log("[ONVIF] GetNetworkInterfacesResponse use IP v6\n");
  if (wanted.dhcp) return false;
  bool enabled = wanted.ipv6_flag == kOn;
  auto dhcp = tt__IPv6DHCPConfiguration::Off;
  tt__PrefixedIPv6Address address;
  address.Address = wanted.address;
  address.PrefixLength = NetmaskToPrefixLength(wanted.netmask);
  tt__IPv6NetworkInterfaceSetConfiguration ipv6;
  ipv6.Enabled = &enabled;
  ipv6.DHCP = &dhcp;
  ipv6.Manual.push_back(&address);
  tt__NetworkInterfaceSetConfiguration configuration;
  configuration.IPv6 = &ipv6;
  return SendInterfaceAlone(device, token, configuration);
}

}  // namespace

std::string PrefixLengthToNetmask(int prefix_length) {
  if (prefix_length < 1 || prefix_length > kLongestPrefix) return {};
  return kNetmasks[prefix_length - 1];
}

int NetmaskToPrefixLength(std::string_view netmask) {
  for (int length = kLongestPrefix; length >= 1; --length) {
    if (netmask == kNetmasks[length - 1]) return length;
  }
  return 0;
}

std::optional<std::array<uint8_t, 6>> ParseHardwareAddress(std::string_view text) {
  const std::string copy(text);
  const char* format = copy.find(':') != std::string::npos   ? "%x:%x:%x:%x:%x:%x"
                       : copy.find('-') != std::string::npos ? "%x-%x-%x-%x-%x-%x"
                                                             : "%2x%2x%2x%2x%2x%2x";
  unsigned n[6] = {};
  // The format is one of the three literals above; the camera's text is only the input.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  const int read = std::sscanf(copy.c_str(), format, &n[0], &n[1], &n[2], &n[3], &n[4], &n[5]);
#pragma GCC diagnostic pop
  if (read != 6) return std::nullopt;
  std::array<uint8_t, 6> mac{};
  for (std::size_t i = 0; i < mac.size(); ++i) mac[i] = static_cast<uint8_t>(n[i] & 0xFF);
  return mac;
}

bool NetworkSettings::GetNetworkSettings(QuorixNetworkInfo* network) {
  if (network == nullptr) return false;
  // These fields are the connection's own and are written whatever the camera answers.
  CopyToField(network->ip_address, m_link.Settings().host, kHostTextLimit);
  network->connection_port = static_cast<uint32_t>(m_link.Settings().port);
  network->ipv6 = 0;
  network->http_port = 0;
  DeviceService device(m_link);
  if (!device.Connected()) return false;
  bool answered = false;
  {
    _tds__GetNetworkInterfaces request;
    _tds__GetNetworkInterfacesResponse response;
    if (device.Call(&DeviceBindingProxy::GetNetworkInterfaces, request, response).Ok()) {
      answered = true;
      if (!response.NetworkInterfaces.empty() && response.NetworkInterfaces.front() != nullptr) {
        ReadInterface(*response.NetworkInterfaces.front(), *network);
      }
    }
  }
  answered = ReadProtocols(device, *network) || answered;
  answered = ReadGatewayNameAndDns(device, *network) || answered;
  // True when the camera answered any of the five; a camera that answered none has told nothing.
  return answered;
}

bool NetworkSettings::setIPAddress(const QuorixNetworkInfo* network) {
  if (network == nullptr) return false;
  const auto wanted = WantedOf(*network);
  if (!wanted) return false;
  // A prefix length of 0 would leave the camera unreachable at its new static address.
  if (!wanted->ipv6 && !wanted->dhcp && NetmaskToPrefixLength(wanted->netmask) == 0) {
    Log("[ONVIF] setIPAddress netmask(%s) is no netmask\n", wanted->netmask.c_str());
    return false;
  }
  DeviceService device(m_link);
  if (!device.Connected()) return false;
  Log("[ONVIF] setIPAddress\n");
  const auto token = ChosenInterface(device);
  if (!token) return false;
  if (wanted->http_port != 0) SetDnsAndPort(device, *wanted);
  if (wanted->ipv6) return SetIpv6(device, *token, *wanted);

  Log("[ONVIF] GetNetworkInterfacesResponse use IP v4\n");
  bool enabled = true;
  bool dhcp = wanted->dhcp;
  tt__PrefixedIPv4Address address;
  address.Address = wanted->address;
  address.PrefixLength = NetmaskToPrefixLength(wanted->netmask);
  tt__IPv4NetworkInterfaceSetConfiguration ipv4;
  ipv4.Enabled = &enabled;
  ipv4.DHCP = &dhcp;
  ipv4.Manual.push_back(&address);
  tt__NetworkInterfaceSetConfiguration configuration;
  configuration.IPv4 = &ipv4;
  if (wanted->gateway == kNoGateway) return SendInterfaceAlone(device, *token, configuration);
  {
    _tds__SetNetworkDefaultGateway request;
    request.IPv4Address.push_back(wanted->gateway);
    _tds__SetNetworkDefaultGatewayResponse response;
    const auto outcome = device.Call(&DeviceBindingProxy::SetNetworkDefaultGateway, request, response);
    if (!outcome.Ok()) Log("[ONVIF] SetNetworkDefaultGateway Fail %s\n", outcome.fault.c_str());
  }
  const auto outcome = SendInterface(device, *token, configuration);
  if (!outcome.Ok()) {
    Log("[ONVIF] SetNetworkInterfaces Fail %s\n", outcome.fault.c_str());
    return false;
  }
  Log("[ONVIF] SetNetworkInterfaces Success\n");
  m_maintenance.SystemReboot();
  return true;
}

}  // namespace quorix::control
