#include "control/device/network_settings.h"

#include <cstdio>
#include <optional>
#include <string>

#include "base/log.h"
#include "camera/questions/network_questions.h"
#include "control/device/device_fields.h"

namespace quorix::control {
namespace {

constexpr int kLongestPrefix = 32;
constexpr std::size_t kHostTextLimit = 63;
constexpr char kNoGateway[] = "0.0.0.0";
constexpr uint32_t kOn = 1;
constexpr unsigned kByteMask = 0xFF;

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

void ReadInterface(const camera::NetworkInterfaceModel& nic, QuorixNetworkInfo& record) {
  if (nic.hardware_address) {
    if (const auto mac = ParseHardwareAddress(*nic.hardware_address))
      std::copy(mac->begin(), mac->end(), record.mac);
  }
  if (nic.ipv6_enabled) {
    record.ipv6 = 1;
    if (nic.ipv6_dhcp) record.dhcp = *nic.ipv6_dhcp ? 1 : 0;
    return;
  }
  if (!nic.ipv4) return;
  record.dhcp = nic.ipv4->dhcp ? 1 : 0;
  if (nic.ipv4->prefix_length)
    CopyToField(record.netmask, PrefixLengthToNetmask(*nic.ipv4->prefix_length), kHostTextLimit);
}

// True when the camera answered.
bool ReadProtocols(camera::CameraLink& link, QuorixNetworkInfo& record) {
  record.http_port = 0;
  const auto answer = camera::AskNetworkProtocols(link);
  if (!answer.outcome.Ok()) return false;
  for (const camera::NetworkProtocolModel& protocol : answer.protocols) {
    if (!protocol.first_port) continue;
    const auto port = static_cast<uint32_t>(*protocol.first_port);
    // The HTTP port; the RTSP port only while no HTTP port has come before it.
    const bool http = protocol.kind == camera::NetworkProtocolKind::kHttp;
    const bool rtsp_first = protocol.kind == camera::NetworkProtocolKind::kRtsp && record.http_port == 0;
    if (http || rtsp_first) record.http_port = port;
  }
  return true;
}

// True when the camera answered any of the three.
bool ReadGatewayNameAndDns(camera::CameraLink& link, QuorixNetworkInfo& record) {
  bool answered = false;
  if (const auto gateway = camera::AskNetworkDefaultGateway(link); gateway.outcome.Ok()) {
    answered = true;
    if (gateway.ipv4_address) CopyToField(record.gateway, *gateway.ipv4_address, kHostTextLimit);
  }
  if (const auto host_name = camera::AskHostname(link); host_name.outcome.Ok()) {
    answered = true;
    if (host_name.name) CopyToField(record.host_name, *host_name.name, kHostTextLimit);
  }
  const auto dns = camera::AskDns(link);
  if (!dns.outcome.Ok()) return answered;
  if (!dns.first_manual) return true;
  const auto& text = record.ipv6 == 1 ? dns.first_manual->ipv6_address : dns.first_manual->ipv4_address;
  if (text) CopyToField(record.dns, *text, kHostTextLimit);
  return true;
}

void SetDnsAndPort(camera::CameraLink& link, const WantedSetting& wanted) {
  const bool dns = camera::SetDns(link, wanted.dhcp, wanted.dns, wanted.ipv6).Ok();
  Log(dns ? "[ONVIF QRX] setDNS OK\n" : "[ONVIF QRX] setDNS Fail\n");
  const bool protocols = camera::SetNetworkProtocols(link, camera::NetworkProtocolKind::kHttp,
                                                     static_cast<int>(wanted.http_port))
                             .Ok();
  Log(protocols ? "[ONVIF QRX] SetNetworkProtocols OK\n" : "[ONVIF QRX] SetNetworkProtocols Fail\n");
}

// The first enabled interface's token, after the interfaces are logged; nothing when the camera lists no
// enabled one or cannot be asked.
std::optional<std::string> ChosenInterface(camera::CameraLink& link) {
  const auto answer = camera::AskNetworkInterfaces(link);
  if (!answer.outcome.Ok()) {
    Log("[ONVIF] %s\n", answer.outcome.fault.c_str());
    return std::nullopt;
  }
  Log("[ONVIF] GetNetworkInterfacesResponse count=%d\n", static_cast<int>(answer.interfaces.size()));
  for (const camera::NetworkInterfaceModel& nic : answer.interfaces) {
    if (!nic.name) continue;
    Log("[ONVIF] NT Name=%s, MAC=%s, enable=%d\n", nic.name->c_str(), nic.hardware_address->c_str(),
        nic.enabled ? 1 : 0);
  }
  for (const camera::NetworkInterfaceModel& nic : answer.interfaces) {
    if (nic.enabled) {
      Log("[ONVIF] GetNetworkInterfacesResponse\n");
      return nic.token;
    }
  }
  return std::nullopt;
}

// The interface's setting where nothing follows it: only a refusal is logged.
bool SendInterfaceAlone(camera::CameraLink& link, const std::string& token,
                        const camera::InterfaceAddressSetting& setting) {
  const auto outcome = camera::SetNetworkInterfaces(link, token, setting);
  if (!outcome.Ok()) Log("[ONVIF] %s\n", outcome.fault.c_str());
  return outcome.Ok();
}

bool SetIpv6(camera::CameraLink& link, const std::string& token, const WantedSetting& wanted) {
  Log("[ONVIF] GetNetworkInterfacesResponse use IP v6\n");
  if (wanted.dhcp) return false;
  return SendInterfaceAlone(link, token,
                            {.ipv6 = true,
                             .enabled = wanted.ipv6_flag == kOn,
                             .dhcp = false,
                             .address = wanted.address,
                             .prefix_length = NetmaskToPrefixLength(wanted.netmask)});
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

std::optional<std::array<uint8_t, kHardwareAddressBytes>> ParseHardwareAddress(std::string_view text) {
  const std::string copy(text);
  const char* format = copy.find(':') != std::string::npos   ? "%x:%x:%x:%x:%x:%x"
                       : copy.find('-') != std::string::npos ? "%x-%x-%x-%x-%x-%x"
                                                             : "%2x%2x%2x%2x%2x%2x";
  unsigned n[kHardwareAddressBytes] = {};
  // The format is one of the three literals above; the camera's text is only the input.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  const int read = std::sscanf(copy.c_str(), format, &n[0], &n[1], &n[2], &n[3], &n[4], &n[5]);
#pragma GCC diagnostic pop
  if (read != static_cast<int>(kHardwareAddressBytes)) return std::nullopt;
  std::array<uint8_t, kHardwareAddressBytes> mac{};
  for (std::size_t i = 0; i < mac.size(); ++i) mac[i] = static_cast<uint8_t>(n[i] & kByteMask);
  return mac;
}

bool NetworkSettings::GetNetworkSettings(QuorixNetworkInfo* network) {
  if (network == nullptr) return false;
  // These fields are the connection's own and are written whatever the camera answers.
  CopyToField(network->ip_address, m_link.Settings().host, kHostTextLimit);
  network->connection_port = static_cast<uint32_t>(m_link.Settings().port);
  network->ipv6 = 0;
  network->http_port = 0;
  if (!Connected(m_link)) return false;
  bool answered = false;
  if (const auto interfaces = camera::AskNetworkInterfaces(m_link); interfaces.outcome.Ok()) {
    answered = true;
    if (!interfaces.interfaces.empty()) ReadInterface(interfaces.interfaces.front(), *network);
  }
  answered = ReadProtocols(m_link, *network) || answered;
  answered = ReadGatewayNameAndDns(m_link, *network) || answered;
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
  if (!Connected(m_link)) return false;
  Log("[ONVIF] setIPAddress\n");
  const auto token = ChosenInterface(m_link);
  if (!token) return false;
  if (wanted->http_port != 0) SetDnsAndPort(m_link, *wanted);
  if (wanted->ipv6) return SetIpv6(m_link, *token, *wanted);

  Log("[ONVIF] GetNetworkInterfacesResponse use IP v4\n");
  const camera::InterfaceAddressSetting setting{.ipv6 = false,
                                                .enabled = true,
                                                .dhcp = wanted->dhcp,
                                                .address = wanted->address,
                                                .prefix_length = NetmaskToPrefixLength(wanted->netmask)};
  if (wanted->gateway == kNoGateway) return SendInterfaceAlone(m_link, *token, setting);
  if (const auto outcome = camera::SetNetworkDefaultGateway(m_link, wanted->gateway); !outcome.Ok())
    Log("[ONVIF] SetNetworkDefaultGateway Fail %s\n", outcome.fault.c_str());
  const auto outcome = camera::SetNetworkInterfaces(m_link, *token, setting);
  if (!outcome.Ok()) {
    Log("[ONVIF] SetNetworkInterfaces Fail %s\n", outcome.fault.c_str());
    return false;
  }
  Log("[ONVIF] SetNetworkInterfaces Success\n");
  m_maintenance.SystemReboot();
  return true;
}

}  // namespace quorix::control
