#include "ui/dialogs/dialog_requests.h"

#include <string_view>

#include "camera/camera_link.h"
#include "camera/questions/configuration_list.h"
#include "soapDeviceBindingProxy.h"
#include "soapMedia2BindingProxy.h"
#include "soapMediaBindingProxy.h"
#include "soapPTZBindingProxy.h"

namespace quorix::ui::dialogs {
namespace {

using camera::MediaService;

constexpr std::string_view kH265Mark = "<tplt:H265>true</tplt:H265>";

// One exchange on a fresh proxy of type Proxy: `send(proxy, endpoint)` calls the operation.
template <class Proxy, class Send>
onvif::SoapOutcome Exchange(camera::CameraLink& link, const std::string& endpoint, const char* camera_time,
                            Send&& send) {
  Proxy proxy;
  onvif::PrepareSoapContext(proxy.soap);
  const onvif::AnswerScope scope(proxy.soap);
  return link.Call(
      proxy.soap, endpoint, [&] { return send(proxy, endpoint.c_str()); }, camera_time);
}

// A list call of configurations, each given by its token; the tokens are taken before the answer is freed.
template <class Proxy, class Request, class Response, class Entry>
TokenListAnswer ListTokens(camera::CameraLink& link, const std::string& address, const char* camera_time,
                           int (Proxy::*operation)(const char*, const char*, Request*, Response&),
                           std::vector<Entry*> Response::*entries) {
  TokenListAnswer answer;
  const camera::AskOptions options{.endpoint = {}, .timeout_seconds = 0, .camera_time = camera_time};
  answer.outcome = camera::AskList(
      link, address, options, operation, entries, [](soap*, const Entry& entry) { return entry.token; },
      answer.tokens);
  return answer;
}

template <class Request, class Response>
onvif::SoapOutcome AddOnMedia(camera::CameraLink& link, const std::string& profile_token,
                              const std::string& configuration_token, const char* camera_time,
                              int (MediaBindingProxy::*operation)(const char*, const char*, Request*,
                                                                  Response&)) {
  return Exchange<MediaBindingProxy>(link, link.Addresses().media, camera_time,
                                     [&](MediaBindingProxy& proxy, const char* address) {
                                       Request request;
                                       request.ProfileToken = profile_token;
                                       request.ConfigurationToken = configuration_token;
                                       Response response;
                                       return (proxy.*operation)(address, nullptr, &request, response);
                                     });
}

}  // namespace

TokenListAnswer AskAudioSourceTokens(camera::CameraLink& link, camera::MediaService service,
                                     const char* camera_time) {
  if (service == camera::MediaService::kMedia2)
    return ListTokens(link, link.Addresses().media2, camera_time,
                      &Media2BindingProxy::GetAudioSourceConfigurations,
                      &_tr2__GetAudioSourceConfigurationsResponse::Configurations);
  return ListTokens(link, link.Addresses().media, camera_time,
                    &MediaBindingProxy::GetAudioSourceConfigurations,
                    &_trt__GetAudioSourceConfigurationsResponse::Configurations);
}

TokenListAnswer AskAnalyticsTokens(camera::CameraLink& link, camera::MediaService service,
                                   const char* camera_time) {
  if (service == camera::MediaService::kMedia2)
    return ListTokens(link, link.Addresses().media2, camera_time,
                      &Media2BindingProxy::GetAnalyticsConfigurations,
                      &_tr2__GetAnalyticsConfigurationsResponse::Configurations);
  return ListTokens(link, link.Addresses().media, camera_time,
                    &MediaBindingProxy::GetVideoAnalyticsConfigurations,
                    &_trt__GetVideoAnalyticsConfigurationsResponse::Configurations);
}

TokenListAnswer AskMetadataTokens(camera::CameraLink& link, camera::MediaService service,
                                  const char* camera_time) {
  if (service == camera::MediaService::kMedia2)
    return ListTokens(link, link.Addresses().media2, camera_time,
                      &Media2BindingProxy::GetMetadataConfigurations,
                      &_tr2__GetMetadataConfigurationsResponse::Configurations);
  return ListTokens(link, link.Addresses().media, camera_time, &MediaBindingProxy::GetMetadataConfigurations,
                    &_trt__GetMetadataConfigurationsResponse::Configurations);
}

TokenListAnswer AskPtzConfigurationTokens(camera::CameraLink& link, const char* camera_time) {
  return ListTokens(link, link.Addresses().ptz, camera_time, &PTZBindingProxy::GetConfigurations,
                    &_tptz__GetConfigurationsResponse::PTZConfiguration);
}

onvif::SoapOutcome AddMediaConfiguration(camera::CameraLink& link, ConfigurationKind kind,
                                         const std::string& profile_token,
                                         const std::string& configuration_token, const char* camera_time) {
  const std::string& profile = profile_token;
  const std::string& configuration = configuration_token;
  switch (kind) {
    case ConfigurationKind::kVideoSource:
      return AddOnMedia(link, profile, configuration, camera_time,
                        &MediaBindingProxy::AddVideoSourceConfiguration);
    case ConfigurationKind::kVideoEncoder:
      return AddOnMedia(link, profile, configuration, camera_time,
                        &MediaBindingProxy::AddVideoEncoderConfiguration);
    case ConfigurationKind::kAudioSource:
      return AddOnMedia(link, profile, configuration, camera_time,
                        &MediaBindingProxy::AddAudioSourceConfiguration);
    case ConfigurationKind::kAudioEncoder:
      return AddOnMedia(link, profile, configuration, camera_time,
                        &MediaBindingProxy::AddAudioEncoderConfiguration);
    case ConfigurationKind::kAnalytics:
      return AddOnMedia(link, profile, configuration, camera_time,
                        &MediaBindingProxy::AddVideoAnalyticsConfiguration);
    case ConfigurationKind::kPtz:
      return AddOnMedia(link, profile, configuration, camera_time, &MediaBindingProxy::AddPTZConfiguration);
    case ConfigurationKind::kMetadata:
      return AddOnMedia(link, profile, configuration, camera_time,
                        &MediaBindingProxy::AddMetadataConfiguration);
  }
  return {.code = SOAP_ERR, .fault = "no such kind", .detail = {}};
}

onvif::SoapOutcome AddMedia2Configuration(camera::CameraLink& link, const std::string& profile_token,
                                          const std::string& configuration_token, const std::string& type,
                                          const char* camera_time) {
  return Exchange<Media2BindingProxy>(link, link.Addresses().media2, camera_time,
                                      [&](Media2BindingProxy& proxy, const char* address) {
                                        tr2__ConfigurationRef configuration;
                                        configuration.Type = type;
                                        std::string token = configuration_token;
                                        configuration.Token = &token;
                                        _tr2__AddConfiguration request;
                                        request.ProfileToken = profile_token;
                                        request.Configuration.push_back(&configuration);
                                        _tr2__AddConfigurationResponse response;
                                        return proxy.AddConfiguration(address, nullptr, &request, response);
                                      });
}

H265Answer AskH265Mark(camera::CameraLink& link, const char* camera_time) {
  H265Answer answer;
  answer.outcome = Exchange<DeviceBindingProxy>(
      link, link.Addresses().device, camera_time, [&](DeviceBindingProxy& proxy, const char* address) {
        _tds__GetCapabilities request;
        _tds__GetCapabilitiesResponse response;
        const int result = proxy.GetCapabilities(address, nullptr, &request, response);
        if (result != SOAP_OK || response.Capabilities == nullptr) return result;
        const tt__CapabilitiesExtension* extension = response.Capabilities->Extension;
        if (extension != nullptr && !extension->__any.empty() && extension->__any.front() != nullptr)
          answer.h265 = std::string_view(extension->__any.front()).find(kH265Mark) != std::string_view::npos;
        return result;
      });
  return answer;
}

}  // namespace quorix::ui::dialogs
