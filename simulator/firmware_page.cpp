/*
 * Serves one upload path over HTTP and records what reaches it. A request passes the login check,
 * then its body is hashed piece by piece, then it gets a status or a reset; a refused one gets a
 * challenge instead. Either way an arrival is kept for the test to read. Start binds the port,
 * runs the server on a thread of its own and returns once the server loop is up; Stop ends that
 * thread. The server's lock guards the nonces, the arrivals and the running flag, which the worker
 * threads share.
 */
#include "firmware_page.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <condition_variable>
#include <set>
#include <thread>

#include "connections.h"

namespace quorix::sim {
namespace {

constexpr char kRealm[] = "firmware";
constexpr size_t kNonceBytes = 16;
// The limit on waiting for a client to send or take data, so that a silent client does not hold a
// worker for good.
constexpr time_t kIoSeconds = 10;
constexpr size_t kWorkers = 4;

std::string Hex(const unsigned char* bytes, size_t length) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (size_t i = 0; i < length; ++i) {
    hex.push_back(kDigits[bytes[i] >> 4]);
    hex.push_back(kDigits[bytes[i] & 0xf]);
  }
  return hex;
}

std::string Md5(const std::string& text) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned length = 0;
  EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_md5(), nullptr);
  return Hex(digest.data(), length);
}

// A SHA-256 fed in pieces, so a body of any length needs only this context. Hex finishes the
// digest: call it once, after the last Add.
class Sha256 {
 public:
  Sha256() : m_context(EVP_MD_CTX_new()) { EVP_DigestInit_ex(m_context, EVP_sha256(), nullptr); }
  ~Sha256() { EVP_MD_CTX_free(m_context); }
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;
  void Add(const void* data, size_t length) { EVP_DigestUpdate(m_context, data, length); }
  std::string Hex() {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned length = 0;
    EVP_DigestFinal_ex(m_context, digest.data(), &length);
    return sim::Hex(digest.data(), length);
  }

 private:
  EVP_MD_CTX* m_context;
};

// The value of key="..." or key=token in a Digest authorization.
std::string Parameter(const std::string& header, const std::string& key) {
  size_t at = 0;
  while ((at = header.find(key + "=", at)) != std::string::npos) {
    // A key counts only at the start of a parameter. Looking for "nonce" in cnonce="a", nonce="b"
    // first finds the tail of cnonce, sees the c before it and goes on to b.
    const bool starts = at == 0 || header[at - 1] == ' ' || header[at - 1] == ',';
    at += key.size() + 1;
    if (!starts) continue;
    if (at < header.size() && header[at] == '"') {
      const size_t end = header.find('"', at + 1);
      // A quote that is never closed gives an empty value, the same as a missing parameter.
      return end == std::string::npos ? std::string() : header.substr(at + 1, end - at - 1);
    }
    // An unquoted value ends at a comma or a space; when neither follows, the length is larger
    // than what is left and substr stops at the end of the header.
    return header.substr(at, header.find_first_of(", ", at) - at);
  }
  return {};
}

std::string Base64(const std::string& text) {
  // Four characters for each three bytes begun, and one more for the zero that EVP_EncodeBlock
  // writes at the end. Five bytes take 9 here, and the resize below cuts that to the 8 of the
  // text.
  std::string out(4 * ((text.size() + 2) / 3) + 1, '\0');
  const int length =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                      reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  out.resize(static_cast<size_t>(length));
  return out;
}

}  // namespace

// Makes the pattern in blocks of 64 KiB and hashes each, so the length is not bound by memory. A
// length of 0 gives the hash of empty input.
std::string PatternSha256(uint64_t length) {
  Sha256 sha;
  std::array<uint8_t, 65536> block{};
  for (uint64_t offset = 0; offset < length;) {
    const size_t n = static_cast<size_t>(std::min<uint64_t>(block.size(), length - offset));
    // The pattern depends on the place in the whole file, not in the block, so the offset must be
    // added.
    for (size_t i = 0; i < n; ++i) block[i] = PatternByte(offset + i);
    sha.Add(block.data(), n);
    offset += n;
  }
  return sha.Hex();
}

