#include "camera/questions/profile_commands.h"

#include <array>
#include <string_view>

#include "camera/camera_link.h"
#include "camera/questions/configuration_list.h"
#include "soapDeviceBindingProxy.h"
#include "soapMedia2BindingProxy.h"
#include "soapMediaBindingProxy.h"
#include "soapPTZBindingProxy.h"

namespace quorix::camera {
namespace {

constexpr std::string_view kH265Mark = "<tplt:H265>true</tplt:H265>";

// A list of configurations, each given by its token.
template <class Proxy, class Request, class Response, class Entry>
TokenListAnswer ListTokens(CameraLink& link, const std::string& address, const AskOptions& options,
                           int (Proxy::*operation)(const char*, const char*, Request*, Response&),
                           std::vector<Entry*> Response::*entries) {
  TokenListAnswer answer;
  answer.outcome = AskList(
      link, address, options, operation, entries, [](soap*, const Entry& entry) { return entry.token; },
      answer.configurations);
  return answer;
}

// The list of the service that is asked: `media2` of the Media2 service, else `media`.
template <class Media2List, class MediaList>
TokenListAnswer ListOf(CameraLink& link, MediaService service, const AskOptions& options, Media2List media2,
                       MediaList media) {
  if (service == MediaService::kMedia2)
    return ListTokens(link, link.Addresses().media2, options, media2.operation, media2.entries);
  return ListTokens(link, link.Addresses().media, options, media.operation, media.entries);
}

template <class Proxy, class Request, class Response, class Entry>
struct ListRoad {
  int (Proxy::*operation)(const char*, const char*, Request*, Response&);
  std::vector<Entry*> Response::*entries;
};

template <class Proxy, class Request, class Response, class Entry>
ListRoad(int (Proxy::*)(const char*, const char*, Request*, Response&), std::vector<Entry*> Response::*)
    -> ListRoad<Proxy, Request, Response, Entry>;

template <class Request, class Response>
onvif::SoapOutcome AddOnMedia(CameraLink& link, const std::string& profile_token,
                              const std::string& configuration_token, const AskOptions& options,
                              int (MediaBindingProxy::*operation)(const char*, const char*, Request*,
                                                                  Response&)) {
  Request request;
  request.ProfileToken = profile_token;
  request.ConfigurationToken = configuration_token;
  return SendCommand(link, link.Addresses().media, options, operation, request);
}

using MediaAdd = onvif::SoapOutcome (*)(CameraLink&, const std::string&, const std::string&,
                                        const AskOptions&);

template <auto Operation>
onvif::SoapOutcome AddKind(CameraLink& link, const std::string& profile, const std::string& configuration,
                           const AskOptions& options) {
  return AddOnMedia(link, profile, configuration, options, Operation);
}

template <class Request, class Response>
constexpr auto Adder(int (MediaBindingProxy::*operation)(const char*, const char*, Request*, Response&)) {
  return operation;
}

// The Media operation of each kind, in the order of ConfigurationKind.
constexpr std::array<MediaAdd, 7> kMediaAdds = {
    AddKind<Adder(&MediaBindingProxy::AddVideoSourceConfiguration)>,
    AddKind<Adder(&MediaBindingProxy::AddVideoEncoderConfiguration)>,
    AddKind<Adder(&MediaBindingProxy::AddAudioSourceConfiguration)>,
    AddKind<Adder(&MediaBindingProxy::AddAudioEncoderConfiguration)>,
    AddKind<Adder(&MediaBindingProxy::AddVideoAnalyticsConfiguration)>,
    AddKind<Adder(&MediaBindingProxy::AddPTZConfiguration)>,
    AddKind<Adder(&MediaBindingProxy::AddMetadataConfiguration)>,
};

}  // namespace

CreatedProfileAnswer CreateProfile(CameraLink& link, const std::string& name, const AskOptions& options) {
  CreatedProfileAnswer answer;
  _trt__CreateProfile request;
  request.Name = name;
  answer.outcome = AskOne(link, link.Addresses().media, options, &MediaBindingProxy::CreateProfile, request,
                          [&](soap*, const _trt__CreateProfileResponse& response) {
                            if (response.Profile != nullptr) answer.token = response.Profile->token;
                          });
  return answer;
}

onvif::SoapOutcome DeleteProfile(CameraLink& link, const std::string& profile_token,
                                 const AskOptions& options) {
  _trt__DeleteProfile request;
  request.ProfileToken = profile_token;
  return SendCommand(link, link.Addresses().media, options, &MediaBindingProxy::DeleteProfile, request);
}

onvif::SoapOutcome AddMediaConfiguration(CameraLink& link, ConfigurationKind kind,
                                         const std::string& profile_token,
                                         const std::string& configuration_token, const AskOptions& options) {
  const auto index = static_cast<std::size_t>(kind);
  if (index >= kMediaAdds.size()) return {.code = SOAP_ERR, .fault = "no such kind", .detail = {}};
  return kMediaAdds[index](link, profile_token, configuration_token, options);
}

onvif::SoapOutcome AddMedia2Configuration(CameraLink& link, const std::string& profile_token,
                                          const std::string& configuration_token, const std::string& type,
                                          const AskOptions& options) {
  tr2__ConfigurationRef configuration;
  configuration.Type = type;
  std::string token = configuration_token;
  configuration.Token = &token;
  _tr2__AddConfiguration request;
  request.ProfileToken = profile_token;
  request.Configuration.push_back(&configuration);
  return SendCommand(link, link.Addresses().media2, options, &Media2BindingProxy::AddConfiguration, request);
}

TokenListAnswer AskAudioSourceTokens(CameraLink& link, MediaService service, const AskOptions& options) {
  return ListOf(link, service, options,
                ListRoad{&Media2BindingProxy::GetAudioSourceConfigurations,
                         &_tr2__GetAudioSourceConfigurationsResponse::Configurations},
                ListRoad{&MediaBindingProxy::GetAudioSourceConfigurations,
                         &_trt__GetAudioSourceConfigurationsResponse::Configurations});
}

TokenListAnswer AskAnalyticsTokens(CameraLink& link, MediaService service, const AskOptions& options) {
  return ListOf(link, service, options,
                ListRoad{&Media2BindingProxy::GetAnalyticsConfigurations,
                         &_tr2__GetAnalyticsConfigurationsResponse::Configurations},
                ListRoad{&MediaBindingProxy::GetVideoAnalyticsConfigurations,
                         &_trt__GetVideoAnalyticsConfigurationsResponse::Configurations});
}

TokenListAnswer AskMetadataTokens(CameraLink& link, MediaService service, const AskOptions& options) {
  return ListOf(link, service, options,
                ListRoad{&Media2BindingProxy::GetMetadataConfigurations,
                         &_tr2__GetMetadataConfigurationsResponse::Configurations},
                ListRoad{&MediaBindingProxy::GetMetadataConfigurations,
                         &_trt__GetMetadataConfigurationsResponse::Configurations});
}

TokenListAnswer AskPtzConfigurationTokens(CameraLink& link, const AskOptions& options) {
  return ListTokens(link, link.Addresses().ptz, options, &PTZBindingProxy::GetConfigurations,
                    &_tptz__GetConfigurationsResponse::PTZConfiguration);
}

H265Answer AskH265Mark(CameraLink& link, const AskOptions& options) {
  H265Answer answer;
  answer.outcome = AskOne(
      link, link.Addresses().device, options, &DeviceBindingProxy::GetCapabilities, _tds__GetCapabilities{},
      [&](soap*, const _tds__GetCapabilitiesResponse& response) {
        if (response.Capabilities == nullptr) return;
        const tt__CapabilitiesExtension* extension = response.Capabilities->Extension;
        if (extension == nullptr || extension->__any.empty() || extension->__any.front() == nullptr) return;
        answer.h265 = std::string_view(extension->__any.front()).find(kH265Mark) != std::string_view::npos;
      });
  return answer;
}

}  // namespace quorix::camera
