// Documents of the device service's answers: identity, relays, network, clock and users.
#include "soapH.h"
#include "ui/json/writer/c2json.h"
#include "ui/json/writer/json_members.h"

namespace quorix::ui::json {
namespace {

using members::Name;
using members::Nested;

// `[` the records `]`, each by `write`; absent entries are null.
template <typename Record, typename Write>
void Records(std::ostream& out, const std::vector<Record*>& records, Write write) {
  members::List(out, records, [&](const Record& record) { write(out, record); });
}

// A list of bare texts: `["…","…"]`.
void Texts(std::ostream& out, const std::vector<std::string>& texts) {
  out << '[';
  const char* separator = "";
  for (const std::string& text : texts) {
    out << separator;
    separator = ",";
    members::Text(out, text);
  }
  out << ']';
}

void IPv4Part(std::ostream& out, const tt__IPv4NetworkInterface* ipv4) {
  Nested(out, "IPv4", ipv4, false, [&](const tt__IPv4NetworkInterface& part) {
    C2Json::WriteBoolField(out, {"Enabled", part.Enabled});
    Nested(out, "Config", part.Config, kLastMember, [&](const tt__IPv4Configuration& config) {
      C2Json::WritePrefixedIPv4AddressField(out, {"LinkLocal", config.LinkLocal});
      C2Json::WritePrefixedIPv4AddressField(out, {"FromDHCP", config.FromDHCP});
      C2Json::WriteBoolField(out, {"DHCP", config.DHCP});
      Name(out, "Manual");
      Records(out, config.Manual, &C2Json::WritePrefixedIPv4Address);
    });
  });
}

// The addresses from DHCP leave out the entries that the answer holds as absent.
void PresentIPv6Addresses(std::ostream& out, const std::vector<tt__PrefixedIPv6Address*>& addresses) {
  out << '[';
  const char* separator = "";
  for (const tt__PrefixedIPv6Address* address : addresses) {
    if (address == nullptr) continue;
    out << separator;
    separator = ",";
    C2Json::WritePrefixedIPv6Address(out, *address);
  }
  out << ']';
}

// The accept-router-advert flag goes under the first of two "LinkLocal" members, as the clients read it.
void IPv6Part(std::ostream& out, const tt__IPv6NetworkInterface* ipv6) {
  Nested(out, "IPv6", ipv6, kLastMember, [&](const tt__IPv6NetworkInterface& part) {
    C2Json::WriteBoolField(out, {"Enabled", part.Enabled});
    Nested(out, "Config", part.Config, kLastMember, [&](const tt__IPv6Configuration& config) {
      C2Json::WriteBoolField(out, {"LinkLocal", config.AcceptRouterAdvert});
      C2Json::WriteIntField(out, {"DHCP", Code(config.DHCP)});
      Name(out, "Manual");
      Records(out, config.Manual, &C2Json::WritePrefixedIPv6Address);
      Name(out << ',', "LinkLocal");
      Records(out, config.LinkLocal, &C2Json::WritePrefixedIPv6Address);
      Name(out << ',', "FromDHCP");
      PresentIPv6Addresses(out, config.FromDHCP);
      Name(out << ',', "FromRA");
      Records(out, config.FromRA, &C2Json::WritePrefixedIPv6Address);
    });
  });
}

void NetworkInterface(std::ostream& out, const tt__NetworkInterface& network) {
  out << '{';
  C2Json::WriteStringField(out, {"token", network.token});
  C2Json::WriteBoolField(out, {"Enabled", network.Enabled});
  Nested(out, "Info", network.Info, false, [&](const tt__NetworkInterfaceInfo& info) {
    C2Json::WriteStringField(out, {"Name", info.Name});
    C2Json::WriteStringField(out, {"HwAddress", info.HwAddress});
    C2Json::WriteIntField(out, {"MTU", info.MTU, kLastMember});
  });
  IPv4Part(out, network.IPv4);
  IPv6Part(out, network.IPv6);
  out << '}';
}

}  // namespace

std::ostream& C2Json::WriteRelayOutputs(std::ostream& out, const _tds__GetRelayOutputsResponse& answer) {
  if (answer.RelayOutputs.empty()) return out;
  out << "{\"RelayOutputs\":";
  members::List(out, answer.RelayOutputs, [&](const tt__RelayOutput& relay) {
    out << '{';
    WriteStringField(out, {"token", relay.token});
    Nested(out, "Properties", relay.Properties, kLastMember, [&](const tt__RelayOutputSettings& settings) {
      WriteIntField(out, {"RelayMode", Code(settings.Mode)});
      WriteIntField(out, {"RelayIdleState", Code(settings.IdleState)});
      WriteInt64Field(out, {"DelayTime", settings.DelayTime, kLastMember});
    });
    out << '}';
  });
  return out << '}';
}

std::ostream& C2Json::WriteDeviceInformation(std::ostream& out,
                                             const _tds__GetDeviceInformationResponse& answer) {
  out << "{\"GetDeviceInformation\":{";
  WriteStringField(out, {"Manufacturer", answer.Manufacturer});
  WriteStringField(out, {"Model", answer.Model});
  WriteStringField(out, {"FirmwareVersion", answer.FirmwareVersion});
  WriteStringField(out, {"SerialNumber", answer.SerialNumber});
  WriteStringField(out, {"HardwareId", answer.HardwareId, kLastMember});
  return out << "}}";
}

std::ostream& C2Json::WriteNetworkInterfaces(std::ostream& out,
                                             const _tds__GetNetworkInterfacesResponse& answer) {
  if (answer.NetworkInterfaces.empty()) return Name(out, "GetNetworkInterfaces") << members::kAbsent;
  out << "{\"GetNetworkInterfaces\":";
  Records(out, answer.NetworkInterfaces, &NetworkInterface);
  return out << '}';
}

std::ostream& C2Json::WriteNTP(std::ostream& out, const _tds__GetNTPResponse& answer) {
  out << "{\"GetNTP\":{";
  Nested(out, "NTPInformation", answer.NTPInformation, kLastMember, [&](const tt__NTPInformation& ntp) {
    WriteBoolField(out, {"FromDHCP", ntp.FromDHCP});
    Name(out, "NTPFromDHCP");
    Records(out, ntp.NTPFromDHCP, &WriteNetworkHost);
    Name(out << ',', "NTPManual");
    Records(out, ntp.NTPManual, &WriteNetworkHost);
  });
  return out << "}}";
}

std::ostream& C2Json::WriteScopes(std::ostream& out, const _tds__GetScopesResponse& answer) {
  out << "{\"GetScopes\":{\"Scopes\":";
  members::List(out, answer.Scopes, [&](const tt__Scope& scope) {
    out << '{';
    WriteIntField(out, {"ScopeDef", Code(scope.ScopeDef)});
    WriteStringField(out, {"ScopeItem", scope.ScopeItem, kLastMember});
    out << '}';
  });
  return out << "}}";
}

std::ostream& C2Json::WriteSystemDateAndTime(std::ostream& out,
                                             const _tds__GetSystemDateAndTimeResponse& answer) {
  out << "{\"GetSystemDateAndTime\":{";
  Nested(out, "SystemDateAndTime", answer.SystemDateAndTime, kLastMember,
         [&](const tt__SystemDateTime& clock) {
           WriteIntField(out, {"DateTimeType", Code(clock.DateTimeType)});
           WriteBoolField(out, {"DaylightSavings", clock.DaylightSavings});
           Nested(out, "TimeZone", clock.TimeZone, false, [&](const tt__TimeZone& zone) {
             WriteStringField(out, {"TZ", zone.TZ, kLastMember});
           });
           WriteDateTimeField(out, {"UTCDateTime", clock.UTCDateTime});
           WriteDateTimeField(out, {"LocalDateTime", clock.LocalDateTime, kLastMember});
         });
  return out << "}}";
}

std::ostream& C2Json::WriteUsers(std::ostream& out, const _tds__GetUsersResponse& answer) {
  out << "{\"GetUsers\":";
  Records(out, answer.User, &WriteUser);
  return out << '}';
}

std::ostream& C2Json::WriteNetworkDefaultGateway(std::ostream& out,
                                                 const _tds__GetNetworkDefaultGatewayResponse& answer) {
  out << "{\"GetNetworkDefaultGateway\":{";
  Nested(out, "NetworkGateway", answer.NetworkGateway, kLastMember, [&](const tt__NetworkGateway& gateway) {
    Name(out, "IPv4Address");
    Texts(out, gateway.IPv4Address);
    Name(out << ',', "IPv6Address");
    Texts(out, gateway.IPv6Address);
  });
  return out << "}}";
}

std::ostream& C2Json::WriteDNS(std::ostream& out, const _tds__GetDNSResponse& answer) {
  out << "{\"GetDNS\":{";
  Nested(out, "DNSInformation", answer.DNSInformation, kLastMember, [&](const tt__DNSInformation& dns) {
    WriteBoolField(out, {"FromDHCP", dns.FromDHCP});
    Name(out, "SearchDomain");
    Texts(out, dns.SearchDomain);
    Name(out << ',', "DNSFromDHCP");
    Records(out, dns.DNSFromDHCP, &WriteIPAddress);
    Name(out << ',', "DNSManual");
    Records(out, dns.DNSManual, &WriteIPAddress);
  });
  return out << "}}";
}

std::ostream& C2Json::WriteNetworkProtocols(std::ostream& out,
                                            const _tds__GetNetworkProtocolsResponse& answer) {
  out << "{\"NetworkProtocols\":";
  Records(out, answer.NetworkProtocols, &WriteNetworkProtocol);
  return out << '}';
}

}  // namespace quorix::ui::json
