// The document form of a question, for the folders that write or build whole ONVIF documents: a request of
// generated type goes out as it is, to the service that answers it, and its answer is handed to a reader
// while it lives. The caller names the request and the answer, never a proxy. Included only by sources that
// use the generated types.
#pragma once

#include <string>
#include <utility>

#include "camera/questions/question.h"
#include "soapDeviceBindingProxy.h"
#include "soapImagingBindingProxy.h"
#include "soapMedia2BindingProxy.h"
#include "soapMediaBindingProxy.h"
#include "soapPTZBindingProxy.h"

namespace quorix::camera {

// What a reader sees of one exchange: its outcome, the context it ran on (where the fault's subcode and the
// answer's SOAP version are read) and the answer, readable until the reader returns.
template <class Response>
struct Document {
  const onvif::SoapOutcome& outcome;
  soap* context;
  Response& answer;
};

// Where a request goes: the operation that sends it and the service address of the link that answers it.
template <class Proxy, class Request, class Response>
struct DocumentRoad {
  using Answer = Response;
  int (Proxy::*operation)(const char*, const char*, Request*, Response&);
  std::string ServiceAddresses::*address;
};

template <class Proxy, class Request, class Response>
DocumentRoad(int (Proxy::*)(const char*, const char*, Request*, Response&), std::string ServiceAddresses::*)
    -> DocumentRoad<Proxy, Request, Response>;

// The road of each request that goes out in document form.
constexpr auto RoadOf(const _tds__GetCapabilities*) {
  return DocumentRoad{&DeviceBindingProxy::GetCapabilities, &ServiceAddresses::device};
}
constexpr auto RoadOf(const _tds__GetServices*) {
  return DocumentRoad{&DeviceBindingProxy::GetServices, &ServiceAddresses::device};
}
constexpr auto RoadOf(const _tds__GetDeviceInformation*) {
  return DocumentRoad{&DeviceBindingProxy::GetDeviceInformation, &ServiceAddresses::device};
}
constexpr auto RoadOf(const _tds__GetDiscoveryMode*) {
  return DocumentRoad{&DeviceBindingProxy::GetDiscoveryMode, &ServiceAddresses::device};
}
constexpr auto RoadOf(const _tds__GetHostname*) {
  return DocumentRoad{&DeviceBindingProxy::GetHostname, &ServiceAddresses::device};
}
constexpr auto RoadOf(const _tds__GetNTP*) {
  return DocumentRoad{&DeviceBindingProxy::GetNTP, &ServiceAddresses::device};
}
constexpr auto RoadOf(const _tds__GetScopes*) {
  return DocumentRoad{&DeviceBindingProxy::GetScopes, &ServiceAddresses::device};
}
constexpr auto RoadOf(const _tds__SetScopes*) {
  return DocumentRoad{&DeviceBindingProxy::SetScopes, &ServiceAddresses::device};
}
constexpr auto RoadOf(const _tds__GetSystemDateAndTime*) {
  return DocumentRoad{&DeviceBindingProxy::GetSystemDateAndTime, &ServiceAddresses::device};
}
constexpr auto RoadOf(const _tds__GetUsers*) {
  return DocumentRoad{&DeviceBindingProxy::GetUsers, &ServiceAddresses::device};
}
constexpr auto RoadOf(const _tds__GetNetworkInterfaces*) {
  return DocumentRoad{&DeviceBindingProxy::GetNetworkInterfaces, &ServiceAddresses::device};
}
constexpr auto RoadOf(const _tds__GetNetworkDefaultGateway*) {
  return DocumentRoad{&DeviceBindingProxy::GetNetworkDefaultGateway, &ServiceAddresses::device};
}
constexpr auto RoadOf(const _tds__GetDNS*) {
  return DocumentRoad{&DeviceBindingProxy::GetDNS, &ServiceAddresses::device};
}
constexpr auto RoadOf(const _tds__GetNetworkProtocols*) {
  return DocumentRoad{&DeviceBindingProxy::GetNetworkProtocols, &ServiceAddresses::device};
}
constexpr auto RoadOf(const _trt__GetProfiles*) {
  return DocumentRoad{&MediaBindingProxy::GetProfiles, &ServiceAddresses::media};
}
constexpr auto RoadOf(const _trt__GetStreamUri*) {
  return DocumentRoad{&MediaBindingProxy::GetStreamUri, &ServiceAddresses::media};
}
constexpr auto RoadOf(const _trt__GetVideoSourceConfigurations*) {
  return DocumentRoad{&MediaBindingProxy::GetVideoSourceConfigurations, &ServiceAddresses::media};
}
constexpr auto RoadOf(const _trt__GetVideoEncoderConfigurations*) {
  return DocumentRoad{&MediaBindingProxy::GetVideoEncoderConfigurations, &ServiceAddresses::media};
}
constexpr auto RoadOf(const _trt__GetVideoEncoderConfigurationOptions*) {
  return DocumentRoad{&MediaBindingProxy::GetVideoEncoderConfigurationOptions, &ServiceAddresses::media};
}
constexpr auto RoadOf(const _trt__SetVideoEncoderConfiguration*) {
  return DocumentRoad{&MediaBindingProxy::SetVideoEncoderConfiguration, &ServiceAddresses::media};
}
constexpr auto RoadOf(const _trt__GetAudioSourceConfigurations*) {
  return DocumentRoad{&MediaBindingProxy::GetAudioSourceConfigurations, &ServiceAddresses::media};
}
constexpr auto RoadOf(const _trt__GetAudioEncoderConfigurations*) {
  return DocumentRoad{&MediaBindingProxy::GetAudioEncoderConfigurations, &ServiceAddresses::media};
}
constexpr auto RoadOf(const _trt__GetAudioEncoderConfigurationOptions*) {
  return DocumentRoad{&MediaBindingProxy::GetAudioEncoderConfigurationOptions, &ServiceAddresses::media};
}
constexpr auto RoadOf(const _trt__SetAudioEncoderConfiguration*) {
  return DocumentRoad{&MediaBindingProxy::SetAudioEncoderConfiguration, &ServiceAddresses::media};
}
constexpr auto RoadOf(const _trt__GetMetadataConfigurations*) {
  return DocumentRoad{&MediaBindingProxy::GetMetadataConfigurations, &ServiceAddresses::media};
}
constexpr auto RoadOf(const _trt__GetVideoAnalyticsConfigurations*) {
  return DocumentRoad{&MediaBindingProxy::GetVideoAnalyticsConfigurations, &ServiceAddresses::media};
}
constexpr auto RoadOf(const _tr2__GetProfiles*) {
  return DocumentRoad{&Media2BindingProxy::GetProfiles, &ServiceAddresses::media2};
}
constexpr auto RoadOf(const _timg__GetImagingSettings*) {
  return DocumentRoad{&ImagingBindingProxy::GetImagingSettings, &ServiceAddresses::imaging};
}
constexpr auto RoadOf(const _timg__GetOptions*) {
  return DocumentRoad{&ImagingBindingProxy::GetOptions, &ServiceAddresses::imaging};
}
constexpr auto RoadOf(const _timg__SetImagingSettings*) {
  return DocumentRoad{&ImagingBindingProxy::SetImagingSettings, &ServiceAddresses::imaging};
}
constexpr auto RoadOf(const _tptz__GetConfigurations*) {
  return DocumentRoad{&PTZBindingProxy::GetConfigurations, &ServiceAddresses::ptz};
}

// The answer type of a request that goes out in document form.
template <class Request>
using AnswerOf = typename decltype(RoadOf(static_cast<const Request*>(nullptr)))::Answer;

// Media2 asks several lists with one request type; their roads are named.
inline constexpr DocumentRoad kMedia2VideoSourceConfigurations{
    &Media2BindingProxy::GetVideoSourceConfigurations, &ServiceAddresses::media2};

// Sends `request` along `road` on a short-lived proxy to the link's address of its service (or the options'
// endpoint), with the link's token unless `style` says otherwise, and calls `read(Document<Response>)` once,
// whatever the outcome, before the answer is freed.
template <class Proxy, class Request, class Response, class Read>
onvif::SoapOutcome AskDocumentOn(CameraLink& link, const DocumentRoad<Proxy, Request, Response>& road,
                                 Request& request, Read&& read, const AskOptions& options = {},
                                 QuestionStyle style = {}) {
  return AskReading(
      link, EndpointOr(options, link.Addresses().*road.address), options, road.operation, request,
      [&](soap* context, const onvif::SoapOutcome& outcome, Response& response) {
        read(Document<Response>{outcome, context, response});
      },
      style);
}

// The same along the road of the request's type.
template <class Request, class Read>
onvif::SoapOutcome AskDocument(CameraLink& link, Request& request, Read&& read,
                               const AskOptions& options = {}, QuestionStyle style = {}) {
  return AskDocumentOn(link, RoadOf(&request), request, std::forward<Read>(read), options, style);
}

// The same for a request whose answer nobody reads: its outcome alone.
template <class Request>
onvif::SoapOutcome SendDocument(CameraLink& link, Request& request, const AskOptions& options = {}) {
  return AskDocument(
      link, request, [](const auto&) {}, options);
}

}  // namespace quorix::camera
