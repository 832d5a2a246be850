#include "base/url.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "base/text_case.h"

namespace quorix {
namespace {

constexpr int kHttpPort = 80;
constexpr int kHttpsPort = 443;
constexpr int kMaxPort = 65535;

int DefaultPort(std::string_view scheme) { return EqualNoCase(scheme, "https") ? kHttpsPort : kHttpPort; }

// A bracket or an '@' outside the one bracketed form of an IPv6 host makes an address that other readers
// of addresses (the SOAP runtime's among them) take apart differently, or read past its end.
bool PlainHostText(std::string_view host) { return host.find_first_of("[]@") == std::string_view::npos; }

}  // namespace

int UrlParts::PortOrDefault() const { return port.value_or(DefaultPort(scheme)); }

std::string UrlParts::ToString() const {
  std::string out = scheme + "://" + host;
  if (port) out += ":" + std::to_string(*port);
  return out + path;
}

std::optional<UrlParts> SplitUrl(std::string_view url) {
  const auto marker = url.find("://");
  if (marker == std::string_view::npos || marker == 0) return std::nullopt;
  UrlParts parts;
  parts.scheme = std::string(url.substr(0, marker));
  std::string_view rest = url.substr(marker + 3);
  const auto slash = rest.find('/');
  std::string_view authority = rest.substr(0, slash);
  parts.path = slash == std::string_view::npos ? std::string() : std::string(rest.substr(slash));

  std::string_view port_text;
  bool has_port = false;
  if (!authority.empty() && authority.front() == '[') {
    const auto close = authority.find(']');
    if (close == std::string_view::npos || !PlainHostText(authority.substr(1, close - 1)))
      return std::nullopt;
    parts.host = std::string(authority.substr(0, close + 1));
    const auto after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') return std::nullopt;
      port_text = after.substr(1);
      has_port = true;
    }
  } else {
    const auto colon = authority.find(':');
    parts.host = std::string(authority.substr(0, colon));
    if (colon != std::string_view::npos) {
      port_text = authority.substr(colon + 1);
      has_port = true;
    }
  }
  if (parts.host.empty()) return std::nullopt;
  if (parts.host.front() != '[' && !PlainHostText(parts.host)) return std::nullopt;
  if (has_port) {
    int port = 0;
    const auto [end, error] = std::from_chars(port_text.data(), port_text.data() + port_text.size(), port);
    if (error != std::errc() || end != port_text.data() + port_text.size() || port < 1 || port > kMaxPort) {
      return std::nullopt;
    }
    parts.port = port;
  }
  return parts;
}

bool UrlHostIs(std::string_view url, std::string_view host) {
  const auto parts = SplitUrl(url);
  return parts && EqualNoCase(parts->host, host);
}

std::string FixServiceUrlHost(std::string_view address, std::string_view host, int port) {
  auto parts = SplitUrl(address);
  // A text that is no address is no address to call.
  if (!parts) return {};
  if (parts->path.empty()) return std::string(address);
  if (!EqualNoCase(parts->host, host)) {
    parts->host = std::string(host);
    parts->port.reset();
  }
  if (!parts->port) parts->port = port;
  return parts->ToString();
}

std::optional<std::string> SplitServiceUrl(std::string_view address, std::string_view host, int port) {
  auto parts = SplitUrl(address);
  if (!parts) return std::nullopt;
  if (EqualNoCase(parts->host, host) && parts->PortOrDefault() == port) return std::string(address);
  parts->host = std::string(host);
  if (port == DefaultPort(parts->scheme)) {
    parts->port.reset();
  } else {
    parts->port = port;
  }
  if (parts->path.empty()) parts->path = "/";
  return parts->ToString();
}

std::optional<int> ParseUrlPort(std::string_view address) {
  const auto parts = SplitUrl(address);
  if (!parts) return std::nullopt;
  return parts->PortOrDefault();
}

}  // namespace quorix
