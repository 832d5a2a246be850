// The makers' one sender against a recording peer: the bytes of each request as they went out (header order,
// verb, body, path), and what the caller gets back for each kind of answer.
#include "makers/client/maker_sender.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "makers/client/cgi_digest.h"
#include "platform/socket.h"

namespace quorix::makers {
namespace {

// Takes one connection per scripted answer, records the request's bytes and sends the answer.
class RecordingPeer {
 public:
  // The listener is open and m_port is filled in before the constructor returns, so Url() can be
  // used at once. The thread starts in the body because Serve() uses m_lock and m_requests, which
  // are declared after m_thread and would not exist yet in the initializer list.
  explicit RecordingPeer(std::vector<std::string> answers) : m_answers(std::move(answers)) {
    m_listener = platform::ListenLoopback(8, &m_port);
    m_thread = std::thread([this] { Serve(); });
  }
  // The shutdown wakes an accept() that still waits because fewer requests came than answers were
  // scripted; without it the join would hang. The descriptor is closed after the join, so its
  // number cannot be reused while the thread still accepts on it.
  ~RecordingPeer() {
    ::shutdown(static_cast<int>(m_listener), SHUT_RDWR);
    m_thread.join();
    ::close(static_cast<int>(m_listener));
  }
  std::string Url(const std::string& path) const {
    // The part before the port is 17 characters long, and the first test cuts the port out with
    // substr(17); a change here has to be made there too.
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
  }
  std::vector<std::string> Requests() {
    // Returns a copy, since Serve() may append while the test reads. A copy taken earlier does not
    // show later requests.
    std::lock_guard guard(m_lock);
    return m_requests;
  }

 private:
  void Serve() {
    for (const std::string& answer : m_answers) {
      const int peer = ::accept(static_cast<int>(m_listener), nullptr, nullptr);
      if (peer < 0) return;
      std::string request = ReadRequest(peer);
      {
        // The request is stored before its answer goes out, so a test that has received an answer
        // will find the request in Requests(). The block ends the lock before the send, which may
        // take long for a big answer.
        std::lock_guard guard(m_lock);
        m_requests.push_back(std::move(request));
      }
      platform::SendAll(peer, answer.data(), answer.size());
      ::close(peer);
    }
  }
  static std::string ReadRequest(int peer) {
    std::string request;
    std::array<char, 4096> buffer{};
    // The full length is unknown until the blank line after the headers has come, so npos keeps
    // the loop reading until then.
    std::size_t wanted = std::string::npos;
    while (request.size() < wanted) {
      const int n = platform::ReceiveSome(peer, buffer.data(), buffer.size());
      // A peer that closes early or a failed read ends the request; what came so far is recorded
      // as it is.
      if (n <= 0) break;
      request.append(buffer.data(), static_cast<std::size_t>(n));
      const std::size_t end = request.find("\r\n\r\n");
      if (end == std::string::npos) continue;
      // The name is matched in this exact spelling, and 15 is its length with the colon.
      // std::stoul skips a leading blank, so "Content-Length:9" and "Content-Length: 0" are both
      // read. A match beyond the header end belongs to the body and counts as no length.
      const std::size_t length_at = request.find("Content-Length:");
      const std::size_t body =
          length_at == std::string::npos || length_at > end ? 0 : std::stoul(request.substr(length_at + 15));
      // The 4 is the blank line's "\r\n\r\n". With headers ending at 200 and a body of 9 bytes,
      // reading goes on until 213 bytes are there.
      wanted = end + 4 + body;
    }
    return request;
  }

