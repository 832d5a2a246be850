#include "platform/socket.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <memory>
#include <mutex>

namespace quorix::platform {
namespace {

// One send or receive hands the system at most this much, which its int length always holds.
constexpr std::size_t kMaxChunkBytes = 0x40000000;
constexpr int kMsPerSecond = 1000;
constexpr int kUsPerMs = 1000;

struct AddrInfoDeleter {
  void operator()(addrinfo* list) const { freeaddrinfo(list); }
};

// The receive time-out, then the send time-out; kNone when both are set.
ConnectStep SetTimeouts(SOCKET s, int timeout_ms) {
  const DWORD ms = static_cast<DWORD>(timeout_ms);
  if (setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&ms), sizeof ms) != 0)
    return ConnectStep::kReceiveTimeout;
  if (setsockopt(s, SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&ms), sizeof ms) != 0)
    return ConnectStep::kSendTimeout;
  return ConnectStep::kNone;
}

// A connect that gives up after the time-out instead of the system's own seconds. A cancel that came before
// the connect began shut down a socket that was not yet connecting, so it is looked for once the connect is
// under way, when a later shutdown ends the wait.
bool ConnectWithin(SOCKET s, const sockaddr* address, int length, int timeout_ms, SocketCancel* cancel) {
  u_long on = 1;
  if (ioctlsocket(s, FIONBIO, &on) != 0) return false;
  int rc = connect(s, address, length);
  if (rc != 0 && WSAGetLastError() == WSAEWOULDBLOCK && cancel != nullptr && cancel->Cancelled()) {
    WSASetLastError(WSAEINTR);
    return false;
  }
  if (rc != 0 && WSAGetLastError() == WSAEWOULDBLOCK) {
    fd_set writable, failed;
    FD_ZERO(&writable);
    FD_ZERO(&failed);
    FD_SET(s, &writable);
    FD_SET(s, &failed);
    timeval tv{timeout_ms / kMsPerSecond, (timeout_ms % kMsPerSecond) * kUsPerMs};
    const int ready = select(0, nullptr, &writable, &failed, &tv);
    rc = (ready == 1 && FD_ISSET(s, &writable)) ? 0 : -1;
    if (ready == 0) WSASetLastError(WSAETIMEDOUT);
    if (ready == 1 && FD_ISSET(s, &failed)) {
      int error = 0;
      int size = sizeof error;
      getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &size);
      WSASetLastError(error);
    }
  }
  u_long off = 0;
  return rc == 0 && ioctlsocket(s, FIONBIO, &off) == 0;
}

}  // namespace

void StartSockets() {
  static std::once_flag once;
  std::call_once(once, [] {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);  // Its failure shows in the first socket call.
  });
}

// Winsock's receive time-out leaves a socket in an undefined state, so waits keep their own time-outs here.
bool SocketTimeoutsBoundEveryWait() { return false; }

SocketHandle ConnectTcp(const std::string& host, int port, int timeout_ms, AddressFamily family,
                        SocketCancel* cancel, int* error, ConnectStep* failed_step) {
  StartSockets();
  int ignored = 0;
  int& failure = error != nullptr ? *error : ignored;
  ConnectStep ignored_step = ConnectStep::kNone;
  ConnectStep& step = failed_step != nullptr ? *failed_step : ignored_step;
  step = ConnectStep::kResolve;
  addrinfo hints{};
  hints.ai_family = family == AddressFamily::kIPv4 ? AF_INET : AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_protocol = IPPROTO_TCP;
  addrinfo* raw = nullptr;
  const int rc = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &raw);
  WSASetLastError(rc);
  if (rc != 0 || raw == nullptr) {
    failure = rc != 0 ? rc : WSAHOST_NOT_FOUND;
    return kInvalidSocket;
  }
  const std::unique_ptr<addrinfo, AddrInfoDeleter> list(raw);
  step = ConnectStep::kSocket;
  const SOCKET s = socket(list->ai_family, list->ai_socktype, list->ai_protocol);
  if (s == INVALID_SOCKET) {
    failure = WSAGetLastError();
    return kInvalidSocket;
  }
  step = ConnectStep::kConnect;
  if (cancel != nullptr && !cancel->Register(static_cast<SocketHandle>(s))) {
    closesocket(s);
    failure = WSAEINTR;
    return kInvalidSocket;
  }
  const ConnectStep timeouts = SetTimeouts(s, timeout_ms);
  if (timeouts != ConnectStep::kNone) step = timeouts;
  const bool connected =
      timeouts == ConnectStep::kNone &&
      ConnectWithin(s, list->ai_addr, static_cast<int>(list->ai_addrlen), timeout_ms, cancel);
  if (!connected) failure = WSAGetLastError() != 0 ? WSAGetLastError() : WSAETIMEDOUT;
  if (cancel != nullptr) cancel->Forget();
  if (!connected) {
    closesocket(s);
    return kInvalidSocket;
  }
  step = ConnectStep::kNone;
  return static_cast<SocketHandle>(s);
}

SocketHandle ListenLoopback(int backlog, int* port) {
  StartSockets();
  const SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (s == INVALID_SOCKET) return kInvalidSocket;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int size = sizeof address;
  if (bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(s, backlog) != 0 ||
      getsockname(s, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    closesocket(s);
    return kInvalidSocket;
  }
  if (port != nullptr) *port = ntohs(address.sin_port);
  return static_cast<SocketHandle>(s);
}

bool SendAll(SocketHandle socket, const char* data, std::size_t length) {
  if (socket == kInvalidSocket) return false;
  while (length > 0) {
    const int chunk = static_cast<int>(length > kMaxChunkBytes ? kMaxChunkBytes : length);
    const int sent = send(static_cast<SOCKET>(socket), data, chunk, 0);
    if (sent <= 0) return false;
    data += sent;
    length -= static_cast<std::size_t>(sent);
  }
  return true;
}

int ReceiveSome(SocketHandle socket, char* buffer, std::size_t capacity) {
  if (socket == kInvalidSocket) return -1;
  const int chunk = static_cast<int>(capacity > kMaxChunkBytes ? kMaxChunkBytes : capacity);
  const int got = recv(static_cast<SOCKET>(socket), buffer, chunk, 0);
  return got < 0 ? -1 : got;
}

void Shutdown(SocketHandle socket) {
  if (socket != kInvalidSocket) shutdown(static_cast<SOCKET>(socket), SD_BOTH);
}

void ShutdownAndClose(SocketHandle& socket) {
  if (socket == kInvalidSocket) return;
  shutdown(static_cast<SOCKET>(socket), SD_BOTH);
  closesocket(static_cast<SOCKET>(socket));
  socket = kInvalidSocket;
}

}  // namespace quorix::platform
