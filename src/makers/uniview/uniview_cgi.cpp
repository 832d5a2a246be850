#include "makers/uniview/uniview_cgi.h"

#include "makers/uniview/uniview_answer.h"

namespace quorix::makers {
namespace {

// The caller's lines come first.
constexpr HeaderEntry kHeaders[] = {kExtraLines,     kKeepAliveLine, kNoCacheLine,
                                    kAcceptPageLine, kEncodingLine,  kContentLengthLine};

constexpr SenderStyle kUniviewStyle{.agent = "UniviewCGI",
                                    .auth = SenderAuth::kDigestRetry,
                                    .headers_kept = HeadersKept::kUnlessChallenged,
                                    .headers = kHeaders};

constexpr char kSyncModePath[] = "/LAPI/V1.0/System/Time/SyncMode";
// Mode 5: the camera follows the clock that it is sent.
constexpr std::string_view kSyncModeBody = R"({"Mode":5})";

}  // namespace

MakerAnswer CUniviewCgi::SendRequest(const MakerRequest& request) {
  return SendMakerRequest(kUniviewStyle, request, &m_nonceCount);
}

MakerAnswer CUniviewCgi::Get(const std::string& path) {
  return SendRequest(
      {.url = MakerUrl(*this, "http", path), .verb = "GET", .user = m_user, .password = m_password});
}

MakerAnswer CUniviewCgi::Put(const std::string& path, std::string_view body) {
  return SendRequest({.url = MakerUrl(*this, "http", path),
                      .verb = "PUT",
                      .user = m_user,
                      .password = m_password,
                      .body = body});
}

std::string CUniviewCgi::ChannelPath(int32_t channel, std::string_view document) const {
  return "/LAPI/V1.0/Channels/" + std::to_string(channel) + std::string(document);
}

bool CUniviewCgi::SetTimeSyncMode() {
  const MakerAnswer answer = Put(kSyncModePath, kSyncModeBody);
  if (!answer.ok) return false;
  const auto document = uniview::ParseDocument(answer.body);
  if (!document) return false;
  // Success is the whole number 0 and nothing else: not the text "0", not a missing code.
  const Json::Value& response = (*document)["Response"];
  if (!response.isObject()) return false;
  const Json::Value& code = response["StatusCode"];
  const bool whole = code.type() == Json::intValue || code.type() == Json::uintValue;
  return whole && code.asLargestInt() == 0;
}

}  // namespace quorix::makers
