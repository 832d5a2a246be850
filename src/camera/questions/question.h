// One exchange of a question: its own proxy, the token, the time-out of the question or of the link, the
// endpoint of the question or of the link's service. Included only by sources that use the generated proxies.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "camera/camera_link.h"
#include "camera/questions/media_questions.h"
#include "onvif/soap_call.h"
#include "onvif/soap_context.h"
#include "onvif/soap_version.h"
#include "onvif/wsse.h"

namespace quorix::camera {

// One exchange without a token: the time-out of the question or of the link, and its abort switch.
template <class Proxy, class Send>
onvif::SoapOutcome AskWithoutToken(camera::CameraLink& link, Proxy& proxy, const std::string& endpoint,
                                   const AskOptions& options, Send&& send) {
  const int timeout =
      options.timeout_seconds > 0 ? options.timeout_seconds : link.Settings().soap_timeout_seconds;
  onvif::AbortSwitch* abort = options.abort != nullptr ? options.abort : &link.Abort();
  return onvif::Exchange(proxy.soap, endpoint, timeout, abort, [&] { return send(endpoint.c_str()); });
}

// The token that the options ask for: 0, or -1 when none could be added.
inline int AddToken(camera::CameraLink& link, soap* context, const AskOptions& options) {
  if (options.add_token) {
    options.add_token(context);
    return 0;
  }
  if (!options.token_without_waiting) return link.wsse_security(context, options.camera_time);
  const LinkSettings& settings = link.Settings();
  return onvif::AddUsernameTokenDigestAt(context, settings.user, settings.password, options.camera_time);
}

// The same after the token.
template <class Proxy, class Send>
onvif::SoapOutcome Ask(camera::CameraLink& link, Proxy& proxy, const std::string& endpoint,
                       const AskOptions& options, Send&& send) {
  if (AddToken(link, proxy.soap, options) != 0) return onvif::SoapOutcome::NoToken();
  return AskWithoutToken(link, proxy, endpoint, options, std::forward<Send>(send));
}

inline const std::string& EndpointOr(const AskOptions& options, const std::string& service_address) {
  return options.endpoint.empty() ? service_address : options.endpoint;
}

// How a question goes out beyond its request and its options: with the link's token, unless the camera
// answers it before it knows who asks.
struct QuestionStyle {
  bool token = true;
  // The answer is read whatever the outcome, for a caller that takes what arrived even with a fault.
  bool take_any_answer = false;
  // Called on the fresh context before anything is sent: a question that needs a plug-in registers it here.
  std::function<void(soap* context)> prepare{};
  // Called once the token is in, before the request goes: header members of the question's own. What it
  // points the header at must live until the exchange is over.
  std::function<void(soap* context)> header{};
  // Called once after the exchange with its outcome: true sends the same request once more on the same
  // context (a question that answers the camera's HTTP challenge), and that outcome is the question's.
  std::function<bool(soap* context, const onvif::SoapOutcome& first)> again{};
};

// The exchange beneath every question: its own short-lived proxy, `operation` with `request` sent to
// `endpoint` (with the link's token unless `style` says otherwise), and `read(soap, outcome, response)`
// called once, whatever the outcome, before the answer is freed.
template <class Proxy, class Request, class Response, class Read>
onvif::SoapOutcome AskReading(camera::CameraLink& link, const std::string& endpoint,
                              const AskOptions& options,
                              int (Proxy::*operation)(const char*, const char*, Request*, Response&),
                              Request& request, Read&& read, const QuestionStyle& style = {}) {
  Proxy proxy;
  onvif::PrepareSoapContext(proxy.soap);
  if (options.soap11) onvif::SendAsSoap11(proxy.soap);
  if (style.prepare) style.prepare(proxy.soap);
  const onvif::AnswerScope scope(proxy.soap);
  Response response;
  const auto send = [&](const char* address) {
    if (style.header) style.header(proxy.soap);
    return (proxy.*operation)(address, nullptr, &request, response);
  };
  const auto exchange = [&] {
    return style.token ? Ask(link, proxy, endpoint, options, send)
                       : AskWithoutToken(link, proxy, endpoint, options, send);
  };
  onvif::SoapOutcome outcome = exchange();
  if (style.again && style.again(proxy.soap, outcome)) outcome = exchange();
  read(proxy.soap, outcome, response);
  return outcome;
}

// One question on its own short-lived proxy: sends `operation` with `request` to `address` (or the options'
// endpoint) and, for a result of 0 or 200, lets `take(soap, response)` turn the answer into plain values
// before it is freed.
template <class Proxy, class Request, class Response, class Take>
onvif::SoapOutcome AskOne(camera::CameraLink& link, const std::string& address, const AskOptions& options,
                          int (Proxy::*operation)(const char*, const char*, Request*, Response&),
                          Request request, Take&& take, const QuestionStyle& style = {}) {
  return AskReading(
      link, EndpointOr(options, address), options, operation, request,
      [&](soap* context, const onvif::SoapOutcome& outcome, const Response& response) {
        if (outcome.OkOr200() || style.take_any_answer) take(context, response);
      },
      style);
}

// A command: one request on its own short-lived proxy whose answer carries nothing that is read.
template <class Proxy, class Request, class Response>
onvif::SoapOutcome SendCommand(camera::CameraLink& link, const std::string& address,
                               const AskOptions& options,
                               int (Proxy::*operation)(const char*, const char*, Request*, Response&),
                               Request request) {
  return AskOne(link, address, options, operation, std::move(request), [](soap*, const Response&) {});
}

}  // namespace quorix::camera
