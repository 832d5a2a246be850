// The WS-Security UsernameToken with a password digest that every request to a camera carries.
#pragma once

#include <ctime>
#include <string>

struct soap;

namespace quorix::onvif {

// Adds (or completes) the context's wsse:Security header with a UsernameToken: the digest is
// Base64(SHA-1(nonce + created + password)), the nonce 20 bytes (the current second, little-endian, then 16
// random bytes). `created` nullptr or empty means the computer's UTC time. 0, or the context's error when the
// header cannot be allocated. Tokens are built one at a time in the whole library.
int AddUsernameTokenDigestAt(soap* context, const std::string& user, const std::string& password,
                             const char* created);

// The computer's UTC time as a token's creation time: "%Y-%m-%dT%H:%M:%SZ".
std::string ComputerUtcTimeText();
// A camera's clock as a token's creation time: "%d-%02d-%02dT%02d:%02d:%02dZ".
std::string CameraTimeText(int year, int month, int day, int hour, int minute, int second);

}  // namespace quorix::onvif
