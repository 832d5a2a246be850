// Plain TCP sockets with time-outs, for reachability tests and raw HTTP exchanges.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>

namespace quorix::platform {

using SocketHandle = std::intptr_t;
inline constexpr SocketHandle kInvalidSocket = -1;

enum class AddressFamily { kIPv4, kAny };

// Starts the system's socket layer once per process (Winsock 2.2); nothing to do on Linux.
void StartSockets();

// Lets another thread end a pending connect at once. The connecting thread registers its socket here while it
// connects; Cancel shuts it down (it never closes a socket it does not own) and fails every later connect.
class SocketCancel {
 public:
  void Cancel();

  // For the connecting code: false when already cancelled; else the socket is registered until Forget.
  bool Register(SocketHandle socket);
  // For the connecting code, once its connect is under way: true when Cancel came first. A cancel before
  // the connect began finds nothing to shut down, so the connect must look for it here.
  bool Cancelled();
  void Forget();

 private:
  std::mutex m_lock;
  SocketHandle m_socket = kInvalidSocket;
  bool m_cancelled = false;
};

// The step of ConnectTcp that failed.
enum class ConnectStep { kNone, kResolve, kSocket, kReceiveTimeout, kSendTimeout, kConnect };

// Resolves `host` (no brackets) and connects to its first address within `timeout_ms`. The socket's receive
// and send time-outs are set to `timeout_ms` too, in that order. kInvalidSocket on any failure, with the
// system's error code in `error` and the step that failed in `failed_step` when given.
SocketHandle ConnectTcp(const std::string& host, int port, int timeout_ms, AddressFamily family,
                        SocketCancel* cancel = nullptr, int* error = nullptr,
                        ConnectStep* failed_step = nullptr);

// True where the send and receive time-outs that ConnectTcp sets bound every later send and receive, so that
// code above may wait on the socket without a wait of its own before each call.
bool SocketTimeoutsBoundEveryWait();

// A listening socket on the IPv4 loopback address with the given queue length; its port in `port`.
SocketHandle ListenLoopback(int backlog, int* port);

// Sends every byte; false when the peer or the time-out stops it.
bool SendAll(SocketHandle socket, const char* data, std::size_t length);

// One receive: the count of bytes (> 0), 0 when the peer closed, -1 on error or time-out.
int ReceiveSome(SocketHandle socket, char* buffer, std::size_t capacity);

// Shuts both directions down without closing: a receive or connect waiting on the socket in another thread
// ends at once. Safe on an invalid handle.
void Shutdown(SocketHandle socket);

// Shuts both directions down, closes, and sets the handle to kInvalidSocket. Safe on an invalid handle.
void ShutdownAndClose(SocketHandle& socket);

}  // namespace quorix::platform
