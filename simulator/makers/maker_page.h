// The makers' own HTTP interfaces of a simulated camera. A page answers the requests that are its own (its
// paths) and leaves the rest; it checks the login its maker asks for. Pages are mounted on a simulated
// camera's port beside its ONVIF services, or served alone by a MakerServer, over TLS where the maker
// speaks it.
//
//   auto tvt = std::make_shared<TvtPage>(TvtPageSettings{...});
//   camera.AddMakerPage(tvt);          // on the camera's own port
//   MakerServer alone(tvt, {.tls = identity});
//   alone.Start();
//   tvt->Calls();                      // what reached it
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorix::sim {

// One request as it reached a page.
struct MakerCall {
  std::string method;
  std::string target;  // the path and query as sent, nothing decoded or joined
  std::string path;    // the target before its '?'
  std::string query;   // after the '?', as sent
  std::vector<std::pair<std::string, std::string>> headers;  // as they came; the order is the server's
  std::string body;
  bool tls = false;

  // The value of the first header of that name, its case ignored; empty when absent.
  std::string Header(std::string_view name) const;
  bool HasHeader(std::string_view name) const;
  // The value of `name=` in the query (up to the next '&'), as sent; nothing when absent.
  std::optional<std::string> QueryValue(std::string_view name) const;
};

struct MakerReply {
  int status = 200;
  std::string body;
  std::string content_type = "text/plain";
  std::vector<std::pair<std::string, std::string>> headers;
};

class MakerPage {
 public:
  virtual ~MakerPage() = default;
  // Nothing when the request is not the page's: the camera then answers it as it would without the page.
  virtual std::optional<MakerReply> Answer(const MakerCall& call) = 0;
};

// The login checks that the makers' pages share. Each records nothing; the page decides.
bool BasicLoginIs(const MakerCall& call, std::string_view user, std::string_view password);
// A Digest login (RFC 2617, MD5, qop auth) against `realm` and `nonce`: the response is recomputed from the
// line's own uri, nc and cnonce and the call's method as the line names it.
bool DigestLoginIs(const MakerCall& call, std::string_view user, std::string_view password,
                   std::string_view realm, std::string_view nonce);
// The reply that asks for a Digest login.
MakerReply DigestChallenge(std::string_view realm, std::string_view nonce);
// One quoted field of a Digest line ("username", "nc" unquoted too); empty when absent.
std::string DigestField(std::string_view authorization, std::string_view field);

// The pages' record of what reached them, for tests.
class CallLog {
 public:
  void Add(const MakerCall& call);
  std::vector<MakerCall> All() const;
  std::size_t Count() const;
  void Clear();

 private:
  mutable std::mutex m_lock;
  std::vector<MakerCall> m_calls;
};

// A certificate and its key in PEM, for a server that speaks TLS.
struct TlsIdentity {
  std::string certificate_pem;
  std::string key_pem;
};

struct MakerServerSettings {
  std::optional<TlsIdentity> tls;  // none: plain HTTP
  std::string bind_address = "127.0.0.1";
  int port = 0;  // 0: any free port
};

// One page on a port of its own.
class MakerServer {
 public:
  MakerServer(std::shared_ptr<MakerPage> page, MakerServerSettings settings = {});
  ~MakerServer();
  MakerServer(const MakerServer&) = delete;
  MakerServer& operator=(const MakerServer&) = delete;

  bool Start();
  void Stop();
  int Port() const;

 private:
  struct Server;
  std::unique_ptr<Server> m_server;
};

}  // namespace quorix::sim
