// One exchange of a question: its own proxy, the token, the time-out of the question or of the link, the
// endpoint of the question or of the link's service. Included only by sources that use the generated proxies.
#pragma once

#include <string>

#include "camera/camera_link.h"
#include "media/settings/questions/media_questions.h"

namespace quorix::media::settings {

template <class Proxy, class Send>
onvif::SoapOutcome Ask(camera::CameraLink& link, Proxy& proxy, const std::string& endpoint,
                       const AskOptions& options, Send&& send) {
  if (link.wsse_security(proxy.soap, options.camera_time) != 0) return onvif::SoapOutcome::NoToken();
  const int timeout =
      options.timeout_seconds > 0 ? options.timeout_seconds : link.Settings().soap_timeout_seconds;
  return onvif::Exchange(proxy.soap, endpoint, timeout, &link.Abort(),
                         [&] { return send(endpoint.c_str()); });
}

// The same without a token.
template <class Proxy, class Send>
onvif::SoapOutcome AskWithoutToken(camera::CameraLink& link, Proxy& proxy, const std::string& endpoint,
                                   const AskOptions& options, Send&& send) {
  const int timeout =
      options.timeout_seconds > 0 ? options.timeout_seconds : link.Settings().soap_timeout_seconds;
  return onvif::Exchange(proxy.soap, endpoint, timeout, &link.Abort(),
                         [&] { return send(endpoint.c_str()); });
}

inline const std::string& EndpointOr(const AskOptions& options, const std::string& service_address) {
  return options.endpoint.empty() ? service_address : options.endpoint;
}

}  // namespace quorix::media::settings
