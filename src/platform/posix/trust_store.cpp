#include <openssl/x509.h>

#include "platform/trust_store.h"

namespace quorix::platform {

bool AddSystemTrustRoots(void* x509_store) {
  return x509_store != nullptr && X509_STORE_set_default_paths(static_cast<X509_STORE*>(x509_store)) == 1;
}

}  // namespace quorix::platform
