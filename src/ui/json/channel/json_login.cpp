// "InitONVIF": the method channel's whole login. It asks the camera for its services and capabilities and
// keeps their addresses on a fresh connection; no reachability test, probe or maker rule runs here.
#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "base/log.h"
#include "base/url.h"
#include "camera/questions/document_questions.h"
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

// The relay requests go to the device-IO address where the device service lists no relays; the Media2
// address is that of the first service in its namespace.
void TakeServices(MethodCamera& camera, const _tds__GetServicesResponse& response) {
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
}

void LogServicesFault(const char* host, soap* context) {
  const char* subcode = soap_fault_subcode(context);
  const std::string fault = subcode != nullptr ? subcode : "";
  Log("<InitOnvif> IP(%s) GtService Err=%s\n", host, fault.c_str());
  // The fault alone decides: a host name beside it could hold the same words.
  const std::string lowered = Lowered(fault);
  if (Holds(lowered, "author") || Holds(lowered, "authen")) {
    Log("<InitOnvif> IP(%s) Start GetServices author Fail  \n", host);
  } else {
    Log("<InitOnvif> IP(%s) GetServices Error \n", host);
  }
}

bool AskServices(MethodCamera& camera) {
  const char* host = camera.Host().c_str();
  Log("<InitOnvif> IP(%s) Start GetServices   \n", host);
  try {
    _tds__GetServices request;
    request.IncludeCapability = true;
    bool taken = false;
    camera::AskDocument(camera.Link(), request,
                        [&](const auto& document) {
                          if (!document.outcome.Ok() && document.outcome.code != kHttpOk) {
                            LogServicesFault(host, document.context);
                            return;
                          }
                          TakeServices(camera, document.answer);
                          taken = true;
                        },
                        {}, {.token = false});
    if (!taken) return false;
    Log("<InitOnvif> end GetServices OK\n");
    return true;
  } catch (...) {
    Log("<InitOnvif> GtService catch Err\n");
    Log("<InitOnvif> IP(%s) GetServices Error \n", host);
    return false;
  }
}

void TakeCapabilities(const tt__Capabilities& capabilities, camera::ServiceAddresses& addresses) {
  if (capabilities.PTZ != nullptr) addresses.ptz = capabilities.PTZ->XAddr;
  if (capabilities.Media != nullptr) {
    addresses.media = capabilities.Media->XAddr;
    if (addresses.media2.empty()) addresses.media2 = capabilities.Media->XAddr;
  }
  if (capabilities.Imaging != nullptr) addresses.imaging = capabilities.Imaging->XAddr;
  if (capabilities.Events != nullptr) addresses.events = capabilities.Events->XAddr;
  if (capabilities.Extension != nullptr && capabilities.Extension->DeviceIO != nullptr)
    addresses.deviceio = capabilities.Extension->DeviceIO->XAddr;
}

bool AskCapabilities(MethodCamera& camera) {
  Log("<InitOnvif> IP(%s) Bf GetCapabilities   \n", camera.Host().c_str());
  _tds__GetCapabilities request;
  request.Category.push_back(tt__CapabilityCategory::All);
  bool taken = false;
  camera::AskDocument(camera.Link(), request, [&](const auto& document) {
    const tt__Capabilities* capabilities = document.answer.Capabilities;
    if (!document.outcome.Ok() || capabilities == nullptr) {
      Log("<InitOnvif> IP(%s) onvif GetCapabilities err = %s\n", camera.Host().c_str(),
          document.outcome.fault.c_str());
      return;
    }
    TakeCapabilities(*capabilities, camera.Link().Addresses());
    taken = true;
  });
  return taken;
}

// Every address on the host and port that the client named.
void AimAddresses(MethodCamera& camera) {
  camera::ServiceAddresses& addresses = camera.Link().Addresses();
  const auto& settings = camera.Link().Settings();
  for (std::string* address : {&addresses.imaging, &addresses.ptz, &addresses.media, &addresses.media2,
                               &addresses.events, &addresses.deviceio}) {
    *address = FixServiceUrlHost(*address, settings.host, settings.port);
  }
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

  if (!AskServices(*camera) || !AskCapabilities(*camera)) return false;
  AimAddresses(*camera);
  const auto& addresses = link->Addresses();
  Log("<InitOnvif>  IP(%s) Succeed Media(%s) Media2(%s) \n", settings.host.c_str(), addresses.media.c_str(),
      addresses.media2.c_str());
  m_camera = std::move(camera);
  return true;
}

}  // namespace quorix::ui::json
