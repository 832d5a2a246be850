#include "base/http_client.h"

#include <curl/curl.h>
#include <openssl/crypto.h>
#include <openssl/ssl.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <memory>
#include <mutex>

#include "base/base64.h"
#include "base/digest_authorization.h"
#include "base/text_case.h"
#include "platform/trust_store.h"

namespace quorix {
namespace {

constexpr std::size_t kMaxHeaderBytes = 64 * 1024;
constexpr long kMillisecondsPerSecond = 1000;
constexpr int kUnauthorized = 401;

bool GlobalInit() {
  static std::once_flag once;
  static bool ready = false;
  std::call_once(once, [] {
    // OpenSSL first, so that libcurl's use of it leaves no exit handler in the host's process.
    OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);
    OPENSSL_init_ssl(0, nullptr);
    ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  });
  return ready;
}

// The authority of scheme://authority/path, where a user name or password would stand.
std::string_view Authority(std::string_view url) {
  const std::size_t scheme_end = url.find("://");
  if (scheme_end == std::string_view::npos) return {};
  const std::string_view rest = url.substr(scheme_end + 3);
  return rest.substr(0, rest.find_first_of("/?#"));
}

bool AcceptableUrl(std::string_view url) {
  if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://")) return false;
  const std::string_view authority = Authority(url);
  return !authority.empty() && authority.find('@') == std::string_view::npos &&
         url.find_first_of("\r\n ") == std::string_view::npos;
}

// The request's path and query, as a Digest line names it.
std::string RequestUri(std::string_view url) {
  const std::size_t scheme_end = url.find("://");
  const std::size_t path = url.find_first_of("/?", scheme_end + 3);
  if (path == std::string_view::npos) return "/";
  std::string uri(url.substr(path, url.find('#', path) - path));
  if (uri.front() == '?') uri.insert(uri.begin(), '/');
  return uri;
}

bool HasHeader(const std::vector<std::string>& headers, std::string_view name) {
  const std::string prefix = std::string(name) + ":";
  return std::any_of(headers.begin(), headers.end(),
                     [&](const std::string& line) { return StartsWithNoCase(line, prefix); });
}

struct SlistDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
struct EasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};

// One attempt's state, which the callbacks reach through their user pointer.
struct Transfer {
  const HttpRequest& request;
  HttpAnswer& answer;
  std::ifstream file;
  std::ofstream answer_file;
  bool file_failed = false;
  bool headers_full = false;
};

std::size_t OnBodyToFile(Transfer& transfer, const char* data, std::size_t length) {
  std::uint64_t& written = transfer.answer.answer_file_bytes;
  if (written + length > transfer.request.limits.max_answer_bytes) {
    transfer.answer.body_cut = true;
    return 0;
  }
  transfer.answer_file.write(data, static_cast<std::streamsize>(length));
  if (!transfer.answer_file) {
    transfer.file_failed = true;
    return 0;
  }
  written += length;
  return length;
}

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const std::size_t length = size * count;
  if (!transfer.request.answer_file.empty()) return OnBodyToFile(transfer, data, length);
  std::string& body = transfer.answer.body;
  const std::size_t room = transfer.request.limits.max_answer_bytes -
                           std::min(body.size(), transfer.request.limits.max_answer_bytes);
  if (length <= room) {
    body.append(data, length);
    return length;
  }
  // A camera that sends more than the limit is not read further.
  body.append(data, room);
  transfer.answer.body_cut = true;
  return 0;
}

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const std::size_t length = size * count;
  const std::string_view line(data, length);
  std::string& headers = transfer.answer.headers;
  // An interim answer (100 Continue) is followed by the final one, whose block is the one kept.
  if (StartsWithNoCase(line, "HTTP/")) {
    headers.clear();
    transfer.headers_full = false;
  }
  if (headers.size() + length > kMaxHeaderBytes) {
    transfer.headers_full = true;
  } else if (!transfer.headers_full) {
    headers.append(line);
  }
  return length;
}

std::size_t OnRead(char* buffer, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  transfer.file.read(buffer, static_cast<std::streamsize>(size * count));
  if (transfer.file.bad()) {
    transfer.file_failed = true;
    return CURL_READFUNC_ABORT;
  }
  return static_cast<std::size_t>(transfer.file.gcount());
}

