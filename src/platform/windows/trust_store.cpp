// OpenSSL does not read the Windows certificate store; its trusted roots are copied in one by one.
#include <windows.h>
// after windows.h, which it needs
#include <wincrypt.h>

#include <openssl/x509.h>

#include "platform/trust_store.h"

namespace quorix::platform {

bool AddSystemTrustRoots(void* x509_store) {
  auto* store = static_cast<X509_STORE*>(x509_store);
  if (store == nullptr) return false;
  HCERTSTORE roots = CertOpenSystemStoreA(0, "ROOT");
  if (roots == nullptr) return false;
  int added = 0;
  for (PCCERT_CONTEXT cert = CertEnumCertificatesInStore(roots, nullptr); cert != nullptr;
       cert = CertEnumCertificatesInStore(roots, cert)) {
    const unsigned char* der = cert->pbCertEncoded;
    X509* x509 = d2i_X509(nullptr, &der, static_cast<long>(cert->cbCertEncoded));
    if (x509 == nullptr) continue;
    if (X509_STORE_add_cert(store, x509) == 1) ++added;
    X509_free(x509);
  }
  CertCloseStore(roots, 0);
  return added > 0;
}

}  // namespace quorix::platform
