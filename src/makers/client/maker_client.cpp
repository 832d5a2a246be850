#include "makers/client/maker_client.h"

namespace quorix::makers {

void CMakerCgiClient::SetInfo(const char* host, int32_t port, const char* user, const char* password) {
  m_ip = host ? host : "";
  m_port = port;
  m_user = user ? user : "";
  m_password = password ? password : "";
}

namespace {

// A host that could end the authority early or start a line is no host: its URL is not formed.
bool PlainHost(const std::string& host) {
  return !host.empty() && host.find_first_of("/?#@\\ \t\r\n") == std::string::npos;
}

}  // namespace

std::string MakerUrl(const CMakerCgiClient& client, const char* scheme, const std::string& path) {
  if (!PlainHost(client.Host())) return {};
  return std::string(scheme) + "://" + client.Host() + ":" + std::to_string(client.Port()) + path;
}

}  // namespace quorix::makers
