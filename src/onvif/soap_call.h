// One SOAP exchange on a proxy's context: the endpoint prepared, the time-outs set, the connection's abort
// switch attached, and the outcome with the camera's fault texts. Included only by sources that use the
// generated proxies.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "base/url.h"
#include "onvif/abort_switch.h"
#include "onvif/soap_context.h"
#include "stdsoap2.h"

namespace quorix::onvif {

struct SoapOutcome {
  // The outcome of a request that never went out, since no WS-Security token could be added to it.
  static SoapOutcome NoToken() { return {.code = -1, .fault = "no token", .detail = {}}; }

  int code = SOAP_OK;
  std::string fault;   // SOAP 1.1 faultstring or SOAP 1.2 Reason text
  std::string detail;  // the fault's detail text

  bool Ok() const { return code == SOAP_OK; }
  // Some cameras' answers carry HTTP 200 as gSOAP's result.
  bool OkOr200() const { return code == SOAP_OK || code == 200; }
  bool TokenRefused() const { return code == -1 && fault == "no token"; }
};

SoapOutcome OutcomeOf(soap* context, int code);

// Runs `send` (which calls one operation of the proxy and returns its result) against `endpoint`.
template <class Send>
SoapOutcome Exchange(soap* context, std::string_view endpoint, int timeout_seconds, AbortSwitch* abort,
                     Send&& send) {
  if (context == nullptr) return {.code = SOAP_ERR, .fault = "no context", .detail = {}};
  // Without an address the runtime would write to standard output and wait on standard input.
  if (endpoint.empty()) return {.code = SOAP_TCP_ERROR, .fault = "no address", .detail = {}};
  // The runtime's own reader of addresses reads past the end of some that are not ones (an unclosed
  // bracket); what the library's splitter cannot read never reaches it, and fails as a refused connection.
  if (!SplitUrl(endpoint)) return {.code = SOAP_TCP_ERROR, .fault = "connect failed", .detail = {}};
  if (!PrepareEndpoint(context, endpoint)) return {.code = SOAP_SSL_ERROR, .fault = "TLS", .detail = {}};
  SetSoapTransport(context, endpoint, timeout_seconds);
  const AbortScope scope(abort, context);
  return OutcomeOf(context, std::forward<Send>(send)());
}

// Frees the context's last answer when the scope ends, after the caller has read it.
class AnswerScope {
 public:
  explicit AnswerScope(soap* context) : m_context(context) {}
  ~AnswerScope() { ReleaseSoapAnswer(m_context); }
  AnswerScope(const AnswerScope&) = delete;
  AnswerScope& operator=(const AnswerScope&) = delete;

 private:
  soap* m_context;
};

}  // namespace quorix::onvif
