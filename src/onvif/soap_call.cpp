#include "onvif/soap_call.h"

namespace quorix::onvif {

SoapOutcome OutcomeOf(soap* context, int code) {
  SoapOutcome outcome{.code = code, .fault = {}, .detail = {}};
  if (code != SOAP_OK && context != nullptr) {
    if (const char* text = soap_fault_string(context)) outcome.fault = text;
    if (const char* text = soap_fault_detail(context)) outcome.detail = text;
  }
  return outcome;
}

}  // namespace quorix::onvif
