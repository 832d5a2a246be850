// A raw TCP connection with a one-shot HTTP exchange, for the makers' CGI senders that keep their own socket.
#pragma once

#include <string>
#include <string_view>

#include "platform/socket.h"

namespace quorix {

using platform::kInvalidSocket;
using platform::SocketHandle;

// Closes whatever `socket` holds, then connects to host:port within `timeout_ms`, which also becomes the
// socket's send and receive time-out. A bracketed IPv6 host is reached without its brackets; other hosts
// are resolved to IPv4. `cancel`, when given, ends the connect at once. On failure `socket` is
// kInvalidSocket.
bool ConnectWinSock(SocketHandle& socket, std::string_view host, int port, int timeout_ms,
                    platform::SocketCancel* cancel = nullptr);

// Sends the request and receives the reply into `reply` (not terminated). True when the reply's status
// line says "200 OK".
bool SendHttpWinSock(SocketHandle socket, std::string_view request, char* reply, int capacity,
                     int* reply_length, int unused);

// Receives until the peer closes, the reply is whole by its Content-Length, the buffer is full or the
// receive time-out ends it. A time-out counts as success only after 2000 bytes or more, for peers that keep
// the connection open without saying how long their reply is.
bool RecvHttpWinSock(SocketHandle socket, char* buffer, int capacity, int* length);

}  // namespace quorix
