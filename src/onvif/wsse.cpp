#include "onvif/wsse.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <cstdio>
#include <mutex>

#include "base/base64.h"
#include "base/thread_annotations.h"
#include "platform/clock.h"
#include "soapH.h"
#include "wsseapi.h"

namespace quorix::onvif {
namespace {

constexpr std::size_t kNonceBytes = 20;
constexpr const char* kUnconvertibleTime = "1969-12-31T23:59:59Z";

Mutex& TokenLock() {
  static Mutex lock;
  return lock;
}

std::array<unsigned char, kNonceBytes> MakeNonce() {
  std::array<unsigned char, kNonceBytes> nonce{};
  const auto now = static_cast<uint32_t>(platform::Clock().UtcNow());
  for (std::size_t i = 0; i < 4; ++i) nonce[i] = static_cast<unsigned char>(now >> (8 * i));
  if (RAND_bytes(nonce.data() + 4, static_cast<int>(nonce.size() - 4)) != 1) {
    // Without random bytes the nonce still differs by the second; the digest stays valid.
    for (std::size_t i = 4; i < nonce.size(); ++i) nonce[i] = static_cast<unsigned char>(i * 37u + now);
  }
  return nonce;
}

std::string Digest(const std::array<unsigned char, kNonceBytes>& nonce, const std::string& created,
                   const std::string& password) {
  std::string bytes(reinterpret_cast<const char*>(nonce.data()), nonce.size());
  bytes += created;
  bytes += password;
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha1(), nullptr) != 1) return std::string();
  OPENSSL_cleanse(bytes.data(), bytes.size());
  return Base64Encode(digest, length);
}

}  // namespace

std::string ComputerUtcTimeText() {
  std::tm parts{};
  if (!platform::ToUtc(platform::Clock().UtcNow(), parts)) return kUnconvertibleTime;
  char text[64];
  const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
  return n == 0 ? std::string(kUnconvertibleTime) : std::string(text, n);
}

std::string CameraTimeText(int year, int month, int day, int hour, int minute, int second) {
  char text[64];
  std::snprintf(text, sizeof text, "%d-%02d-%02dT%02d:%02d:%02dZ", year, month, day, hour, minute, second);
  return text;
}

int AddUsernameTokenDigestAt(soap* context, const std::string& user, const std::string& password,
                             const char* created) {
  if (context == nullptr) return -1;
  const LockGuard guard(TokenLock());
  _wsse__Security* security = soap_wsse_add_Security(context);
  if (security == nullptr) return context->error != SOAP_OK ? context->error : SOAP_EOM;
  // An empty time counts as none given.
  const std::string when =
      created != nullptr && *created != '\0' ? std::string(created) : ComputerUtcTimeText();
  const auto nonce = MakeNonce();

  auto* token = soap_new__wsse__UsernameToken(context);
  auto* secret = soap_new__wsse__Password(context);
  auto* encoded_nonce = soap_new_wsse__EncodedString(context);
  if (token == nullptr || secret == nullptr || encoded_nonce == nullptr) return SOAP_EOM;
  token->Username = soap_strdup(context, user.c_str());
  secret->__item = soap_strdup(context, Digest(nonce, when, password).c_str());
  secret->Type = const_cast<char*>(wsse_PasswordDigestURI);
  token->Password = secret;
  encoded_nonce->__item = soap_strdup(context, Base64Encode(nonce.data(), nonce.size()).c_str());
  encoded_nonce->EncodingType = const_cast<char*>(wsse_Base64BinaryURI);
  token->Nonce = encoded_nonce;
  token->wsu__Created = soap_strdup(context, when.c_str());
  security->UsernameToken = token;
  return SOAP_OK;
}

}  // namespace quorix::onvif
