// A one-shot HTTP exchange against a loopback peer that answers from a script.
#include "base/raw_http.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <optional>
#include <string>
#include <thread>

namespace quorix {
namespace {

// Accepts one connection, reads the request head, sends `reply`, then closes or holds the line open until
// the test ends.
class ScriptedPeer {
 public:
  // Listens on a loopback port chosen by the system and starts the serving thread. The thread
  // starts even when binding failed: accept then fails, Serve ends, and the destructor can join as
  // usual.
  ScriptedPeer(std::string reply, bool hold_open, int family = AF_INET)
      : m_reply(std::move(reply)), m_holdOpen(hold_open) {
    m_listener = socket(family, SOCK_STREAM, 0);
    const int on = 1;
    setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (family == AF_INET6) {
      sockaddr_in6 address{};
      address.sin6_family = AF_INET6;
      address.sin6_addr = in6addr_loopback;
      // The port is still 0 here, which asks for any free one; getsockname then reads back which
      // it was.
      m_ok = bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
      socklen_t size = sizeof address;
      getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size);
      m_port = ntohs(address.sin6_port);
    } else {
      sockaddr_in address{};
      address.sin_family = AF_INET;
      address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      m_ok = bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
      socklen_t size = sizeof address;
      getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size);
      m_port = ntohs(address.sin_port);
    }
    m_ok = m_ok && listen(m_listener, 4) == 0;
    m_thread = std::thread([this] { Serve(); });
  }
  // The order matters: the release frees a Serve that holds its connection, the shutdown wakes one
  // still waiting in accept, and only after the join is the descriptor closed, so the thread never
  // uses a closed one.
  ~ScriptedPeer() {
    m_release.set_value();
    shutdown(m_listener, SHUT_RDWR);
    m_thread.join();
    close(m_listener);
  }
  bool ok() const { return m_ok; }
  int port() const { return m_port; }
  // What the peer read before the client's request head ended or the client closed; nothing when neither
  // happened within a few seconds.
  std::optional<std::string> request() {
    // A promise hands out its future once, so request() may be called only once for each peer.
    auto future = m_request.get_future();
    if (future.wait_for(std::chrono::seconds(5)) != std::future_status::ready) return std::nullopt;
    return future.get();
  }

