// The HTTP client against a local server: what reaches the server (method, headers, authorization, a body
// streamed from a file) and what the caller gets back (status, header block, body within its limit), and
// requests that must not go out at all.
#include "base/http_client.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <thread>

#include "base/base64.h"
#include "base/digest_authorization.h"

namespace quorix {
namespace {

// An httplib server on a free loopback port, run by its own thread. Tests register their handlers
// first, then call Start, and only then build addresses, because the port is 0 until Start has
// bound it.
class LocalServer {
 public:
  LocalServer() {
    // httplib asks for its task queue when its listening loop begins, which makes this hook the
    // signal that Start waits for. The server takes ownership of the returned pool.
    server.new_task_queue = [this] {
      {
        std::lock_guard guard(lock);
        running = true;
      }
      changed.notify_all();
      return new httplib::ThreadPool(4);
    };
  }
  ~LocalServer() { Stop(); }

  void Start() {
    // Binding happens on the caller's thread, so the port is known before the listener runs.
    port = server.bind_to_any_port("127.0.0.1");
    listener = std::thread([this] { server.listen_after_bind(); });
    std::unique_lock wait(lock);
    // The predicate covers a listener that signalled before this wait began.
    changed.wait(wait, [this] { return running; });
  }
  // May be called repeatedly: a test, TearDown and the destructor can each do so, and after the
  // first join, or without a Start, it returns at once.
  void Stop() {
    if (!listener.joinable()) return;
    server.stop();
    listener.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

  httplib::Server server;
  int port = 0;
  // Atomic because handlers run on the pool's threads while the test reads it.
  std::atomic<int> hits{0};
  std::mutex lock;
  std::condition_variable changed;
  bool running = false;
  std::thread listener;
};

class HttpClientTest : public ::testing::Test {
 protected:
  void TearDown() override {
    m_server.Stop();
    for (const auto& file : m_files) std::filesystem::remove(file);
  }

  // Writes a temporary file whose byte i is i * 7 modulo 256, so byte 37 is 259 - 256 = 3.
  // Neighbouring bytes differ, which exposes lost or shifted data. The process id and the file's
  // index keep names apart, and TearDown removes the file.
  std::string File(size_t length) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("http-client-" + std::to_string(::getpid()) + "-" + std::to_string(m_files.size()));
    std::ofstream out(path, std::ios::binary);
    for (size_t i = 0; i < length; ++i) out.put(static_cast<char>(i * 7));
    m_files.push_back(path.string());
    return path.string();
  }

  // Call it after Start, since the address takes in the bound port.
  HttpRequest Request(const std::string& path, const std::string& method = "GET") {
    HttpRequest request;
    request.url = m_server.Url(path);
    request.method = method;
    return request;
  }

