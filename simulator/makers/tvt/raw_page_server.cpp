#include "simulator/makers/tvt/raw_page_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <string>

namespace quorix::sim {
namespace {

constexpr int kReadTimeoutSeconds = 5;
constexpr std::size_t kMaxRequestBytes = 64 * 1024 * 1024;

bool SameName(const std::string& a, const char* b) {
  const std::string other(b);
  if (a.size() != other.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(other[i]))) {
      return false;
    }
  }
  return true;
}

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The request line and headers; false when the peer closed or stalled first.
bool ReadHead(int peer, std::string& data, std::size_t& head_end) {
  char buffer[16384];
  while ((head_end = data.find("\r\n\r\n")) == std::string::npos) {
    const ssize_t n = ::recv(peer, buffer, sizeof buffer, 0);
    if (n <= 0 || data.size() > kMaxRequestBytes) return false;
    data.append(buffer, static_cast<std::size_t>(n));
  }
  return true;
}

MakerCall CallOf(const std::string& head) {
  MakerCall call;
  std::size_t line_end = head.find("\r\n");
  const std::string request_line = head.substr(0, line_end);
  const std::size_t space = request_line.find(' ');
  const std::size_t second = request_line.find(' ', space + 1);
  call.method = request_line.substr(0, space);
  call.target = request_line.substr(space + 1, second - space - 1);
  const std::size_t question = call.target.find('?');
  call.path = call.target.substr(0, question);
  if (question != std::string::npos) call.query = call.target.substr(question + 1);
  while (line_end != std::string::npos && line_end + 2 < head.size()) {
    const std::size_t start = line_end + 2;
    line_end = head.find("\r\n", start);
    const std::string line = head.substr(start, line_end - start);
    const std::size_t colon = line.find(':');
    if (colon != std::string::npos) {
      call.headers.emplace_back(Trimmed(line.substr(0, colon)), Trimmed(line.substr(colon + 1)));
    }
  }
  return call;
}

std::size_t ContentLength(const MakerCall& call) {
  for (const auto& [name, value] : call.headers) {
    if (SameName(name, "Content-Length")) return std::strtoull(value.c_str(), nullptr, 10);
  }
  return 0;
}

void SendAll(int peer, const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = ::send(peer, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<std::size_t>(n);
  }
}

}  // namespace

RawPageServer::RawPageServer(std::shared_ptr<MakerPage> page) : m_page(std::move(page)) {}

RawPageServer::~RawPageServer() { Stop(); }

bool RawPageServer::Start() {
  m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
  if (m_listener < 0) return false;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(m_listener, 16) != 0 ||
      ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    return false;
  }
  m_port = ntohs(address.sin_port);
  m_thread = std::thread([this] {
    for (;;) {
      const int peer = ::accept(m_listener, nullptr, nullptr);
      if (peer < 0 || m_stopping) {
        if (peer >= 0) ::close(peer);
        return;
      }
      Serve(peer);
      ::close(peer);
    }
  });
  return true;
}

void RawPageServer::Stop() {
  if (m_listener < 0) return;
  m_stopping = true;
  // Wakes the accept.
  ::shutdown(m_listener, SHUT_RDWR);
  if (m_thread.joinable()) m_thread.join();
  ::close(m_listener);
  m_listener = -1;
}

void RawPageServer::Serve(int peer) {
  timeval timeout{.tv_sec = kReadTimeoutSeconds, .tv_usec = 0};
  ::setsockopt(peer, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  std::string data;
  std::size_t head_end = 0;
  if (!ReadHead(peer, data, head_end)) return;
  MakerCall call = CallOf(data.substr(0, head_end));
  const std::size_t body_length = ContentLength(call);
  if (body_length > kMaxRequestBytes) return;
  std::string body = data.substr(head_end + 4);
  char buffer[65536];
  while (body.size() < body_length) {
    const ssize_t n = ::recv(peer, buffer, sizeof buffer, 0);
    if (n <= 0) return;
    body.append(buffer, static_cast<std::size_t>(n));
  }
  call.body = body.substr(0, body_length);
  const std::optional<MakerReply> reply = m_page->Answer(call);
  const MakerReply answer = reply ? *reply : MakerReply{.status = 404, .body = "Not Found", .headers = {}};
  std::string response =
      "HTTP/1.1 " + std::to_string(answer.status) + " Status\r\nContent-Type: " + answer.content_type +
      "\r\nContent-Length: " + std::to_string(answer.body.size()) + "\r\nConnection: close\r\n";
  for (const auto& [name, value] : answer.headers) {
    response.append(name).append(": ").append(value).append("\r\n");
  }
  response.append("\r\n").append(answer.body);
  SendAll(peer, response);
}

}  // namespace quorix::sim
