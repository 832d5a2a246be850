#include "makers/client/maker_client.h"

namespace quorix::makers {

void CMakerCgiClient::SetInfo(const char* host, int32_t port, const char* user, const char* password) {
  m_ip = host ? host : "";
  m_port = port;
  m_user = user ? user : "";
  m_password = password ? password : "";
}

std::string MakerUrl(const CMakerCgiClient& client, const char* scheme, const std::string& path) {
  return std::string(scheme) + "://" + client.Host() + ":" + std::to_string(client.Port()) + path;
}

}  // namespace quorix::makers
