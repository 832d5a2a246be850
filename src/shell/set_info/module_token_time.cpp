#include "shell/set_info/module_token_time.h"

#include <memory>

#include "soapH.h"
#include "wsseapi.h"

namespace quorix::set_info {
namespace {

struct SoapDeleter {
  void operator()(soap* context) const {
    soap_destroy(context);
    soap_end(context);
    soap_free(context);
  }
};

}  // namespace

std::string CreationTimeOfToken(const std::function<void(soap*)>& add_token) {
  const std::unique_ptr<soap, SoapDeleter> scratch(soap_new());
  if (!scratch || !add_token) return {};
  add_token(scratch.get());
  const _wsse__UsernameToken* token = soap_wsse_UsernameToken(scratch.get(), nullptr);
  return token != nullptr && token->wsu__Created != nullptr ? std::string(token->wsu__Created)
                                                            : std::string();
}

}  // namespace quorix::set_info