  std::vector<std::string> m_answers;
  platform::SocketHandle m_listener = platform::kInvalidSocket;
  int m_port = 0;
  std::thread m_thread;
  std::mutex m_lock;
  std::vector<std::string> m_requests;
};

// Extra header lines must bring their own "\r\n", since they are put directly before
// Content-Length. "Connection: close" matches Serve(), which closes the socket after one answer.
std::string Answer(int status, const std::string& body, const std::string& headers = "") {
  return "HTTP/1.1 " + std::to_string(status) + " X\r\n" + headers +
         "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// GET is not listed because it is what a verb outside this list turns into.
constexpr std::string_view kVerbs[] = {"PUT", "POST", "DELETE"};
// The order here is the order on the wire. The first entry has no line break of its own and still
// goes out as a full line; the third has no header name, to show that such an entry is dropped.
constexpr HeaderEntry kPlainHeaders[] = {FixedLine("Connection:keep-alive"),
                                         FixedLine("Accept: text/html\r\n"),
                                         FixedLine("application/json\r\n"),
                                         kBasicLine,
                                         kExtraLines,
                                         kContentLengthLine};
constexpr SenderStyle kPlain{
    .agent = "TestCGI", .auth = SenderAuth::kBasic, .headers = kPlainHeaders, .verbs = kVerbs};
// There is no login entry here: the Authorization line is added on the retry, once a challenge has
// supplied the nonce.
constexpr HeaderEntry kDigestHeaders[] = {kExtraLines, FixedLine("Cache-Control: no-cache\r\n"),
                                          kContentLengthLine};
constexpr SenderStyle kDigest{.agent = "DigestCGI",
                              .auth = SenderAuth::kDigestRetry,
                              .headers_kept = HeadersKept::kUnlessChallenged,
                              .headers = kDigestHeaders,
                              .verbs = kVerbs};

TEST(MakerSender, TheRequestCarriesTheMakersLinesInOrderAndNothingOfTheClientsOwn) {
  RecordingPeer peer({Answer(200, "ok")});
  const std::string body = "<config/>";
  // The Basic value expected below is the base64 of "admin:pw". Of the extra lines, "X-Empty:"
  // shows that a header without a value is still sent.
  const MakerAnswer answer = SendMakerRequest(
      kPlain, {.url = peer.Url("//Set/1?a=b"),
               .verb = "POST",
               .user = "admin",
               .password = "pw",
               .body = body,
               .extra_headers = "Accept: other\r\nX-Token: t\r\nX-Bad: a\rb\r\nX-Empty:\r\n"});
  EXPECT_TRUE(answer.ok);
  EXPECT_EQ(answer.body, "ok");
  ASSERT_EQ(peer.Requests().size(), 1u);
  // The path goes as written; the fixed Accept came first and wins; a text that names no header is not sent;
  // a stray line break cannot start a header of its own.
  EXPECT_EQ(
      peer.Requests()[0],
      "POST //Set/1?a=b HTTP/1.1\r\nHost: 127.0.0.1:" + peer.Url("").substr(17) +
          "\r\nUser-Agent: TestCGI\r\nConnection:keep-alive\r\nAccept: text/html\r\n"
          "Authorization: Basic YWRtaW46cHc=\r\nX-Token: t\r\nX-Bad: ab\r\nX-Empty:\r\nContent-Length:9\r\n\r\n"
          "<config/>");
}

TEST(MakerSender, VerbsOutsideTheMakersListGoAsGetAndOnlyABodilessPostSaysItsLength) {
  RecordingPeer peer({Answer(200, ""), Answer(404, "gone"), Answer(200, "")});
  // Verbs are compared with case, so "post" is not the listed "POST" and goes out as GET.
  EXPECT_TRUE(
      SendMakerRequest(kPlain, {.url = peer.Url("/a"), .verb = "post", .user = "u", .password = ""}).ok);
  const MakerAnswer deleted = SendMakerRequest(kPlain, {.url = peer.Url("/b"), .verb = "DELETE"});
  EXPECT_FALSE(deleted.ok) << "only 200 counts";
  EXPECT_EQ(deleted.status, 404);
  EXPECT_EQ(deleted.body, "gone") << "the body of another status is still read";
  EXPECT_TRUE(deleted.headers.empty()) << "this style keeps only a 200's header block";
  const auto requests = peer.Requests();
  ASSERT_GE(requests.size(), 2u);
  // rfind with position 0 looks at the very start alone, so this is a test for a prefix.
  EXPECT_EQ(requests[0].rfind("GET /a HTTP/1.1\r\n", 0), 0u);
  EXPECT_EQ(requests[0].find("Authorization"), std::string::npos) << "no login without a password";
  EXPECT_EQ(requests[1].rfind("DELETE /b HTTP/1.1\r\n", 0), 0u);
  EXPECT_EQ(requests[1].find("Content-Length"), std::string::npos);
  EXPECT_TRUE(SendMakerRequest(kPlain, {.url = peer.Url("/c"), .verb = "POST"}).ok);
  // Fetched anew, because the copy above was taken before this third request.
  const std::string post = peer.Requests().back();
  // 21 is the length of the expected tail: 17 for "Content-Length: 0" and 4 for the line breaks.
  // The blank after the colon differs from the "Content-Length:9" that kContentLengthLine gives
  // for a body.
  EXPECT_EQ(post.substr(post.size() - 21), "Content-Length: 0\r\n\r\n") << post;
}

TEST(MakerSender, AChallengeIsAnsweredOnceWithTheClientsCountAndTheVerbAsTheCallerGaveIt) {
  // Basic is offered first, so the client has to look past the first challenge to find the Digest
  // one.
  const std::string challenge =
      "WWW-Authenticate: Basic realm=\"basic\"\r\nWWW-Authenticate: Digest realm=\"cam\", nonce=\"n1\", qop=\"auth\"\r\n";
  // Two calls use four answers: each call is challenged, then retried, once with success and once
  // with a second 401.
  RecordingPeer peer(
      {Answer(401, "", challenge), Answer(200, "{}"), Answer(401, "", challenge), Answer(401, "no")});
  DigestCounter count(1, NonceCountFormat::kHex);
  // The quote in the user name must come back escaped in the Authorization line, or it would end
  // the quoted username early.
  const MakerAnswer first = SendMakerRequest(
      kDigest,
      {.url = peer.Url("/API/x?y=1"), .verb = "PUT", .user = "ad\"min", .password = "pw", .body = "{}"},
      &count);
  EXPECT_TRUE(first.ok);
  EXPECT_FALSE(first.headers.empty());
  const MakerAnswer refused = SendMakerRequest(
      kDigest, {.url = peer.Url("/API/x"), .verb = "GET", .user = "admin", .password = "pw"}, &count);
  EXPECT_FALSE(refused.ok);
  EXPECT_TRUE(refused.body.empty()) << "a refused retry reads nothing";
  // Starting at 1, the two retries took 1 and 2, so 3 is next. The unauthenticated first tries
  // take no number.
  EXPECT_EQ(count.Peek(), 3u);

  const auto requests = peer.Requests();
  ASSERT_EQ(requests.size(), 4u);
  EXPECT_EQ(requests[0].find("Authorization"), std::string::npos);
  const std::string& retry = requests[1];
  EXPECT_EQ(retry.rfind("PUT /API/x?y=1 HTTP/1.1\r\n", 0), 0u);
  EXPECT_NE(retry.find("Authorization: Digest username=\"ad\\\"min\", realm=\"cam\", nonce=\"n1\", "
                       "uri=\"/API/x?y=1\",algorithm=MD5, response=\""),
            std::string::npos)
      << retry;
  EXPECT_NE(retry.find("qop=auth, nc=00000001, cnonce=\""), std::string::npos);
  // Index 3 is the second call's retry; index 2 is its first try, which carries no login.
  EXPECT_NE(requests[3].find("nc=00000002"), std::string::npos);
  EXPECT_EQ(retry.substr(retry.size() - 2), "{}") << "the body goes again";
}

TEST(MakerSender, AnswersAreReadWholeUpToTheLimitOrIntoAFile) {
  const std::string big(300000, 'x');
  RecordingPeer peer({Answer(200, big), Answer(200, big), Answer(200, big)});
  EXPECT_EQ(SendMakerRequest(kPlain, {.url = peer.Url("/big")}).body.size(), big.size());
  // The status is 200, yet ok is false: 1000 of 300000 bytes are not the answer the camera gave.
  const MakerAnswer cut = SendMakerRequest(kPlain, {.url = peer.Url("/big"), .max_answer_bytes = 1000});
  EXPECT_FALSE(cut.ok) << "an answer beyond the limit is not a whole answer";
  EXPECT_TRUE(cut.cut);
  // The process id keeps test runs going on at the same time from writing to the same file.
  const auto file = std::filesystem::temp_directory_path() / ("maker-answer-" + std::to_string(::getpid()));
  const MakerAnswer saved = SendMakerRequest(kPlain, {.url = peer.Url("/big"), .answer_file = file.string()});
  EXPECT_TRUE(saved.ok);
  EXPECT_TRUE(saved.body.empty());
  EXPECT_EQ(saved.file_bytes, big.size());
  EXPECT_EQ(std::filesystem::file_size(file), big.size());
  std::filesystem::remove(file);
}

TEST(MakerSender, AddressesThatTheStyleCannotSpeakAreNotSent) {
  for (const char* url :
       {"https://127.0.0.1:1/x", "ftp://127.0.0.1/x", "file:///etc/passwd", "127.0.0.1/x"}) {
    // No peer listens here. kBadRequest, unlike the kConnect of the next test, shows that the
    // address itself was refused.
    const MakerAnswer answer = SendMakerRequest(kPlain, {.url = url});
    EXPECT_FALSE(answer.ok) << url;
    EXPECT_EQ(answer.error, HttpError::kBadRequest) << url;
  }
}

TEST(MakerSender, ACameraThatIsNotThereFailsWithoutAnAnswer) {
  int port = 0;
  // Opening and closing a listener yields a port number on which nothing answers.
  const auto listener = platform::ListenLoopback(1, &port);
  ::close(static_cast<int>(listener));
  const MakerAnswer answer = SendMakerRequest(
      kPlain, {.url = "http://127.0.0.1:" + std::to_string(port) + "/", .connect_timeout_ms = 2000});
  EXPECT_FALSE(answer.ok);
  // Status 0 means that no status line was received, which tells this apart from a camera that
  // answered with an error.
  EXPECT_EQ(answer.status, 0);
  EXPECT_EQ(answer.error, HttpError::kConnect);
}

}  // namespace
}  // namespace quorix::makers
