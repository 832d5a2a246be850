/*
 * Keeps a camera's settings as key and value text and answers update and list requests on them. A
 * request passes through the path match, the log, the login check, the switched fault and then its
 * action, and the first stage that objects gives the reply. The group folder in the path is only
 * recorded and does not select settings. Update and List rely on the mutex that Answer holds.
 */
#include "simulator/makers/dome/dome_page.h"

#include <utility>

namespace quorix::sim {
namespace {

// This is a suffix, so the rule covers the key of any stream, while the rotation rule below names
// one whole key.
constexpr std::string_view kRateControl = ".RateControl.Mode";
constexpr std::string_view kRotation = "Image.I0.Appearance.Rotation";

bool EndsWith(std::string_view text, std::string_view end) {
  // The size test comes first because the subtraction would wrap around for a text shorter than
  // the ending.
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The path of an origin-form or absolute-form target: the raw senders put the whole URL in the request line.
std::string_view PathOf(std::string_view path) {
  const std::size_t scheme = path.find("://");
  if (scheme == std::string_view::npos || path.front() == '/') return path;
  const std::size_t slash = path.find('/', scheme + 3);
  return slash == std::string_view::npos ? std::string_view("/") : path.substr(slash);
}

// What the camera takes for a setting; keys it does not check take anything.
bool Acceptable(const std::string& key, const std::string& value) {
  // Values are compared with their case, so "VBR" is refused.
  if (EndsWith(key, kRateControl)) return value == "cbr" || value == "vbr" || value == "lbr";
  if (key == kRotation) {
    for (const char* known : {"0", "flip", "mirror", "rotate", "clockwise", "counterclockwise"}) {
      if (value == known) return true;
    }
    return false;
  }
  return !key.empty();
}

MakerReply Text(int status, std::string body) {
  return {.status = status, .body = std::move(body), .content_type = "text/plain", .headers = {}};
}

}  // namespace

DomePage::DomePage(DomePageSettings settings) : m_settings(std::move(settings)) {
  for (const char* stream : {"S0", "S1", "S2"}) {
    m_values["Image.I0.Appearance.Stream." + std::string(stream) + std::string(kRateControl)] = "vbr";
  }
  m_values[std::string(kRotation)] = "0";
}

std::optional<MakerReply> DomePage::Answer(const MakerCall& call) {
  const std::string_view path = PathOf(call.path);
  constexpr std::string_view kStart = "/cgi-bin/";
  constexpr std::string_view kEnd = "/param.cgi";
  // The two fixed parts can share a slash: "/cgi-bin/param.cgi" matches both but has 18 characters
  // against 9 + 10, so the size test turns it away. It also rejects an empty group.
  if (path.rfind(kStart, 0) != 0 || !EndsWith(path, kEnd) || path.size() <= kStart.size() + kEnd.size()) {
    return std::nullopt;
  }
  m_calls.Add(call);
  {
    // The lock has its own scope because it is taken again below and std::mutex is not recursive.
    // The group is recorded even if the login then fails.
    std::lock_guard guard(m_lock);
    m_group = std::string(path.substr(kStart.size(), path.size() - kStart.size() - kEnd.size()));
  }
  if (!LoggedIn(call)) {
    if (m_settings.login == DomeLogin::kDigest) return DigestChallenge(m_settings.realm, m_settings.nonce);
    MakerReply challenge = Text(401, "Unauthorized");
    challenge.headers.emplace_back("WWW-Authenticate", "Basic realm=\"" + m_settings.realm + "\"");
    return challenge;
  }
  std::lock_guard guard(m_lock);
  // Faults show only after a good login; without one the client still gets the challenge.
  if (m_fault == DomeFault::kRefused) return Text(403, "Forbidden");
  if (m_fault == DomeFault::kUnusable)
    return Text(200, "<html><body>Service temporarily unavailable</body></html>");
  const std::string action = call.QueryValue("action").value_or("");
  if (action == "update") return Update(call.query);
  if (action == "list") return List(call);
  return Text(400, "Error: unknown action\r\n");
}

bool DomePage::LoggedIn(const MakerCall& call) const {
  if (m_settings.login == DomeLogin::kBasic) return BasicLoginIs(call, m_settings.user, m_settings.password);
  return DigestLoginIs(call, m_settings.user, m_settings.password, m_settings.realm, m_settings.nonce);
}

MakerReply DomePage::Update(const std::string& query) {
  // Pairs are gathered here first, so one bad pair refuses the whole request and leaves the stored
  // settings untouched. A repeated key keeps its last value.
  std::map<std::string, std::string> taken;
  std::size_t at = 0;
  while (at < query.size()) {
    const std::size_t end = std::min(query.find('&', at), query.size());
    const std::string pair = query.substr(at, end - at);
    // Moved on before any "continue", or a skipped pair would loop forever.
    at = end + 1;
    const std::size_t equals = pair.find('=');
    if (pair.empty() || pair.rfind("action=", 0) == 0) continue;
    if (equals == std::string::npos) return Text(400, "Error: " + pair + "\r\n");
    const std::string key = pair.substr(0, equals);
    const std::string value = pair.substr(equals + 1);
    if (!Acceptable(key, value)) return Text(400, "Error: " + key + "\r\n");
    taken[key] = value;
  }
  for (auto& [key, value] : taken) m_values[key] = value;
  return Text(200, "OK\r\n");
}

MakerReply DomePage::List(const MakerCall& call) const {
  const std::optional<std::string> group = call.QueryValue("group");
  if (!group && !m_settings.listing.empty()) return Text(200, m_settings.listing);
  std::string lines;
  for (const auto& [key, value] : m_values) {
    // A plain prefix test without a dot boundary: "Image.I0.App" also selects the Appearance keys.
    if (group && key.rfind(*group, 0) != 0) continue;
    lines.append(key).append("=").append(value).append("\r\n");
  }
  // An unknown group is reported in the text under status 200, so a client has to read the body to
  // notice.
  if (lines.empty()) return Text(200, "Error: no such group\r\n");
  return Text(200, lines);
}

void DomePage::SetFault(DomeFault fault) {
  std::lock_guard guard(m_lock);
  m_fault = fault;
}

std::string DomePage::Setting(const std::string& key) const {
  std::lock_guard guard(m_lock);
  const auto found = m_values.find(key);
  return found == m_values.end() ? std::string() : found->second;
}

std::string DomePage::LastGroup() const {
  std::lock_guard guard(m_lock);
  return m_group;
}

}  // namespace quorix::sim