  LocalServer m_server;
  std::vector<std::string> m_files;
};

TEST_F(HttpClientTest, AnAnswerGivesItsStatusHeaderBlockAndBodyWithinTheLimit) {
  m_server.server.Get("/info", [](const httplib::Request&, httplib::Response& response) {
    response.status = 204;
    response.set_header("X-Camera", "sim");
  });
  m_server.server.Get("/big", [](const httplib::Request&, httplib::Response& response) {
    response.set_content(std::string(10000, 'b'), "text/plain");
  });
  m_server.Start();

  const HttpAnswer info = SendHttp(Request("/info"));
  EXPECT_EQ(info.status, 204);
  EXPECT_EQ(info.error, HttpError::kNone);
  EXPECT_EQ(info.headers.rfind("HTTP/1.1 204", 0), 0u) << info.headers;
  // The header block keeps the blank line that ends it.
  EXPECT_EQ(info.headers.substr(info.headers.size() - 4), "\r\n\r\n");
  // The server set "X-Camera"; the lookup ignores case, and a missing header gives an empty
  // string.
  EXPECT_EQ(info.Header("x-camera"), "sim");
  EXPECT_EQ(info.Header("X-Missing"), "");

  HttpRequest big = Request("/big");
  // Reaching the limit is not an error: of 10000 bytes the first 4096 are kept, the status stays
  // 200 and body_cut tells the caller. The same request under the default limit brings all 10000.
  big.limits.max_answer_bytes = 4096;
  const HttpAnswer cut = SendHttp(big);
  EXPECT_EQ(cut.status, 200);
  EXPECT_EQ(cut.error, HttpError::kNone);
  EXPECT_EQ(cut.body, std::string(4096, 'b'));
  EXPECT_TRUE(cut.body_cut);
  EXPECT_EQ(SendHttp(Request("/big")).body.size(), 10000u);
}

TEST_F(HttpClientTest, TheRequestCarriesItsMethodHeadersAndBasicLoginButNoDefaultsOfTheClient) {
  httplib::Request seen;
  m_server.server.Put("/set", [&](const httplib::Request& request, httplib::Response& response) {
    // A copy of the request, taken before the answer goes out, so it is complete once SendHttp
    // returns.
    seen = request;
    response.set_content("ok", "text/plain");
  });
  m_server.Start();
  HttpRequest request = Request("/set", "PUT");
  request.body = "{\"a\":1}";
  request.headers = {"X-Extra: 1"};
  request.user_agent = "Agent";
  request.auth = HttpAuth::kBasic;
  request.user = "admin";
  // In a Basic login the first colon ends the user name, so further colons belong to the password
  // and must arrive unchanged.
  request.password = "pw:with:colons";
  ASSERT_EQ(SendHttp(request).status, 200);
  EXPECT_EQ(seen.method, "PUT");
  EXPECT_EQ(seen.body, "{\"a\":1}");
  EXPECT_EQ(seen.get_header_value("X-Extra"), "1");
  EXPECT_EQ(seen.get_header_value("User-Agent"), "Agent");
  EXPECT_EQ(seen.get_header_value("Authorization"), "Basic " + Base64Encode("admin:pw:with:colons"));
  EXPECT_FALSE(seen.has_header("Content-Type")) << "no form type of the client's own";
  EXPECT_FALSE(seen.has_header("Accept"));

  // Only the password changes, so the missing header in the second exchange comes from that alone.
  request.password.clear();
  ASSERT_EQ(SendHttp(request).status, 200);
  EXPECT_FALSE(seen.has_header("Authorization")) << "no login without a password";
}

TEST_F(HttpClientTest, AChallengeIsAnsweredOnceWithDigest) {
  std::vector<std::string> authorizations;
  m_server.server.Post("/up", [&](const httplib::Request& request, httplib::Response& response) {
    const std::string given = request.get_header_value("Authorization");
    authorizations.push_back(given);
    const std::string cnonce = ChallengeValue(given, "cnonce");
    // The count stands without quotes in the line, so its eight digits are cut out directly after
    // "nc=".
    const size_t nc_at = given.find("nc=");
    const std::string nc = nc_at == std::string::npos ? "" : given.substr(nc_at + 3, 8);
    // The server works out the response itself from the count and client nonce it was given. The
    // query is part of the hashed address, so leaving out "?x=1" would fail the check.
    const std::string expected =
        Md5Hex(Md5Hex("admin:r:pw") + ":n1:" + nc + ":" + cnonce + ":auth:" + Md5Hex("POST:/up?x=1"));
    // The first request has no Authorization header, so its empty response cannot match and it
    // draws the challenge.
    if (ChallengeValue(given, "response") != expected || ChallengeValue(given, "uri") != "/up?x=1") {
      response.status = 401;
      response.set_header("WWW-Authenticate", "Digest realm=\"r\", qop=\"auth\", nonce=\"n1\"");
      return;
    }
    response.set_content(request.body, "text/plain");
  });
  m_server.Start();
  HttpRequest request = Request("/up?x=1", "POST");
  request.body = "payload";
  request.auth = HttpAuth::kChallenge;
  request.user = "admin";
  request.password = "pw";
  const HttpAnswer answer = SendHttp(request);
  EXPECT_EQ(answer.status, 200);
  // One attempt without a login and one that answers the challenge; the echoed body shows that the
  // payload was sent again in full.
  EXPECT_EQ(answer.attempts, 2);
  EXPECT_EQ(answer.body, "payload");
  ASSERT_EQ(authorizations.size(), 2u);
  EXPECT_EQ(authorizations[0], "");

  // The server challenges again after a wrong password, and the client must then hand back the 401
  // instead of going round in a loop.
  request.password = "wrong";
  const HttpAnswer refused = SendHttp(request);
  EXPECT_EQ(refused.status, 401);
  EXPECT_EQ(refused.attempts, 2) << "no further retry";
}

TEST_F(HttpClientTest, AFileIsStreamedWholeWithItsLengthAnnounced) {
  std::string received;
  std::string announced;
  m_server.server.Post("/fw", [&](const httplib::Request& request, httplib::Response& response,
                                  const httplib::ContentReader& read) {
    announced = request.get_header_value("Content-Length");
    // Returning true asks httplib for the next piece; the body arrives in several.
    read([&](const char* data, size_t length) {
      received.append(data, length);
      return true;
    });
    response.status = 200;
  });
  m_server.Start();
  // 3145733 bytes: large enough to need many reads, with five bytes over so that the last piece is
  // a partial one.
  const size_t length = 3 * 1024 * 1024 + 5;
  HttpRequest request = Request("/fw", "POST");
  request.body_file = File(length);
  const HttpAnswer answer = SendHttp(request);
  EXPECT_EQ(answer.status, 200);
  EXPECT_TRUE(answer.body_complete);
  EXPECT_EQ(answer.body_bytes_sent, length);
  // The server got the exact size up front in Content-Length.
  EXPECT_EQ(announced, std::to_string(length));
  ASSERT_EQ(received.size(), length);
  bool same = true;
  // Stops at the first difference and reports once, not once for each byte.
  for (size_t i = 0; i < length && same; ++i) same = received[i] == static_cast<char>(i * 7);
  EXPECT_TRUE(same);
}

TEST_F(HttpClientTest, RequestsThatCannotBeSentSafelyAreNotSent) {
  // These patterns match any path, so a GET or POST that got through would be counted whatever its
  // address.
  m_server.server.Get(".*", [&](const httplib::Request&, httplib::Response&) { ++m_server.hits; });
  m_server.server.Post(".*", [&](const httplib::Request&, httplib::Response&) { ++m_server.hits; });
  m_server.Start();
  HttpRequest login = Request("/");
  login.url = "http://admin:pw@127.0.0.1:" + std::to_string(m_server.port) + "/";
  EXPECT_EQ(SendHttp(login).error, HttpError::kBadRequest) << "a login inside the address";
  HttpRequest injected = Request("/");
  // Sent as it stands, the line break would turn one header into two.
  injected.headers = {"X-A: 1\r\nX-B: 2"};
  EXPECT_EQ(SendHttp(injected).error, HttpError::kBadRequest);
  HttpRequest scheme = Request("/");
  scheme.url = "file:///etc/passwd";
  EXPECT_EQ(SendHttp(scheme).error, HttpError::kBadRequest);
  HttpRequest missing = Request("/", "POST");
  missing.body_file = "/nonexistent/firmware.bin";
  EXPECT_EQ(SendHttp(missing).error, HttpError::kFile);
  // Checked after all four requests: each was refused before it reached a handler.
  EXPECT_EQ(m_server.hits, 0);
}

TEST_F(HttpClientTest, ConnectionsThatFailOrAreCancelledEndWithTheirReason) {
  std::mutex lock;
  std::condition_variable wake;
  bool arrived = false;
  bool release = false;
  // The handler reports its arrival and then holds the answer back, so the cancel comes while the
  // client is waiting for a reply. Waiting on the condition frees the lock for the canceller.
  m_server.server.Get("/hold", [&](const httplib::Request&, httplib::Response&) {
    std::unique_lock wait(lock);
    arrived = true;
    wake.notify_all();
    wake.wait(wait, [&] { return release; });
  });
  m_server.Start();

  std::atomic<bool> cancel{false};
  HttpRequest held = Request("/hold");
  // The canceller thread sets the flag while SendHttp is running, hence the atomic.
  held.cancelled = [&] { return cancel.load(); };
  std::thread canceller([&] {
    std::unique_lock wait(lock);
    wake.wait(wait, [&] { return arrived; });
    cancel = true;
  });
  EXPECT_EQ(SendHttp(held).error, HttpError::kCancelled) << "a waiting exchange ends when asked";
  canceller.join();
  {
    std::lock_guard guard(lock);
    // The held handler must be let go before Stop, which joins the listener and would otherwise
    // wait for a worker that never finishes.
    release = true;
  }
  wake.notify_all();

  HttpRequest tls = Request("/hold");
  // Replaces the four letters of "http", so the same host and port are addressed with TLS.
  tls.url.replace(0, 4, "https");
  EXPECT_EQ(SendHttp(tls).error, HttpError::kTls) << "https is spoken, and this server cannot";

  // After Stop nothing listens on this port, so connecting to it is refused.
  const int port = m_server.port;
  m_server.Stop();
  HttpRequest refused = Request("/");
  refused.url = "http://127.0.0.1:" + std::to_string(port) + "/";
  const HttpAnswer answer = SendHttp(refused);
  EXPECT_EQ(answer.error, HttpError::kConnect);
  EXPECT_FALSE(answer.Answered());
}

}  // namespace
}  // namespace quorix
