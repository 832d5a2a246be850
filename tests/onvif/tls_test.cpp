// An https camera is reached only when its certificate chains to a trusted root and names the address.
#include <gtest/gtest.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <thread>

#include "onvif/soap_call.h"
#include "onvif/soap_context.h"
#include "platform/socket.h"
#include "soapDeviceBindingProxy.h"
#include "support/test_certificates.h"

namespace quorix::onvif {
namespace {

// The env prefix differs from the SOAP-ENV that the request uses. XML names match by namespace
// address and not by prefix, so the namespaces are what must stay exact here.
constexpr char kHostnameAnswer[] =
    "<?xml version=\"1.0\"?><env:Envelope xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\" "
    "xmlns:tds=\"http://www.onvif.org/ver10/device/wsdl\" xmlns:tt=\"http://www.onvif.org/ver10/schema\">"
    "<env:Body><tds:GetHostnameResponse><tds:HostnameInformation><tt:FromDHCP>false</tt:FromDHCP>"
    "<tt:Name>tls-camera</tt:Name></tds:HostnameInformation></tds:GetHostnameResponse></env:Body></env:Envelope>";

// Serves one TLS connection with `identity`, answering any request with the hostname answer.
class TlsCamera {
 public:
  // Certificate and key are in the context before the thread starts, since Serve makes its SSL
  // object from it. OpenSSL takes its own reference to both. No chain certificates are added, so
  // the client must already have the root.
  explicit TlsCamera(const test::TestIdentity& identity)
      : m_context(SSL_CTX_new(TLS_server_method()), SSL_CTX_free) {
    SSL_CTX_use_certificate(m_context.get(), identity.Certificate());
    SSL_CTX_use_PrivateKey(m_context.get(), identity.Key());
    m_listener = static_cast<int>(platform::ListenLoopback(4, &m_port));
    EXPECT_GE(m_listener, 0);
    m_thread = std::thread([this] { Serve(); });
  }
  // Joining first keeps the listener and m_context valid while Serve runs; the context is freed
  // after this body, when the members are destroyed.
  ~TlsCamera() {
    shutdown(m_listener, SHUT_RDWR);
    m_thread.join();
    close(m_listener);
  }
  std::string Url() const { return "https://127.0.0.1:" + std::to_string(m_port) + "/onvif/device_service"; }

 private:
  void Serve() {
    const int peer = accept(m_listener, nullptr, nullptr);
    if (peer < 0) return;
    SSL* ssl = SSL_new(m_context.get());
    SSL_set_fd(ssl, peer);
    // A failed handshake, as when the client turns the certificate down, skips the reading and the
    // answer and goes straight to the clean-up.
    if (SSL_accept(ssl) == 1) {
      std::string request;
      char buffer[4096];
      while (request.find("</SOAP-ENV:Envelope>") == std::string::npos) {
        const int n = SSL_read(ssl, buffer, sizeof buffer);
        if (n <= 0) break;
        request.append(buffer, static_cast<std::size_t>(n));
      }
      const std::string body = kHostnameAnswer;
      // The length is computed from the body, so the client knows where the answer ends without
      // waiting for the connection to close.
      const std::string answer = "HTTP/1.1 200 OK\r\nContent-Type: application/soap+xml\r\nContent-Length: " +
                                 std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
      SSL_write(ssl, answer.data(), static_cast<int>(answer.size()));
      SSL_shutdown(ssl);
    }
    // SSL_set_fd leaves the descriptor with the caller, so SSL_free does not close it and the
    // close below is needed.
    SSL_free(ssl);
    close(peer);
  }

  std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> m_context;
  int m_listener = -1;
  int m_port = 0;
  std::thread m_thread;
};

// True needs both a successful call and a parsed HostnameInformation, so an empty but well-formed
// response counts as a failure. The pointer is read while the proxy and the AnswerScope are still
// alive.
bool AskHostname(const std::string& endpoint) {
  DeviceBindingProxy proxy(endpoint.c_str());
  PrepareSoapContext(proxy.soap);
  const AnswerScope answer(proxy.soap);
  _tds__GetHostname request;
  _tds__GetHostnameResponse response;
  const auto outcome = Exchange(proxy.soap, endpoint, 5, nullptr, [&] {
    return proxy.GetHostname(endpoint.c_str(), nullptr, &request, response);
  });
  return outcome.Ok() && response.HostnameInformation != nullptr;
}

TEST(Tls, OnlyACertificateThatChainsToATrustedRootIsAccepted) {
  // The trusted roots are the system's; OpenSSL lets a file stand in for them.
  const test::TestIdentity root = test::TestIdentity::Root();
  // The test root is put in place before InitSoapRuntime and before both calls, ahead of any TLS
  // work.
  test::TrustOnly(root);
  InitSoapRuntime();

  const test::TestIdentity trusted = test::TestIdentity::SignedBy(root);
  {
    // A TlsCamera serves one connection, so each call gets its own, and the block's end joins its
    // thread. This accepted case also shows that server and answer work, so the refusal below is
    // not down to a broken set-up.
    TlsCamera camera(trusted);
    EXPECT_TRUE(AskHostname(camera.Url()));
  }
  const test::TestIdentity stranger = test::TestIdentity::SelfSigned();
  {
    TlsCamera camera(stranger);
    EXPECT_FALSE(AskHostname(camera.Url())) << "a self-signed certificate was accepted";
  }
}

}  // namespace
}  // namespace quorix::onvif
