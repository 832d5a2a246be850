// The one HTTP client behind every maker interface and the firmware uploads: one request, its answer's
// status, header block and body, on libcurl. Every wait is bounded, https verifies the camera's certificate
// against the system's roots and the address's host, a body can stream from a file without being held in
// memory, and an answer is kept only up to a limit. Nothing here writes a log line, so no credential can
// reach one; a credential never travels inside the address.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quorix {

// Authorization that the client adds itself. Callers that build their own line pass it as a header.
enum class HttpAuth {
  kNone,
  kBasic,      // an Authorization: Basic line from the user name and password, when both are given
  kChallenge,  // first without; on 401 the camera's challenge is answered (Digest, else Basic) once
};

struct HttpLimits {
  int connect_timeout_ms = 10000;
  // The longest that the exchange may go without a byte moving either way, waiting for the answer included.
  int stall_timeout_ms = 30000;
  // The whole exchange; 0 leaves it to the stall bound, for uploads whose length decides their time.
  int total_timeout_ms = 60000;
  std::size_t max_answer_bytes = 1024 * 1024;
};

struct HttpRequest {
  std::string url;                   // http:// or https://; a user name or password inside it is refused
  std::string method = "GET";        // sent as given
  std::vector<std::string> headers;  // whole lines without line ends; a line that holds CR or LF is refused
  std::string user_agent;
  std::string body;       // sent when `body_file` is empty and this is not
  std::string body_file;  // streamed from this file, its length announced
  // A POST or PUT without a body announces "Content-Length: 0"; off, it goes with no length line at all.
  bool announce_empty_body = true;
  // When set, the answer's body goes into this file instead of `HttpAnswer::body`, bounded by
  // `HttpLimits::max_answer_bytes` all the same; the caller owns the file, complete or not.
  std::string answer_file;
  HttpAuth auth = HttpAuth::kNone;
  std::string user;
  std::string password;
  HttpLimits limits;
  // Asked while the exchange runs; true ends it at once (HttpError::kCancelled).
  std::function<bool()> cancelled;
};

enum class HttpError {
  kNone,
  kBadRequest,  // the request could not be formed: address, header, client
  kFile,        // the body file could not be opened or read
  kConnect,     // no connection: name, refusal, unreachable
  kTls,         // TLS failed, the certificate's verification included
  kTimeout,
  kDropped,  // the camera closed or reset the connection before a whole answer
  kCancelled,
  kOther,
};

struct HttpAnswer {
  int status = 0;         // the final answer's status; 0 when none arrived
  std::string headers;    // its status line and header lines, each ended by CR LF, then an empty line
  std::string body;       // at most the limit's bytes
  bool body_cut = false;  // the answer was longer than the limit: the rest was not read
  std::uint64_t answer_file_bytes = 0;  // written to `HttpRequest::answer_file`
  std::uint64_t body_bytes_sent = 0;    // of the request body, in the last attempt
  bool body_complete = false;           // the last attempt sent the whole request body
  HttpError error = HttpError::kNone;   // why the exchange ended early, if it did
  int attempts = 0;                     // 2 when a challenge was answered

  bool Answered() const { return status != 0; }
  // The header's value in the final answer, the name's case ignored; empty when absent.
  std::string Header(std::string_view name) const;
};

// One exchange, on the caller's thread. Never throws.
HttpAnswer SendHttp(const HttpRequest& request);

}  // namespace quorix
