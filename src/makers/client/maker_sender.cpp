/*
 * Turns a maker's request into one HTTP exchange, or two when a Digest challenge has to be
 * answered. The style decides the verbs, header order, login method and body rules; the request
 * brings the values. MakerHeaderLines builds the header list once, WireRequest wraps it for each
 * send, and AnswerOf reduces the result to what the makers' clients read. The caller owns the
 * Digest counter, which is touched only when a retry is made.
 */
#include "makers/client/maker_sender.h"

#include <algorithm>
#include <cctype>

#include "base/base64.h"
#include "base/text_case.h"
#include "makers/client/cgi_digest.h"

namespace quorix::makers {
namespace {

constexpr int kStatusOk = 200;
constexpr int kUnauthorized = 401;

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The header's name; empty for a text that names none.
std::string_view NameOf(std::string_view line) {
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos) return {};
  return Trimmed(line.substr(0, colon));
}

// Adds the line unless a header of its name is there already; a line without a name is dropped.
void AddIfNew(std::vector<std::string>& lines, std::string_view line) {
  // Cleaned before the name is read, so the duplicate test sees the line exactly as it would be
  // sent and a stray break cannot start a second header.
  std::string clean;
  for (const char c : line) {
    if (c != '\r' && c != '\n' && c != '\0') clean.push_back(c);
  }
  const std::string_view name = NameOf(clean);
  if (name.empty()) return;
  // The first line of a name wins and header names compare without regard to case, so "accept: x"
  // is dropped after "Accept: y".
  const bool present = std::any_of(lines.begin(), lines.end(),
                                   [&](const std::string& have) { return EqualNoCase(NameOf(have), name); });
  if (!present) lines.push_back(std::move(clean));
}

// The caller's extra text, split at its line ends.
void AddExtraLines(std::vector<std::string>& lines, std::string_view text) {
  while (!text.empty()) {
    const std::size_t end = text.find("\r\n");
    // Without a further line end, `end` is npos and substr takes the whole remainder; the loop
    // then stops.
    AddIfNew(lines, text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 2);
  }
}

bool Listed(std::span<const std::string_view> verbs, std::string_view verb) {
  return std::find(verbs.begin(), verbs.end(), verb) != verbs.end();
}

bool CarriesBody(const SenderStyle& style, const MakerRequest& request) {
  if (request.body.empty()) return false;
  // An empty verb list in the style means that every verb may carry a body.
  return style.body_verbs.empty() || Listed(style.body_verbs, request.verb);
}

// The path and query, as a Digest line names it.
std::string ObjectOf(std::string_view url) {
  const std::size_t scheme_end = url.find("://");
  if (scheme_end == std::string_view::npos) return "/";
  // The search starts after the three characters of "://", so the scheme's own slashes are not
  // taken for the path.
  const std::size_t path = url.find('/', scheme_end + 3);
  return path == std::string_view::npos ? std::string("/") : std::string(url.substr(path));
}

bool SchemeIs(std::string_view url, std::string_view scheme) {
  // A URL that is nothing but the scheme does not match.
  return url.size() > scheme.size() && StartsWithNoCase(url, scheme);
}

// libcurl takes "Name:" as "send no such header" and "Name;" as the header with no value.
std::vector<std::string> CurlLines(std::vector<std::string> headers) {
  for (std::string& line : headers) {
    // The substring is a temporary that lives until the condition ends, so the trimmed view must
    // not be kept beyond it. "Accept:" becomes "Accept;" and goes out with no value, where libcurl
    // would otherwise leave the header out.
    if (Trimmed(line.substr(line.find(':') + 1)).empty()) line = std::string(NameOf(line)) + ";";
  }
  return headers;
}

HttpRequest WireRequest(const SenderStyle& style, const MakerRequest& request,
                        std::vector<std::string> headers) {
  HttpRequest wire;
  wire.url = request.url;
  wire.method = std::string(WireVerb(style, request.verb));
  wire.headers = CurlLines(std::move(headers));
  wire.user_agent = std::string(style.agent);
  if (CarriesBody(style, request)) wire.body = std::string(request.body);
  // MakerHeaderLines already adds the zero length for a POST or PUT without a body.
  wire.announce_empty_body = false;
  wire.answer_file = request.answer_file;
  wire.limits = {.connect_timeout_ms = request.connect_timeout_ms,
                 .stall_timeout_ms = request.stall_timeout_ms,
                 .total_timeout_ms = request.total_timeout_ms,
                 .max_answer_bytes = request.max_answer_bytes};
  return wire;
}

MakerAnswer AnswerOf(const HttpAnswer& wire, bool keep_headers) {
  MakerAnswer answer;
  answer.status = wire.status;
  answer.error = wire.error;
  answer.cut = wire.body_cut;
  answer.file_bytes = wire.answer_file_bytes;
  // Only a complete 200 counts: a transport error or a body cut short makes the answer not ok,
  // though its status still reads 200.
  answer.ok = wire.status == kStatusOk && wire.error == HttpError::kNone && !wire.body_cut;
  answer.body = wire.body;
  if (keep_headers) answer.headers = wire.headers;
  return answer;
}

MakerAnswer Send(const SenderStyle& style, const MakerRequest& request, DigestCounter* counter) {
  const bool https = SchemeIs(request.url, "https://");
  // An https URL needs a style that allows TLS, and anything that is neither https nor http is
  // refused before a send. This also stops the empty URL that MakerUrl returns for an unusable
  // host.
  if ((https && !style.tls) || (!https && !SchemeIs(request.url, "http://"))) {
    MakerAnswer refused;
    refused.error = HttpError::kBadRequest;
    return refused;
  }
  std::vector<std::string> headers = MakerHeaderLines(style, request);
  // The headers are passed as a copy because the Digest retry extends the same list.
  const HttpAnswer first = SendHttp(WireRequest(style, request, headers));
  // A retry needs a style that asks for it, a clean 401 and a counter; with a null counter the 401
  // goes back to the caller as it is.
  const bool challenged = style.auth == SenderAuth::kDigestRetry && first.status == kUnauthorized &&
                          first.error == HttpError::kNone && counter != nullptr;
  if (!challenged) {
    // Headers of a 200 are kept under either policy. Under kUnlessChallenged those of other
    // statuses are kept too, except a 401; status 0 never keeps any.
    const bool keep = first.status == kStatusOk ||
                      (style.headers_kept == HeadersKept::kUnlessChallenged && first.status != kUnauthorized);
    return AnswerOf(first, keep && first.status != 0);
  }
  // The challenge is read from the first answer's headers, and the line names the path and query,
  // not the full URL.
  headers.push_back(CgiMakeDigestAuthorization(counter->Take(), counter->Format(), first.headers,
                                               ObjectOf(request.url), request.verb, request.user,
                                               request.password));
  const HttpAnswer second = SendHttp(WireRequest(style, request, headers));
  // There is no third try: a second 401 ends here, with its status and error passed on but no body
  // or headers.
  if (second.status != kStatusOk) {
    // A refused retry reads nothing of its answer.
    MakerAnswer refused;
    refused.status = second.status;
    refused.error = second.error;
    return refused;
  }
  return AnswerOf(second, true);
}

}  // namespace

