#include "platform/socket.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

namespace quorix::platform {
namespace {

constexpr int kMsPerSecond = 1000;
constexpr int kUsPerMs = 1000;

struct AddrInfoDeleter {
  void operator()(addrinfo* list) const { freeaddrinfo(list); }
};

// The receive time-out, then the send time-out; kNone when both are set.
ConnectStep SetTimeouts(int fd, int timeout_ms) {
  timeval tv{};
  tv.tv_sec = timeout_ms / kMsPerSecond;
  tv.tv_usec = (timeout_ms % kMsPerSecond) * kUsPerMs;
  if (setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv) != 0) return ConnectStep::kReceiveTimeout;
  if (setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv) != 0) return ConnectStep::kSendTimeout;
  return ConnectStep::kNone;
}

// Waits for a connect under way to end, within the time-out.
bool AwaitConnect(int fd, int timeout_ms) {
  pollfd pfd{fd, POLLOUT, 0};
  int rc;
  do {
    rc = poll(&pfd, 1, timeout_ms);
  } while (rc < 0 && errno == EINTR);
  int error = 0;
  socklen_t size = sizeof error;
  if (rc == 0) errno = ETIMEDOUT;
  const bool hung_up = rc == 1 && (pfd.revents & (POLLERR | POLLHUP)) != 0;
  const bool connected =
      rc == 1 && getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0 && !hung_up;
  if (error != 0) errno = error;
  if (error == 0 && hung_up) errno = ECONNABORTED;  // shut down by SocketCancel
  return connected;
}

// A connect that gives up after the time-out instead of the system's own minutes. The socket's send
// time-out, set before, bounds a blocking connect on Linux, which spares the switches to and from
// non-blocking mode and the wait; a shutdown from SocketCancel ends it at once. Without a time-out the
// socket stays non-blocking while it connects, since a send time-out of 0 would wait for ever.
bool ConnectWithin(int fd, const sockaddr* address, socklen_t length, int timeout_ms, SocketCancel* cancel) {
  // A cancel that came between the socket's registration and the start of its connect shut down a socket
  // that was not yet connecting, which a blocking connect would not notice: with a cancel the connect starts
  // non-blocking and looks for it once the connect is under way, when a later shutdown ends the wait.
  if (timeout_ms > 0 && cancel == nullptr) {
    if (connect(fd, address, length) == 0) return true;
    if (errno == EINPROGRESS) errno = ETIMEDOUT;  // what a blocking connect says when its time-out ran out
    return errno == EINTR && AwaitConnect(fd, timeout_ms);
  }
  const int flags = fcntl(fd, F_GETFL, 0);
  if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0) return false;
  const int rc = connect(fd, address, length);
  if (rc != 0 && errno == EINPROGRESS && cancel != nullptr && cancel->Cancelled()) {
    errno = ECANCELED;
    return false;
  }
  const bool connected = rc == 0 || (errno == EINPROGRESS && AwaitConnect(fd, timeout_ms));
  return connected && fcntl(fd, F_SETFL, flags) == 0;
}

}  // namespace

void StartSockets() {}

bool SocketTimeoutsBoundEveryWait() { return true; }

SocketHandle ConnectTcp(const std::string& host, int port, int timeout_ms, AddressFamily family,
                        SocketCancel* cancel, int* error, ConnectStep* failed_step) {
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
  const int resolved = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &raw);
  if (resolved != 0 || raw == nullptr) {
    failure = resolved != 0 ? resolved : EAI_NONAME;
    return kInvalidSocket;
  }
  const std::unique_ptr<addrinfo, AddrInfoDeleter> list(raw);
  step = ConnectStep::kSocket;
  const int fd = socket(list->ai_family, list->ai_socktype | SOCK_CLOEXEC, list->ai_protocol);
  if (fd < 0) {
    failure = errno;
    return kInvalidSocket;
  }
  step = ConnectStep::kConnect;
  if (cancel != nullptr && !cancel->Register(fd)) {
    close(fd);
    failure = ECANCELED;
    return kInvalidSocket;
  }
  const ConnectStep timeouts = SetTimeouts(fd, timeout_ms);
  if (timeouts != ConnectStep::kNone) step = timeouts;
  const bool connected = timeouts == ConnectStep::kNone &&
                         ConnectWithin(fd, list->ai_addr, list->ai_addrlen, timeout_ms, cancel);
  if (!connected) failure = errno != 0 ? errno : ETIMEDOUT;
  if (cancel != nullptr) cancel->Forget();
  if (!connected) {
    close(fd);
    return kInvalidSocket;
  }
  step = ConnectStep::kNone;
  return fd;
}

SocketHandle ListenLoopback(int backlog, int* port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return kInvalidSocket;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, backlog) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    close(fd);
    return kInvalidSocket;
  }
  if (port != nullptr) *port = ntohs(address.sin_port);
  return fd;
}

bool SendAll(SocketHandle socket, const char* data, std::size_t length) {
  if (socket == kInvalidSocket) return false;
  while (length > 0) {
    const ssize_t sent = send(static_cast<int>(socket), data, length, MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    data += sent;
    length -= static_cast<std::size_t>(sent);
  }
  return true;
}

int ReceiveSome(SocketHandle socket, char* buffer, std::size_t capacity) {
  if (socket == kInvalidSocket) return -1;
  ssize_t got;
  do {
    got = recv(static_cast<int>(socket), buffer, capacity, 0);
  } while (got < 0 && errno == EINTR);
  return got < 0 ? -1 : static_cast<int>(got);
}

void Shutdown(SocketHandle socket) {
  if (socket != kInvalidSocket) shutdown(static_cast<int>(socket), SHUT_RDWR);
}

void ShutdownAndClose(SocketHandle& socket) {
  if (socket == kInvalidSocket) return;
  shutdown(static_cast<int>(socket), SHUT_RDWR);
  close(static_cast<int>(socket));
  socket = kInvalidSocket;
}

}  // namespace quorix::platform
