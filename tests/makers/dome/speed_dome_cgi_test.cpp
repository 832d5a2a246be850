// A speed dome's param.cgi behind the camera object's two senders: the LAPI sender with Digest for new
// firmware, the raw socket with Basic for old; what reached the dome and what the host's caller got.
#include "makers/dome/speed_dome_cgi.h"

#include <gtest/gtest.h>

#include <future>

#include "base/raw_http.h"
#include "dome_test_camera.h"
#include "makers/client/maker_sender.h"

namespace quorix::makers {
namespace {

using sim::DomeFault;
using sim::DomeLogin;

constexpr const char* kUser = "admin";
constexpr const char* kPassword = "Dome#Pass1";
constexpr int32_t kOldFirmware = 105220100;
constexpr int kTimeoutMs = 3000;

// What the camera object's LAPI sender does for this folder: a GET, a 401 answered once with Digest.
constexpr std::string_view kLapiVerbs[] = {"PUT", "POST"};
constexpr SenderStyle kLapiStyle{.agent = "KesULAPI", .auth = SenderAuth::kDigestRetry, .verbs = kLapiVerbs};

struct RawSent {
  std::string host;
  int port = 0;
  std::string request;
  int timeout_ms = 0;
};

// The request text as the dome's own server reads it: request line, header lines, no body.
std::optional<sim::MakerCall> CallOfRequestText(const std::string& text) {
  const std::size_t line_end = text.find("\r\n");
  const std::size_t head_end = text.find("\r\n\r\n");
  if (line_end == std::string::npos || head_end == std::string::npos || head_end + 4 != text.size())
    return {};
  const std::string line = text.substr(0, line_end);
  const std::size_t first = line.find(' ');
  const std::size_t last = line.rfind(' ');
  if (first == std::string::npos || last <= first || line.substr(last) != " HTTP/1.1") return {};
  sim::MakerCall call;
  call.method = line.substr(0, first);
  call.target = line.substr(first + 1, last - first - 1);
  const std::size_t question = call.target.find('?');
  call.path = call.target.substr(0, question);
  if (question != std::string::npos) call.query = call.target.substr(question + 1);
  for (std::size_t at = line_end + 2; at < head_end;) {
    const std::size_t end = text.find("\r\n", at);
    const std::string header = text.substr(at, end - at);
    const std::size_t colon = header.find(": ");
    if (colon == std::string::npos) return {};
    call.headers.emplace_back(header.substr(0, colon), header.substr(colon + 2));
    at = end + 2;
  }
  return call;
}

// The camera object's two senders, recording what they were handed. The raw one connects for real and
// hands the request text to the dome's page as its server would have read it.
class RecordingTransport : public DomeTransport {
 public:
  void Answering(std::shared_ptr<sim::DomePage> page) { m_page = std::move(page); }

  std::optional<std::string> LapiGet(const std::string& url) override {
    EXPECT_TRUE(LockHeld());
    m_lapi_urls.push_back(url);
    const MakerAnswer answer = SendMakerRequest(
        kLapiStyle, {.url = url, .verb = "GET", .user = kUser, .password = kPassword}, &m_count);
    if (!answer.ok) return std::nullopt;
    return answer.body;
  }
  DomeRawAnswer RawGet(const std::string& host, int port, const std::string& request,
                       int timeout_ms) override {
    EXPECT_TRUE(LockHeld());
    m_raw.push_back({host, port, request, timeout_ms});
    DomeRawAnswer answer;
    SocketHandle socket = kInvalidSocket;
    answer.connected = ConnectWinSock(socket, host, port, timeout_ms);
    platform::ShutdownAndClose(socket);
    if (!answer.connected) return answer;
    const std::optional<sim::MakerCall> call = CallOfRequestText(request);
    const std::optional<sim::MakerReply> reply = call ? m_page->Answer(*call) : std::nullopt;
    if (!reply) return {.connected = true, .ok = false, .text = "HTTP/1.1 400 Bad Request\r\n\r\n"};
    answer.ok = reply->status == 200;
    answer.text = "HTTP/1.1 " + std::to_string(reply->status) + (answer.ok ? " OK" : " Failed") +
                  "\r\nContent-Type: " + reply->content_type + "\r\n\r\n" + reply->body;
    return answer;
  }
  Mutex& MakerCgiLock() override { return m_lock; }

