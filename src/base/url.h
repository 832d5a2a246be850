// Splitting and rebuilding the addresses that cameras name, for every place that points an address at the
// connection's own host: scheme://host[:port][/path], where host may be a bracketed IPv6 address.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorix {

struct UrlParts {
  std::string scheme;  // as written, e.g. "http" or "https"
  std::string host;    // as written, brackets kept for IPv6
  std::optional<int> port;
  std::string path;  // from the first '/' after the host; empty when there is none

  // The port written, else the scheme's usual one (443 for https, else 80).
  int PortOrDefault() const;
  std::string ToString() const;
};

// Nothing for a text that is not scheme://host..., whose port is not a number from 1 to 65535, or whose host
// holds a bracket or an '@' other than the brackets around an IPv6 address.
std::optional<UrlParts> SplitUrl(std::string_view url);

// True when the address's host part is `host`, compared without regard to case: 10.0.0.25 does not
// hold 10.0.0.2.
bool UrlHostIs(std::string_view url, std::string_view host);

// Points a service address that a camera named at the connection's host: an address on another host gets the
// connection's host and port; one on the connection's host keeps its port, or gets the connection's when it
// names none. An empty address and an address without a path stay as they are; a text that is no address
// becomes the empty text, no address.
std::string FixServiceUrlHost(std::string_view address, std::string_view host, int port);

// The address rebuilt on host and port, keeping its scheme and path; unchanged when it already names them.
// The port is left out when it is the scheme's usual one. Nothing for a text that is no address.
std::optional<std::string> SplitServiceUrl(std::string_view address, std::string_view host, int port);

// The port that an address names, else its scheme's usual one; nothing for a text that is no address.
std::optional<int> ParseUrlPort(std::string_view address);

}  // namespace quorix
