// "InitONVIF": the method channel's whole login. It asks the camera for its services and capabilities and
// aims a fresh set of proxies at them; no reachability test, probe or maker rule runs here.
#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "base/log.h"
#include "base/url.h"
#include "ui/json/channel/json_methods.h"
#include "ui/json/channel/method_camera.h"
#include "ui/json/common/json_value.h"

namespace quorix::ui::json {
namespace {

// The camera object's fields that the login fills hold this many characters.
constexpr std::size_t kCredentialLimit = 63;
constexpr std::size_t kHostLimit = 255;
constexpr int kLoginTimeoutSeconds = 30;
constexpr int kHttpOk = 200;
constexpr std::string_view kMedia2Namespace = "ver20/media";
constexpr std::string_view kDeviceIoNamespace = "http://www.onvif.org/ver10/deviceIO/wsdl";

std::string Cut(std::string text, std::size_t limit) {
  if (text.size() > limit) text.resize(limit);
  return text;
}

bool Holds(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

std::string Lowered(std::string text) {
  for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// An address with two colons or more is IPv6 and is written in brackets; one colon stays as it is.
std::string HostOf(std::string ip) {
  if (std::count(ip.begin(), ip.end(), ':') >= 2) return Cut("[" + ip + "]", kHostLimit);
  return ip;
}

camera::LinkSettings SettingsOf(const Json::Value& request) {
  camera::LinkSettings settings;
  settings.user = Cut(AsText(Member(request, "username")), kCredentialLimit);
  settings.password = Cut(AsText(Member(request, "password")), kCredentialLimit);
  settings.host = HostOf(Cut(AsText(Member(request, "ip")), kHostLimit));
  settings.port = AsInt(Member(request, "port"));
  settings.soap_timeout_seconds = kLoginTimeoutSeconds;
  return settings;
}

bool AskServices(MethodCamera& camera) {
  const char* host = camera.Host().c_str();
  Log("<InitOnvif> IP(%s) Start GetServices   \n", host);
  try {
    _tds__GetServices request;
    request.IncludeCapability = true;
    _tds__GetServicesResponse response;
    const auto outcome =
        camera.CallWithoutToken(camera.m_DBP, &DeviceBindingProxy::GetServices, request, response);
    if (!outcome.Ok() && outcome.code != kHttpOk) {
      const char* subcode = soap_fault_subcode(camera.m_DBP.Context());
      const std::string fault = subcode != nullptr ? subcode : "";
      Log("<InitOnvif> IP(%s) GtService Err=%s\n", host, fault.c_str());
      // The fault alone decides: a host name beside it could hold the same words.
      const std::string lowered = Lowered(fault);
      if (Holds(lowered, "author") || Holds(lowered, "authen")) {
        Log("<InitOnvif> IP(%s) Start GetServices author Fail  \n", host);
      } else {
        Log("<InitOnvif> IP(%s) GetServices Error \n", host);
      }
      return false;
    }
    // The relay requests go to the device-IO address where the device service lists no relays.
    for (const tds__Service* service : response.Service) {
      if (service != nullptr && service->Namespace == kDeviceIoNamespace)
        camera.Link().Addresses().deviceio = service->XAddr;
    }
    for (const tds__Service* service : response.Service) {
      if (service == nullptr || !Holds(service->Namespace, kMedia2Namespace)) continue;
      camera.media2 = true;
      camera.Link().Addresses().media2 = service->XAddr;
      break;
    }
    Log("<InitOnvif> end GetServices OK\n");
    return true;
  } catch (...) {
    Log("<InitOnvif> GtService catch Err\n");
    Log("<InitOnvif> IP(%s) GetServices Error \n", host);
    return false;
  }
}

bool AskCapabilities(MethodCamera& camera) {
  camera::ServiceAddresses& addresses = camera.Link().Addresses();
  Log("<InitOnvif> IP(%s) Bf GetCapabilities   \n", camera.Host().c_str());
  _tds__GetCapabilities request;
  request.Category.push_back(tt__CapabilityCategory::All);
  _tds__GetCapabilitiesResponse response;
  const auto outcome = camera.Call(camera.m_DBP, &DeviceBindingProxy::GetCapabilities, request, response);
  const tt__Capabilities* capabilities = response.Capabilities;
  if (!outcome.Ok() || capabilities == nullptr) {
    Log("<InitOnvif> IP(%s) onvif GetCapabilities err = %s\n", camera.Host().c_str(), outcome.fault.c_str());
    return false;
  }
  if (capabilities->PTZ != nullptr) addresses.ptz = capabilities->PTZ->XAddr;
  if (capabilities->Media != nullptr) {
    addresses.media = capabilities->Media->XAddr;
    if (addresses.media2.empty()) addresses.media2 = capabilities->Media->XAddr;
  }
  if (capabilities->Imaging != nullptr) addresses.imaging = capabilities->Imaging->XAddr;
  if (capabilities->Events != nullptr) addresses.events = capabilities->Events->XAddr;
  if (capabilities->Extension != nullptr && capabilities->Extension->DeviceIO != nullptr)
    addresses.deviceio = capabilities->Extension->DeviceIO->XAddr;
  return true;
}

// Every address on the host and port that the client named, and each proxy aimed at its service.
void AimProxies(MethodCamera& camera) {
  camera::ServiceAddresses& addresses = camera.Link().Addresses();
  const auto& settings = camera.Link().Settings();
  for (std::string* address : {&addresses.imaging, &addresses.ptz, &addresses.media, &addresses.media2,
                               &addresses.events, &addresses.deviceio}) {
    *address = FixServiceUrlHost(*address, settings.host, settings.port);
  }
  camera.m_IBP.SetEndpoint(addresses.imaging);
  camera.m_PBP.SetEndpoint(addresses.ptz);
  camera.m_MBP.SetEndpoint(addresses.media);
  camera.m_MBP2.SetEndpoint(addresses.media2);
}

}  // namespace

JsonMethods::JsonMethods(Services services) : m_services(std::move(services)) {}
JsonMethods::~JsonMethods() = default;

bool JsonMethods::InitOnvif(const Json::Value& request) {
  // Whatever this login's outcome, the camera of the last one is no longer served.
  m_camera.reset();
  const camera::LinkSettings settings = SettingsOf(request);
  auto link = std::make_shared<camera::CameraLink>(settings, m_services.use_camera_clock);
  if (m_services.link_made) m_services.link_made(link);
  auto camera = std::make_unique<MethodCamera>(link);
  m_services.encoder_options->Clear();
  Log("<InitOnvif> Bf IP(%s) Port(%d) User(%s)\n", settings.host.c_str(), settings.port,
      settings.user.c_str());

  std::string& device = link->Addresses().device;
  device = FixServiceUrlHost(
      "http://" + settings.host + ":" + std::to_string(settings.port) + "/onvif/device_service",
      settings.host, settings.port);
  Log("<InitOnvif> m_IP(%s)  \n", device.c_str());
  camera->m_DBP.SetEndpoint(device);

  if (!AskServices(*camera) || !AskCapabilities(*camera)) return false;
  AimProxies(*camera);
  const auto& addresses = link->Addresses();
  Log("<InitOnvif>  IP(%s) Succeed Media(%s) Media2(%s) \n", settings.host.c_str(), addresses.media.c_str(),
      addresses.media2.c_str());
  m_camera = std::move(camera);
  return true;
}

}  // namespace quorix::ui::json
