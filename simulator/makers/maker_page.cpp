#include "maker_page.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <thread>

#include "maker_http.h"

namespace quorix::sim {
namespace {

bool SameNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string Md5Hex(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    hex.push_back(kHex[digest[i] >> 4]);
    hex.push_back(kHex[digest[i] & 0x0F]);
  }
  return hex;
}

std::string Base64(std::string_view text) {
  std::string out(4 * ((text.size() + 2) / 3) + 1, '\0');
  const int length =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                      reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  out.resize(static_cast<std::size_t>(length));
  return out;
}

}  // namespace

std::string MakerCall::Header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (SameNoCase(key, name)) return value;
  }
  return {};
}

bool MakerCall::HasHeader(std::string_view name) const {
  return std::any_of(headers.begin(), headers.end(),
                     [&](const auto& header) { return SameNoCase(header.first, name); });
}

std::optional<std::string> MakerCall::QueryValue(std::string_view name) const {
  const std::string key = std::string(name) + "=";
  std::size_t at = 0;
  while (at <= query.size()) {
    const std::size_t end = std::min(query.find('&', at), query.size());
    const std::string_view pair = std::string_view(query).substr(at, end - at);
    if (pair.substr(0, key.size()) == key) return std::string(pair.substr(key.size()));
    at = end + 1;
  }
  return std::nullopt;
}

bool BasicLoginIs(const MakerCall& call, std::string_view user, std::string_view password) {
  return call.Header("Authorization") == "Basic " + Base64(std::string(user) + ":" + std::string(password));
}

std::string DigestField(std::string_view authorization, std::string_view field) {
  std::size_t at = 0;
  while ((at = authorization.find(field, at)) != std::string_view::npos) {
    const bool starts = at == 0 || authorization[at - 1] == ' ' || authorization[at - 1] == ',';
    const std::size_t after = at + field.size();
    if (!starts || after >= authorization.size() || authorization[after] != '=') {
      at = after;
      continue;
    }
    std::string value;
    std::size_t i = after + 1;
    if (i < authorization.size() && authorization[i] == '"') {
      for (++i; i < authorization.size() && authorization[i] != '"'; ++i) {
        if (authorization[i] == '\\' && i + 1 < authorization.size()) ++i;
        value.push_back(authorization[i]);
      }
    } else {
      for (; i < authorization.size() && authorization[i] != ','; ++i) value.push_back(authorization[i]);
    }
    return value;
  }
  return {};
}

bool DigestLoginIs(const MakerCall& call, std::string_view user, std::string_view password,
                   std::string_view realm, std::string_view nonce) {
  const std::string line = call.Header("Authorization");
  if (line.rfind("Digest ", 0) != 0) return false;
  if (DigestField(line, "username") != user || DigestField(line, "realm") != realm ||
      DigestField(line, "nonce") != nonce) {
    return false;
  }
  const std::string ha1 = Md5Hex(std::string(user) + ":" + std::string(realm) + ":" + std::string(password));
  const std::string ha2 = Md5Hex(call.method + ":" + DigestField(line, "uri"));
  const std::string expected = Md5Hex(ha1 + ":" + std::string(nonce) + ":" + DigestField(line, "nc") + ":" +
                                      DigestField(line, "cnonce") + ":auth:" + ha2);
  return DigestField(line, "response") == expected;
}

MakerReply DigestChallenge(std::string_view realm, std::string_view nonce) {
  MakerReply reply;
  reply.status = 401;
  reply.body = "Unauthorized";
  reply.headers.emplace_back("WWW-Authenticate", "Digest realm=\"" + std::string(realm) + "\", nonce=\"" +
                                                     std::string(nonce) + "\", qop=\"auth\"");
  return reply;
}

void CallLog::Add(const MakerCall& call) {
  std::lock_guard guard(m_lock);
  m_calls.push_back(call);
}

std::vector<MakerCall> CallLog::All() const {
  std::lock_guard guard(m_lock);
  return m_calls;
}

std::size_t CallLog::Count() const {
  std::lock_guard guard(m_lock);
  return m_calls.size();
}

void CallLog::Clear() {
  std::lock_guard guard(m_lock);
  m_calls.clear();
}

