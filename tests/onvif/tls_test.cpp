// An https camera is reached only when its certificate chains to a trusted root and names the address.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "onvif/soap_call.h"
#include "onvif/soap_context.h"
#include "platform/socket.h"
#include "soapDeviceBindingProxy.h"

namespace quorix::onvif {
namespace {

constexpr char kHostnameAnswer[] =
    "<?xml version=\"1.0\"?><env:Envelope xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\" "
    "xmlns:tds=\"http://www.onvif.org/ver10/device/wsdl\" xmlns:tt=\"http://www.onvif.org/ver10/schema\">"
    "<env:Body><tds:GetHostnameResponse><tds:HostnameInformation><tt:FromDHCP>false</tt:FromDHCP>"
    "<tt:Name>tls-camera</tt:Name></tds:HostnameInformation></tds:GetHostnameResponse></env:Body></env:Envelope>";

struct Identity {
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key{nullptr, EVP_PKEY_free};
  std::unique_ptr<X509, decltype(&X509_free)> cert{nullptr, X509_free};
};

// A certificate for `name`, with the address 127.0.0.1 as its subject's alternative name; signed by
// `issuer` (or by itself when there is none).
Identity MakeIdentity(const char* name, const Identity* issuer, bool is_ca) {
  Identity id;
  id.key.reset(EVP_RSA_gen(2048));
  id.cert.reset(X509_new());
  X509* cert = id.cert.get();
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), is_ca ? 1 : 2);
  X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
  X509_set_pubkey(cert, id.key.get());
  X509_NAME_add_entry_by_txt(X509_get_subject_name(cert), "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>(name), -1, -1, 0);
  X509_set_issuer_name(cert,
                       issuer ? X509_get_subject_name(issuer->cert.get()) : X509_get_subject_name(cert));
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, issuer ? issuer->cert.get() : cert, cert, nullptr, nullptr, 0);
  const char* constraint = is_ca ? "critical,CA:TRUE" : "CA:FALSE";
  for (const auto& [nid, value] :
       {std::pair{NID_basic_constraints, constraint},
        std::pair{NID_subject_alt_name, is_ca ? "DNS:test-root" : "IP:127.0.0.1"}}) {
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    X509_add_ext(cert, extension, -1);
    X509_EXTENSION_free(extension);
  }
  X509_sign(cert, issuer ? issuer->key.get() : id.key.get(), EVP_sha256());
  return id;
}

// Serves one TLS connection with `identity`, answering any request with the hostname answer.
class TlsCamera {
 public:
  explicit TlsCamera(const Identity& identity) : m_context(SSL_CTX_new(TLS_server_method()), SSL_CTX_free) {
    SSL_CTX_use_certificate(m_context.get(), identity.cert.get());
    SSL_CTX_use_PrivateKey(m_context.get(), identity.key.get());
    m_listener = static_cast<int>(platform::ListenLoopback(4, &m_port));
    EXPECT_GE(m_listener, 0);
    m_thread = std::thread([this] { Serve(); });
  }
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
    if (SSL_accept(ssl) == 1) {
      std::string request;
      char buffer[4096];
      while (request.find("</SOAP-ENV:Envelope>") == std::string::npos) {
        const int n = SSL_read(ssl, buffer, sizeof buffer);
        if (n <= 0) break;
        request.append(buffer, static_cast<std::size_t>(n));
      }
      const std::string body = kHostnameAnswer;
      const std::string answer = "HTTP/1.1 200 OK\r\nContent-Type: application/soap+xml\r\nContent-Length: " +
                                 std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
      SSL_write(ssl, answer.data(), static_cast<int>(answer.size()));
      SSL_shutdown(ssl);
    }
    SSL_free(ssl);
    close(peer);
  }

  std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> m_context;
  int m_listener = -1;
  int m_port = 0;
  std::thread m_thread;
};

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
  const Identity root = MakeIdentity("test-root", nullptr, true);
  const auto roots = std::filesystem::temp_directory_path() / "quorix-test-roots.pem";
  {
    std::unique_ptr<FILE, decltype(&std::fclose)> file(std::fopen(roots.c_str(), "w"), std::fclose);
    ASSERT_TRUE(file);
    PEM_write_X509(file.get(), root.cert.get());
  }
  setenv("SSL_CERT_FILE", roots.c_str(), 1);
  InitSoapRuntime();

  const Identity trusted = MakeIdentity("camera", &root, false);
  {
    TlsCamera camera(trusted);
    EXPECT_TRUE(AskHostname(camera.Url()));
  }
  const Identity stranger = MakeIdentity("camera", nullptr, false);
  {
    TlsCamera camera(stranger);
    EXPECT_FALSE(AskHostname(camera.Url())) << "a self-signed certificate was accepted";
  }
  std::filesystem::remove(roots);
}

}  // namespace
}  // namespace quorix::onvif
