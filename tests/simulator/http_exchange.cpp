#include "simulator/http_exchange.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace quorix::sim::testing {
namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

HttpConnection::HttpConnection(int port, std::chrono::milliseconds timeout) {
  m_socket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  timeval limit{};
  limit.tv_sec = static_cast<time_t>(timeout.count() / 1000);
  limit.tv_usec = static_cast<suseconds_t>(timeout.count() % 1000 * 1000);
  setsockopt(m_socket, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  setsockopt(m_socket, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    m_error = errno;
    close(m_socket);
    m_socket = -1;
  }
}

HttpConnection::~HttpConnection() {
  if (m_socket >= 0) close(m_socket);
}

bool HttpConnection::SendPost(const std::string& path, const std::string& body,
                              const std::string& content_type, const std::string& extra_headers) {
  const std::string request =
      "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: " + content_type +
      "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" + extra_headers + "\r\n" + body;
  size_t sent = 0;
  while (sent < request.size()) {
    const ssize_t n = send(m_socket, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return true;
}

HttpReply HttpConnection::Read() {
  HttpReply reply;
  std::string data = std::move(m_pending);
  m_pending.clear();
  size_t header_end = std::string::npos;
  auto more = [&]() {
    char buffer[16384];
    const ssize_t n = recv(m_socket, buffer, sizeof buffer, 0);
    if (n > 0) {
      data.append(buffer, static_cast<size_t>(n));
      return true;
    }
    if (n < 0 && errno == ECONNRESET)
      reply.end = HttpReply::End::kReset;
    else if (n < 0)
      reply.end = HttpReply::End::kTimedOut;
    else
      reply.end = HttpReply::End::kClosedEarly;
    return false;
  };
  while ((header_end = data.find("\r\n\r\n")) == std::string::npos) {
    if (!more()) return reply;
  }
  const std::string head = data.substr(0, header_end);
  reply.status = std::atoi(head.substr(head.find(' ') + 1).c_str());
  for (size_t at = head.find("\r\n"); at != std::string::npos;) {
    const size_t next = head.find("\r\n", at + 2);
    const std::string line =
        head.substr(at + 2, next == std::string::npos ? std::string::npos : next - at - 2);
    const size_t colon = line.find(':');
    if (colon != std::string::npos) {
      reply.headers[Lower(line.substr(0, colon))] = line.substr(line.find_first_not_of(' ', colon + 1));
    }
    at = next;
  }
  reply.content_length = static_cast<size_t>(std::atol(reply.headers["content-length"].c_str()));
  data.erase(0, header_end + 4);
  while (data.size() < reply.content_length) {
    if (!more()) {
      reply.body = data;  // what came before the line went quiet, closed or was reset
      return reply;
    }
  }
  reply.body = data.substr(0, reply.content_length);
  m_pending = data.substr(reply.content_length);
  reply.end = HttpReply::End::kComplete;
  return reply;
}

HttpReply Post(int port, const std::string& path, const std::string& body, const std::string& content_type) {
  HttpConnection connection(port);
  if (!connection.Connected()) return {HttpReply::End::kRefused};
  if (!connection.SendPost(path, body, content_type)) return {HttpReply::End::kReset};
  return connection.Read();
}

}  // namespace quorix::sim::testing
