// The device service's network settings: interfaces, protocols, default gateway, host name and DNS, read as
// plain values and set by the commands that change them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "camera/questions/ask_options.h"
#include "onvif/soap_call.h"

namespace quorix::camera {

class CameraLink;

struct NetworkInterfaceModel {
  std::string token;
  bool enabled = false;
  // Of the interface's Info; both empty when it sent none.
  std::optional<std::string> name;
  std::optional<std::string> hardware_address;
  bool ipv6_enabled = false;
  std::optional<bool> ipv6_dhcp;  // of an enabled IPv6 part's configuration: DHCP other than Off
  struct Ipv4 {
    bool dhcp = false;
    // The address in use: the one from DHCP, else the first manual one.
    std::optional<int> prefix_length;
  };
  std::optional<Ipv4> ipv4;  // of the IPv4 part's configuration
};

struct NetworkInterfacesAnswer {
  onvif::SoapOutcome outcome;
  // One entry for every interface element that arrived, in order; one that came empty is an entry that
  // says nothing and is not enabled.
  std::vector<NetworkInterfaceModel> interfaces;
};
NetworkInterfacesAnswer AskNetworkInterfaces(camera::CameraLink& link, const AskOptions& options = {});

enum class NetworkProtocolKind : uint8_t { kHttp, kHttps, kRtsp };

struct NetworkProtocolModel {
  NetworkProtocolKind kind = NetworkProtocolKind::kHttp;
  std::optional<int> first_port;
};

struct NetworkProtocolsAnswer {
  onvif::SoapOutcome outcome;
  std::vector<NetworkProtocolModel> protocols;
};
NetworkProtocolsAnswer AskNetworkProtocols(camera::CameraLink& link, const AskOptions& options = {});

// GetNetworkDefaultGateway: the first IPv4 address.
struct DefaultGatewayAnswer {
  onvif::SoapOutcome outcome;
  std::optional<std::string> ipv4_address;
};
DefaultGatewayAnswer AskNetworkDefaultGateway(camera::CameraLink& link, const AskOptions& options = {});

struct HostnameAnswer {
  onvif::SoapOutcome outcome;
  std::optional<std::string> name;
};
HostnameAnswer AskHostname(camera::CameraLink& link, const AskOptions& options = {});

// GetDNS: the first manual server.
struct DnsAnswer {
  onvif::SoapOutcome outcome;
  struct Server {
    std::optional<std::string> ipv4_address;
    std::optional<std::string> ipv6_address;
  };
  std::optional<Server> first_manual;
};
DnsAnswer AskDns(camera::CameraLink& link, const AskOptions& options = {});

// SetDNS with one manual server of the family given.
onvif::SoapOutcome SetDns(camera::CameraLink& link, bool from_dhcp, const std::string& server, bool ipv6,
                          const AskOptions& options = {});

// SetNetworkProtocols with one enabled protocol on one port.
onvif::SoapOutcome SetNetworkProtocols(camera::CameraLink& link, NetworkProtocolKind kind, int port,
                                       const AskOptions& options = {});

// SetNetworkDefaultGateway with one IPv4 address.
onvif::SoapOutcome SetNetworkDefaultGateway(camera::CameraLink& link, const std::string& ipv4_address,
                                            const AskOptions& options = {});

// The address part of SetNetworkInterfaces: an enabled interface with one manual address of one family.
// IPv6 goes with DHCP Off.
struct InterfaceAddressSetting {
  bool ipv6 = false;
  bool enabled = true;  // of the family's part
  bool dhcp = false;    // IPv4 only
  std::string address;
  int prefix_length = 0;
};
onvif::SoapOutcome SetNetworkInterfaces(camera::CameraLink& link, const std::string& interface_token,
                                        const InterfaceAddressSetting& setting,
                                        const AskOptions& options = {});

}  // namespace quorix::camera
