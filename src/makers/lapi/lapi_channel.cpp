// The LAPI's transport: every request first without credentials, a 401 answered once with a Digest line
// counted in decimal by the camera object; and the upload of the customisation file, whose challenge comes
// from a login request.
#include "makers/lapi/lapi_channel.h"

#include <algorithm>
#include <cstring>

#include "makers/client/cgi_digest.h"
#include "makers/lapi/lapi_transport.h"

namespace quorix::makers {
namespace {

constexpr int kStatusOk = 200;
constexpr int kUnauthorized = 401;

constexpr std::string_view kLoginObject = "//LAPI//V1.0//System//Security//Login";
constexpr std::string_view kUploadContentType =
    "Content-Type: multipart/form-data; boundary=----WebKitFormBoundarykr0yjyyDyAa9pOWY\r\n";
constexpr std::string_view kUploadPartHead =
    "------WebKitFormBoundarykr0yjyyDyAa9pOWY\r\n"
    "Content-Disposition: form-data; name=\"file\"; filename=\"IPC2_customize.cst\"\r\n"
    "Content-Type: application/octet-stream\r\n\r\n";
constexpr std::string_view kUploadClosing = "\r\n------WebKitFormBoundarykr0yjyyDyAa9pOWY--\r\n";
constexpr std::string_view kUploadBodyVerbs[] = {"PUT", "POST"};

// Copies what fits of the answer; the count of bytes stored.
uint32_t CopyAnswer(std::string_view body, std::span<char> answer) {
  const std::size_t stored = std::min(body.size(), answer.size());
  if (stored > 0) std::memcpy(answer.data(), body.data(), stored);
  return static_cast<uint32_t>(stored);
}

}  // namespace

LapiChannel::LapiChannel(LapiFacts facts, DigestCounter& digest_count)
    : m_facts(std::move(facts)), m_digestCount(digest_count) {}

MakerAnswer LapiChannel::Send(const SenderStyle& style, const MakerRequest& request) {
  return SendMakerRequest(style, request, &m_digestCount);
}

bool LapiChannel::LapiJsonRequest(std::string_view url, std::string_view verb, std::string_view user,
                                  std::string_view password, std::string_view body, std::string* answer) {
  MakerAnswer reply = Send(lapi::kJsonStyle, {.url = std::string(url),
                                              .verb = std::string(verb),
                                              .user = std::string(user),
                                              .password = std::string(password),
                                              .body = body});
  if (!reply.ok) return false;
  if (answer != nullptr) *answer = std::move(reply.body);
  return true;
}

bool LapiChannel::LapiDataRequest(std::string_view url, std::string_view verb, std::string_view user,
                                  std::string_view password, std::string_view body, std::span<char> answer,
                                  uint32_t* bytes_read) {
  const MakerAnswer reply = Send(lapi::kDataStyle, {.url = std::string(url),
                                                    .verb = std::string(verb),
                                                    .user = std::string(user),
                                                    .password = std::string(password),
                                                    .body = body});
  if (!reply.ok) return false;
  const uint32_t stored = CopyAnswer(reply.body, answer);
  if (bytes_read != nullptr) *bytes_read = stored;
  return true;
}

std::string LapiChannel::MakeDigestAuthorization(std::string_view challenge, std::string_view uri,
                                                 std::string_view method, std::string_view user,
                                                 std::string_view password) {
  return CgiMakeDigestAuthorization(m_digestCount.Take(), m_digestCount.Format(), challenge, uri, method,
                                    user, password);
}

bool LapiChannel::LapiUploadCustomizeFile(std::string_view url, std::string_view verb, std::string_view user,
                                          std::string_view password, std::string_view data,
                                          std::span<char> answer) {
  try {
    const std::optional<lapi::UrlSplit> split = lapi::SplitLapiUrl(url);
    if (!split) return false;
    // The login's challenge authorizes the upload; a camera that lets the login in asks for none.
    const HttpAnswer login = lapi::SendWire(lapi::kJsonStyle,
                                            {.url = split->origin + std::string(kLoginObject),
                                             .verb = "PUT",
                                             .user = std::string(user),
                                             .password = std::string(password)},
                                            {});
    if (login.status != kStatusOk && login.status != kUnauthorized) return false;
    const std::string authorization =
        login.status == kUnauthorized
            ? MakeDigestAuthorization(login.headers, split->object, verb, user, password)
            : std::string();
    std::string body;
    if (std::find(std::begin(kUploadBodyVerbs), std::end(kUploadBodyVerbs), verb) !=
        std::end(kUploadBodyVerbs)) {
      body.reserve(kUploadPartHead.size() + data.size() + kUploadClosing.size());
      body.append(kUploadPartHead).append(data).append(kUploadClosing);
    }
    const HttpAnswer upload = lapi::SendWire(lapi::kJsonStyle,
                                             {.url = std::string(url),
                                              .verb = std::string(verb),
                                              .user = std::string(user),
                                              .password = std::string(password),
                                              .body = body,
                                              .extra_headers = std::string(kUploadContentType)},
                                             authorization);
    if (upload.status != kStatusOk || upload.error != HttpError::kNone || upload.body_cut) return false;
    CopyAnswer(upload.body, answer);
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace quorix::makers
