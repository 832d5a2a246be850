// The device management service: identity, clock, names, network, users, capabilities, relays and inputs,
// factory default and the firmware upgrade's upload address.
#include <algorithm>
#include <cctype>

#include "../namespaces.h"
#include "../strict_camera.h"
#include "../xml_util.h"
#include "service_table.h"

namespace quorix::sim {
namespace {

using xml::Add;
using xml::Leaf;
using xml::Number;
using Answer = std::optional<SoapFault>;

// Told to clients as MaxUsers and enforced by CreateUsers.
constexpr int kMaxUsers = 16;
constexpr int kMtu = 1500;
// Applies to the whole name, dots included, and not to each label.
constexpr size_t kMaxHostnameLength = 63;

struct Version {
  int major, minor;
};
// Reported for every service of the table and in the device capabilities. The plus service has a
// version of its own.
constexpr Version kServiceVersion{2, 60};

// The fixed part of a POSIX TZ text such as "CST-8" or "EST5EDT": hours west of UTC.
std::chrono::minutes ZoneOffset(std::string_view tz) {
  // The letters of the zone's name are skipped; only the number behind them counts.
  size_t at = 0;
  while (at < tz.size() && std::isalpha(static_cast<unsigned char>(tz[at]))) ++at;
  int sign = 1;
  // POSIX counts hours west of UTC as positive, so the sign is turned round at the end. "CST-8"
  // reads as -8 and gives +480 minutes, while "EST5EDT" reads as 5 and gives -300.
  if (at < tz.size() && (tz[at] == '+' || tz[at] == '-')) sign = tz[at++] == '-' ? -1 : 1;
  int hours = 0, minutes = 0;
  while (at < tz.size() && std::isdigit(static_cast<unsigned char>(tz[at])))
    hours = hours * 10 + (tz[at++] - '0');
  // Minutes are optional: "IST-5:30" gives +330. Whatever follows, such as the name of the summer
  // time, is not read, and an empty text gives 0.
  if (at < tz.size() && tz[at] == ':') {
    ++at;
    while (at < tz.size() && std::isdigit(static_cast<unsigned char>(tz[at])))
      minutes = minutes * 10 + (tz[at++] - '0');
  }
  return std::chrono::minutes(-sign * (hours * 60 + minutes));
}

void WriteDateTime(pugi::xml_node parent, const char* name, TimePoint time) {
  const CivilTime c = ToCivil(time);
  auto node = Add(parent, name);
  auto t = Add(node, "tt:Time");
  Leaf(t, "tt:Hour", Number(c.hour));
  Leaf(t, "tt:Minute", Number(c.minute));
  Leaf(t, "tt:Second", Number(c.second));
  auto d = Add(node, "tt:Date");
  Leaf(d, "tt:Year", Number(c.year));
  Leaf(d, "tt:Month", Number(c.month));
  Leaf(d, "tt:Day", Number(c.day));
}

std::optional<TimePoint> ReadDateTime(pugi::xml_node node) {
  const auto t = xml::Child(node, "Time");
  const auto d = xml::Child(node, "Date");
  // A missing field becomes -1 and not 0, because 0 is a valid hour, minute or second and the gap
  // would go unnoticed. FromCivil then judges the six numbers together, and its empty result
  // becomes a fault in the caller.
  auto number = [](pugi::xml_node n, std::string_view name) {
    return static_cast<int>(xml::ChildNumber(n, name).value_or(-1));
  };
  return FromCivil({number(d, "Year"), number(d, "Month"), number(d, "Day"), number(t, "Hour"),
                    number(t, "Minute"), number(t, "Second")});
}

// Like the other handlers, it writes its response under call.answer and returns an empty Answer
// for success. A handler that refuses returns a fault instead.
Answer GetDeviceInformation(Call& call) {
  const Identity& id = call.state.identity;
  auto r = Add(call.answer, "tds:GetDeviceInformationResponse");
  Leaf(r, "tds:Manufacturer", id.manufacturer);
  Leaf(r, "tds:Model", id.model);
  Leaf(r, "tds:FirmwareVersion", id.firmware);
  Leaf(r, "tds:SerialNumber", id.serial_number);
  Leaf(r, "tds:HardwareId", id.hardware_id);
  return {};
}

Answer GetSystemDateAndTime(Call& call) {
  const TimeSettings& time = call.state.time;
  // Read once, so that the UTC and local times below describe the same instant.
  const TimePoint now = call.state.clock.Now();
  auto r = Add(Add(call.answer, "tds:GetSystemDateAndTimeResponse"), "tds:SystemDateAndTime");
  Leaf(r, "tt:DateTimeType", time.type);
  Leaf(r, "tt:DaylightSavings", xml::Bool(time.daylight_savings));
  Leaf(Add(r, "tt:TimeZone"), "tt:TZ", time.time_zone);
  WriteDateTime(r, "tt:UTCDateTime", now);
  // The time point itself is shifted and then written as if it were UTC: 12:00 with the zone
  // "CST-8" appears as 20:00.
  WriteDateTime(r, "tt:LocalDateTime", now + ZoneOffset(time.time_zone));
  return {};
}

// All checks come before the first write, so a refused request leaves the clock and the settings
// as they were.
Answer SetSystemDateAndTime(Call& call) {
  const auto& q = call.request;
  const std::string type = xml::ChildText(q, "DateTimeType");
  if (type != "Manual" && type != "NTP") return InvalidArgument("DateTimeType must be Manual or NTP");
  std::optional<TimePoint> utc;
  if (const auto given = xml::Child(q, "UTCDateTime")) {
    // A date that is given must be valid even with NTP, where it is not used afterwards.
    utc = ReadDateTime(given);
    if (!utc) return InvalidArgument("Invalid date and time");
  }
  if (type == "Manual" && !utc) return InvalidArgument("Manual time needs UTCDateTime");
  call.state.time.type = type;
  call.state.time.daylight_savings = xml::ChildBool(q, "DaylightSavings").value_or(false);
  // A request without a zone keeps the present one, whereas a missing daylight saving flag counts
  // as false.
  if (const auto zone = xml::Child(q, "TimeZone")) call.state.time.time_zone = xml::ChildText(zone, "TZ");
  // With NTP the clock runs on unchanged, whatever date the request had.
  if (utc && type == "Manual") call.state.clock.SetTo(*utc);
  Add(call.answer, "tds:SetSystemDateAndTimeResponse");
  return {};
}

Answer GetHostname(Call& call) {
  auto r = Add(Add(call.answer, "tds:GetHostnameResponse"), "tds:HostnameInformation");
  Leaf(r, "tt:FromDHCP", xml::Bool(call.state.hostname_from_dhcp));
  // An empty name is left out of the answer altogether, so a client sees no name and not a blank
  // one.
  if (!call.state.hostname.empty()) Leaf(r, "tt:Name", call.state.hostname);
  return {};
}

Answer SetHostname(Call& call) {
  const std::string name = xml::ChildText(call.request, "Name");
  // The cast to unsigned char is needed because isalnum is undefined for negative values, which
  // bytes outside ASCII have where char is signed. Such bytes are then refused in the usual C
  // locale.
  const bool valid =
      !name.empty() && name.size() <= kMaxHostnameLength && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.';
      });
  if (!valid) return SoapFault{true, "ter:InvalidArgVal", "Invalid hostname"};
  call.state.hostname = name;
  // A name set by hand no longer comes from DHCP, and GetHostname must report that.
  call.state.hostname_from_dhcp = false;
  Add(call.answer, "tds:SetHostnameResponse");
  return {};
}