struct FirmwarePage::Server {
  explicit Server(FirmwarePageSettings s) : settings(std::move(s)) {}

  std::string NewNonce() {
    std::array<unsigned char, kNonceBytes> raw{};
    RAND_bytes(raw.data(), static_cast<int>(raw.size()));
    std::string nonce = Hex(raw.data(), raw.size());
    // Locked only for the insert. Authorized later accepts just the nonces remembered here.
    std::lock_guard guard(lock);
    nonces.insert(nonce);
    return nonce;
  }

  // Takes the lock itself to look up the nonce, so it must not be called with the lock held.
  bool Authorized(const httplib::Request& request) {
    const std::string header = request.get_header_value("Authorization");
    switch (settings.auth) {
      case FirmwareAuth::kNone: return true;
      case FirmwareAuth::kBasic: return header == "Basic " + Base64(settings.user + ":" + settings.password);
      case FirmwareAuth::kDigest: break;
    }
    if (header.rfind("Digest ", 0) != 0) return false;
    const std::string nonce = Parameter(header, "nonce");
    {
      std::lock_guard guard(lock);
      if (nonces.count(nonce) == 0) return false;
    }
    // The uri must be the request's own, as a server that follows the standard checks.
    const std::string uri = Parameter(header, "uri");
    if (Parameter(header, "username") != settings.user || Parameter(header, "realm") != kRealm ||
        uri != request.target) {
      return false;
    }
    // The Digest answer with qop: the hash of user, realm and password, then the nonce, the
    // client's nc, cnonce and qop, then the hash of method and uri, joined by colons and hashed
    // again.
    const std::string ha1 = Md5(settings.user + ":" + kRealm + ":" + settings.password);
    const std::string ha2 = Md5(request.method + ":" + uri);
    const std::string expected =
        Md5(ha1 + ":" + nonce + ":" + Parameter(header, "nc") + ":" + Parameter(header, "cnonce") + ":" +
            Parameter(header, "qop") + ":" + ha2);
    return Parameter(header, "response") == expected;
  }

  void Challenge(httplib::Response& response) {
    response.status = 401;
    if (settings.auth == FirmwareAuth::kDigest) {
      response.set_header("WWW-Authenticate", std::string("Digest realm=\"") + kRealm +
                                                  "\", qop=\"auth\", nonce=\"" + NewNonce() +
                                                  "\", opaque=\"x\"");
    } else {
      response.set_header("WWW-Authenticate", std::string("Basic realm=\"") + kRealm + "\"");
    }
    // The body that may follow was not read: the connection cannot carry another request.
    response.set_header("Connection", "close");
  }

  FirmwareArrival ArrivalOf(const httplib::Request& request) const {
    FirmwareArrival arrival;
    arrival.method = request.method;
    arrival.path = request.path;
    arrival.user_agent = request.get_header_value("User-Agent");
    arrival.content_type = request.get_header_value("Content-Type");
    arrival.authorization = request.get_header_value("Authorization");
    // The leading zero makes a missing header read as 0, where stoull would throw on an empty
    // string; "120" becomes "0120" and is still 120.
    arrival.announced = std::stoull("0" + request.get_header_value("Content-Length"));
    return arrival;
  }

  // Called from the queue's factory and again when listening ends. The second call frees Start
  // when the loop never got as far as asking for a queue.
  void MarkRunning() {
    {
      std::lock_guard guard(lock);
      running = true;
    }
    started.notify_all();
  }

  void Keep(FirmwareArrival arrival) {
    std::lock_guard guard(lock);
    arrivals.push_back(std::move(arrival));
  }