int OnSeek(void* user, curl_off_t offset, int origin) {
  auto& transfer = *static_cast<Transfer*>(user);
  if (origin != SEEK_SET) return CURL_SEEKFUNC_CANTSEEK;
  transfer.file.clear();
  transfer.file.seekg(offset);
  return transfer.file.fail() ? CURL_SEEKFUNC_FAIL : CURL_SEEKFUNC_OK;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto& transfer = *static_cast<Transfer*>(user);
  return transfer.request.cancelled && transfer.request.cancelled() ? 1 : 0;
}

CURLcode OnTlsContext(CURL*, void* ssl_context, void*) {
  platform::AddSystemTrustRoots(SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(ssl_context)));
  return CURLE_OK;
}

HttpError ErrorOf(CURLcode code, const Transfer& transfer) {
  switch (code) {
    case CURLE_OK: return HttpError::kNone;
    case CURLE_WRITE_ERROR:
      if (transfer.file_failed) return HttpError::kFile;
      return transfer.answer.body_cut ? HttpError::kNone : HttpError::kOther;
    case CURLE_READ_ERROR:
    case CURLE_ABORTED_BY_CALLBACK:
      if (transfer.file_failed) return HttpError::kFile;
      return code == CURLE_READ_ERROR ? HttpError::kOther : HttpError::kCancelled;
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL: return HttpError::kBadRequest;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT: return HttpError::kConnect;
    case CURLE_OPERATION_TIMEDOUT: return HttpError::kTimeout;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE: return HttpError::kTls;
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE: return HttpError::kDropped;
    default: return HttpError::kOther;
  }
}

// The time in seconds for libcurl's speed check, at least 1.
long StallSeconds(int milliseconds) {
  return std::max(1L,
                  (static_cast<long>(milliseconds) + kMillisecondsPerSecond - 1) / kMillisecondsPerSecond);
}

void SetMethodAndBody(CURL* easy, const HttpRequest& request, Transfer& transfer, curl_off_t file_size) {
  const bool get = request.method == "GET";
  if (!request.body_file.empty()) {
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_READFUNCTION, OnRead);
    curl_easy_setopt(easy, CURLOPT_READDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_SEEKFUNCTION, OnSeek);
    curl_easy_setopt(easy, CURLOPT_SEEKDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, file_size);
  } else if (!request.body.empty() || (request.method == "POST" && request.announce_empty_body)) {
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
  } else {
    // A request without a body: no length line, whatever its method.
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  }
  if (!get || !request.body_file.empty() || !request.body.empty()) {
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
  }
}

// One request on the wire with these extra header lines.
void Attempt(const HttpRequest& request, const std::vector<std::string>& headers, HttpAnswer& answer) {
  const int attempts = answer.attempts + 1;
  answer = HttpAnswer();
  answer.attempts = attempts;
  Transfer transfer{.request = request, .answer = answer, .file = {}, .answer_file = {}};
  curl_off_t file_size = 0;
  if (!request.body_file.empty()) {
    transfer.file.open(request.body_file, std::ios::binary);
    if (transfer.file) transfer.file.seekg(0, std::ios::end);
    const std::streamoff end = transfer.file ? static_cast<std::streamoff>(transfer.file.tellg()) : -1;
    if (end < 0) {
      answer.error = HttpError::kFile;
      return;
    }
    transfer.file.seekg(0);
    file_size = static_cast<curl_off_t>(end);
  }
  if (!request.answer_file.empty()) {
    transfer.answer_file.open(request.answer_file, std::ios::binary | std::ios::trunc);
    if (!transfer.answer_file) {
      answer.error = HttpError::kFile;
      return;
    }
  }
  const std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
  std::unique_ptr<curl_slist, SlistDeleter> list;
  for (const std::string& line : headers) {
    curl_slist* grown = curl_slist_append(list.get(), line.c_str());
    if (grown == nullptr) {
      answer.error = HttpError::kBadRequest;
      return;
    }
    static_cast<void>(list.release());
    list.reset(grown);
  }
  if (!easy) {
    answer.error = HttpError::kBadRequest;
    return;
  }
  CURL* e = easy.get();
  curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_PROXY, "");  // cameras are reached directly
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(e, CURLOPT_PATH_AS_IS, 1L);  // a camera's path goes as written, doubled slashes too
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.limits.connect_timeout_ms));
  if (request.limits.total_timeout_ms > 0) {
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(request.limits.total_timeout_ms));
  }
  curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, StallSeconds(request.limits.stall_timeout_ms));
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(e, CURLOPT_SSL_CTX_FUNCTION, OnTlsContext);
  if (!request.user_agent.empty()) curl_easy_setopt(e, CURLOPT_USERAGENT, request.user_agent.c_str());
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, list.get());
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, &transfer);
  curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(e, CURLOPT_XFERINFODATA, &transfer);
  SetMethodAndBody(e, request, transfer, file_size);

  const CURLcode code = curl_easy_perform(e);
  long status = 0;
  curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
  curl_off_t uploaded = 0;
  curl_easy_getinfo(e, CURLINFO_SIZE_UPLOAD_T, &uploaded);
  const curl_off_t expected =
      request.body_file.empty() ? static_cast<curl_off_t>(request.body.size()) : file_size;
  answer.status = static_cast<int>(status);
  answer.body_bytes_sent = static_cast<std::uint64_t>(std::max<curl_off_t>(uploaded, 0));
  answer.body_complete = uploaded >= expected;
  answer.error = ErrorOf(code, transfer);
  if (answer.error != HttpError::kNone && answer.error != HttpError::kDropped) answer.status = 0;
  if (answer.status == 0) answer.headers.clear();
}