Answer GetScopes(Call& call) {
  auto r = Add(call.answer, "tds:GetScopesResponse");
  for (const auto& scope : call.state.scopes) {
    auto s = Add(r, "tds:Scopes");
    Leaf(s, "tt:ScopeDef", scope.fixed ? "Fixed" : "Configurable");
    Leaf(s, "tt:ScopeItem", scope.item);
  }
  return {};
}

Answer SetScopes(Call& call) {
  const auto given = xml::Children(call.request, "Scopes");
  if (given.empty()) return InvalidArgument("No scopes given");
  auto& scopes = call.state.scopes;
  // Replaces the configurable scopes and keeps the fixed ones. With three fixed and two
  // configurable scopes, a request with one item leaves four. The check for an empty request comes
  // earlier, so that it cannot wipe the list.
  std::erase_if(scopes, [](const Scope& s) { return !s.fixed; });
  for (const auto& item : given) scopes.push_back({xml::Text(item), false});
  Add(call.answer, "tds:SetScopesResponse");
  return {};
}

Answer GetDiscoveryMode(Call& call) {
  Leaf(Add(call.answer, "tds:GetDiscoveryModeResponse"), "tds:DiscoveryMode",
       call.state.discoverable ? "Discoverable" : "NonDiscoverable");
  return {};
}

void WriteNetworkHost(pugi::xml_node parent, const char* name, const NetworkHost& host) {
  auto h = Add(parent, name);
  Leaf(h, "tt:Type", host.type);
  // The type decides which element carries the address. Every type other than IPv6 and DNS is
  // written as IPv4.
  Leaf(h,
       host.type == "IPv6"  ? "tt:IPv6Address"
       : host.type == "DNS" ? "tt:DNSname"
                            : "tt:IPv4Address",
       host.address);
}

Answer GetNTP(Call& call) {
  const NtpSettings& ntp = call.state.ntp;
  auto n = Add(Add(call.answer, "tds:GetNTPResponse"), "tds:NTPInformation");
  Leaf(n, "tt:FromDHCP", xml::Bool(ntp.from_dhcp));
  // Both lists are written whatever the DHCP flag says; a client uses the flag to tell which of
  // them applies.
  for (const auto& host : ntp.from_dhcp_hosts) WriteNetworkHost(n, "tt:NTPFromDHCP", host);
  for (const auto& host : ntp.manual) WriteNetworkHost(n, "tt:NTPManual", host);
  return {};
}

