#include "makers/uniview/uniview_stream_enabling.h"

#include <algorithm>
#include <cctype>
#include <mutex>

#include "base/log.h"
#include "makers/uniview/uniview_answer.h"

namespace quorix::makers {
namespace {

constexpr std::string_view kVerbs[] = {"PUT"};

// The body goes with a PUT only; the HTTP layer states its length.
constexpr HeaderEntry kHeaders[] = {kKeepAliveLine, kNoCacheLine, kAcceptPageLine, kEncodingLine};

constexpr SenderStyle kLapiStyle{.agent = "KesULAPI",
                                 .auth = SenderAuth::kDigestRetry,
                                 .headers = kHeaders,
                                 .verbs = kVerbs,
                                 .body_verbs = kVerbs};

bool IsPut(std::string_view verb) {
  constexpr std::string_view kPut = "PUT";
  return verb.size() == kPut.size() && std::equal(verb.begin(), verb.end(), kPut.begin(), [](char a, char b) {
           return std::toupper(static_cast<unsigned char>(a)) == b;
         });
}

// A host text that could change the address's shape (a path, a query, a login, a line break) is refused.
bool PlainHost(std::string_view host) {
  return !host.empty() && host.find_first_of("/?#@\\ \r\n\t") == std::string_view::npos;
}

std::string DetailUrl(const char* host, int32_t port) {
  return "http://" + std::string(host) + ":" + std::to_string(port) +
         "/LAPI/V1.0/Channels/0/Media/Video/Streams/DetailInfos";
}

}  // namespace

MakerAnswer UniviewStreamEnabling::LapiSendRequest(const std::string& url, std::string_view verb,
                                                   std::string_view user, std::string_view password,
                                                   std::string_view body) {
  const bool put = IsPut(verb);
  return SendMakerRequest(kLapiStyle,
                          {.url = url,
                           .verb = put ? "PUT" : "GET",
                           .user = std::string(user),
                           .password = std::string(password),
                           .body = put ? body : std::string_view()},
                          &m_LapiNonceCount);
}

bool UniviewStreamEnabling::LapiEnableStreamInJson(std::string_view answer, uint32_t stream_index) {
  return EditedBody(answer, stream_index).has_value();
}

std::optional<std::string> UniviewStreamEnabling::EditedBody(std::string_view answer, uint32_t stream_index) {
  const auto document = uniview::ParseDocument(answer);
  if (!document) return std::nullopt;
  uniview::AnswerReader reader;
  const Json::Value& data = reader.Object(reader.Object(*document, "Response"), "Data");
  // Without a "Data" object there is no document to send back.
  if (!reader.Usable() || !data.isObject()) return std::nullopt;
  Json::Value edited = data;
  // A list that is missing, of another kind or too short leaves the document as it came.
  if (edited.isMember("VideoStreamInfos")) {
    Json::Value& streams = edited["VideoStreamInfos"];
    if (streams.isArray() && stream_index < streams.size()) {
      Json::Value& entry = streams[static_cast<Json::ArrayIndex>(stream_index)];
      if (!entry.isObject() && !entry.isNull()) return std::nullopt;
      entry["Enabled"] = 1;
    }
  }
  std::string body = uniview::CompactJson(edited);
  const LockGuard lock(m_bodyLock);
  m_LapiBody = body;
  return body;
}

bool UniviewStreamEnabling::EnableStreamForUniview(const char* host, const char* user, const char* password,
                                                   uint32_t stream_index, int32_t port) {
  if (host == nullptr || user == nullptr || password == nullptr || !PlainHost(host)) return false;
  const std::string url = DetailUrl(host, port);
  const MakerAnswer got = LapiSendRequest(url, "GET", user, password);
  if (!got.ok) {
    Log("[ONVIF QRX] EnableStreamForUniview get fail\n");
    return false;
  }
  // The document goes back as this call edited it: another caller's edit may have replaced the kept body.
  const std::optional<std::string> body = EditedBody(got.body, stream_index);
  if (!body) {
    Log("[ONVIF QRX] EnableStreamForUniview set fail\n");
    return false;
  }
  const bool taken = uniview::Accepted(LapiSendRequest(url, "PUT", user, password, *body));
  Log(taken ? "[ONVIF QRX] EnableStreamForUniview success!\n"
            : "[ONVIF QRX] EnableStreamForUniview put fail\n");
  return taken;
}

}  // namespace quorix::makers