std::string_view WireVerb(const SenderStyle& style, std::string_view verb) {
  // The match is exact, so "post" goes out as GET when the style lists only "POST". The result may
  // point into `verb`, whose text must outlive it.
  return Listed(style.verbs, verb) ? verb : std::string_view("GET");
}

std::vector<std::string> MakerHeaderLines(const SenderStyle& style, const MakerRequest& request) {
  std::vector<std::string> lines;
  // The order of the style's entries is the order on the wire and also the precedence: a kExtra
  // slot placed before a fixed line lets the caller's header of that name replace it.
  for (const HeaderEntry& entry : style.headers) {
    switch (entry.slot) {
      case HeaderSlot::kLine: AddIfNew(lines, entry.line); break;
      case HeaderSlot::kExtra: AddExtraLines(lines, request.extra_headers); break;
      case HeaderSlot::kBasic:
        // Both parts must be present; a user with an empty password sends no Authorization line
        // from this slot.
        if (style.auth == SenderAuth::kBasic && !request.user.empty() && !request.password.empty()) {
          AddIfNew(lines, "Authorization: Basic " + Base64Encode(request.user + ":" + request.password));
        }
        break;
      case HeaderSlot::kContentLength:
        if (CarriesBody(style, request))
          AddIfNew(lines, "Content-Length:" + std::to_string(request.body.size()));
        break;
    }
  }
  // A POST or PUT without a body says so at the end, as the platforms' internet clients do; a server could
  // not otherwise tell where such a request ends.
  const std::string_view verb = WireVerb(style, request.verb);
  // Goes through AddIfNew, so a Content-Length that the style or caller already gave stays the
  // only one.
  if ((verb == "POST" || verb == "PUT") && !CarriesBody(style, request)) AddIfNew(lines, "Content-Length: 0");
  return lines;
}

MakerAnswer SendMakerRequest(const SenderStyle& style, const MakerRequest& request, DigestCounter* counter) {
  try {
    return Send(style, request, counter);
  } catch (...) {
    // Exceptions, such as failed allocations, become an answer with kOther, so callers have one
    // way to see failure. A Digest count already taken is not given back.
    MakerAnswer failed;
    failed.error = HttpError::kOther;
    return failed;
  }
}

}  // namespace quorix::makers
