/*
 * Turns a failed camera call into the answer a client sees, taking the most detailed text at hand
 * and marking a refused authorization with its own id.
 */
#include "ui/json/channel/method_road.h"

#include <cstring>

namespace quorix::ui::json {

std::string FaultText(const onvif::SoapOutcome& outcome) {
  if (!outcome.detail.empty()) return outcome.detail;
  if (!outcome.fault.empty()) return outcome.fault;
  return kUnknownFault;
}

bool JsonFaultAnswer(soap* context, const onvif::SoapOutcome& outcome, MethodAnswer& answer) {
  constexpr int kSoap12 = 2;
  if (context != nullptr && context->error != SOAP_OK && context->version == kSoap12) {
    const char* subcode = soap_fault_subcode(context);
    if (subcode != nullptr && std::strstr(subcode, "NotAuthorized") != nullptr) {
      if (answer.text.empty()) answer.text = "Not Authorized!";
      answer.id = kNotAuthorizedId;
      return true;
    }
  }
  // A text already in the answer survives either kind of failure; only the id is overwritten.
  if (answer.text.empty()) answer.text = FaultText(outcome);
  answer.id = 0;
  return false;
}

}  // namespace quorix::ui::json