  // Whether the maker-CGI lock is held, asked from another thread.
  bool LockHeld() {
    return !std::async(std::launch::async, [this] {
              const bool free = m_lock.try_lock();
              if (free) m_lock.unlock();
              return free;
            }).get();
  }

  std::vector<std::string> m_lapi_urls;
  std::vector<RawSent> m_raw;

 private:
  Mutex m_lock;
  std::shared_ptr<sim::DomePage> m_page;
  DigestCounter m_count{0, NonceCountFormat::kDecimal};
};

// Answers every raw request with one fixed reply.
class FixedTransport : public DomeTransport {
 public:
  explicit FixedTransport(std::string reply) : m_reply(std::move(reply)) {}
  std::optional<std::string> LapiGet(const std::string&) override { return std::nullopt; }
  DomeRawAnswer RawGet(const std::string&, int, const std::string&, int) override {
    return {.connected = true, .ok = m_reply.find("200 OK") != std::string::npos, .text = m_reply};
  }
  Mutex& MakerCgiLock() override { return m_lock; }

 private:
  std::string m_reply;
  Mutex m_lock;
};

class SpeedDomeTest : public DomeCameraTest {
 protected:
  void ServeDome(DomeLogin login) {
    Serve({.login = login});
    m_transport.Answering(m_page);
  }
  DomeCamera Facts(int32_t firmware) const {
    return {.address = "127.0.0.1",
            .port = Port(),
            .firmware = firmware,
            .basic_credential = "YWRtaW46RG9tZSNQYXNzMQ==",
            .cgi_timeout_ms = kTimeoutMs};
  }
  bool Send(int32_t firmware, int command, int stream, int* out = nullptr, const char* update = "") {
    CSpeedDomeCgi dome(m_transport, Facts(firmware));
    return dome.SendVornSpeedDomeCGI("127.0.0.1", command, stream, out, Port(), update);
  }
  std::string Url(const std::string& query) const {
    return "http://127.0.0.1:" + std::to_string(Port()) + "/cgi-bin/admin/param.cgi?" + query;
  }

