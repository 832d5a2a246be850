// The Digest authorization line of the makers' senders: realm and nonce from the camera's Digest challenge,
// a fresh client nonce, the nonce count written as the client's interface counts it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/digest_authorization.h"

namespace quorix::makers {

// "Authorization: Digest username=..., ..." without a line end; the count is the caller's to advance.
std::string CgiMakeDigestAuthorization(std::uint32_t nonce_count, NonceCountFormat format,
                                       std::string_view challenge, std::string_view uri,
                                       std::string_view method, std::string_view user,
                                       std::string_view password);

}  // namespace quorix::makers
