// The one builder of HTTP Digest authorization lines (MD5, qop auth) behind every maker and the firmware
// upload: realm and nonce from a camera's challenge, a fresh client nonce for every line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quorix {

// How the nonce count is written: the makers' own senders write it in hexadecimal, as the standard has it;
// the interfaces that count in decimal keep doing so, as their cameras know them.
enum class NonceCountFormat { kHex, kDecimal };

struct DigestInput {
  std::string_view challenge;  // a WWW-Authenticate value or a whole header block
  std::string_view uri;        // the request's path and query
  std::string_view method;     // as the request sends it
  std::string_view user;
  std::string_view password;
  std::uint32_t nonce_count = 1;
  NonceCountFormat format = NonceCountFormat::kHex;
};

// The whole line, "Authorization: Digest username=...", without a line end. Only the first realm and nonce
// of the challenge's Digest offer are read (of the whole text when it names none); a challenge without them
// gives empty values, which the camera then refuses. The line's quoted values escape quotes and backslashes
// and drop line breaks, so no name can end a value or add a header.
std::string MakeDigestAuthorization(const DigestInput& input);

// The value alone, after "Authorization: ".
std::string MakeDigestValue(const DigestInput& input);

// The quoted value of `key` (realm, nonce, ...) of the first `key="` in the text; empty without one.
std::string ChallengeValue(std::string_view challenge, std::string_view key);

// MD5 of the text as 32 lowercase hexadecimal digits.
std::string Md5Hex(std::string_view text);

}  // namespace quorix
