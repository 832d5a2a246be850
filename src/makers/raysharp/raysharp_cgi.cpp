#include "makers/raysharp/raysharp_cgi.h"

#include "makers/client/cgi_text.h"
#include "makers/client/stream_maker.h"
#include "makers/raysharp/raysharp_answer.h"

namespace quorix::makers {
namespace {

// The line's own lines. The third names no header and never goes out, so its requests carry no Accept or
// Content-Type of the sender's.
constexpr HeaderEntry kHeaders[] = {kKeepAliveLine, kNoCacheLine, FixedLine("application/json"),
                                    kEncodingLine,  kExtraLines,  kContentLengthLine};

constexpr SenderStyle kRaySharpStyle{.agent = "RaySharpCGI",
                                     .auth = SenderAuth::kDigestRetry,
                                     .headers_kept = HeadersKept::kUnlessChallenged,
                                     .headers = kHeaders};

// The login's body: the OEM type as a JSON number.
constexpr std::string_view kLoginBody = R"({"data":{"oem_type":313}})";

// The value after `key` in the answer's header block, up to the first of `ends` or the end of that line.
std::string HeaderValue(std::string_view headers, std::string_view key, std::string_view ends) {
  const std::size_t at = headers.find(key);
  if (at == std::string_view::npos) return {};
  std::string_view value = headers.substr(at + key.size());
  value = value.substr(0, value.find("\r\n"));
  value = value.substr(0, value.find_first_of(ends));
  return HeaderSafe(value);
}

// What the image code does to the channel's image settings: false for a document of the wrong shape.
bool EditImage(Json::Value& root, int32_t code) {
  raysharp::AnswerReader reader;
  const Json::Value& data = reader.Object(root, "data");
  reader.Object(reader.Object(data, "channel_info"), raysharp::ChannelKey(0));
  Json::Value& setting = root["data"]["channel_info"][raysharp::ChannelKey(0)];
  const std::string mirror = reader.Text(setting, "mirror_mode");
  if (!reader.Usable()) return false;
  root["data"]["version"] = "1.0";
  switch (code) {
    case kImageUpright: setting["angle_rotation"] = "0"; break;
    case kImageHalfTurn: setting["angle_rotation"] = "180"; break;
    case kImageMirror:
      setting["mirror_mode"] = mirror == "HorizontalMirroring" ? "Close" : "HorizontalMirroring";
      break;
    case kImageFlip:
      setting["mirror_mode"] = mirror == "VerticalMirroring" ? "Close" : "VerticalMirroring";
      break;
    default: return false;
  }
  return true;
}

}  // namespace

MakerAnswer CRaySharpCgi::SendRequest(const MakerRequest& request) {
  return SendMakerRequest(kRaySharpStyle, request, &m_nonceCount);
}

std::string CRaySharpCgi::HeaderText(TokenLines lines) const {
  if (lines == TokenLines::kNone) return {};
  // Both values came from a camera's answer; neither may end its line early.
  std::string text = "X-csrftoken:" + HeaderSafe(m_csrfToken) + "\r\nCookie:" + HeaderSafe(m_cookie) + "\r\n";
  if (lines == TokenLines::kWithContent) text += "Content-Type:application/json\r\n";
  return text;
}

MakerAnswer CRaySharpCgi::Post(std::string_view path, bool with_credentials, std::string_view body,
                               TokenLines lines) {
  MakerRequest request;
  request.url = MakerUrl(*this, "http", std::string(path));
  request.verb = "POST";
  if (with_credentials) {
    request.user = m_user;
    request.password = m_password;
  }
  request.body = body;
  request.extra_headers = HeaderText(lines);
  return SendRequest(request);
}

bool CRaySharpCgi::Login() {
  try {
    const MakerAnswer login = Post("/API/Web/Login", true, kLoginBody, TokenLines::kNone);
    if (!login.ok) return false;
    if (!login.headers.empty()) {
      m_csrfToken = HeaderValue(login.headers, "X-csrftoken: ", "");
      // The first name=value pair of the first cookie; one without attributes ends with its line.
      m_cookie = HeaderValue(login.headers, "Set-Cookie: ", ";");
    }
    return Post("/API/Login/DeviceInfo/Get", false, {}, TokenLines::kWithContent).ok;
  } catch (...) {
    return false;
  }
}

bool CRaySharpCgi::Logout() {
  bool ok = false;
  try {
    ok = Post("/API/Web/Logout", true, {}, TokenLines::kPlain).ok;
  } catch (...) {
    ok = false;
  }
  m_csrfToken.clear();
  m_cookie.clear();
  return ok;
}

bool CRaySharpCgi::SetImageControl(int32_t code) {
  if (code != kImageUpright && code != kImageHalfTurn && code != kImageMirror && code != kImageFlip)
    return false;
  try {
    if (!Login()) return false;
    const bool ok = ChangeImage(code);
    Logout();
    return ok;
  } catch (...) {
    return false;
  }
}

bool CRaySharpCgi::ChangeImage(int32_t code) {
  const MakerAnswer get = Post("/API/ChannelConfig/ImageControl/Get", false, {}, TokenLines::kPlain);
  if (!get.ok) return false;
  std::optional<Json::Value> root = raysharp::ParseAnswer(get.body);
  if (!root || !raysharp::Succeeded(*root) || !EditImage(*root, code)) return false;
  const std::string body = raysharp::CompactJson(*root);
  const MakerAnswer set = Post("/API/ChannelConfig/ImageControl/Set", false, body, TokenLines::kPlain);
  const std::optional<Json::Value> taken = set.ok ? raysharp::ParseAnswer(set.body) : std::nullopt;
  return taken && raysharp::Succeeded(*taken);
}

}  // namespace quorix::makers
