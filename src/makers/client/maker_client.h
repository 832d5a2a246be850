// The shape that every maker's client shares: the camera's host, port and login, given once with SetInfo.
// A client lives on the stack of the operation that needs it, for one task, and keeps nothing else.
#pragma once

#include <cstdint>
#include <string>

namespace quorix::makers {

class CMakerCgiClient {
 public:
  // Texts may be null (empty); the host goes into URLs as given, IPv6 in brackets.
  void SetInfo(const char* host, int32_t port, const char* user, const char* password);

  const std::string& Host() const { return m_ip; }
  int32_t Port() const { return m_port; }
  const std::string& User() const { return m_user; }
  const std::string& Password() const { return m_password; }

 protected:
  std::string m_ip = "127.0.0.1";
  int32_t m_port = 80;
  std::string m_user;
  std::string m_password;
};

// scheme "://host:port" + path, the maker URLs' common start; empty (which no sender sends) for a host that
// holds a character that would change the URL's shape.
std::string MakerUrl(const CMakerCgiClient& client, const char* scheme, const std::string& path);

}  // namespace quorix::makers
