#include "onvif/soap_version.h"

#include "stdsoap2.h"

namespace quorix::onvif {
namespace {

constexpr short kSoap11 = 1;

// Runs after the generated send has set its version and before the first byte of the request is written.
int BackToSoap11(soap* context) {
  soap_set_version(context, kSoap11);
  return SOAP_OK;
}

}  // namespace

bool SendAsSoap11(soap* context) {
  if (context == nullptr) return false;
  if (context->fprepareinitsend != nullptr && context->fprepareinitsend != BackToSoap11) return false;
  soap_set_version(context, kSoap11);
  context->fprepareinitsend = BackToSoap11;
  return true;
}

}  // namespace quorix::onvif