Answer GetNetworkInterfaces(Call& call) {
  auto r = Add(call.answer, "tds:GetNetworkInterfacesResponse");
  for (const auto& nic : call.state.interfaces) {
    auto n = Add(r, "tds:NetworkInterfaces");
    xml::SetAttribute(n, "token", nic.token);
    Leaf(n, "tt:Enabled", xml::Bool(nic.enabled));
    auto info = Add(n, "tt:Info");
    Leaf(info, "tt:Name", nic.name);
    Leaf(info, "tt:HwAddress", nic.mac);
    Leaf(info, "tt:MTU", Number(kMtu));
    auto v4 = Add(n, "tt:IPv4");
    Leaf(v4, "tt:Enabled", "true");
    auto config = Add(v4, "tt:Config");
    auto address = Add(config, nic.dhcp ? "tt:FromDHCP" : "tt:Manual");
    Leaf(address, "tt:Address", nic.ipv4);
    Leaf(address, "tt:PrefixLength", Number(nic.prefix_length));
    Leaf(config, "tt:DHCP", xml::Bool(nic.dhcp));
    // This ends the entry of an interface without IPv6. Anything that every interface should
    // report has to be added above this line.
    if (!nic.ipv6_enabled) continue;
    auto v6 = Add(n, "tt:IPv6");
    Leaf(v6, "tt:Enabled", "true");
    auto config6 = Add(v6, "tt:Config");
    Leaf(config6, "tt:DHCP", nic.ipv6_dhcp);
    if (!nic.ipv6.empty()) {
      auto manual = Add(config6, "tt:Manual");
      Leaf(manual, "tt:Address", nic.ipv6);
      Leaf(manual, "tt:PrefixLength", Number(nic.ipv6_prefix_length));
    }
  }
  return {};
}

// A partial update: an element that the request leaves out keeps its present value. The exception
// is a Manual block, which replaces address and prefix length together.
Answer SetNetworkInterfaces(Call& call) {
  const std::string token = xml::ChildText(call.request, "InterfaceToken");
  auto& interfaces = call.state.interfaces;
  const auto nic = std::find_if(interfaces.begin(), interfaces.end(),
                                [&](const NetworkInterface& n) { return n.token == token; });
  if (nic == interfaces.end()) return InvalidArgument("No such network interface");
  const auto given = xml::Child(call.request, "NetworkInterface");
  if (const auto enabled = xml::ChildBool(given, "Enabled")) nic->enabled = *enabled;
  if (const auto v4 = xml::Child(given, "IPv4")) {
    if (const auto dhcp = xml::ChildBool(v4, "DHCP")) nic->dhcp = *dhcp;
    if (const auto manual = xml::Child(v4, "Manual")) {
      nic->ipv4 = xml::ChildText(manual, "Address");
      // A missing prefix length is stored as -1, which can be told apart from a real length of 0.
      nic->prefix_length = static_cast<int>(xml::ChildNumber(manual, "PrefixLength").value_or(-1));
    }
  }
  if (const auto v6 = xml::Child(given, "IPv6")) {
    if (const auto enabled = xml::ChildBool(v6, "Enabled")) nic->ipv6_enabled = *enabled;
    if (const auto dhcp = xml::Child(v6, "DHCP")) nic->ipv6_dhcp = xml::Text(dhcp);
    if (const auto manual = xml::Child(v6, "Manual")) {
      nic->ipv6 = xml::ChildText(manual, "Address");
      nic->ipv6_prefix_length = static_cast<int>(xml::ChildNumber(manual, "PrefixLength").value_or(-1));
    }
  }
  // The new values are in the state at once and the Get call shows them, yet the client is told to
  // reboot. A client under test should therefore go on to SystemReboot.
  Leaf(Add(call.answer, "tds:SetNetworkInterfacesResponse"), "tds:RebootNeeded", "true");
  return {};
}

Answer GetNetworkProtocols(Call& call) {
  auto r = Add(call.answer, "tds:GetNetworkProtocolsResponse");
  for (const auto& protocol : call.state.network.protocols) {
    auto p = Add(r, "tds:NetworkProtocols");
    Leaf(p, "tt:Name", protocol.name);
    Leaf(p, "tt:Enabled", xml::Bool(protocol.enabled));
    for (const int port : protocol.ports) Leaf(p, "tt:Port", Number(port));
  }
  return {};
}

Answer SetNetworkProtocols(Call& call) {
  const auto given = xml::Children(call.request, "NetworkProtocols");
  if (given.empty()) return InvalidArgument("No protocols given");
  for (const auto& g : given) {
    // A missing Enabled switches the protocol off, and no Port elements mean an empty list,
    // because the entry is replaced as a whole below.
    NetworkProtocol protocol{xml::ChildText(g, "Name"), xml::ChildBool(g, "Enabled").value_or(false), {}};
    // The leading "0" lets an empty or non-numeric text parse as 0 where stoi would throw. It does
    // not change a real number, as stoi reads base ten: "080" is 80.
    for (const auto& port : xml::Children(g, "Port"))
      protocol.ports.push_back(std::stoi("0" + xml::Text(port)));
    auto& kept = call.state.network.protocols;
    // Protocols are matched by name. One that the camera does not know yet is added, and those
    // that the request does not mention stay as they are.
    const auto same = std::find_if(kept.begin(), kept.end(),
                                   [&](const NetworkProtocol& p) { return p.name == protocol.name; });
    if (same == kept.end()) {
      kept.push_back(std::move(protocol));
    } else {
      *same = std::move(protocol);
    }
  }
  Add(call.answer, "tds:SetNetworkProtocolsResponse");
  return {};
}

