// Feeds any bytes to the one URL splitter and the host corrections above it, as a camera's service and stream
// addresses: what the splitter gives back is an address that splits to the same parts again, ports stay in
// range, a correction of a corrected address changes nothing, and the log form of an address is no longer
// than the address with its masks.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "base/uri_for_log.h"
#include "base/url.h"
#include "support/camera_answers.h"

namespace {

using quorix::fuzz::Check;

void CheckSplit(std::string_view address) {
  const auto parts = quorix::SplitUrl(address);
  if (!parts) {
    Check(!quorix::ParseUrlPort(address).has_value());
    return;
  }
  Check(!parts->port || (*parts->port >= 1 && *parts->port <= 65535));
  Check(parts->path.empty() || parts->path.front() == '/');
  const int port = parts->PortOrDefault();
  Check(port >= 1 && port <= 65535);
  Check(quorix::ParseUrlPort(address) == port);
  Check(quorix::UrlHostIs(address, parts->host));
  const auto again = quorix::SplitUrl(parts->ToString());
  Check(again.has_value());
  Check(again->scheme == parts->scheme && again->host == parts->host && again->port == parts->port &&
        again->path == parts->path);
}

void CheckCorrections(std::string_view address, std::string_view host, int port) {
  const std::string fixed = quorix::FixServiceUrlHost(address, host, port);
  Check(quorix::FixServiceUrlHost(fixed, host, port) == fixed);
  const auto rebuilt = quorix::SplitServiceUrl(address, host, port);
  if (rebuilt) {
    const auto parts = quorix::SplitUrl(*rebuilt);
    Check(parts.has_value());
    Check(quorix::SplitServiceUrl(*rebuilt, host, port) == rebuilt);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  // The first byte picks the connection's host and port; the rest is the camera's address.
  constexpr std::string_view kHosts[] = {"10.0.0.5", "10.0.0.25", "[fe80::1]", "Camera.Example"};
  const std::string_view host = kHosts[data[0] % std::size(kHosts)];
  const int port = 1 + data[0] * 251 % 65535;
  const std::string_view address(reinterpret_cast<const char*>(data + 1), size - 1);

  CheckSplit(address);
  CheckCorrections(address, host, port);
  CheckCorrections(address, host, 80);
  const std::string logged = quorix::UriForLog(address);
  Check(logged.size() <= 4 * address.size() + 16);
  return 0;
}