  RecordingTransport m_transport;
};

struct CommandCase {
  int command;
  int stream;
  const char* update;
  const char* query;
  const char* key;  // the setting that the dome holds afterwards
  const char* value;
};

constexpr const char* kMode1 = "Image.I0.Appearance.Stream.S1.RateControl.Mode";
constexpr const char* kMode2 = "Image.I0.Appearance.Stream.S2.RateControl.Mode";
constexpr const char* kRotation = "Image.I0.Appearance.Rotation";

constexpr CommandCase kCommands[] = {
    {50, 2, "", "action=update&Image.I0.Appearance.Stream.S2.RateControl.Mode=cbr&", kMode2, "cbr"},
    {51, 1, "", "action=update&Image.I0.Appearance.Stream.S1.RateControl.Mode=vbr&", kMode1, "vbr"},
    {52, 1, "", "action=update&Image.I0.Appearance.Stream.S1.RateControl.Mode=lbr&", kMode1, "lbr"},
    {55, 0, "", "action=update&Image.I0.Appearance.Rotation=flip", kRotation, "flip"},
    {56, 0, "", "action=update&Image.I0.Appearance.Rotation=mirror", kRotation, "mirror"},
    {57, 0, "", "action=update&Image.I0.Appearance.Rotation=rotate", kRotation, "rotate"},
    {58, 0, "", "action=update&Image.I0.Appearance.Rotation=clockwise", kRotation, "clockwise"},
    {59, 0, "", "action=update&Image.I0.Appearance.Rotation=counterclockwise", kRotation, "counterclockwise"},
    {54, 0, "", "action=update&Image.I0.Appearance.Rotation=0", kRotation, "0"},
    {66, 0, "&Image.I0.Appearance.Stream.S1.Bitrate=4096&Image.I0.Appearance.Stream.S1.Fps=25&",
     "action=update&Image.I0.Appearance.Stream.S1.Bitrate=4096&Image.I0.Appearance.Stream.S1.Fps=25&",
     "Image.I0.Appearance.Stream.S1.Fps", "25"},
};

TEST_F(SpeedDomeTest, NewFirmwareSendsEachCommandThroughTheLapiSenderWithDigest) {
  ServeDome(DomeLogin::kDigest);
  for (const CommandCase& c : kCommands) {
    SCOPED_TRACE(c.command);
    ASSERT_TRUE(Send(kDomeLapiFirmware, c.command, c.stream, nullptr, c.update));
    EXPECT_EQ(m_transport.m_lapi_urls.back(), Url(c.query));
    EXPECT_EQ(Calls().back().target, "/cgi-bin/admin/param.cgi?" + std::string(c.query));
    EXPECT_EQ(m_page->Setting(c.key), c.value);
    EXPECT_TRUE(Logged("<VORN> Send cmd(" + Url(c.query) + ") ret(1) version(105220101)\n"));
  }
  EXPECT_TRUE(m_transport.m_raw.empty());
}

TEST_F(SpeedDomeTest, OldFirmwareSendsTheWholeUrlOverTheSocketWithBasic) {
  ServeDome(DomeLogin::kBasic);
  for (const CommandCase& c : kCommands) {
    SCOPED_TRACE(c.command);
    ASSERT_TRUE(Send(0, c.command, c.stream, nullptr, c.update));
    EXPECT_EQ(Calls().back().target, Url(c.query));
    EXPECT_EQ(m_page->Setting(c.key), c.value);
  }
  EXPECT_TRUE(m_transport.m_lapi_urls.empty());
}

TEST_F(SpeedDomeTest, RawRequestIsTheAbsoluteGetWithTheConnectionsHostAndBasicLine) {
  ServeDome(DomeLogin::kBasic);
  ASSERT_TRUE(Send(kOldFirmware, kDomeVariableRate, 1));
  ASSERT_EQ(m_transport.m_raw.size(), 1u);
  const RawSent& sent = m_transport.m_raw[0];
  const std::string port = std::to_string(Port());
  EXPECT_EQ(sent.request,
            "GET http://127.0.0.1:" + port +
                "/cgi-bin/admin/param.cgi?action=update&Image.I0.Appearance.Stream.S1.RateControl."
                "Mode=vbr& HTTP/1.1\r\nHost: 127.0.0.1:" +
                port +
                "\r\nConnection: Close\r\nCache-Control: no-cache\r\n"
                "Authorization: Basic YWRtaW46RG9tZSNQYXNzMQ==\r\n\r\n");
  EXPECT_EQ(sent.host, "127.0.0.1");
  EXPECT_EQ(sent.port, Port());
  EXPECT_EQ(sent.timeout_ms, kTimeoutMs);
}

TEST_F(SpeedDomeTest, FirmwareNumberPicksTheSender) {
  ServeDome(DomeLogin::kBasic);
  const struct {
    int32_t firmware;
    bool lapi;
  } cases[] = {{0, false}, {-1, false}, {kOldFirmware, false}, {kDomeLapiFirmware, true}, {205000000, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.firmware);
    m_transport.m_lapi_urls.clear();
    m_transport.m_raw.clear();
    Send(c.firmware, kDomeRotationFlip, 0);
    EXPECT_EQ(m_transport.m_lapi_urls.size(), c.lapi ? 1u : 0u);
    EXPECT_EQ(m_transport.m_raw.size(), c.lapi ? 0u : 1u);
  }
}

TEST_F(SpeedDomeTest, ListingReadsTheStreamsModeFromTheDome) {
  for (const DomeLogin login : {DomeLogin::kBasic, DomeLogin::kDigest}) {
    ServeDome(login);
    const int32_t firmware = login == DomeLogin::kBasic ? 0 : kDomeLapiFirmware;
    const struct {
      int set;
      int code;
    } cases[] = {{kDomeConstantRate, kDomeRateConstant},
                 {kDomeLowRate, kDomeRateLow},
                 {kDomeVariableRate, kDomeRateVariable}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.set);
      ASSERT_TRUE(Send(firmware, c.set, 2));
      int out = 0;
      ASSERT_TRUE(Send(firmware, kDomeListRateControl, 2, &out));
      EXPECT_EQ(out, c.code);
      EXPECT_EQ(Calls().back().QueryValue("group"), kMode2);
    }
  }
}

TEST_F(SpeedDomeTest, ListingAnswerCodesComeFromTheBodyInTheirOrder) {
  const std::string head = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nX-Modes: vbr\r\n\r\n";
  const struct {
    std::string body;
    bool ok;
    int out;
  } cases[] = {
      {"Image.I0.Appearance.Stream.S0.RateControl.Mode=cbr", true, kDomeRateConstant},
      {"Image.I0.Appearance.Stream.S0.RateControl.Mode=lbr\r\n", true, kDomeRateLow},
      {"Image.I0.Appearance.Stream.S0.RateControl.Mode=cbr\r\n# vbr also offered\r\n", true,
       kDomeRateVariable},
      {"Image.I0.Appearance.Stream.S0.RateControl.Mode=CBR\r\n", false, -7},
      {"Error: no such group\r\n", false, -7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    FixedTransport transport(head + c.body);
    CSpeedDomeCgi dome(transport, {.address = "10.0.0.9", .port = 80});
    int out = -7;
    EXPECT_EQ(dome.SendVornSpeedDomeCGI("10.0.0.9", kDomeListRateControl, 0, &out, 80, ""), c.ok);
    EXPECT_EQ(out, c.out);
  }
}

TEST_F(SpeedDomeTest, RefusedOrUnusableAnswersAreFalse) {
  ServeDome(DomeLogin::kBasic);
  m_page->SetFault(DomeFault::kRefused);
  EXPECT_FALSE(Send(0, kDomeRotationMirror, 0));
  EXPECT_TRUE(Logged("<ONVIF> Send IP(127.0.0.1) SendVornSpeedDomeCGI(" +
                     Url("action=update&Image.I0.Appearance.Rotation=mirror") + ") Fail!! \n"));
  EXPECT_FALSE(Send(kDomeLapiFirmware, kDomeRotationMirror, 0));
  EXPECT_TRUE(Logged("ret(0) version(105220101)"));

  m_page->SetFault(DomeFault::kUnusable);
  int out = -7;
  EXPECT_FALSE(Send(0, kDomeListRateControl, 0, &out));
  EXPECT_EQ(out, -7);

  m_page->SetFault(DomeFault::kNone);
  CSpeedDomeCgi wrong(m_transport,
                      {.address = "127.0.0.1", .port = Port(), .basic_credential = "YWRtaW46eA=="});
  EXPECT_FALSE(wrong.SendVornSpeedDomeCGI("127.0.0.1", kDomeRotationFlip, 0, nullptr, Port(), ""));
  EXPECT_EQ(m_page->Setting(kRotation), "0");
}

TEST_F(SpeedDomeTest, UnreachableDomeIsFalseAndNamesTheTimeOut) {
  ServeDome(DomeLogin::kBasic);
  const int closed = Port();
  m_server.reset();
  CSpeedDomeCgi dome(m_transport, {.address = "127.0.0.1", .port = closed, .cgi_timeout_ms = 700});
  EXPECT_FALSE(dome.SendVornSpeedDomeCGI("127.0.0.1", kDomeRotationFlip, 0, nullptr, closed, ""));
  EXPECT_TRUE(Logged("<ONVIF> Send Image Rotat(55) IP(127.0.0.1:" + std::to_string(closed) +
                     ") timeout(700) can't connect \n"));
}

TEST_F(SpeedDomeTest, OutsideTextCannotReshapeTheRequest) {
  ServeDome(DomeLogin::kBasic);
  // An update text with a line break and a fragment mark stays inside the query.
  ASSERT_TRUE(
      Send(0, kDomeUpdate, 0, nullptr, "&Image.I0.Appearance.Stream.S0.Name=a b#c\r\nX-Injected: 1&"));
  const std::string& request = m_transport.m_raw.back().request;
  EXPECT_EQ(request.find("\r\n"), request.find(" HTTP/1.1\r\n") + 9);
  EXPECT_FALSE(Calls().back().HasHeader("X-Injected"));
  EXPECT_EQ(m_page->Setting("Image.I0.Appearance.Stream.S0.Name"), "a%20b%23c%0D%0AX-Injected:%201");

  // A credential text with a line break adds no header line either.
  CSpeedDomeCgi dome(m_transport, {.address = "127.0.0.1",
                                   .port = Port(),
                                   .basic_credential = "YWRtaW46RG9tZSNQYXNzMQ==\r\nX-Injected: 1"});
  dome.SendVornSpeedDomeCGI("127.0.0.1", kDomeRotationFlip, 0, nullptr, Port(), "");
  EXPECT_FALSE(Calls().back().HasHeader("X-Injected"));

  // Hosts that would change where the request goes, and a text too long to send, send nothing.
  const std::size_t before = Calls().size();
  for (const char* host : {"127.0.0.1/x?", "user@127.0.0.1", "127.0.0.1 HTTP/1.0\r\n", ""}) {
    CSpeedDomeCgi by_host(m_transport, Facts(0));
    EXPECT_FALSE(by_host.SendVornSpeedDomeCGI(host, kDomeRotationFlip, 0, nullptr, Port(), "")) << host;
  }
  EXPECT_FALSE(Send(0, kDomeUpdate, 0, nullptr, std::string(2100, 'a').c_str()));
  EXPECT_EQ(Calls().size(), before);
}

TEST_F(SpeedDomeTest, CommandsWithoutUrlOrArgumentsSendNothing) {
  ServeDome(DomeLogin::kBasic);
  CSpeedDomeCgi dome(m_transport, Facts(0));
  EXPECT_FALSE(dome.SendVornSpeedDomeCGI("127.0.0.1", 53, 0, nullptr, Port(), ""));
  EXPECT_FALSE(dome.SendVornSpeedDomeCGI("127.0.0.1", kDomeListRateControl, 0, nullptr, Port(), ""));
  EXPECT_FALSE(dome.SendVornSpeedDomeCGI(nullptr, kDomeRotationFlip, 0, nullptr, Port(), ""));
  EXPECT_FALSE(dome.SendVornSpeedDomeCGI("127.0.0.1", kDomeRotationFlip, 0, nullptr, 0, ""));
  EXPECT_TRUE(Calls().empty());
  // A null update text sends the bare update.
  EXPECT_TRUE(dome.SendVornSpeedDomeCGI("127.0.0.1", kDomeUpdate, 0, nullptr, Port(), nullptr));
  EXPECT_EQ(Calls().back().target, Url("action=update"));
}

TEST_F(SpeedDomeTest, HostsRotationAndRateControlReachTheDome) {
  ServeDome(DomeLogin::kBasic);
  const char* rotations[] = {"0", "mirror", "flip", "rotate", "clockwise", "counterclockwise"};
  for (int32_t option = 5; option >= 0; --option) {
    ASSERT_TRUE(Send(0, DomeRotationCommand(option), 0));
    EXPECT_EQ(m_page->Setting(kRotation), rotations[option]) << option;
  }
  const char* modes[] = {"", "vbr", "cbr", "lbr"};
  for (const int32_t code : {kDomeRateConstant, kDomeRateLow, kDomeRateVariable}) {
    ASSERT_TRUE(Send(0, DomeRateControlCommand(code), 1));
    EXPECT_EQ(m_page->Setting(kMode1), modes[code]) << code;
  }
  EXPECT_EQ(DomeRotationCommand(6), 0);
  EXPECT_EQ(DomeRateControlCommand(0), 0);
}

}  // namespace
}  // namespace quorix::makers
