// The one request sender behind every maker client. A maker's way of sending is a row of data, a
// `SenderStyle`: its agent name, its header lines in order, its authorization, which verbs it knows and which
// carry a body. Every request opens its own connection and closes it before it returns.
//
//   const MakerAnswer answer = SendMakerRequest(kTvtStyle, {.url = url, .verb = "POST", .user = user,
//                                                           .password = password, .body = xml});
//   if (answer.ok) Parse(answer.body);
//
// An answer is read whole, up to `MakerRequest::max_answer_bytes`; callers bound what they copy into a
// host's buffer themselves. Outside texts cannot add header lines: line breaks inside the extra lines are
// dropped, and a line without a name is not sent.
#pragma once

#include <atomic>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/digest_authorization.h"
#include "base/http_client.h"

namespace quorix::makers {

enum class HeaderSlot {
  kLine,           // a fixed line of the maker's
  kBasic,          // "Authorization: Basic ..." when both user name and password are given
  kExtra,          // the caller's extra lines
  kContentLength,  // "Content-Length:%d" when a body goes
};

struct HeaderEntry {
  HeaderSlot slot = HeaderSlot::kLine;
  std::string_view line;  // for kLine: as the maker writes it, its "\r\n" optional
};

constexpr HeaderEntry FixedLine(std::string_view line) { return {HeaderSlot::kLine, line}; }
inline constexpr HeaderEntry kBasicLine{HeaderSlot::kBasic, {}};
inline constexpr HeaderEntry kExtraLines{HeaderSlot::kExtra, {}};
inline constexpr HeaderEntry kContentLengthLine{HeaderSlot::kContentLength, {}};

// The lines that most makers' cameras have always been sent, the encoding line's misspelling included.
inline constexpr HeaderEntry kKeepAliveLine = FixedLine("Connection:keep-alive");
inline constexpr HeaderEntry kNoCacheLine = FixedLine("Cache-Control: no-cache");
inline constexpr HeaderEntry kAcceptPageLine = FixedLine("Accept: text/html, application/xhtml+xml");
inline constexpr HeaderEntry kEncodingLine = FixedLine("Accpet-Encoding: gzip, deflate");

enum class SenderAuth {
  kNone,         // the caller's lines carry whatever the camera needs
  kBasic,        // the style's kBasic entry
  kDigestRetry,  // a 401 is answered once with a Digest line from its challenge
};

// Whose header block the answer keeps.
enum class HeadersKept {
  kOn200,             // only a 200's
  kUnlessChallenged,  // a first answer's other than 401's, and a 200 after the retry
};

// The verbs that the makers' own clients send as given.
inline constexpr std::string_view kMakerVerbs[] = {"PUT", "POST", "DELETE"};

struct SenderStyle {
  std::string_view agent;  // the User-Agent
  bool tls = false;        // https URLs go over TLS, the certificate verified; without, https is refused
  SenderAuth auth = SenderAuth::kNone;
  HeadersKept headers_kept = HeadersKept::kOn200;
  std::span<const HeaderEntry> headers;
  // The verbs sent as given (compared with case); every other text sends GET.
  std::span<const std::string_view> verbs = kMakerVerbs;
  // The verbs whose requests carry the body; empty: every request with a body carries it.
  std::span<const std::string_view> body_verbs;
};

// The Digest lines' nonce count of one client or camera object: taken and advanced in one step.
class DigestCounter {
 public:
  DigestCounter(std::uint32_t first, NonceCountFormat format) : m_next(first), m_format(format) {}
  std::uint32_t Take() { return m_next.fetch_add(1); }
  std::uint32_t Peek() const { return m_next.load(); }
  NonceCountFormat Format() const { return m_format; }

 private:
  std::atomic<std::uint32_t> m_next;
  NonceCountFormat m_format;
};

inline constexpr std::size_t kMaxMakerAnswerBytes = 16 * 1024 * 1024;
inline constexpr int kMakerConnectTimeoutMs = 15000;
inline constexpr int kMakerStallTimeoutMs = 30000;  // without a byte going either way

struct MakerRequest {
  std::string url;  // scheme, host, port, path and query
  std::string verb;
  std::string user;
  std::string password;
  std::string_view body;      // none when empty
  std::string extra_headers;  // zero or more lines, each ended by "\r\n"
  // When set, the answer's body is streamed into this file rather than kept in `MakerAnswer::body`.
  std::string answer_file;
  std::size_t max_answer_bytes = kMaxMakerAnswerBytes;
  int connect_timeout_ms = kMakerConnectTimeoutMs;
  int stall_timeout_ms = kMakerStallTimeoutMs;
  int total_timeout_ms = 0;  // none unless the operation gives one
};

struct MakerAnswer {
  bool ok = false;  // the final status was 200 and the answer arrived whole
  int status = 0;   // 0 when no answer came
  std::string body;
  std::string headers;  // the kept header block, else empty
  std::uint64_t file_bytes = 0;
  bool cut = false;  // the answer was longer than the limit
  HttpError error = HttpError::kNone;
};

// `counter` is the Digest count of the client (kDigestRetry); it may be null for the other styles.
MakerAnswer SendMakerRequest(const SenderStyle& style, const MakerRequest& request,
                             DigestCounter* counter = nullptr);

// The header lines that `SendMakerRequest` would send, in order, before any Digest line: for tests and for
// the callers that must know what goes out. Without line ends. A POST or PUT without a body ends them with
// "Content-Length: 0".
std::vector<std::string> MakerHeaderLines(const SenderStyle& style, const MakerRequest& request);

// The verb that goes on the wire for the caller's text.
std::string_view WireVerb(const SenderStyle& style, std::string_view verb);

}  // namespace quorix::makers
