#include "base/digest_authorization.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <cstdio>
#include <random>

namespace quorix {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";
constexpr std::size_t kClientNonceBytes = 16;

// Bytes as lowercase hexadecimal digits, two per byte.
std::string HttpDigestHex(const unsigned char* bytes, std::size_t length) {
  std::string hex;
  hex.reserve(length * 2);
  for (std::size_t i = 0; i < length; ++i) {
    hex.push_back(kHexDigits[bytes[i] >> 4]);
    hex.push_back(kHexDigits[bytes[i] & 0x0F]);
  }
  return hex;
}

std::string ClientNonce() {
  std::array<unsigned char, kClientNonceBytes> bytes{};
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
    // Without the system's randomness a nonce is still fresh enough: it is no secret.
    std::random_device device;
    for (auto& byte : bytes) byte = static_cast<unsigned char>(device());
  }
  return HttpDigestHex(bytes.data(), bytes.size());
}

std::string NonceCountText(std::uint32_t count, NonceCountFormat format) {
  char text[16];
  if (format == NonceCountFormat::kHex) {
    std::snprintf(text, sizeof text, "%08x", count);
  } else {
    std::snprintf(text, sizeof text, "%08u", count);
  }
  return text;
}

// The challenge from its Digest offer on: a Basic offer before it must not lend its realm.
std::string_view DigestOffer(std::string_view challenge) {
  for (std::size_t at = challenge.find_first_of("Dd"); at != std::string_view::npos;
       at = challenge.find_first_of("Dd", at + 1)) {
    const std::string_view word = challenge.substr(at, 7);
    const bool starts_word = at == 0 || challenge[at - 1] == ' ' || challenge[at - 1] == ':' ||
                             challenge[at - 1] == ',' || challenge[at - 1] == '\n';
    if (starts_word && word.size() == 7 && (word[6] == ' ' || word[6] == '\t') &&
        (word.substr(0, 6) == "Digest" || word.substr(0, 6) == "digest" || word.substr(0, 6) == "DIGEST")) {
      return challenge.substr(at);
    }
  }
  return challenge;
}

// A quoted-string of the line: quote and backslash escaped, line breaks dropped.
std::string Quoted(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size());
  for (const char c : text) {
    if (c == '\r' || c == '\n' || c == '\0') continue;
    if (c == '"' || c == '\\') quoted.push_back('\\');
    quoted.push_back(c);
  }
  return quoted;
}

// The three hashes of a qop "auth" answer, each as 32 lowercase hexadecimal digits.
std::string HttpDigestHA1(std::string_view user, std::string_view password, std::string_view realm) {
  return Md5Hex(std::string(user) + ":" + std::string(realm) + ":" + std::string(password));
}

std::string HttpDigestHA2(std::string_view method, std::string_view uri) {
  return Md5Hex(std::string(method) + ":" + std::string(uri));
}

std::string HttpDigestResponse(std::string_view ha1, std::string_view ha2, std::string_view nonce,
                               std::string_view nc, std::string_view cnonce) {
  return Md5Hex(std::string(ha1) + ":" + std::string(nonce) + ":" + std::string(nc) + ":" +
                std::string(cnonce) + ":auth:" + std::string(ha2));
}

}  // namespace

std::string Md5Hex(std::string_view text) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  if (EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_md5(), nullptr) != 1) return {};
  return HttpDigestHex(digest.data(), length);
}

std::string ChallengeValue(std::string_view challenge, std::string_view key) {
  const std::string pattern = std::string(key) + "=\"";
  const std::size_t at = challenge.find(pattern);
  if (at == std::string_view::npos) return {};
  const std::size_t start = at + pattern.size();
  const std::size_t end = challenge.find('"', start);
  if (end == std::string_view::npos) return {};
  return std::string(challenge.substr(start, end - start));
}

std::string MakeDigestValue(const DigestInput& input) {
  const std::string_view offer = DigestOffer(input.challenge);
  const std::string realm = ChallengeValue(offer, "realm");
  const std::string nonce = ChallengeValue(offer, "nonce");
  const std::string ha1 = HttpDigestHA1(input.user, input.password, realm);
  const std::string ha2 = HttpDigestHA2(input.method, input.uri);
  const std::string nc = NonceCountText(input.nonce_count, input.format);
  const std::string cnonce = ClientNonce();
  const std::string response = HttpDigestResponse(ha1, ha2, nonce, nc, cnonce);
  return "Digest username=\"" + Quoted(input.user) + "\", realm=\"" + Quoted(realm) + "\", nonce=\"" +
         Quoted(nonce) + "\", uri=\"" + Quoted(input.uri) + "\",algorithm=MD5, response=\"" + response +
         "\", qop=auth, nc=" + nc + ", cnonce=\"" + cnonce + "\"";
}

std::string MakeDigestAuthorization(const DigestInput& input) {
  return "Authorization: " + MakeDigestValue(input);
}

}  // namespace quorix
