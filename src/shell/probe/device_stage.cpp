// The device stage: logs in, learns who the camera is, and finds the addresses of its services.
#include <algorithm>
#include <cctype>

#include "base/log.h"
#include "base/url.h"
#include "camera/questions/device_questions.h"
#include "camera/questions/maintenance_questions.h"
#include "camera/questions/network_questions.h"
#include "shell/probe/probe_stages.h"
#include "shell/probe/probe_text.h"

namespace quorix::probe {
namespace {

constexpr std::size_t kIdentityLimit = 31;  // the camera object's 32-byte identity fields
constexpr int kMostVideoSources = 1023;
constexpr std::string_view kMedia2Namespace = "ver20/media";
constexpr std::string_view kMediaNamespace = "http://www.onvif.org/ver10/media/wsdl";

// The services whose addresses GetServices may give where the capabilities give none.
struct ListedService {
  std::string_view name_space;
  std::string camera::ServiceAddresses::*address;
};
constexpr ListedService kListedServices[] = {
    {kMediaNamespace, &camera::ServiceAddresses::media},
    {"http://www.onvif.org/ver20/ptz/wsdl", &camera::ServiceAddresses::ptz},
    {"http://www.onvif.org/ver20/imaging/wsdl", &camera::ServiceAddresses::imaging},
    {"http://www.onvif.org/ver10/events/wsdl", &camera::ServiceAddresses::events},
    {"http://www.onvif.org/ver10/deviceIO/wsdl", &camera::ServiceAddresses::deviceio},
};
// The plus service of the maker's line says so when the camera encodes H.265.
constexpr std::string_view kH265Mark = "<tplt:H265>true</tplt:H265>";

std::string Cut(std::string_view text, std::size_t limit) {
  return std::string(text.substr(0, std::min(text.size(), limit)));
}

std::string Lowered(std::string text) {
  for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool Holds(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

constexpr int kHttpUnauthorized = 401;

// What a refused login says: first login in any case, otherwise an authentication word in any case. A
// camera that refuses at the HTTP level says 401, and the SOAP runtime's text for it names no such word.
int RefusedLogin(const onvif::SoapOutcome& outcome) {
  if (outcome.code == kHttpUnauthorized) return kProbeNotAuthorised;
  const std::string lowered = Lowered(outcome.fault);
  if (Holds(lowered, "firstlogin")) return kProbeFirstLogin;
  if (Holds(lowered, "author") || Holds(lowered, "authen")) return kProbeNotAuthorised;
  return kProbeFailed;
}

// The questions of the device stage: the probe's clock reading dates their tokens.
camera::AskOptions Dated(const ProbeContext& probe) { return {.camera_time = probe.Time()}; }

std::optional<int> ReadDeviceInformation(ProbeContext& probe) {
  CameraFacts& facts = probe.facts;
  const std::string& endpoint = probe.Addresses().device;
  const camera::DeviceInformationAnswer information = camera::AskDeviceInformation(probe.link, Dated(probe));
  // Whatever the answer, the connection has a flag table for the host to read.
  facts.profile_flags = std::make_unique<ProfileFlagTable>();
  const onvif::SoapOutcome& outcome = information.outcome;
  if (outcome.TokenRefused()) return kProbeFailed;
  if (!outcome.OkOr200()) {
    Log("<ONVIF> GtDeviceInfo Err=%s ip=%s\n", outcome.fault.c_str(), endpoint.c_str());
    // The fault text alone decides: the address printed beside it could hold the same words.
    return RefusedLogin(outcome);
  }
  facts.manufacturer = Cut(information.manufacturer, kIdentityLimit);
  facts.model = Cut(information.model, kIdentityLimit);
  probe.firmware_read = Cut(information.firmware_version, kIdentityLimit);
  if (probe.Rules().Is(camera::ModelRule::kGrandstream)) facts.query_io = false;
  return std::nullopt;
}

void FindMAC(ProbeContext& probe, bool two_interfaces, const std::string& mac1, const std::string& mac2) {
  probe.facts.mac = ParseMac(mac1);
  if (two_interfaces) probe.facts.mac2 = ParseMac(mac2);
  Log("<ONVIF> FindMAC IP:%s:%d, MAC1=%s  MAC2=%s\n", probe.Host().c_str(), probe.Port(), mac1.c_str(),
      mac2.c_str());
}

std::string HardwareAddress(const camera::NetworkInterfaceModel& nic) {
  return nic.hardware_address.value_or(std::string());
}

enum class Interfaces { kListed, kNone, kNoHeader };

// kNone when the camera lists no network interface, or the request failed: then the brand, the firmware
// text and the name stay unknown.
Interfaces ReadNetworkInterfaces(ProbeContext& probe) {
  const std::string& endpoint = probe.Addresses().device;
  const camera::NetworkInterfacesAnswer answer = camera::AskNetworkInterfaces(probe.link, Dated(probe));
  if (answer.outcome.TokenRefused()) return Interfaces::kNoHeader;
  if (!answer.outcome.OkOr200()) {
    Log("<ONVIF> GetNetWork  Err=%s ip=%s\n", answer.outcome.fault.c_str(), endpoint.c_str());
    Log("[ONVIF QRX] GetNetworkInterfaces Fail!! continue  %s:%d\n", probe.Host().c_str(), probe.Port());
    return Interfaces::kNone;
  }
  const auto& interfaces = answer.interfaces;
  if (interfaces.empty()) return Interfaces::kNone;
  if (interfaces.size() >= 2) {
    FindMAC(probe, true, HardwareAddress(interfaces[0]), HardwareAddress(interfaces[1]));
  } else {
    FindMAC(probe, false, HardwareAddress(interfaces[0]), {});
  }
  return Interfaces::kListed;
}

void ReadScopes(ProbeContext& probe) {
  const camera::ScopesAnswer answer = camera::AskScopes(probe.link, Dated(probe));
  if (!answer.outcome.Ok()) return;
  for (const std::string& scope : answer.scopes) {
    if (auto name = CameraNameOfScope(scope)) probe.facts.camera_name = std::move(*name);
  }
}

// Steps that the connection survives when they fail: the hardware addresses, the brand, the name.
std::optional<int> ReadNetworkAndScopes(ProbeContext& probe) {
  try {
    const Interfaces interfaces = ReadNetworkInterfaces(probe);
    if (interfaces == Interfaces::kNoHeader) return kProbeFailed;
    if (interfaces == Interfaces::kNone) return std::nullopt;
    const camera::BrandMark mark = probe.Rules().Mark();
    probe.facts.brand_id = mark.brand_id;
    probe.facts.dome = mark.dome;
    probe.facts.firmware = probe.firmware_read;
    ReadScopes(probe);
  } catch (...) {
    Log("<ONVIF>Get Device info catch error %s:%d\n", probe.Host().c_str(), probe.Port());
  }
  return std::nullopt;
}

std::optional<int> ReadServices(ProbeContext& probe) {
  const std::string& endpoint = probe.Addresses().device;
  const camera::ServicesAnswer answer = camera::AskServices(probe.link, Dated(probe), true);
  const onvif::SoapOutcome& outcome = answer.outcome;
  if (outcome.TokenRefused()) return kProbeFailed;
  if (!outcome.OkOr200()) {
    Log("[ONVIF QRX] GtService Err=%s ip=%s\n", outcome.detail.c_str(), endpoint.c_str());
    // Exact case: a detail that reads "Not Authorized" lets the probe go on.
    const std::string& detail = outcome.detail;
    if (Holds(detail, "author") || Holds(detail, "authen")) return kProbeNotAuthorised;
    return std::nullopt;
  }
  for (const camera::ServiceModel& service : answer.services) {
    for (const ListedService& listed : kListedServices) {
      if (service.name_space == listed.name_space) {
        probe.listed.*listed.address = FixServiceUrlHost(service.address, probe.Host(), probe.Port());
      }
    }
    if (service.name_space == kMediaNamespace) probe.counting_media_address = probe.listed.media;
    if (!Holds(service.name_space, kMedia2Namespace)) continue;
    probe.facts.media2 = true;
    std::string& media2 = probe.Addresses().media2;
    media2 = SplitServiceUrl(service.address, probe.Host(), probe.Port()).value_or(service.address);
    Log("<ONVIF> MediaIP2(%s) \n", media2.c_str());
  }
  return std::nullopt;
}

void CountVideoSources(ProbeContext& probe) {
  CameraFacts& facts = probe.facts;
  const char* host = probe.Host().c_str();
  const camera::BrandRules rules = probe.Rules();
  if (rules.Is(camera::ModelRule::kNvr)) {
    facts.video_source_count = 1;
  } else if (const VideoSourceCount count = GetVideoSourceCount(probe); count.answered) {
    facts.video_source_count = count.count >= 1 && count.count <= kMostVideoSources ? count.count : 1;
  } else {
    facts.video_source_count = 1;
    if (rules.Is(camera::ModelRule::kFe8174)) {
      Log("<VIDEO_SOURCE>  IP(%s) VIVOTEK FE8174 Set Video Source=1 \n", host);
    } else {
      Log("<VIDEO_SOURCE> Get_OnVif_VideoSource_Count Fail!! IP(%s) Set Video Source=1 \n", host);
    }
  }
  Log("<VIDEO_SOURCE> Video Source IP(%s) Count(%d) \n", host, facts.video_source_count);
}

// An address that a request can go to: the capabilities of some cameras name a service without one.
bool Usable(const std::string& address) {
  return address.starts_with("http://") || address.starts_with("https://");
}

// Where the capabilities gave no usable address for a service that GetServices listed, GetServices' address
// serves: some virtual cameras write their capabilities in a namespace where none of them is read.
void TakeListedAddresses(ProbeContext& probe) {
  camera::ServiceAddresses& addresses = probe.Addresses();
  for (const ListedService& service : kListedServices) {
    std::string& address = addresses.*service.address;
    const std::string& listed = probe.listed.*service.address;
    if (!Usable(address) && !listed.empty()) address = listed;
  }
  if (addresses.media2.empty()) addresses.media2 = addresses.media;
  probe.facts.imaging = probe.facts.imaging || Usable(addresses.imaging);
  probe.facts.events = probe.facts.events || Usable(addresses.events);
}

}  // namespace

bool GetCapabilitiesInfo(ProbeContext& probe) {
  CameraFacts& facts = probe.facts;
  camera::ServiceAddresses& addresses = probe.Addresses();
  // A connection without a device address sends nothing, not even the clock question of a token.
  const camera::CapabilitiesAnswer answer = addresses.device.empty()
                                                ? camera::CapabilitiesAnswer{.outcome = NoAddress()}
                                                : camera::AskCapabilities(probe.link, Dated(probe), true);
  if (answer.outcome.TokenRefused()) return false;
  if (!answer.outcome.Ok()) {
    Log("<ONVIF>Get Capabilities info failure\n");
    return false;
  }
  if (!answer.capabilities) return false;
  const camera::CapabilitiesModel& capabilities = *answer.capabilities;
  if (capabilities.ptz_address) addresses.ptz = *capabilities.ptz_address;
  if (capabilities.media_address) {
    addresses.media = *capabilities.media_address;
    if (addresses.media2.empty()) addresses.media2 = *capabilities.media_address;
    if (capabilities.max_profiles) facts.max_profiles = *capabilities.max_profiles;
  }
  if (capabilities.imaging_address) addresses.imaging = *capabilities.imaging_address;
  facts.imaging = capabilities.imaging_address.has_value();
  if (capabilities.events_address) {
    addresses.events = *capabilities.events_address;
    facts.events = true;
  }
  if (capabilities.first_extension_element && Holds(*capabilities.first_extension_element, kH265Mark))
    facts.h265 = true;
  if (capabilities.device_io) addresses.deviceio = capabilities.device_io->address;
  for (std::string* address : {&addresses.imaging, &addresses.ptz, &addresses.media, &addresses.media2,
                               &addresses.events, &addresses.deviceio}) {
    *address = FixServiceUrlHost(*address, probe.Host(), probe.Port());
  }
  TakeListedAddresses(probe);
  return true;
}

std::optional<int> RunDeviceStage(ProbeContext& probe) {
  CameraFacts& facts = probe.facts;
  camera::ServiceAddresses& addresses = probe.Addresses();
  addresses = {};
  addresses.device = "http://" + probe.Host() + ":" + std::to_string(probe.Port()) + "/onvif/device_service";
  facts.timeout_seconds = NormaliseTimeout(probe.record.Timeout);
  probe.link.SetSoapTimeout(facts.timeout_seconds);

  probe.ReadCameraTime();
  if (const auto end = ReadDeviceInformation(probe)) return end;
  if (const auto end = ReadNetworkAndScopes(probe)) return end;

  probe.ReadCameraTime();
  if (const auto end = ReadServices(probe)) return end;
  CountVideoSources(probe);

  probe.ReadCameraTime();
  if (!GetCapabilitiesInfo(probe)) return kProbeFailed;
  Log("<ONVIF> MediaIP(%s) MediaIP2(%s) EventIP(%s) PTZIP(%s) ImaginIP(%s) \n", addresses.media.c_str(),
      addresses.media2.c_str(), addresses.events.c_str(), addresses.ptz.c_str(), addresses.imaging.c_str());
  return std::nullopt;
}

}  // namespace quorix::probe