Answer GetNetworkDefaultGateway(Call& call) {
  auto g = Add(Add(call.answer, "tds:GetNetworkDefaultGatewayResponse"), "tds:NetworkGateway");
  for (const auto& address : call.state.network.gateways) Leaf(g, "tt:IPv4Address", address);
  return {};
}

Answer SetNetworkDefaultGateway(Call& call) {
  std::vector<std::string> gateways;
  for (const auto& a : xml::Children(call.request, "IPv4Address")) gateways.push_back(xml::Text(a));
  // The list is replaced, not extended, so a request without any address removes all gateways.
  call.state.network.gateways = std::move(gateways);
  Add(call.answer, "tds:SetNetworkDefaultGatewayResponse");
  return {};
}

Answer GetDNS(Call& call) {
  auto d = Add(Add(call.answer, "tds:GetDNSResponse"), "tds:DNSInformation");
  Leaf(d, "tt:FromDHCP", xml::Bool(call.state.network.dns_from_dhcp));
  for (const auto& address : call.state.network.dns) {
    // The state holds bare address texts without their type. A colon tells them apart, since IPv6
    // addresses contain one and dotted IPv4 addresses do not.
    const bool v6 = address.find(':') != std::string::npos;
    auto m = Add(d, "tt:DNSManual");
    Leaf(m, "tt:Type", v6 ? "IPv6" : "IPv4");
    Leaf(m, v6 ? "tt:IPv6Address" : "tt:IPv4Address", address);
  }
  return {};
}

Answer SetDNS(Call& call) {
  call.state.network.dns_from_dhcp = xml::ChildBool(call.request, "FromDHCP").value_or(false);
  std::vector<std::string> servers;
  for (const auto& m : xml::Children(call.request, "DNSManual")) {
    // The type is used here to choose which element to read and is not stored; GetDNS works it out
    // again from the address. A missing type counts as IPv4.
    const bool v6 = xml::ChildText(m, "Type") == "IPv6";
    servers.push_back(xml::ChildText(m, v6 ? "IPv6Address" : "IPv4Address"));
  }
  call.state.network.dns = std::move(servers);
  Add(call.answer, "tds:SetDNSResponse");
  return {};
}

Answer SetSystemFactoryDefault(Call& call) {
  const std::string type = xml::ChildText(call.request, "FactoryDefault");
  if (type != "Hard" && type != "Soft") return InvalidArgument("FactoryDefault must be Hard or Soft");
  // The kind of reset is recorded in order and nothing else changes: users, network and names stay
  // as they are.
  call.state.factory_defaults.push_back(type);
  Add(call.answer, "tds:SetSystemFactoryDefaultResponse");
  return {};
}

Answer StartFirmwareUpgrade(Call& call) {
  const FirmwareUpgrade& upgrade = call.state.firmware;
  // An empty upload address stands for a camera without this feature. The check comes before the
  // counter, so refused calls are not counted as started.
  if (upgrade.upload_uri.empty()) return SoapFault{false, "ter:ActionNotSupported", "No firmware upload"};
  ++call.state.firmware.started;
  auto r = Add(call.answer, "tds:StartFirmwareUpgradeResponse");
  Leaf(r, "tds:UploadUri", upgrade.upload_uri);
  Leaf(r, "tds:UploadDelay", upgrade.upload_delay);
  // An ISO 8601 duration of 60 seconds.
  Leaf(r, "tds:ExpectedDownTime", "PT60S");
  return {};
}

