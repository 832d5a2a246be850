#include "ui/dialogs/dialog_requests.h"

#include <string_view>

#include "camera/camera_link.h"
#include "soapDeviceBindingProxy.h"
#include "soapMedia2BindingProxy.h"
#include "soapMediaBindingProxy.h"
#include "soapPTZBindingProxy.h"

namespace quorix::ui::dialogs {
namespace {

using media::settings::MediaService;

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

// A list call whose answer holds its configurations in `Configurations`; the tokens are taken before the
// answer is freed.
template <class Proxy, class Request, class Response>
TokenListAnswer ListTokens(camera::CameraLink& link, const std::string& endpoint, const char* camera_time,
                           int (Proxy::*operation)(const char*, const char*, Request*, Response&)) {
  TokenListAnswer answer;
  answer.outcome = Exchange<Proxy>(link, endpoint, camera_time, [&](Proxy& proxy, const char* address) {
    Request request;
    Response response;
    const int result = (proxy.*operation)(address, nullptr, &request, response);
    if (result == SOAP_OK || result == 200) {
      for (const auto* configuration : response.Configurations)
        if (configuration != nullptr) answer.tokens.push_back(configuration->token);
    }
    return result;
  });
  if (!answer.outcome.OkOr200()) answer.tokens.clear();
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

TokenListAnswer AskAudioSourceTokens(camera::CameraLink& link, MediaService service,
                                     const char* camera_time) {
  if (service == MediaService::kMedia2)
    return ListTokens<Media2BindingProxy, tr2__GetConfiguration, _tr2__GetAudioSourceConfigurationsResponse>(
        link, link.Addresses().media2, camera_time, &Media2BindingProxy::GetAudioSourceConfigurations);
  return ListTokens<MediaBindingProxy, _trt__GetAudioSourceConfigurations,
                    _trt__GetAudioSourceConfigurationsResponse>(
      link, link.Addresses().media, camera_time, &MediaBindingProxy::GetAudioSourceConfigurations);
}

TokenListAnswer AskAnalyticsTokens(camera::CameraLink& link, MediaService service, const char* camera_time) {
  if (service == MediaService::kMedia2)
    return ListTokens<Media2BindingProxy, tr2__GetConfiguration, _tr2__GetAnalyticsConfigurationsResponse>(
        link, link.Addresses().media2, camera_time, &Media2BindingProxy::GetAnalyticsConfigurations);
  return ListTokens<MediaBindingProxy, _trt__GetVideoAnalyticsConfigurations,
                    _trt__GetVideoAnalyticsConfigurationsResponse>(
      link, link.Addresses().media, camera_time, &MediaBindingProxy::GetVideoAnalyticsConfigurations);
}

TokenListAnswer AskMetadataTokens(camera::CameraLink& link, MediaService service, const char* camera_time) {
  if (service == MediaService::kMedia2)
    return ListTokens<Media2BindingProxy, tr2__GetConfiguration, _tr2__GetMetadataConfigurationsResponse>(
        link, link.Addresses().media2, camera_time, &Media2BindingProxy::GetMetadataConfigurations);
  return ListTokens<MediaBindingProxy, _trt__GetMetadataConfigurations,
                    _trt__GetMetadataConfigurationsResponse>(link, link.Addresses().media, camera_time,
                                                             &MediaBindingProxy::GetMetadataConfigurations);
}

TokenListAnswer AskPtzConfigurationTokens(camera::CameraLink& link, const char* camera_time) {
  TokenListAnswer answer;
  answer.outcome = Exchange<PTZBindingProxy>(
      link, link.Addresses().ptz, camera_time, [&](PTZBindingProxy& proxy, const char* address) {
        _tptz__GetConfigurations request;
        _tptz__GetConfigurationsResponse response;
        const int result = proxy.GetConfigurations(address, nullptr, &request, response);
        if (result == SOAP_OK || result == 200) {
          for (const tt__PTZConfiguration* configuration : response.PTZConfiguration)
            if (configuration != nullptr) answer.tokens.push_back(configuration->token);
        }
        return result;
      });
  if (!answer.outcome.OkOr200()) answer.tokens.clear();
  return answer;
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
