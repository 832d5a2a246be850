#include "onvif/soap_context.h"

#include <openssl/crypto.h>
#include <openssl/ssl.h>

#include <atomic>
#include <mutex>

#include "platform/trust_store.h"
#include "stdsoap2.h"

namespace quorix::onvif {
namespace {

// Deeper nesting than this is no camera's answer.
constexpr unsigned kMaxXmlDepth = 256;
// No list in an answer that the library reads is longer.
constexpr std::size_t kMaxOccurs = 100000;

// One TLS client set-up, verified roots loaded once, shared by every context that talks https.
struct TlsTemplate {
  std::mutex lock;
  soap* context = nullptr;
};

TlsTemplate& Tls() {
  static TlsTemplate tls;
  return tls;
}

SSL_CTX* SharedTlsContext() {
  auto& tls = Tls();
  const std::lock_guard guard(tls.lock);
  if (tls.context == nullptr) {
    soap* made = soap_new();
    if (made == nullptr) return nullptr;
    if (soap_ssl_client_context(made, SOAP_SSL_DEFAULT, nullptr, nullptr, nullptr, nullptr, nullptr) !=
            SOAP_OK ||
        made->ctx == nullptr) {
      soap_free(made);
      return nullptr;
    }
    platform::AddSystemTrustRoots(SSL_CTX_get_cert_store(made->ctx));
    tls.context = made;
  }
  return tls.context->ctx;
}

}  // namespace

void InitSoapRuntime() {
  OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);
  OPENSSL_init_ssl(0, nullptr);
  soap_ssl_init();
}

void ShutdownSoapRuntime() {
  auto& tls = Tls();
  const std::lock_guard guard(tls.lock);
  if (tls.context != nullptr) {
    soap_destroy(tls.context);
    soap_end(tls.context);
    soap_free(tls.context);
    tls.context = nullptr;
  }
}

void PrepareSoapContext(soap* context) {
  if (context == nullptr) return;
  soap_set_imode(context, SOAP_C_UTFSTRING);
  soap_set_omode(context, SOAP_C_UTFSTRING);
  context->recv_maxlength = kMaxAnswerBytes;
  context->maxlevel = kMaxXmlDepth;
  context->maxoccurs = kMaxOccurs;
}

bool PrepareEndpoint(soap* context, std::string_view endpoint) {
  if (context == nullptr) return false;
  if (endpoint.substr(0, 8) != "https://" || context->ctx != nullptr) return true;
  SSL_CTX* shared = SharedTlsContext();
  if (shared == nullptr || SSL_CTX_up_ref(shared) != 1) return false;
  context->ctx = shared;  // the context frees its reference when it is done
  context->ssl_flags = SOAP_SSL_DEFAULT;
  return true;
}

void SetSoapTimeouts(soap* context, int seconds) {
  if (context == nullptr) return;
  context->connect_timeout = seconds;
  context->send_timeout = seconds;
  context->recv_timeout = seconds;
  context->accept_timeout = seconds;
  context->transfer_timeout = seconds > 0 ? 2 * seconds : 0;
}

void ReleaseSoapAnswer(soap* context) {
  if (context == nullptr) return;
  soap_destroy(context);
  soap_end(context);
}

}  // namespace quorix::onvif