// Writes the capabilities of one service as attributes, in that service's own namespace, inside a
// tds holder element. A service whose name matches no branch gets an empty holder. GetCapabilities
// reports many of the same facts as elements, so a change to one usually needs the same change in
// the other.
void AddServiceCapabilities(pugi::xml_node parent, const Service& service, const CameraState& state) {
  const std::string_view name = service.name;
  auto holder = Add(parent, "tds:Capabilities");
  if (name == "device") {
    auto c = Add(holder, "tds:Capabilities");
    auto network = Add(c, "tds:Network");
    for (const char* flag : {"IPFilter", "ZeroConfiguration", "IPVersion6", "DynDNS", "HostnameFromDHCP"}) {
      xml::SetAttribute(network, flag, "false");
    }
    // A number of servers and not a flag, unlike its neighbours.
    xml::SetAttribute(network, "NTP", "1");
    auto security = Add(c, "tds:Security");
    xml::SetAttribute(security, "UsernameToken", "true");
    xml::SetAttribute(security, "HttpDigest", "false");
    xml::SetAttribute(security, "MaxUsers", Number(kMaxUsers));
    auto system = Add(c, "tds:System");
    xml::SetAttribute(system, "DiscoveryResolve", "true");
    xml::SetAttribute(system, "DiscoveryBye", "true");
    xml::SetAttribute(system, "RemoteDiscovery", "false");
    xml::SetAttribute(system, "SystemBackup", "false");
    xml::SetAttribute(system, "SystemLogging", "false");
    xml::SetAttribute(system, "FirmwareUpgrade", "false");
    xml::SetAttribute(system, "HttpFirmwareUpgrade", "true");
  } else if (name == "media" || name == "media2") {
    // Both media services share one branch, as their capabilities have the same shape and differ
    // in the prefix and a few attributes that only the newer one has.
    const bool v2 = name == "media2";
    auto c = Add(holder, v2 ? "tr2:Capabilities" : "trt:Capabilities");
    xml::SetAttribute(c, "SnapshotUri", "true");
    auto profiles = Add(c, v2 ? "tr2:ProfileCapabilities" : "trt:ProfileCapabilities");
    // The maximum equals the number of profiles that exist, so a client sees no room to create
    // another.
    xml::SetAttribute(profiles, "MaximumNumberOfProfiles", Number(static_cast<int>(state.profiles.size())));
    if (v2) xml::SetAttribute(profiles, "ConfigurationsSupported", "VideoSource VideoEncoder PTZ");
    auto streaming = Add(c, v2 ? "tr2:StreamingCapabilities" : "trt:StreamingCapabilities");
    xml::SetAttribute(streaming, "RTP_RTSP_TCP", "true");
    if (v2) xml::SetAttribute(streaming, "RTSPStreaming", "true");
  } else if (name == "imaging") {
    xml::SetAttribute(Add(holder, "timg:Capabilities"), "ImageStabilization", "false");
  } else if (name == "ptz") {
    auto c = Add(holder, "tptz:Capabilities");
    xml::SetAttribute(c, "MoveStatus", "true");
    xml::SetAttribute(c, "StatusPosition", "true");
  } else if (name == "deviceio") {
    auto c = Add(holder, "tmd:Capabilities");
    // These counts come from the state, so a test that changes the camera's sources, relays or
    // inputs sees them follow.
    xml::SetAttribute(c, "VideoSources", Number(static_cast<int>(state.video_sources.size())));
    xml::SetAttribute(c, "VideoOutputs", "0");
    xml::SetAttribute(c, "AudioSources", "0");
    xml::SetAttribute(c, "AudioOutputs", "0");
    xml::SetAttribute(c, "RelayOutputs", Number(static_cast<int>(state.relays.size())));
    xml::SetAttribute(c, "DigitalInputs", Number(static_cast<int>(state.inputs.size())));
    xml::SetAttribute(c, "SerialPorts", "0");
  } else if (name == "events") {
    auto c = Add(holder, "tev:Capabilities");
    xml::SetAttribute(c, "WSSubscriptionPolicySupport", "false");
    xml::SetAttribute(c, "WSPullPointSupport", "true");
    xml::SetAttribute(c, "WSPausableSubscriptionManagerInterfaceSupport", "false");
  }
}

// The plus service answers at the media address, and at the device address on a camera without media.
std::string PlusAddress(const Call& call) {
  // The same condition decides in GetCapabilities whether the media service is listed, and the two
  // must agree. The result of FindService is used without a check, so both names have to stay in
  // the service table.
  const bool media = call.state.media != MediaKind::kMedia2Only;
  return call.endpoint.Url(FindService(media ? "media" : "device")->path);
}

// Whether any encoder of the camera can encode H.265, as the plus capabilities tell.
bool EncodesH265(const CameraState& state) {
  return std::any_of(state.profiles.begin(), state.profiles.end(), [](const Profile& p) {
    const auto& encodings = p.encoder.options.encodings;
    // A profile counts when it could be switched to H.265, even if it now uses something else. The
    // encoder fields of a profile without an encoder are ignored.
    return p.has_encoder && (p.encoder.encoding == "H265" ||
                             std::find(encodings.begin(), encodings.end(), "H265") != encodings.end());
  });
}

Answer GetServices(Call& call) {
  const bool with_capabilities = xml::ChildBool(call.request, "IncludeCapability").value_or(false);
  auto r = Add(call.answer, "tds:GetServicesResponse");
  for (const auto& service : AllServices()) {
    // Services that this camera does not have are left out, so the list follows the state and not
    // just the table.
    if (!Offers(call.state, service)) continue;
    auto s = Add(r, "tds:Service");
    Leaf(s, "tds:Namespace", service.ns);
    Leaf(s, "tds:XAddr", call.endpoint.Url(service.path));
    // Has to stay between the address and the version, because the ONVIF schema fixes this order
    // of elements.
    if (with_capabilities) AddServiceCapabilities(s, service, call.state);
    auto version = Add(s, "tds:Version");
    Leaf(version, "tt:Major", Number(kServiceVersion.major));
    Leaf(version, "tt:Minor", Number(kServiceVersion.minor));
  }
  // The plus service is not part of the table and is added by hand after it. It gets no
  // capabilities, even when the client asks for them.
  if (call.state.plus_service) {
    auto s = Add(r, "tds:Service");
    Leaf(s, "tds:Namespace", ns::kPlus);
    Leaf(s, "tds:XAddr", PlusAddress(call));
    auto version = Add(s, "tds:Version");
    Leaf(version, "tt:Major", "1");
    Leaf(version, "tt:Minor", "0");
  }
  return {};
}

bool Wants(const std::vector<std::string>& categories, std::string_view category) {
  // A request without categories means all of them, the same as "All". Otherwise the name must
  // match exactly: a request for "PTZ" alone wants neither "Media" nor "Device".
  return categories.empty() || std::find(categories.begin(), categories.end(), "All") != categories.end() ||
         std::find(categories.begin(), categories.end(), category) != categories.end();
}