MakerCall CallOf(const httplib::Request& request, bool tls) {
  MakerCall call;
  call.method = request.method;
  call.target = request.target;
  const std::size_t question = call.target.find('?');
  call.path = call.target.substr(0, question);
  if (question != std::string::npos) call.query = call.target.substr(question + 1);
  for (const auto& [key, value] : request.headers) call.headers.emplace_back(key, value);
  call.body = request.body;
  call.tls = tls;
  return call;
}

void SendReply(const MakerReply& reply, httplib::Response& response) {
  response.status = reply.status;
  for (const auto& [key, value] : reply.headers) response.set_header(key, value);
  response.set_content(reply.body, reply.content_type);
}

std::optional<MakerReply> AnswerFromPages(const std::vector<std::shared_ptr<MakerPage>>& pages,
                                          const MakerCall& call) {
  for (const auto& page : pages) {
    if (auto reply = page->Answer(call)) return reply;
  }
  return std::nullopt;
}

struct MakerServer::Server {
  std::shared_ptr<MakerPage> page;
  MakerServerSettings settings;
  std::unique_ptr<httplib::Server> http;
  std::thread listener;
  int port = 0;
  std::mutex lock;
  std::condition_variable started;
  bool running = false;
};

MakerServer::MakerServer(std::shared_ptr<MakerPage> page, MakerServerSettings settings)
    : m_server(std::make_unique<Server>()) {
  m_server->page = std::move(page);
  m_server->settings = std::move(settings);
}

MakerServer::~MakerServer() { Stop(); }

namespace {

std::unique_ptr<httplib::Server> TlsServer(const TlsIdentity& identity) {
  const std::unique_ptr<BIO, decltype(&BIO_free)> cert_bio(
      BIO_new_mem_buf(identity.certificate_pem.data(), static_cast<int>(identity.certificate_pem.size())),
      BIO_free);
  const std::unique_ptr<BIO, decltype(&BIO_free)> key_bio(
      BIO_new_mem_buf(identity.key_pem.data(), static_cast<int>(identity.key_pem.size())), BIO_free);
  const std::unique_ptr<X509, decltype(&X509_free)> cert(
      PEM_read_bio_X509(cert_bio.get(), nullptr, nullptr, nullptr), X509_free);
  const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
      PEM_read_bio_PrivateKey(key_bio.get(), nullptr, nullptr, nullptr), EVP_PKEY_free);
  if (!cert || !key) return nullptr;
  auto server = std::make_unique<httplib::SSLServer>(cert.get(), key.get());
  if (!server->is_valid()) return nullptr;
  return server;
}

}  // namespace

bool MakerServer::Start() {
  Server& s = *m_server;
  const bool tls = s.settings.tls.has_value();
  s.http = tls ? TlsServer(*s.settings.tls) : std::make_unique<httplib::Server>();
  if (!s.http) return false;
  const auto handler = [&s, tls](const httplib::Request& request, httplib::Response& response) {
    const auto reply = s.page->Answer(CallOf(request, tls));
    SendReply(
        reply ? *reply
              : MakerReply{.status = 404, .body = "Not Found", .content_type = "text/plain", .headers = {}},
        response);
  };
  s.http->Get(".*", handler);
  s.http->Post(".*", handler);
  s.http->Put(".*", handler);
  s.http->Delete(".*", handler);
  // The server asks for its task queue once its accept loop runs; only then can it be stopped.
  s.http->new_task_queue = [&s] {
    {
      std::lock_guard guard(s.lock);
      s.running = true;
    }
    s.started.notify_all();
    return new httplib::ThreadPool(4);
  };
  if (s.settings.port > 0) {
    s.port = s.http->bind_to_port(s.settings.bind_address, s.settings.port) ? s.settings.port : -1;
  } else {
    s.port = s.http->bind_to_any_port(s.settings.bind_address);
  }
  if (s.port <= 0) return false;
  s.listener = std::thread([server = s.http.get()] { server->listen_after_bind(); });
  std::unique_lock wait(s.lock);
  s.started.wait(wait, [&s] { return s.running; });
  return true;
}

void MakerServer::Stop() {
  Server& s = *m_server;
  if (!s.listener.joinable()) return;
  s.http->stop();
  s.listener.join();
}

int MakerServer::Port() const { return m_server->port; }

}  // namespace quorix::sim