// The Authorization line that answers a 401's challenge: Digest when the camera offers it, else Basic.
std::string AnswerToChallenge(const HttpRequest& request, const HttpAnswer& challenge) {
  const std::string offered = challenge.Header("WWW-Authenticate");
  if (offered.find("Digest") != std::string::npos || offered.find("digest") != std::string::npos) {
    return MakeDigestAuthorization({.challenge = challenge.headers,
                                    .uri = RequestUri(request.url),
                                    .method = request.method,
                                    .user = request.user,
                                    .password = request.password});
  }
  return "Authorization: Basic " + Base64Encode(request.user + ":" + request.password);
}

bool ValidHeaders(const std::vector<std::string>& headers) {
  return std::none_of(headers.begin(), headers.end(), [](const std::string& line) {
    return line.find_first_of("\r\n") != std::string::npos || line.find('\0') != std::string::npos;
  });
}

HttpAnswer Send(const HttpRequest& request) {
  HttpAnswer answer;
  if (!GlobalInit() || !AcceptableUrl(request.url) || !ValidHeaders(request.headers) ||
      request.method.empty() || request.method.find_first_of("\r\n ") != std::string::npos) {
    answer.error = HttpError::kBadRequest;
    return answer;
  }
  std::vector<std::string> headers = request.headers;
  // libcurl's own defaults would name a form body and any answer type, which the cameras were never sent.
  if (!HasHeader(headers, "Content-Type")) headers.emplace_back("Content-Type:");
  if (!HasHeader(headers, "Accept")) headers.emplace_back("Accept:");
  // Nor would the cameras answer an interim 100 before a large body.
  if (!HasHeader(headers, "Expect")) headers.emplace_back("Expect:");
  const bool credentials = !request.user.empty() && !request.password.empty();
  if (request.auth == HttpAuth::kBasic && credentials && !HasHeader(headers, "Authorization")) {
    headers.push_back("Authorization: Basic " + Base64Encode(request.user + ":" + request.password));
  }
  Attempt(request, headers, answer);
  if (request.auth == HttpAuth::kChallenge && answer.status == kUnauthorized && !request.user.empty()) {
    headers.push_back(AnswerToChallenge(request, answer));
    Attempt(request, headers, answer);
  }
  return answer;
}

}  // namespace

std::string HttpAnswer::Header(std::string_view name) const {
  std::size_t at = 0;
  while (at < headers.size()) {
    const std::size_t end = headers.find("\r\n", at);
    const std::string_view line =
        std::string_view(headers).substr(at, (end == std::string::npos ? headers.size() : end) - at);
    if (line.size() > name.size() && line[name.size()] == ':' && StartsWithNoCase(line, name)) {
      std::string_view value = line.substr(name.size() + 1);
      while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
      return std::string(value);
    }
    if (end == std::string::npos) break;
    at = end + 2;
  }
  return {};
}

HttpAnswer SendHttp(const HttpRequest& request) {
  try {
    return Send(request);
  } catch (...) {
    HttpAnswer answer;
    answer.error = HttpError::kOther;
    return answer;
  }
}

}  // namespace quorix