// The element form of the device's capabilities. Version, inputs and relays come from the same
// sources as in AddServiceCapabilities, which keeps both answers in step.
void AddDeviceCapabilities(pugi::xml_node parent, const Call& call) {
  auto d = Add(parent, "tt:Device");
  Leaf(d, "tt:XAddr", call.endpoint.Url(FindService("device")->path));
  auto network = Add(d, "tt:Network");
  for (const char* flag : {"tt:IPFilter", "tt:ZeroConfiguration", "tt:IPVersion6", "tt:DynDNS"})
    Leaf(network, flag, "false");
  auto system = Add(d, "tt:System");
  Leaf(system, "tt:DiscoveryResolve", "true");
  Leaf(system, "tt:DiscoveryBye", "true");
  for (const char* flag :
       {"tt:RemoteDiscovery", "tt:SystemBackup", "tt:SystemLogging", "tt:FirmwareUpgrade"}) {
    Leaf(system, flag, "false");
  }
  auto version = Add(system, "tt:SupportedVersions");
  Leaf(version, "tt:Major", Number(kServiceVersion.major));
  Leaf(version, "tt:Minor", Number(kServiceVersion.minor));
  auto io = Add(d, "tt:IO");
  Leaf(io, "tt:InputConnectors", Number(static_cast<int>(call.state.inputs.size())));
  Leaf(io, "tt:RelayOutputs", Number(static_cast<int>(call.state.relays.size())));
  auto security = Add(d, "tt:Security");
  for (const char* flag : {"tt:TLS1.1", "tt:TLS1.2", "tt:OnboardKeyGeneration", "tt:AccessPolicyConfig",
                           "tt:X.509Token", "tt:SAMLToken", "tt:KerberosToken", "tt:RELToken"}) {
    Leaf(security, flag, "false");
  }
}

Answer GetCapabilities(Call& call) {
  std::vector<std::string> categories;
  for (const auto& c : xml::Children(call.request, "Category")) categories.push_back(xml::Text(c));
  const CameraState& state = call.state;
  const bool media = state.media != MediaKind::kMedia2Only;
  const bool ptz = !state.ptz_nodes.empty();
  const bool imaging = !state.no_imaging;
  // A fault is due only when nothing that was asked for exists. On a camera without PTZ, a request
  // for "PTZ" alone fails, while one for "PTZ" and "Media" gets the media part. This is settled
  // before writing, so a fault never comes with half an answer.
  const bool any = Wants(categories, "Device") || Wants(categories, "Events") ||
                   (imaging && Wants(categories, "Imaging")) || (media && Wants(categories, "Media")) ||
                   (ptz && Wants(categories, "PTZ"));
  if (!any) return SoapFault{false, "ter:NoSuchService", "The requested service is not supported"};

  auto c = Add(Add(call.answer, "tds:GetCapabilitiesResponse"), "tds:Capabilities");
  // The order of the blocks from here on is part of the answer's format; new ones belong at their
  // place in the schema.
  if (Wants(categories, "Device")) AddDeviceCapabilities(c, call);
  if (Wants(categories, "Events")) {
    auto e = Add(c, "tt:Events");
    Leaf(e, "tt:XAddr", call.endpoint.Url(FindService("events")->path));
    Leaf(e, "tt:WSSubscriptionPolicySupport", "false");
    Leaf(e, "tt:WSPullPointSupport", "true");
    Leaf(e, "tt:WSPausableSubscriptionManagerInterfaceSupport", "false");
  }
  if (imaging && Wants(categories, "Imaging"))
    Leaf(Add(c, "tt:Imaging"), "tt:XAddr", call.endpoint.Url(FindService("imaging")->path));
  if (media && Wants(categories, "Media")) {
    auto m = Add(c, "tt:Media");
    Leaf(m, "tt:XAddr", call.endpoint.Url(FindService("media")->path));
    auto streaming = Add(m, "tt:StreamingCapabilities");
    Leaf(streaming, "tt:RTPMulticast", "false");
    Leaf(streaming, "tt:RTP_TCP", "true");
    Leaf(streaming, "tt:RTP_RTSP_TCP", "true");
    Leaf(Add(Add(m, "tt:Extension"), "tt:ProfileCapabilities"), "tt:MaximumNumberOfProfiles",
         Number(static_cast<int>(state.profiles.size())));
  }
  if (ptz && Wants(categories, "PTZ"))
    Leaf(Add(c, "tt:PTZ"), "tt:XAddr", call.endpoint.Url(FindService("ptz")->path));
  const bool plus = state.plus_service;
  // The extension holds two independent parts, so it is made when either is due. The plus part
  // appears even when the client asked only for, say, "Media".
  if (Wants(categories, "Device") || plus) {
    auto extension = Add(c, "tt:Extension");
    // The maker's own element comes first, where its clients look for its H.265 mark.
    if (plus) {
      auto p = Add(extension, "tplt:Plus");
      Leaf(p, "tplt:XAddr", PlusAddress(call));
      Leaf(p, "tplt:H265", xml::Bool(EncodesH265(state)));
    }
    if (Wants(categories, "Device")) {
      auto io = Add(extension, "tt:DeviceIO");
      Leaf(io, "tt:XAddr", call.endpoint.Url(FindService("deviceio")->path));
      Leaf(io, "tt:VideoSources", Number(static_cast<int>(state.video_sources.size())));
      Leaf(io, "tt:VideoOutputs", "0");
      Leaf(io, "tt:AudioSources", "0");
      Leaf(io, "tt:AudioOutputs", "0");
      Leaf(io, "tt:RelayOutputs", Number(static_cast<int>(state.relays.size())));
    }
  }
  // Comes last, so that the move covers the finished tree. The call is then marked as not
  // conforming, because the answer departs from the schema on purpose.
  if (state.capabilities_in_device_namespace) {
    MoveIntoDeviceNamespace(c);
    call.conforming = false;
  }
  return {};
}

