#include "camera/questions/stream_uri.h"

#include "camera/camera_link.h"
#include "onvif/soap_call.h"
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
  const std::string& endpoint = link.Addresses().media;
  MediaBindingProxy proxy;
  onvif::PrepareSoapContext(proxy.soap);
  const onvif::AnswerScope answer(proxy.soap);
  tt__Transport over;
  over.Protocol = ProtocolOf(transport);
  tt__StreamSetup setup;
  setup.Stream = tt__StreamType::RTP_Unicast;
  setup.Transport = &over;
  _trt__GetStreamUri request;
  request.StreamSetup = &setup;
  request.ProfileToken = token;
  _trt__GetStreamUriResponse response;
  const auto outcome = link.Call(proxy.soap, endpoint, [&] {
    return proxy.GetStreamUri(endpoint.c_str(), nullptr, &request, response);
  });
  StreamUriAnswer result{.refused = !outcome.Ok(), .uri = {}};
  if (response.MediaUri != nullptr) result.uri = response.MediaUri->Uri;
  return result;
}

StreamUriAnswer AskMedia2StreamUri(camera::CameraLink& link, const std::string& token, const char* protocol) {
  const std::string& endpoint = link.Addresses().media2;
  Media2BindingProxy proxy;
  onvif::PrepareSoapContext(proxy.soap);
  const onvif::AnswerScope answer(proxy.soap);
  _tr2__GetStreamUri request;
  request.Protocol = protocol;
  request.ProfileToken = token;
  _tr2__GetStreamUriResponse response;
  const auto outcome = link.Call(proxy.soap, endpoint, [&] {
    return proxy.GetStreamUri(endpoint.c_str(), nullptr, &request, response);
  });
  StreamUriAnswer result{.refused = !outcome.OkOr200(), .uri = {}};
  if (!result.refused) result.uri = response.Uri;
  return result;
}

}  // namespace quorix::camera
