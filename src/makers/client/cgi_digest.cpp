/*
 * Passes the makers' argument list on to the shared Digest builder and keeps no count of its own.
 */
#include "makers/client/cgi_digest.h"

namespace quorix::makers {

std::string CgiMakeDigestAuthorization(std::uint32_t nonce_count, NonceCountFormat format,
                                       std::string_view challenge, std::string_view uri,
                                       std::string_view method, std::string_view user,
                                       std::string_view password) {
  // Five of the arguments are string views that the compiler cannot tell apart; naming each field
  // keeps a swap, such as uri for method, visible here.
  return MakeDigestAuthorization({.challenge = challenge,
                                  .uri = uri,
                                  .method = method,
                                  .user = user,
                                  .password = password,
                                  .nonce_count = nonce_count,
                                  .format = format});
}

}  // namespace quorix::makers