// The pointer leads into the state's own list. Use it at once and do not keep it while users are
// added or removed.
UserAccount* FindUser(CameraState& state, std::string_view name) {
  for (auto& user : state.users) {
    if (user.name == name) return &user;
  }
  return nullptr;
}

bool ValidLevel(std::string_view level) {
  return level == "Administrator" || level == "Operator" || level == "User";
}

Answer GetUsers(Call& call) {
  auto r = Add(call.answer, "tds:GetUsersResponse");
  for (const auto& user : call.state.users) {
    // Name and level only: the password is never sent back.
    auto u = Add(r, "tds:User");
    Leaf(u, "tt:Username", user.name);
    Leaf(u, "tt:UserLevel", user.level);
  }
  return {};
}

Answer CreateUsers(Call& call) {
  const auto given = xml::Children(call.request, "User");
  // The first pass only checks and the second only writes, so one bad user in the request means
  // that none is created.
  for (const auto& u : given) {
    const std::string name = xml::ChildText(u, "Username");
    if (name.empty() || !ValidLevel(xml::ChildText(u, "UserLevel"))) return InvalidArgument("Invalid user");
    if (FindUser(call.state, name) != nullptr)
      return SoapFault{true, "ter:OperationProhibited", "Username already exists"};
  }
  // Counts the whole request at once: with 14 users two more are accepted, with 15 they are both
  // refused.
  if (call.state.users.size() + given.size() > static_cast<size_t>(kMaxUsers)) {
    return SoapFault{false, "ter:Action", "Too many users"};
  }
  for (const auto& u : given) {
    call.state.users.push_back(
        {xml::ChildText(u, "Username"), xml::ChildText(u, "Password"), xml::ChildText(u, "UserLevel")});
  }
  Add(call.answer, "tds:CreateUsersResponse");
  return {};
}

Answer SetUser(Call& call) {
  const auto given = xml::Children(call.request, "User");
  for (const auto& u : given) {
    // As in CreateUsers, every entry is checked before the first is changed. The second pass can
    // therefore use the result of FindUser without a test for null.
    if (FindUser(call.state, xml::ChildText(u, "Username")) == nullptr)
      return InvalidArgument("Username not recognized");
    if (!ValidLevel(xml::ChildText(u, "UserLevel"))) return InvalidArgument("Invalid user level");
  }
  for (const auto& u : given) {
    UserAccount* user = FindUser(call.state, xml::ChildText(u, "Username"));
    // Without a Password element the user keeps the old one. The level has no such rule and must
    // be given each time.
    if (xml::Child(u, "Password")) user->password = xml::ChildText(u, "Password");
    user->level = xml::ChildText(u, "UserLevel");
  }
  Add(call.answer, "tds:SetUserResponse");
  return {};
}

Answer DeleteUsers(Call& call) {
  const auto given = xml::Children(call.request, "Username");
  for (const auto& u : given) {
    if (FindUser(call.state, xml::Text(u)) == nullptr) return InvalidArgument("Username not recognized");
  }
  for (const auto& u : given) {
    // A name that appears twice in the request passes the check above, and its second removal
    // simply finds nothing. The text is copied into the lambda, so it is read once and not for
    // every user.
    std::erase_if(call.state.users, [name = xml::Text(u)](const UserAccount& a) { return a.name == name; });
  }
  Add(call.answer, "tds:DeleteUsersResponse");
  return {};
}

Answer SystemReboot(Call& call) {
  ++call.state.reboots;
  // What a client would notice of a real restart is that its event subscriptions are gone. The
  // rest of the state stays, and the counter lets a test see that the call came.
  call.state.events.ForgetSubscriptions();
  Leaf(Add(call.answer, "tds:SystemRebootResponse"), "tds:Message", call.state.reboot_message);
  return {};
}

RelayOutput* FindRelay(CameraState& state, std::string_view token) {
  for (auto& relay : state.relays) {
    if (relay.token == token) return &relay;
  }
  return nullptr;
}

Answer SetRelayOutputSettings(Call& call) {
  // Relays that are hidden here give the same fault as an unknown token, so a client cannot tell
  // the two cases apart.
  if (IoHiddenHere(call)) return InvalidArgument("No such relay output");
  auto fault = SetRelaySettings(call.state, xml::ChildText(call.request, "RelayOutputToken"),
                                xml::Child(call.request, "Properties"));
  // The response element is added only after success; on a fault the answer stays empty.
  if (fault) return fault;
  Add(call.answer, "tds:SetRelayOutputSettingsResponse");
  return {};
}

