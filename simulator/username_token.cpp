/*
 * Checks a UsernameToken in a fixed order: presence, readable parts, password type, user, digest
 * and last the age. The first check that fails gives the verdict, so a stale verdict implies that
 * the digest was right. The digest is recomputed from the account's password and compared as raw
 * bytes, for which the Base64 helpers here unpack both the nonce and the digest that was sent.
 */
#include "username_token.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/sha.h>

#include "namespaces.h"
#include "xml_util.h"

namespace quorix::sim {
namespace {

// Base64(SHA-1(nonce + created + password)), as the UsernameToken profile defines the digest.
std::string DigestBytes(std::string_view nonce, std::string_view created, std::string_view password) {
  std::string input;
  // Reserving the full length keeps the appends from reallocating, which would leave a copy of the
  // password in freed memory that the cleanse below does not reach.
  input.reserve(nonce.size() + created.size() + password.size());
  input.append(nonce).append(created).append(password);
  unsigned char digest[SHA_DIGEST_LENGTH];
  SHA1(reinterpret_cast<const unsigned char*>(input.data()), input.size(), digest);
  OPENSSL_cleanse(input.data(), input.size());
  // These are the 20 raw bytes of the hash, not text, so the caller decodes the sent digest before
  // comparing.
  return std::string(reinterpret_cast<const char*>(digest), sizeof digest);
}

}  // namespace

const char* VerdictName(TokenVerdict verdict) {
  switch (verdict) {
    case TokenVerdict::kAccepted: return "accepted";
    case TokenVerdict::kMissing: return "missing";
    case TokenVerdict::kMalformed: return "malformed";
    case TokenVerdict::kNotDigest: return "not a digest";
    case TokenVerdict::kUnknownUser: return "unknown user";
    case TokenVerdict::kWrongDigest: return "wrong digest";
    case TokenVerdict::kStale: return "stale";
  }
  // Reached only by a value outside the enumerators; without a default case, compilers can warn
  // when a new verdict has no name.
  return "?";
}

std::string Base64Encode(std::string_view bytes) {
  // Every started group of 3 bytes takes 4 characters: 20 bytes give 4 * (22 / 3) = 28.
  std::string text(4 * ((bytes.size() + 2) / 3), '\0');
  const int written =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                      reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  text.resize(static_cast<size_t>(written));
  return text;
}

// On false, bytes may already have been overwritten. Empty text, or text of white space alone,
// decodes to no bytes and counts as success.
bool Base64Decode(std::string_view text, std::string& bytes) {
  std::string clean;
  for (const char c : text) {
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') clean.push_back(c);
  }
  if (clean.size() % 4 != 0) return false;
  bytes.assign(clean.size() / 4 * 3, '\0');
  const int written =
      EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                      reinterpret_cast<const unsigned char*>(clean.data()), static_cast<int>(clean.size()));
  if (written < 0) return false;
  // EVP_DecodeBlock counts the padding as zero bytes, so they are cut off here. "TQ==" gives
  // written 3 and padding 2, which leaves the single byte "M".
  size_t padding = 0;
  while (padding < 2 && padding < clean.size() && clean[clean.size() - 1 - padding] == '=') ++padding;
  bytes.resize(static_cast<size_t>(written) - padding);
  return true;
}

TokenCheck CheckUsernameToken(pugi::xml_node soap_header, const std::vector<UserAccount>& users,
                              TimePoint camera_now, std::chrono::seconds window) {
  TokenCheck check;
  const auto token = xml::Child(xml::Child(soap_header, "Security"), "UsernameToken");
  if (!token) return check;
  // Set before the other checks, so that a refused token still reports the name it claimed.
  check.user = xml::ChildText(token, "Username");
  const auto password = xml::Child(token, "Password");
  const std::string nonce_text = xml::ChildText(token, "Nonce");
  const std::string created_text = xml::ChildText(token, "Created");
  std::string nonce;
  const auto created = ParseXsdDateTime(created_text);
  if (check.user.empty() || !password || nonce_text.empty() || !Base64Decode(nonce_text, nonce) || !created) {
    check.verdict = TokenVerdict::kMalformed;
    return check;
  }
  if (std::string_view(xml::Attribute(password, "Type").value()) != ns::kPasswordDigest) {
    check.verdict = TokenVerdict::kNotDigest;
    return check;
  }
  const UserAccount* account = nullptr;
  for (const auto& user : users) {
    // The loop runs to the end, so with duplicate names the last account counts.
    if (user.name == check.user) account = &user;
  }
  if (account == nullptr) {
    check.verdict = TokenVerdict::kUnknownUser;
    return check;
  }
  std::string sent;
  // The nonce goes in decoded but the creation time as the text received, because the client
  // hashed its own spelling of the time and a reformatted one would give another digest.
  const std::string expected = DigestBytes(nonce, created_text, account->password);
  // The sizes must be compared first: CRYPTO_memcmp reads expected.size() bytes from both sides.
  // It takes the same time wherever the bytes differ.
  if (!Base64Decode(xml::ChildText(token, "Password"), sent) || sent.size() != expected.size() ||
      CRYPTO_memcmp(sent.data(), expected.data(), expected.size()) != 0) {
    check.verdict = TokenVerdict::kWrongDigest;
    return check;
  }
  // Subtracts the earlier time from the later, so a clock that runs ahead is treated like one that
  // lags. An age equal to the window is still accepted.
  const auto age = camera_now > *created ? camera_now - *created : *created - camera_now;
  check.verdict = age > window ? TokenVerdict::kStale : TokenVerdict::kAccepted;
  return check;
}

}  // namespace quorix::sim
