#include "base/uri_for_log.h"

#include <algorithm>
#include <array>

namespace quorix {
namespace {

constexpr std::string_view kHidden = "***";
// Parts of query item names that carry a login or a session.
constexpr std::array<std::string_view, 8> kSecretNames = {"user", "pass",    "pwd",  "token",
                                                          "key",  "session", "auth", "sid"};

bool NamesSecret(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return std::any_of(kSecretNames.begin(), kSecretNames.end(),
                     [&](std::string_view secret) { return lower.find(secret) != std::string::npos; });
}

std::string HideUserInfo(std::string_view uri) {
  const auto scheme_end = uri.find("//");
  if (scheme_end == std::string_view::npos) return std::string(uri);
  const auto host_start = scheme_end + 2;
  const auto host_end = uri.find_first_of("/?#", host_start);
  const auto at = uri.substr(host_start, host_end - host_start).rfind('@');
  if (at == std::string_view::npos) return std::string(uri);
  std::string hidden(uri.substr(0, host_start));
  hidden += kHidden;
  hidden += uri.substr(host_start + at);
  return hidden;
}

}  // namespace

std::string UriForLog(std::string_view uri) {
  std::string text = HideUserInfo(uri);
  const auto query = text.find('?');
  if (query == std::string::npos) return text;
  std::string shown = text.substr(0, query + 1);
  std::string_view rest = std::string_view(text).substr(query + 1);
  while (true) {
    const auto end = rest.find('&');
    const std::string_view item = rest.substr(0, end);
    const auto equals = item.find('=');
    if (equals != std::string_view::npos && NamesSecret(item.substr(0, equals))) {
      shown += item.substr(0, equals + 1);
      shown += kHidden;
    } else {
      shown += item;
    }
    if (end == std::string_view::npos) break;
    shown += '&';
    rest.remove_prefix(end + 1);
  }
  return shown;
}

}  // namespace quorix
