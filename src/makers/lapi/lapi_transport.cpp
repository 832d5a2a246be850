#include "makers/lapi/lapi_transport.h"

namespace quorix::makers::lapi {
namespace {

// The lines of every LAPI request.
constexpr HeaderEntry kHeaders[] = {kKeepAliveLine, kNoCacheLine, kAcceptPageLine, kEncodingLine,
                                    kExtraLines};

constexpr std::string_view kAgent = "KesULAPI";
constexpr std::string_view kJsonVerbs[] = {"PUT", "POST"};
constexpr std::string_view kDataVerbs[] = {"PUT"};

}  // namespace

// Each verb that the style knows carries the body.
const SenderStyle kJsonStyle{.agent = kAgent,
                             .auth = SenderAuth::kDigestRetry,
                             .headers = kHeaders,
                             .verbs = kJsonVerbs,
                             .body_verbs = kJsonVerbs};
const SenderStyle kDataStyle{.agent = kAgent,
                             .auth = SenderAuth::kDigestRetry,
                             .headers = kHeaders,
                             .verbs = kDataVerbs,
                             .body_verbs = kDataVerbs};

std::optional<UrlSplit> SplitLapiUrl(std::string_view url) {
  const std::size_t scheme_end = url.find("://");
  if (scheme_end == std::string_view::npos) return std::nullopt;
  const std::string_view scheme = url.substr(0, scheme_end);
  if (scheme != "http" && scheme != "https") return std::nullopt;
  const std::size_t path = url.find_first_of("/?", scheme_end + 3);
  const std::string_view origin = url.substr(0, path);
  if (origin.size() == scheme_end + 3) return std::nullopt;
  UrlSplit split{.origin = std::string(origin), .object = "/"};
  if (path != std::string_view::npos) {
    split.object = std::string(url.substr(path));
    if (split.object.front() == '?') split.object.insert(split.object.begin(), '/');
  }
  return split;
}

HttpLimits LapiLimits(std::size_t max_answer_bytes) {
  const MakerRequest defaults;
  return {.connect_timeout_ms = defaults.connect_timeout_ms,
          .stall_timeout_ms = defaults.stall_timeout_ms,
          .total_timeout_ms = defaults.total_timeout_ms,
          .max_answer_bytes = max_answer_bytes};
}

bool AddressText(std::string_view host) {
  return !host.empty() && host.find_first_of("/?#@\\ \r\n\t") == std::string_view::npos;
}

HttpAnswer SendWire(const SenderStyle& style, const MakerRequest& request, const std::string& authorization) {
  if (!request.url.starts_with("http://")) {
    HttpAnswer refused;  // the LAPI is plain HTTP, as the senders of the style have it
    refused.error = HttpError::kBadRequest;
    return refused;
  }
  HttpRequest wire;
  wire.url = request.url;
  wire.method = std::string(WireVerb(style, request.verb));
  wire.headers = MakerHeaderLines(style, request);
  if (!authorization.empty()) wire.headers.push_back(authorization);
  wire.user_agent = std::string(style.agent);
  if (wire.method != "GET") wire.body = std::string(request.body);
  wire.announce_empty_body = false;
  wire.limits = {.connect_timeout_ms = request.connect_timeout_ms,
                 .stall_timeout_ms = request.stall_timeout_ms,
                 .total_timeout_ms = request.total_timeout_ms,
                 .max_answer_bytes = request.max_answer_bytes};
  return SendHttp(wire);
}

}  // namespace quorix::makers::lapi
