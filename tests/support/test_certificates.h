// Certificates for the tests of https cameras: a root that the test trusts and certificates that it signs
// for 127.0.0.1, or that sign themselves, as PEM texts. Header-only, Linux tests.
//
//   const TestIdentity root = TestIdentity::Root();
//   const TestIdentity camera = TestIdentity::SignedBy(root);
//   TrustOnly(root);   // the system's trusted roots are this one alone for the test program
#pragma once

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

namespace quorix::test {

class TestIdentity {
 public:
  static TestIdentity Root() { return TestIdentity("test-root", nullptr, true); }
  static TestIdentity SignedBy(const TestIdentity& root) { return TestIdentity("camera", &root, false); }
  static TestIdentity SelfSigned() { return TestIdentity("stranger", nullptr, false); }

  // For a TLS server of the test's own.
  X509* Certificate() const { return m_cert.get(); }
  EVP_PKEY* Key() const { return m_key.get(); }

  std::string CertificatePem() const {
    return Pem([&](BIO* bio) { PEM_write_bio_X509(bio, m_cert.get()); });
  }
  std::string KeyPem() const {
    return Pem(
        [&](BIO* bio) { PEM_write_bio_PrivateKey(bio, m_key.get(), nullptr, nullptr, 0, nullptr, nullptr); });
  }

 private:
  TestIdentity(const char* name, const TestIdentity* issuer, bool is_ca) {
    m_key.reset(EVP_RSA_gen(2048));
    m_cert.reset(X509_new());
    X509* cert = m_cert.get();
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), is_ca ? 1 : 2);
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, m_key.get());
    X509_NAME_add_entry_by_txt(X509_get_subject_name(cert), "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(name), -1, -1, 0);
    X509_set_issuer_name(cert,
                         issuer ? X509_get_subject_name(issuer->m_cert.get()) : X509_get_subject_name(cert));
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer ? issuer->m_cert.get() : cert, cert, nullptr, nullptr, 0);
    const char* constraint = is_ca ? "critical,CA:TRUE" : "CA:FALSE";
    for (const auto& [nid, value] :
         {std::pair{NID_basic_constraints, constraint},
          std::pair{NID_subject_alt_name, is_ca ? "DNS:test-root" : "IP:127.0.0.1"}}) {
      X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
      X509_add_ext(cert, extension, -1);
      X509_EXTENSION_free(extension);
    }
    X509_sign(cert, issuer ? issuer->m_key.get() : m_key.get(), EVP_sha256());
  }

  template <class Write>
  static std::string Pem(Write write) {
    const std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
    write(bio.get());
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(length));
  }

  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> m_key{nullptr, EVP_PKEY_free};
  std::unique_ptr<X509, decltype(&X509_free)> m_cert{nullptr, X509_free};
};

// Makes `root` the only trusted root of this test program (OpenSSL reads SSL_CERT_FILE for the system's).
inline void TrustOnly(const TestIdentity& root) {
  const auto path =
      std::filesystem::temp_directory_path() / ("quorix-roots-" + std::to_string(::getpid()) + ".pem");
  if (std::FILE* file = std::fopen(path.c_str(), "w")) {
    const std::string pem = root.CertificatePem();
    std::fwrite(pem.data(), 1, pem.size(), file);
    std::fclose(file);
  }
  setenv("SSL_CERT_FILE", path.c_str(), 1);
}

}  // namespace quorix::test
