// The test side of the wire: plain sockets, so that tests see exactly what the camera sends, resets and
// short answers included.
#pragma once

#include <chrono>
#include <map>
#include <string>

namespace quorix::sim::testing {

struct HttpReply {
  enum class End { kComplete, kClosedEarly, kReset, kTimedOut, kRefused };
  End end = End::kComplete;
  int status = 0;
  std::map<std::string, std::string> headers{};  // names in lower case
  std::string body{};
  size_t content_length = 0;
};

// One client connection; every wait on it ends after `timeout`.
class HttpConnection {
 public:
  explicit HttpConnection(int port, std::chrono::milliseconds timeout = std::chrono::seconds(10));
  ~HttpConnection();
  HttpConnection(const HttpConnection&) = delete;
  HttpConnection& operator=(const HttpConnection&) = delete;

  bool Connected() const { return m_socket >= 0; }
  int ConnectError() const { return m_error; }
  bool SendPost(const std::string& path, const std::string& body,
                const std::string& content_type = "application/soap+xml; charset=utf-8",
                const std::string& extra_headers = "");
  HttpReply Read();

 private:
  int m_socket = -1;
  int m_error = 0;
  std::string m_pending;  // bytes read past the last reply
};

HttpReply Post(int port, const std::string& path, const std::string& body,
               const std::string& content_type = "application/soap+xml; charset=utf-8");

}  // namespace quorix::sim::testing
