// A page of the simulated camera on a port of its own, for requests that the camera's own server would hold:
// a POST without a body and without a length line is, by HTTP, a request with no body, and is answered at
// once. One connection at a time, one request each.
#pragma once

#include <sys/socket.h>

#include <array>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "platform/socket.h"
#include "simulator/makers/maker_page.h"

namespace quorix::makers::test {

// The constructor opens the listener and then starts one thread, which accepts, reads, answers and
// closes in turn until the destructor ends it.
class PageServer {
 public:
  explicit PageServer(std::shared_ptr<sim::MakerPage> page) : m_page(std::move(page)) {
    // The listener must exist before the thread starts, because Serve() uses it at once.
    m_listener = platform::ListenLoopback(8, &m_port);
    m_thread = std::thread([this] { Serve(); });
  }
  ~PageServer() {
    // Shutting the listener down makes the blocked accept() fail, which ends the loop. The handle
    // is closed only after the join, so the thread never works on a closed or reused one.
    platform::Shutdown(m_listener);
    m_thread.join();
    platform::ShutdownAndClose(m_listener);
  }
  // The thread holds `this`, so the object must stay where it was built. Deleting the copies also
  // takes away the moves.
  PageServer(const PageServer&) = delete;
  PageServer& operator=(const PageServer&) = delete;

  int Port() const { return m_port; }

 private:
  void Serve() {
    for (;;) {
      platform::SocketHandle peer = ::accept(static_cast<int>(m_listener), nullptr, nullptr);
      // Any failure of accept() ends the server, not only the shutdown.
      if (peer < 0) return;
      const std::string reply = Reply(Read(peer));
      platform::SendAll(peer, reply.data(), reply.size());
      platform::ShutdownAndClose(peer);
    }
  }

  static sim::MakerCall Read(platform::SocketHandle peer) {
    std::string bytes;
    std::array<char, 4096> buffer{};
    std::size_t head_end = std::string::npos;
    while ((head_end = bytes.find("\r\n\r\n")) == std::string::npos) {
      const int n = platform::ReceiveSome(peer, buffer.data(), buffer.size());
      // A peer that closes before the blank line gives an empty call, which is then answered like
      // any other.
      if (n <= 0) return {};
      bytes.append(buffer.data(), static_cast<std::size_t>(n));
    }
    sim::MakerCall call;
    std::istringstream head(bytes.substr(0, head_end));
    std::string line;
    std::getline(head, line);
    std::istringstream request_line(line);
    request_line >> call.method >> call.target;
    const std::size_t question = call.target.find('?');
    call.path = call.target.substr(0, question);
    call.query = question == std::string::npos ? "" : call.target.substr(question + 1);
    while (std::getline(head, line)) {
      // getline() stops at the line feed and leaves the carriage return; the last header has none,
      // because the head was cut before it.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      const std::size_t colon = line.find(':');
      if (colon == std::string::npos) continue;
      const std::size_t value = line.find_first_not_of(' ', colon + 1);
      call.headers.emplace_back(line.substr(0, colon), value == std::string::npos ? "" : line.substr(value));
    }
    const std::string length = call.Header("Content-Length");
    call.body = bytes.substr(head_end + 4);
    // Without a length line nothing more is waited for: the body is whatever came along with the
    // head. This is the case the class is for.
    const std::size_t wanted = length.empty() ? 0 : std::stoul(length);
    while (call.body.size() < wanted) {
      const int n = platform::ReceiveSome(peer, buffer.data(), buffer.size());
      if (n <= 0) break;
      call.body.append(buffer.data(), static_cast<std::size_t>(n));
    }
    return call;
  }

  std::string Reply(const sim::MakerCall& call) const {
    const sim::MakerReply reply =
        m_page->Answer(call).value_or(sim::MakerReply{.status = 404, .body = "none"});
    // The length is counted from the body, and the connection is announced as closing because
    // Serve() closes it after each answer.
    std::string text =
        "HTTP/1.1 " + std::to_string(reply.status) + " Answer\r\nContent-Type: " + reply.content_type +
        "\r\nContent-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n";
    for (const auto& [name, value] : reply.headers)
      text.append(name).append(": ").append(value).append("\r\n");
    return text.append("\r\n").append(reply.body);
  }

  std::shared_ptr<sim::MakerPage> m_page;
  platform::SocketHandle m_listener = platform::kInvalidSocket;
  int m_port = 0;
  std::thread m_thread;
};

}  // namespace quorix::makers::test
