#include "base/raw_http.h"

#include <algorithm>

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

}  // namespace

bool ConnectWinSock(SocketHandle& socket, std::string_view host, int port, int timeout_ms) {
  platform::ShutdownAndClose(socket);
  auto family = platform::AddressFamily::kIPv4;
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
    host = host.substr(1, host.size() - 2);
    family = platform::AddressFamily::kAny;
  }
  socket = platform::ConnectTcp(std::string(host), port, timeout_ms, family);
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
  }
  return *length != 0 && (last != -1 || *length >= kEnoughBeforeTimeout);
}

}  // namespace quorix
