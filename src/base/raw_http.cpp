#include "base/raw_http.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

#include "base/text_case.h"

namespace quorix {
namespace {

// Peers that hold the connection open after answering have sent their reply once this much arrived.
constexpr int kEnoughBeforeTimeout = 2000;

// "200 OK" in the status line, after its first byte.
bool StatusLineSaysOk(std::string_view reply) {
  const auto end = reply.find_first_of("\r\n");
  const auto status = reply.substr(0, end);
  const auto at = status.find("200 OK");
  return at != std::string_view::npos && at > 0;
}

bool IsHeaderName(std::string_view line, std::string_view name) {
  return line.size() > name.size() && line[name.size()] == ':' && StartsWithNoCase(line, name);
}

// The length of the whole reply when its head is complete and names its body's length; a peer that holds
// the line open after such a reply has answered, and waiting for its close would only sit out the time-out.
std::optional<std::size_t> WholeReplyLength(std::string_view reply) {
  const std::size_t head_end = reply.find("\r\n\r\n");
  if (head_end == std::string_view::npos) return std::nullopt;
  const std::string_view head = reply.substr(0, head_end + 2);
  for (std::size_t at = head.find("\r\n"); at != std::string_view::npos; at = head.find("\r\n", at + 2)) {
    std::string_view line = head.substr(at + 2);
    line = line.substr(0, line.find("\r\n"));
    if (!IsHeaderName(line, "Content-Length")) continue;
    std::string_view value = line.substr(sizeof("Content-Length"));
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    std::size_t body = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), body);
    if (error != std::errc{} || end == value.data()) return std::nullopt;
    return head_end + 4 + body;
  }
  return std::nullopt;
}

}  // namespace

bool ConnectWinSock(SocketHandle& socket, std::string_view host, int port, int timeout_ms,
                    platform::SocketCancel* cancel) {
  platform::ShutdownAndClose(socket);
  auto family = platform::AddressFamily::kIPv4;
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
    host = host.substr(1, host.size() - 2);
    family = platform::AddressFamily::kAny;
  }
  socket = platform::ConnectTcp(std::string(host), port, timeout_ms, family, cancel);
  return socket != kInvalidSocket;
}

bool SendHttpWinSock(SocketHandle socket, std::string_view request, char* reply, int capacity,
                     int* reply_length, int /*unused*/) {
  if (socket == kInvalidSocket || reply == nullptr || capacity <= 0 || reply_length == nullptr) return false;
  if (!platform::SendAll(socket, request.data(), request.size())) return false;
  if (!RecvHttpWinSock(socket, reply, capacity, reply_length)) return false;
  return StatusLineSaysOk(std::string_view(reply, static_cast<std::size_t>(*reply_length)));
}

bool RecvHttpWinSock(SocketHandle socket, char* buffer, int capacity, int* length) {
  if (buffer == nullptr || capacity <= 0 || length == nullptr) return false;
  *length = 0;
  int last = 0;
  while (*length < capacity) {
    last = platform::ReceiveSome(socket, buffer + *length, static_cast<std::size_t>(capacity - *length));
    if (last <= 0) break;
    *length += last;
    const auto whole = WholeReplyLength(std::string_view(buffer, static_cast<std::size_t>(*length)));
    if (whole && static_cast<std::size_t>(*length) >= *whole) return true;
  }
  return *length != 0 && (last != -1 || *length >= kEnoughBeforeTimeout);
}

}  // namespace quorix