 private:
  void Serve() {
    const int peer = accept(m_listener, nullptr, nullptr);
    if (peer < 0) {
      // Fulfilled with an empty text so that request() does not wait out its five seconds.
      m_request.set_value("");
      return;
    }
    std::string head;
    char buffer[512];
    // The head may arrive in pieces, so the search covers everything read so far. A client that
    // closes early ends the loop with what came.
    while (head.find("\r\n\r\n") == std::string::npos) {
      const ssize_t n = recv(peer, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      head.append(buffer, static_cast<std::size_t>(n));
    }
    m_request.set_value(head);
    // MSG_NOSIGNAL makes a client that has already gone an error return instead of a SIGPIPE that
    // would end the test program.
    send(peer, m_reply.data(), m_reply.size(), MSG_NOSIGNAL);
    // With the line held open the client cannot take the end of the connection for the end of the
    // reply.
    if (m_holdOpen) m_release.get_future().wait();
    close(peer);
  }

  std::string m_reply;
  bool m_holdOpen;
  bool m_ok = false;
  int m_listener = -1;
  int m_port = 0;
  std::promise<std::string> m_request;
  std::promise<void> m_release;
  std::thread m_thread;
};

constexpr int kShortTimeoutMs = 500;  // only for peers that stay silent on purpose
constexpr const char* kRequest = "GET /cgi-bin/x HTTP/1.0\r\n\r\n";

struct Exchange {
  bool result;
  int length;
  std::string reply;
};

// Runs one connect, send and receive. A failed connect gives false with length -1; otherwise the
// reply is cut to the length that SendHttpWinSock reported.
Exchange ExchangeWith(ScriptedPeer& peer, const char* host, int capacity = 8192) {
  SocketHandle socket = kInvalidSocket;
  Exchange out{false, -1, {}};
  if (!ConnectWinSock(socket, host, peer.port(), kShortTimeoutMs)) return out;
  std::string buffer(static_cast<std::size_t>(capacity), '\0');
  out.result = SendHttpWinSock(socket, kRequest, buffer.data(), capacity, &out.length, 0);
  out.reply = buffer.substr(0, out.length < 0 ? 0 : static_cast<std::size_t>(out.length));
  platform::ShutdownAndClose(socket);
  return out;
}

TEST(RawHttp, SuccessComesFromTheStatusLineOnly) {
  struct Case {
    const char* name;
    std::string reply;
    bool expected;
  };
  // The second reply has "200 OK" only in its body and the fourth lacks the protocol in front, so
  // searching for those words alone would get both wrong.
  const Case cases[] = {
      {"ok", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nhi", true},
      {"error page that quotes success", "HTTP/1.1 404 Not Found\r\n\r\n<p>expected 200 OK</p>", false},
      {"status without its words", "HTTP/1.1 200\r\n\r\n", false},
      {"no status line", "200 OK\r\n", false},
  };
  for (const auto& c : cases) {
    // The peer closes after its reply, so the end of the connection marks the end of the answer.
    ScriptedPeer peer(c.reply, false);
    ASSERT_TRUE(peer.ok());
    const auto exchange = ExchangeWith(peer, "127.0.0.1");
    EXPECT_EQ(exchange.result, c.expected) << c.name;
    EXPECT_EQ(exchange.reply, c.reply) << c.name;
    EXPECT_EQ(peer.request(), std::optional<std::string>(kRequest)) << c.name;
  }
}

TEST(RawHttp, APeerThatHoldsTheLineOpenHasAnsweredOnceTwoThousandBytesCame) {
  const std::string head = "HTTP/1.1 200 OK\r\n\r\n";
  // The head takes 19 bytes, so 1980 or 1981 fillers follow. It announces no length: at 1999 bytes
  // the client waits until its timeout and reports failure, though the length still counts what
  // came; one byte more is enough.
  for (const int total : {1999, 2000}) {
    ScriptedPeer peer(head + std::string(static_cast<std::size_t>(total) - head.size(), 'x'), true);
    const auto exchange = ExchangeWith(peer, "127.0.0.1");
    EXPECT_EQ(exchange.result, total >= 2000) << total;
    EXPECT_EQ(exchange.length, total);
  }
}

TEST(RawHttp, AReplyWholeByItsLengthEndsTheWaitOfAPeerThatHoldsTheLineOpen) {
  // The lower-case name and the two spaces before the 5 check that the length header is read
  // loosely; "hello" is exactly five bytes.
  const std::string reply = "HTTP/1.1 200 OK\r\ncontent-length:  5\r\n\r\nhello";
  ScriptedPeer peer(reply, true);
  const auto start = std::chrono::steady_clock::now();
  const auto exchange = ExchangeWith(peer, "127.0.0.1");
  // Ending before the timeout shows that the announced length stopped the wait, since the peer
  // neither closes nor sends 2000 bytes.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(kShortTimeoutMs));
  EXPECT_TRUE(exchange.result);
  EXPECT_EQ(exchange.reply, reply);
}

TEST(RawHttp, AReplyAsLongAsTheBufferFillsItAndIsSearchedWithinIt) {
  ScriptedPeer peer("HTTP/1.1 200 OK\r\n\r\n" + std::string(100, 'y'), true);
  // The reply has 119 bytes and the buffer 64, so the head and 45 fillers fit. A full buffer ends
  // the exchange with success although the peer holds the line open.
  const auto exchange = ExchangeWith(peer, "127.0.0.1", 64);
  EXPECT_TRUE(exchange.result);
  EXPECT_EQ(exchange.length, 64);
}

TEST(RawHttp, ABracketedIPv6HostIsReached) {
  ScriptedPeer peer("HTTP/1.1 200 OK\r\n\r\n", false, AF_INET6);
  // A machine without IPv6 fails at bind, which skips the test instead of failing it.
  if (!peer.ok()) GTEST_SKIP() << "no IPv6 loopback here";
  EXPECT_TRUE(ExchangeWith(peer, "[::1]").result);
}

TEST(RawHttp, ConnectingAgainClosesTheOldSocketAlsoWhenTheNewConnectFails) {
  ScriptedPeer peer("HTTP/1.1 200 OK\r\n\r\n", true);
  SocketHandle socket = kInvalidSocket;
  ASSERT_TRUE(ConnectWinSock(socket, "127.0.0.1", peer.port(), kShortTimeoutMs));
  EXPECT_FALSE(ConnectWinSock(socket, "127.0.0.1", 1, kShortTimeoutMs));  // nothing listens on port 1
  // The failed connect must leave no handle behind. Were the old socket still open, the peer would
  // stay in recv and request() would give nothing after five seconds.
  EXPECT_EQ(socket, kInvalidSocket);
  // The peer reads the end of its connection, with no request on it, only when the old socket was closed.
  EXPECT_EQ(peer.request(), std::optional<std::string>("")) << "the old socket is still open";
}

}  // namespace
}  // namespace quorix