  void Upload(const httplib::Request& request, httplib::Response& response,
              const httplib::ContentReader& read) {
    FirmwareArrival arrival = ArrivalOf(request);
    arrival.authorized = Authorized(request);
    // The body is left unread here, which is why Challenge closes the connection.
    if (!arrival.authorized) {
      Challenge(response);
      arrival.answered = response.status;
      Keep(std::move(arrival));
      return;
    }
    Sha256 sha;
    read([&](const char* data, size_t length) {
      sha.Add(data, length);
      arrival.received += length;
      // True asks for the next piece; false would break off the upload.
      return true;
    });
    arrival.sha256 = sha.Hex();
    if (settings.drop && arrival.received > 0) {
      // Kept before the reset, so a client that sees its connection drop finds the arrival already
      // recorded. Its answered field stays 0.
      Keep(std::move(arrival));
      ResetConnection(request.local_port, request.remote_port);
      return;
    }
    // With probe_status 204 and status 200, an empty request gets 204 and one with a body gets
    // 200; with probe_status 0 both get 200.
    response.status =
        arrival.received == 0 && settings.probe_status != 0 ? settings.probe_status : settings.status;
    response.set_content("done", "text/plain");
    arrival.answered = response.status;
    Keep(std::move(arrival));
  }

  FirmwarePageSettings settings;
  httplib::Server http;
  std::thread listener;
  int port = 0;
  mutable std::mutex lock;
  std::condition_variable started;
  bool running = false;
  std::set<std::string> nonces;
  std::vector<FirmwareArrival> arrivals;
};

FirmwarePage::FirmwarePage(FirmwarePageSettings settings)
    : m_server(std::make_unique<Server>(std::move(settings))) {}

FirmwarePage::~FirmwarePage() { Stop(); }

bool FirmwarePage::Start() {
  Server& s = *m_server;
  s.http.set_read_timeout(kIoSeconds, 0);
  s.http.set_write_timeout(kIoSeconds, 0);
  // A request that announces its body waits for this answer first: a login that fails is refused before
  // a byte of the file is sent.
  s.http.set_expect_100_continue_handler([&s](const httplib::Request& request, httplib::Response& response) {
    // 100 invites the body, and Upload then checks the login again. A refusal is recorded here
    // because the request goes no further.
    if (s.Authorized(request)) return 100;
    FirmwareArrival arrival = s.ArrivalOf(request);
    s.Challenge(response);
    arrival.answered = response.status;
    s.Keep(std::move(arrival));
    return response.status;
  });
  s.http.Post(s.settings.path,
              [&s](const httplib::Request& request, httplib::Response& response,
                   const httplib::ContentReader& read) { s.Upload(request, response, read); });
  // The server asks for its queue once its loop runs; until then a stop would not reach it.
  s.http.new_task_queue = [&s] {
    s.MarkRunning();
    // The server takes ownership of the pool and deletes it when its loop ends.
    return new httplib::ThreadPool(kWorkers);
  };
  // Bound before the thread starts, so Port and Url are right as soon as Start returns and no
  // worker sees the port change.
  s.port = s.http.bind_to_any_port(s.settings.bind_address);
  // No thread exists yet at this point, so a later Stop finds nothing to join and returns.
  if (s.port <= 0) return false;
  s.listener = std::thread([&s] {
    try {
      s.http.listen_after_bind();
    } catch (...) {
      // Nothing may leave the thread.
    }
    s.MarkRunning();
  });
  std::unique_lock wait(s.lock);
  s.started.wait(wait, [&s] { return s.running; });
  return true;
}

// May be called again, as the destructor does: after the join the thread is no longer joinable.
// The order matters: stop ends the accepting, the shutdown ends connections that workers still
// wait on, and only then can the join finish soon.
void FirmwarePage::Stop() {
  if (!m_server->listener.joinable()) return;
  m_server->http.stop();
  ShutDownConnections(m_server->port);
  m_server->listener.join();
}

int FirmwarePage::Port() const { return m_server->port; }

std::string FirmwarePage::Url() const {
  return "http://" + m_server->settings.bind_address + ":" + std::to_string(m_server->port) +
         m_server->settings.path;
}

std::vector<FirmwareArrival> FirmwarePage::Arrivals() const {
  // The caller gets a copy made under the lock, since a worker may be adding an arrival at the
  // same moment.
  std::lock_guard guard(m_server->lock);
  return m_server->arrivals;
}

}  // namespace quorix::sim
