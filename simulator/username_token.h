// The WS-Security UsernameToken check: the password digest against the camera's users, and the creation
// time against the camera's own clock.
#pragma once

#include <pugixml.hpp>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "camera_clock.h"
#include "camera_settings.h"

namespace quorix::sim {

enum class TokenVerdict {
  kAccepted,
  kMissing,    // no Security header or no UsernameToken in it
  kMalformed,  // a token without its parts, or one whose nonce or time cannot be read
  kNotDigest,  // the password is not of the PasswordDigest type
  kUnknownUser,
  kWrongDigest,
  kStale,  // created too far from the camera's clock, either way
};
const char* VerdictName(TokenVerdict verdict);

struct TokenCheck {
  TokenVerdict verdict = TokenVerdict::kMissing;
  std::string user;
};

TokenCheck CheckUsernameToken(pugi::xml_node soap_header, const std::vector<UserAccount>& users,
                              TimePoint camera_now, std::chrono::seconds window);

std::string Base64Encode(std::string_view bytes);
// False when the text is no Base64; white space in it is skipped.
bool Base64Decode(std::string_view text, std::string& bytes);

}  // namespace quorix::sim
