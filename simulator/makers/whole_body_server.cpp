#include "simulator/makers/whole_body_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

namespace quorix::sim {
namespace {

constexpr std::size_t kMaxHead = 64 * 1024;
constexpr std::size_t kMaxBody = 64 * 1024 * 1024;
constexpr int kReceiveTimeoutSeconds = 10;

const char* Reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 404: return "Not Found";
    default: return "Status";
  }
}

bool SendAll(int connection, const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = ::send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

std::string Trimmed(std::string text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.erase(text.begin());
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.pop_back();
  return text;
}

// The request line and header lines into the call; false for a head that is no request.
bool ParseHead(const std::string& head, MakerCall& call) {
  std::size_t at = head.find("\r\n");
  const std::string line = head.substr(0, at);
  const std::size_t first = line.find(' ');
  const std::size_t second = line.find(' ', first + 1);
  if (first == std::string::npos || second == std::string::npos) return false;
  call.method = line.substr(0, first);
  call.target = line.substr(first + 1, second - first - 1);
  const std::size_t question = call.target.find('?');
  call.path = call.target.substr(0, question);
  if (question != std::string::npos) call.query = call.target.substr(question + 1);
  while (at != std::string::npos && at + 2 < head.size()) {
    const std::size_t next = head.find("\r\n", at + 2);
    const std::string header =
        head.substr(at + 2, next == std::string::npos ? std::string::npos : next - at - 2);
    const std::size_t colon = header.find(':');
    if (colon != std::string::npos)
      call.headers.emplace_back(header.substr(0, colon), Trimmed(header.substr(colon + 1)));
    at = next;
  }
  return true;
}

}  // namespace

WholeBodyServer::WholeBodyServer(std::shared_ptr<MakerPage> page) : m_page(std::move(page)) {}

WholeBodyServer::~WholeBodyServer() { Stop(); }

bool WholeBodyServer::Start() {
  m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
  if (m_listener < 0) return false;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(m_listener, 16) != 0 ||
      ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(m_listener);
    m_listener = -1;
    return false;
  }
  m_port = ntohs(address.sin_port);
  m_thread = std::thread([this] { Run(); });
  return true;
}

void WholeBodyServer::Stop() {
  if (m_listener < 0) return;
  m_stopping = true;
  // Wakes the accept below.
  ::shutdown(m_listener, SHUT_RDWR);
  if (m_thread.joinable()) m_thread.join();
  ::close(m_listener);
  m_listener = -1;
}

void WholeBodyServer::Run() {
  while (!m_stopping) {
    const int connection = ::accept(m_listener, nullptr, nullptr);
    if (connection < 0) {
      if (m_stopping) break;
      continue;
    }
    timeval timeout{.tv_sec = kReceiveTimeoutSeconds, .tv_usec = 0};
    ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    Serve(connection);
    ::close(connection);
  }
}

void WholeBodyServer::Serve(int connection) {
  std::string received;
  char piece[16 * 1024];
  std::size_t head_end = std::string::npos;
  while ((head_end = received.find("\r\n\r\n")) == std::string::npos) {
    if (received.size() > kMaxHead) return;
    const ssize_t n = ::recv(connection, piece, sizeof piece, 0);
    if (n <= 0) return;
    received.append(piece, static_cast<std::size_t>(n));
  }
  MakerCall call;
  if (!ParseHead(received.substr(0, head_end), call)) return;
  const std::string announced = call.Header("Content-Length");
  const std::size_t length = announced.empty() ? 0 : std::strtoul(announced.c_str(), nullptr, 10);
  if (length > kMaxBody) return;
  std::string body = received.substr(head_end + 4);
  while (body.size() < length) {
    const ssize_t n = ::recv(connection, piece, sizeof piece, 0);
    if (n <= 0) return;
    body.append(piece, static_cast<std::size_t>(n));
  }
  call.body = body.substr(0, length);
  const std::optional<MakerReply> answer = m_page->Answer(call);
  const MakerReply reply = answer.value_or(
      MakerReply{.status = 404, .body = "Not Found", .content_type = "text/plain", .headers = {}});
  std::string text = "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) + "\r\n";
  text += "Content-Type: " + reply.content_type + "\r\n";
  text += "Content-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n";
  for (const auto& [name, value] : reply.headers) text.append(name).append(": ").append(value).append("\r\n");
  text += "\r\n";
  SendAll(connection, text);
  SendAll(connection, reply.body);
}

}  // namespace quorix::sim
