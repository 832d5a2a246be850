#include "camera/questions/stream_uri.h"

#include "camera/questions/question.h"
#include "soapMedia2BindingProxy.h"
#include "soapMediaBindingProxy.h"

namespace quorix::camera {
namespace {

tt__TransportProtocol ProtocolOf(MediaTransport transport) {
  switch (transport) {
    case MediaTransport::kUdp: return tt__TransportProtocol::UDP;
    case MediaTransport::kTcp: return tt__TransportProtocol::TCP;
    case MediaTransport::kHttp: return tt__TransportProtocol::HTTP;
    case MediaTransport::kRtsp: break;
  }
  return tt__TransportProtocol::RTSP;
}

}  // namespace

StreamUriAnswer AskMediaStreamUri(camera::CameraLink& link, const std::string& token,
                                  MediaTransport transport) {
  tt__Transport over;
  over.Protocol = ProtocolOf(transport);
  tt__StreamSetup setup;
  setup.Stream = tt__StreamType::RTP_Unicast;
  setup.Transport = &over;
  _trt__GetStreamUri request;
  request.StreamSetup = &setup;
  request.ProfileToken = token;
  StreamUriAnswer result;
  // The live stream takes an address that came with a fault too.
  const onvif::SoapOutcome outcome =
      AskOne(link, link.Addresses().media, {}, &MediaBindingProxy::GetStreamUri, request,
             [&](soap*, const _trt__GetStreamUriResponse& response) {
               if (response.MediaUri != nullptr) result.uri = response.MediaUri->Uri;
             },
             {.take_any_answer = true});
  result.refused = !outcome.Ok();
  return result;
}

StreamUriAnswer AskMedia2StreamUri(camera::CameraLink& link, const std::string& token, const char* protocol) {
  _tr2__GetStreamUri request;
  request.Protocol = protocol;
  request.ProfileToken = token;
  StreamUriAnswer result;
  const onvif::SoapOutcome outcome =
      AskOne(link, link.Addresses().media2, {}, &Media2BindingProxy::GetStreamUri, request,
             [&](soap*, const _tr2__GetStreamUriResponse& response) { result.uri = response.Uri; });
  result.refused = !outcome.OkOr200();
  return result;
}

onvif::SoapOutcome SetSynchronizationPoint(camera::CameraLink& link, MediaService service,
                                           const std::string& profile_token, const AskOptions& options) {
  const auto ignore = [](soap*, const auto&) {};
  if (service == MediaService::kMedia2) {
    _tr2__SetSynchronizationPoint request;
    request.ProfileToken = profile_token;
    return AskOne(link, link.Addresses().media2, options, &Media2BindingProxy::SetSynchronizationPoint,
                  request, ignore);
  }
  _trt__SetSynchronizationPoint request;
  request.ProfileToken = profile_token;
  return AskOne(link, link.Addresses().media, options, &MediaBindingProxy::SetSynchronizationPoint, request,
                ignore);
}

}  // namespace quorix::camera
