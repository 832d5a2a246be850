// What the LAPI's requests share: the two ways of sending (the JSON requests know PUT and POST, the data
// requests PUT alone), the split of an address into its origin and object, and one exchange whose 401
// challenge the caller answers itself.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/http_client.h"
#include "makers/client/maker_sender.h"

namespace quorix::makers::lapi {

extern const SenderStyle kJsonStyle;
extern const SenderStyle kDataStyle;

struct UrlSplit {
  std::string origin;  // scheme://host:port
  std::string object;  // the path with its query, as sent; "/" when the address names none
};
// Nothing for an address other than http:// or https:// with a host.
std::optional<UrlSplit> SplitLapiUrl(std::string_view url);

// The bounds of every LAPI exchange: the makers' connect and stall time-outs, no bound on the whole.
HttpLimits LapiLimits(std::size_t max_answer_bytes = kMaxMakerAnswerBytes);

// A host text that is an address alone, with nothing that could move a request elsewhere.
bool AddressText(std::string_view host);

// One request with the style's lines and then `authorization` (a whole line, none when empty); no retry,
// and the answer's header block kept whatever its status.
HttpAnswer SendWire(const SenderStyle& style, const MakerRequest& request, const std::string& authorization);

}  // namespace quorix::makers::lapi
