// Every operation of the SOAP bindings, by service and name, with a way to send its default request over an
// in-memory wire. Tests walk it to reach each proxy operation without naming its types.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "onvif/wire.h"

namespace quorix::test {

struct SentRequest {
  std::string envelope;
  std::string action;
};

struct Operation {
  std::string_view service;  // as the captures' folders name it: device, media, media2, ptz, events, ...
  std::string_view name;     // the operation's name in its service description
  std::string_view element;  // the request's qualified element, e.g. "tds:GetServices"
  // Sends a default request on a fresh proxy that reads `http_answer`; the gSOAP result.
  int (*send)(const std::string& http_answer, SentRequest* sent);
};

std::span<const Operation> Operations();
const Operation* FindOperation(std::string_view service, std::string_view name);

// Sends `request` through a fresh proxy of the operation's service; what went out. The answer is an empty
// HTTP 202, so the call's own result does not matter here.
template <class Proxy, class Request, class Response>
SentRequest SendRequest(int (Proxy::*operation)(Request*, Response&), Request& request) {
  Proxy proxy("http://192.0.2.10/onvif/service");
  Wire wire(proxy.soap);
  wire.Answer("HTTP/1.1 202 Accepted\r\nContent-Length: 0\r\n\r\n");
  Response response;
  (proxy.*operation)(&request, response);
  return {wire.SentEnvelope(), wire.Action()};
}

}  // namespace quorix::test
