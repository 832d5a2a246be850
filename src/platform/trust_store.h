// The system's trusted root certificates, for TLS connections that verify a camera's certificate.
#pragma once

namespace quorix::platform {

// Adds the system's root certificates to an OpenSSL X509_STORE (passed untyped, so that this header needs no
// OpenSSL). False when none could be added.
bool AddSystemTrustRoots(void* x509_store);

}  // namespace quorix::platform