// Maps the namespace and local name of a request's body element to its handler. A new handler can
// be reached only once it has a row here. GetDigitalInputs is listed under the device IO namespace
// although this is the device service's table, so it must be asked for with that namespace.
constexpr Operation kOperations[] = {
    {ns::kDevice, "GetDeviceInformation", GetDeviceInformation},
    {ns::kDevice, "GetSystemDateAndTime", GetSystemDateAndTime},
    {ns::kDevice, "SetSystemDateAndTime", SetSystemDateAndTime},
    {ns::kDevice, "GetHostname", GetHostname},
    {ns::kDevice, "SetHostname", SetHostname},
    {ns::kDevice, "GetScopes", GetScopes},
    {ns::kDevice, "SetScopes", SetScopes},
    {ns::kDevice, "GetDiscoveryMode", GetDiscoveryMode},
    {ns::kDevice, "GetNTP", GetNTP},
    {ns::kDevice, "GetNetworkInterfaces", GetNetworkInterfaces},
    {ns::kDevice, "GetServices", GetServices},
    {ns::kDevice, "GetCapabilities", GetCapabilities},
    {ns::kDevice, "GetUsers", GetUsers},
    {ns::kDevice, "CreateUsers", CreateUsers},
    {ns::kDevice, "SetUser", SetUser},
    {ns::kDevice, "DeleteUsers", DeleteUsers},
    {ns::kDevice, "GetRelayOutputs", GetRelayOutputs},
    {ns::kDevice, "SetRelayOutputState", SetRelayOutputState},
    {ns::kDevice, "SetRelayOutputSettings", SetRelayOutputSettings},
    {ns::kDeviceIo, "GetDigitalInputs", GetDigitalInputs},
    {ns::kDevice, "SystemReboot", SystemReboot},
    {ns::kDevice, "SetNetworkInterfaces", SetNetworkInterfaces},
    {ns::kDevice, "GetNetworkProtocols", GetNetworkProtocols},
    {ns::kDevice, "SetNetworkProtocols", SetNetworkProtocols},
    {ns::kDevice, "GetNetworkDefaultGateway", GetNetworkDefaultGateway},
    {ns::kDevice, "SetNetworkDefaultGateway", SetNetworkDefaultGateway},
    {ns::kDevice, "GetDNS", GetDNS},
    {ns::kDevice, "SetDNS", SetDNS},
    {ns::kDevice, "SetSystemFactoryDefault", SetSystemFactoryDefault},
    {ns::kDevice, "StartFirmwareUpgrade", StartFirmwareUpgrade},
};

}  // namespace

// Kept outside the anonymous namespace and independent of Call, so that it can be used with a
// request of another shape. It writes no response; that is left to the caller.
std::optional<SoapFault> SetRelaySettings(CameraState& state, std::string_view token,
                                          pugi::xml_node properties) {
  RelayOutput* relay = FindRelay(state, token);
  if (relay == nullptr) return InvalidArgument("No such relay output");
  const std::string mode = xml::ChildText(properties, "Mode");
  const std::string idle = xml::ChildText(properties, "IdleState");
  // Both values must be valid before either is stored, so a wrong idle state does not leave the
  // relay with a new mode. The comparison is case-sensitive, with idle states in lower case.
  if ((mode != "Bistable" && mode != "Monostable") || (idle != "open" && idle != "closed")) {
    return InvalidArgument("Invalid relay settings");
  }
  relay->mode = mode;
  relay->idle_state = idle;
  relay->delay_time = xml::ChildText(properties, "DelayTime");
  return {};
}

std::optional<SoapFault> GetRelayOutputs(Call& call) {
  auto r = Add(call.answer, "tds:GetRelayOutputsResponse");
  // Hidden relays give an empty list and no fault, unlike the two calls that set something. The
  // response element is already in place by then.
  if (IoHiddenHere(call)) return {};
  for (const auto& relay : call.state.relays) {
    auto o = Add(r, "tds:RelayOutputs");
    xml::SetAttribute(o, "token", relay.token);
    auto p = Add(o, "tt:Properties");
    Leaf(p, "tt:Mode", relay.mode);
    Leaf(p, "tt:DelayTime", relay.delay_time);
    Leaf(p, "tt:IdleState", relay.idle_state);
  }
  return {};
}

std::optional<SoapFault> SetRelayOutputState(Call& call) {
  RelayOutput* relay = FindRelay(call.state, xml::ChildText(call.request, "RelayOutputToken"));
  const std::string state = xml::ChildText(call.request, "LogicalState");
  // Tested before the state's text, so a request that is wrong in both ways is told about the
  // relay.
  if (relay == nullptr || IoHiddenHere(call)) return InvalidArgument("No such relay output");
  if (state != "active" && state != "inactive")
    return InvalidArgument("LogicalState must be active or inactive");
  relay->logical_state = state;
  Add(call.answer, "tds:SetRelayOutputStateResponse");
  return {};
}

// The span refers to a constant array that lives as long as the program, so callers may keep it.
std::span<const Operation> DeviceOperations() { return kOperations; }

}  // namespace quorix::sim
