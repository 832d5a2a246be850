#include "onvif/soap_context.h"

#include <openssl/crypto.h>
#include <openssl/ssl.h>

#include <atomic>
#include <cctype>
#include <ctime>
#include <mutex>

#include "base/thread_annotations.h"
#include "platform/socket.h"
#include "platform/trust_store.h"
#include "stdsoap2.h"

namespace quorix::onvif {
namespace {

// Deeper nesting than this is no camera's answer.
constexpr unsigned kMaxXmlDepth = 256;
// No list in an answer that the library reads is longer.
constexpr std::size_t kMaxOccurs = 100000;
// No file descriptor: what a context without a socket reads from and writes to.
constexpr int kNoStream = -1;

// One TLS client set-up, verified roots loaded once, shared by every context that talks https.
struct TlsTemplate {
  Mutex lock;
  soap* context GUARDED_BY(lock) = nullptr;
};

TlsTemplate& Tls() {
  static TlsTemplate tls;
  return tls;
}

SSL_CTX* SharedTlsContext() {
  auto& tls = Tls();
  const LockGuard guard(tls.lock);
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

// gSOAP's own socket functions, as every new context has them.
struct SocketFunctions {
  SOAP_SOCKET (*open)(soap*, const char*, const char*, int);
  int (*send)(soap*, const char*, std::size_t);
  std::size_t (*receive)(soap*, char*, std::size_t);
  int (*shutdown)(soap*, SOAP_SOCKET, int);
};

const SocketFunctions& GsoapSocketFunctions() {
  static const SocketFunctions functions = [] {
    soap* fresh = soap_new();
    const SocketFunctions found{fresh->fopen, fresh->fsend, fresh->frecv, fresh->fshutdownsocket};
    soap_free(fresh);
    return found;
  }();
  return functions;
}

constexpr int kMillisecondsPerSecond = 1000;

// The whole-transfer bound that gSOAP checks before each send and receive.
bool TransferTimeIsUp(const soap* context) {
  return context->transfer_timeout > 0 &&
         std::difftime(std::time(nullptr), static_cast<std::time_t>(context->start)) >
             static_cast<double>(context->transfer_timeout);
}

// gSOAP's receive over the library's socket: one receive, its wait bounded by the socket's time-out. 0 ends
// the answer, as gSOAP's own does after a time-out, a reset or the camera's close.
std::size_t ReceiveOnLibrarySocket(soap* context, char* buffer, std::size_t capacity) {
  context->errnum = 0;
  if (TransferTimeIsUp(context)) return 0;
  const int got =
      platform::ReceiveSome(static_cast<platform::SocketHandle>(context->socket), buffer, capacity);
  return got > 0 ? static_cast<std::size_t>(got) : 0;
}

// gSOAP's send over the library's socket: every byte, each send bounded by the socket's time-out.
int SendOnLibrarySocket(soap* context, const char* data, std::size_t length) {
  context->errnum = 0;
  if (TransferTimeIsUp(context)) return SOAP_EOF;
  return platform::SendAll(static_cast<platform::SocketHandle>(context->socket), data, length) ? SOAP_OK
                                                                                               : SOAP_EOF;
}

// The socket is closed right after; a shutdown first would only cost a system call.
int KeepUntilClosed(soap* /*context*/, SOAP_SOCKET /*socket*/, int /*how*/) { return 0; }

SOAP_SOCKET OpenLibrarySocket(soap* context, const char* /*endpoint*/, const char* host, int port) {
  int error = 0;
  const platform::SocketHandle socket =
      platform::ConnectTcp(host, port, context->connect_timeout * kMillisecondsPerSecond,
                           platform::AddressFamily::kAny, nullptr, &error);
  if (socket == platform::kInvalidSocket) {
    context->errnum = error;
    soap_set_receiver_error(context, "Connection failed", "connect failed", SOAP_TCP_ERROR);
    return SOAP_INVALID_SOCKET;
  }
  context->fsend = SendOnLibrarySocket;
  context->frecv = ReceiveOnLibrarySocket;
  context->fshutdownsocket = KeepUntilClosed;
  return static_cast<SOAP_SOCKET>(socket);
}

bool IsPlainHttp(std::string_view endpoint) {
  constexpr std::string_view kScheme = "http://";
  if (endpoint.size() < kScheme.size()) return false;
  for (std::size_t i = 0; i < kScheme.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(endpoint[i])) != kScheme[i]) return false;
  }
  return true;
}

// A context without a socket falls back to file descriptors 0 and 1, which are the host's: with none, its
// sends fail and its receives end at once.
void ForgetStandardStreams(soap* context) {
  context->recvfd = kNoStream;
  context->sendfd = kNoStream;
}

}  // namespace

void InitSoapRuntime() {
  OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);
  OPENSSL_init_ssl(0, nullptr);
  soap_ssl_init();
}

void ShutdownSoapRuntime() {
  auto& tls = Tls();
  const LockGuard guard(tls.lock);
  if (tls.context != nullptr) {
    soap_destroy(tls.context);
    soap_end(tls.context);
    soap_free(tls.context);
    tls.context = nullptr;
  }
}

void PrepareSoapContext(soap* context) {
  if (context == nullptr) return;
  ForgetStandardStreams(context);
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

void SetSoapTransport(soap* context, std::string_view endpoint, int seconds) {
  if (context == nullptr) return;
  ForgetStandardStreams(context);
  SetSoapTimeouts(context, seconds);
  const SocketFunctions& gsoap = GsoapSocketFunctions();
  context->fopen = gsoap.open;
  context->fsend = gsoap.send;
  context->frecv = gsoap.receive;
  context->fshutdownsocket = gsoap.shutdown;
  // A socket time-out of 0 would wait for ever; TLS needs gSOAP's own connect and its waits.
  if (seconds <= 0 || !IsPlainHttp(endpoint) || !platform::SocketTimeoutsBoundEveryWait()) return;
  context->send_timeout = 0;
  context->recv_timeout = 0;
  context->fopen = OpenLibrarySocket;  // which hands gSOAP the library's send and receive too
}

void ReleaseSoapAnswer(soap* context) {
  if (context == nullptr) return;
  soap_destroy(context);
  soap_end(context);
}

}  // namespace quorix::onvif
