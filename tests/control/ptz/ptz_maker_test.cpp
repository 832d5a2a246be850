// What goes beside ONVIF: the dome information, area zoom, patrols and the maker's LAPI commands, and the
// speed-dome CGI over a raw socket.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <thread>

#include "base/base64.h"
#include "control/ptz/ptz_fixture.h"

namespace quorix::control::testing {
namespace {

// A speed dome's CGI: takes one connection, keeps what arrived and answers with `reply`.
class CgiDome {
 public:
  // The address has port 0, so the system picks a free port and getsockname reads it back. The
  // listener is ready before the thread starts, so a client can connect even before accept is
  // reached.
  explicit CgiDome(std::string reply) : m_reply(std::move(reply)) {
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    ::listen(m_listener, 1);
    m_thread = std::thread([this] { Serve(); });
  }
  // Shutting the listener down wakes an accept that no client ever reached. Without that the join
  // below would wait for ever when a test sends nothing to the dome.
  ~CgiDome() {
    ::shutdown(m_listener, SHUT_RDWR);
    ::close(m_listener);
    m_thread.join();
  }
  int Port() const { return m_port; }
  // What the one connection sent; call after the exchange.
  std::string Received() {
    // Joining waits until the exchange is over and makes m_received readable without a lock. If no
    // client ever connects, this call does not return.
    m_thread.join();
    // An empty thread takes the place of the joined one, because the destructor joins again and
    // joining a thread that is not joinable throws.
    m_thread = std::thread([] {});
    return m_received;
  }

 private:
  void Serve() {
    const int peer = ::accept(m_listener, nullptr, nullptr);
    if (peer < 0) return;
    char buffer[4096];
    // The request may arrive in pieces, so the whole text is searched after each one. The reply
    // goes out once the blank line after the headers has come, or when the client stops sending; a
    // body would not be waited for.
    while (m_received.find("\r\n\r\n") == std::string::npos) {
      const ssize_t got = ::recv(peer, buffer, sizeof buffer, 0);
      if (got <= 0) break;
      m_received.append(buffer, static_cast<size_t>(got));
    }
    ::send(peer, m_reply.data(), m_reply.size(), MSG_NOSIGNAL);
    ::close(peer);
  }

  std::string m_reply;
  int m_listener = -1;
  int m_port = 0;
  std::string m_received;
  // Declared last, so the other members are already initialised when the constructor starts the
  // thread.
  std::thread m_thread;
};

class PtzCgiTest : public PtzTest {
 protected:
  // The component on a connection whose port is the dome's CGI.
  void StartOn(CgiDome& dome, const PtzCamera& shape = {}) {
    // Start is still needed for the log watcher and the simulated camera. The component it built
    // refers to its connection, so it is dropped before that connection is replaced.
    Start(shape);
    m_ptz.reset();
    m_link = std::make_unique<camera::CameraLink>(
        camera::LinkSettings{
            .host = "127.0.0.1", .port = dome.Port(), .user = shape.user, .password = shape.password},
        [] { return false; });
    // Fresh facts with only the firmware number set: the manufacturer, the model and the profile
    // in the shape do not reach this component. It also gets the maker whatever with_maker says.
    PtzFacts facts;
    facts.firmware_number = shape.firmware_number;
    m_ptz = std::make_unique<PtzControl>(*m_link, std::move(facts), &m_maker);
  }
};

TEST_F(PtzCgiTest, ACgiCommandGoesOutWithItsPathAndTheWholeBasicCredential) {
  struct Case {
    uint16_t command;
    const char* path;
  };
  for (const Case c : {Case{1, "/cgi-bin/com/ptz.cgi?gotoserverautopanno=1"},
                       Case{12, "/cgi-bin/com/ptz.cgi?gotoserversequenceno=8"},
                       Case{21, "/cgi-bin/com/ptz.cgi?continuouszoommove=0"},
                       Case{25, "/cgi-bin/com/ptzconfig.cgi?setserverautopan=4,start"},
                       Case{26, "/cgi-bin/setcruise.cgi?startcruise=0"},
                       Case{34, "/cgi-bin/com/ptzconfig.cgi?setserverautopan=1,end"},
                       Case{45, "/cgi-bin/setcruise.cgi?endcruise=7"},
                       Case{48, "/cgi-bin/autotracking_ui.cgi?active=0&checkbutton=0&checkkey="}}) {
    // Each case needs a dome of its own, since a dome serves one connection and then stops
    // accepting.
    CgiDome dome("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
    // A long login whose credential runs past any fixed field.
    const std::string password(120, 'p');
    // "operator:" and 120 letters make 129 bytes, which are 172 characters in Base64. The exact
    // comparison below fails if the header is cut anywhere.
    StartOn(dome, {.user = "operator", .password = password});
    std::string reply = "unchanged";
    EXPECT_TRUE(m_ptz->SendPTZCgi(c.command, &reply)) << c.command;
    // The caller receives the raw reply, with status line and headers, in place of what the string
    // held.
    EXPECT_EQ(reply, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
    const std::string port = std::to_string(dome.Port());
    EXPECT_EQ(dome.Received(),
              std::string("GET ") + c.path + " HTTP/1.1\r\nHost: 127.0.0.1:" + port +
                  "\r\nConnection: Close\r\nCache-Control: no-cache\r\nAuthorization: Basic " +
                  Base64Encode("operator:" + password) + "\r\n\r\n");
  }
}

TEST_F(PtzCgiTest, ARefusedCgiCommandIsFalseAndLeavesTheReplyAlone) {
  CgiDome dome("HTTP/1.1 401 Unauthorized\r\nContent-Length: 0\r\n\r\n");
  StartOn(dome);
  std::string reply = "unchanged";
  EXPECT_FALSE(m_ptz->SendPTZCgi(1, &reply));
  EXPECT_EQ(reply, "unchanged");
  EXPECT_TRUE(Logged("<PTZ> Send  PTZ(1)  cmd  ret(0) version(0)\n"));
  // The lock is held until the end of the test while the held socket is looked at.
  const LockGuard lock(m_ptz->CgiLock());
  EXPECT_EQ(m_ptz->CgiSocketHeld(), platform::kInvalidSocket) << "the socket is closed between exchanges";
}

TEST_F(PtzCgiTest, CgiNumbersOutsideTheTableSendNothing) {
  CgiDome dome("HTTP/1.1 200 OK\r\n\r\n");
  StartOn(dome);
  // 0 and 49 lie directly on either side of the numbers 1 to 48, and 65480 is near the top of the
  // 16-bit range.
  for (const uint16_t command : std::initializer_list<uint16_t>{0, 49, 65480})
    EXPECT_FALSE(m_ptz->SendPTZCgi(command, nullptr)) << command;
  // The dome accepts a single connection, so had one of the refused numbers connected, this
  // command would get no reply.
  EXPECT_TRUE(m_ptz->SendPTZCgi(47, nullptr)) << "the dome's one connection is still free";
  EXPECT_NE(dome.Received().find("active=1&range_setting=1"), std::string::npos);
}

TEST_F(PtzCgiTest, NewerFirmwareTakesTheDigestRoadWithTheSamePath) {
  // The two numbers sit on either side of the switch: 105220100 still uses the socket, and one
  // more goes through the maker's request.
  for (const uint32_t version : {105220100u, 105220101u}) {
    CgiDome dome("HTTP/1.1 200 OK\r\n\r\n");
    // The recorded requests outlive a new StartOn, so they are cleared for each version to keep
    // the counts below exact.
    m_maker.requests.clear();
    StartOn(dome, {.firmware_number = version});
    EXPECT_TRUE(m_ptz->SendPTZCgi(1, nullptr)) << version;
    if (version == 105220100u) {
      EXPECT_TRUE(m_maker.requests.empty());
      // Received may be called on this road only. On the other nothing connects to the dome, and
      // it would wait for ever.
      EXPECT_FALSE(dome.Received().empty());
    } else {
      ASSERT_EQ(m_maker.requests.size(), 1u);
      // The double slash is expected: the path keeps its own leading slash, as it has on the
      // socket road.
      EXPECT_EQ(m_maker.requests[0].url, "http://127.0.0.1:" + std::to_string(dome.Port()) +
                                             "//cgi-bin/com/ptz.cgi?gotoserverautopanno=1");
      EXPECT_EQ(m_maker.requests[0].method, "GET");
      EXPECT_TRUE(Logged("<PTZ> Send digest PTZ(1)  cmd  ret(1) version(105220101)\n"));
    }
  }
}

TEST_F(PtzTest, AreaZoomPutsTheHostsRectangleToTheMakersInterface) {
  Start();
  // The command is 28 bytes: the number at byte 1, then six 32-bit values from byte 4, and 4 + 6 *
  // 4 = 28. Their order is centre x, centre y, length x, length y, width, height.
  std::vector<uint8_t> command(28, 0);
  command[1] = 120;
  const int32_t values[] = {960, 540, 200, 100, 1920, 1080};
  std::memcpy(command.data() + 4, values, sizeof values);
  PtzCommandRecord record = CommandRecord(command);
  EXPECT_TRUE(m_ptz->AreaZoomInOut(&record));
  ASSERT_EQ(m_maker.requests.size(), 1u);
  const std::string base = "http://127.0.0.1:" + std::to_string(m_camera->Port());
  EXPECT_EQ(m_maker.requests[0].url, base + "/LAPI/V1.0/Channels/0/PTZ/AreaZoomIn");
  EXPECT_EQ(m_maker.requests[0].method, "PUT");
  // The keys are in alphabetical order, not in the order of the host's values, and the closing
  // newline belongs to the body.
  const std::string body =
      "{\"CenterPointX\":960,\"CenterPointY\":540,\"Height\":1080,\"LengthX\":200,\"LengthY\":100,\"Width\":1920}\n";
  EXPECT_EQ(m_maker.requests[0].body, body);
  EXPECT_EQ(body.size(), 95u);

  // The record points at these bytes, so changing them is enough for the next call: 120 zooms in
  // and 121 zooms out. The coordinates are signed, and -5 is passed on as it is.
  command[1] = 121;
  const int32_t negative = -5;
  std::memcpy(command.data() + 4, &negative, sizeof negative);
  m_maker.answer = false;
  EXPECT_FALSE(m_ptz->AreaZoomInOut(&record));
  EXPECT_EQ(m_maker.requests[1].url, base + "/LAPI/V1.0/Channels/0/PTZ/AreaZoomOut");
  EXPECT_NE(m_maker.requests[1].body.find("\"CenterPointX\":-5"), std::string::npos);
  EXPECT_TRUE(
      Logged("<OnVif AreaZoomInOut> cmd(121) bRet(0) cx(-5) cy(540) Lx(200) Ly(100) Width(1920) "
             "Height(1080) \n"));

  // A command that ends before its rectangle is refused before anything is read past it.
  PtzCommandRecord short_record = CommandRecord(command);
  // One byte less than the 28 that the rectangle needs, which puts the check exactly at its limit.
  short_record.command_size = 27;
  EXPECT_FALSE(m_ptz->AreaZoomInOut(&short_record));
  EXPECT_FALSE(m_ptz->AreaZoomInOut(nullptr));
  EXPECT_EQ(m_maker.requests.size(), 2u);
}

TEST_F(PtzTest, PatrolsGoToTheirMakersRoad) {
  Start({.manufacturer = "KESTRAVON_6 Tech"});
  // The host counts patrols from 1 and the cruise road from 0, so 3 becomes 2 and 1 becomes 0. A
  // value of 0 also gives 0 and does not go negative. Command 40 starts a cruise and 41 stops it.
  for (const int32_t value : {3, 1, 0}) EXPECT_TRUE(m_ptz->SendPTZCommand(40, value, 1, nullptr));
  EXPECT_TRUE(m_ptz->SendPTZCommand(41, 2, 1, nullptr));
  EXPECT_EQ(m_maker.cruises,
            (std::vector<std::pair<int32_t, bool>>{{2, true}, {0, true}, {0, true}, {1, false}}));
  EXPECT_TRUE(m_maker.commands.empty());

  Start({.manufacturer = "KESTRAVON_2"});
  // The maker still holds the cruises of the first half. Its command list needs no clearing,
  // having just been found empty.
  m_maker.cruises.clear();
  for (const int32_t command : {40, 41, 42, 43, 44, 45, 47, 48})
    EXPECT_TRUE(m_ptz->SendPTZCommand(command, 3, 1, nullptr));
  EXPECT_EQ(m_maker.commands.size(), 8u);
  // On this road the command number and the value are passed on unchanged: 3 stays 3 and is not
  // turned into an index.
  EXPECT_EQ(m_maker.commands.front(), (std::pair<int32_t, int32_t>{40, 3}));
  EXPECT_TRUE(m_maker.cruises.empty());
  EXPECT_EQ(m_camera->RequestCount(), 0u);
}

TEST_F(PtzTest, TheDomeNameFollowsTheModelTheMakerAndTheInstallationsFiles) {
  // The random number keeps test runs that share the temporary folder out of each other's files.
  const auto host =
      std::filesystem::temp_directory_path() / ("ptz-dome-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(host / "PTZSetup_new");
  // The temporary stream is closed at the end of the statement, so the file is complete before a
  // component reads it. Sections are named after models, and the entry NONE gives the plain name
  // ONVIF, as the last case shows.
  std::ofstream(host / "PTZSetup_new" / "ONVIF_Extra.ini")
      << "[SC-EXTRA]\nName=DOME_X\n[SC-NONE]\nName=NONE\n";
  struct Case {
    const char* manufacturer;
    const char* model;
    bool tracking_file;
    bool maker_answers;
    const char* name;
  };
  // Several cases differ in one thing only. For IPC-1 the maker's answer decides between
  // ONVIF_AUTO and ONVIF, while SC-EXTRA with the same maker takes its name from the file although
  // the maker would answer.
  for (const Case c :
       {Case{"Any", "KV-DM100", false, true, "KV_DM100"},
        Case{"Kestravon_2", "KV-DM2410-IR", false, true, "ONVIF"},
        Case{"Kestravon_2", "kv-ptz-9", true, true, "ONVIF_ATRACKING"},
        Case{"Kestravon_2", "IPC-1", false, true, "ONVIF_AUTO"},
        Case{"Kestravon_2", "IPC-1", false, false, "ONVIF"},
        Case{"Kestravon_2", "SC-EXTRA", false, true, "DOME_X"},
        Case{"UNIVIEW", "IPC6253SR-X33", false, true, "ONVIF_AUTO"},
        Case{"UNIVIEW", "IPC-2", false, true, "ONVIF"}, Case{"SimCam", "SC-EXTRA", false, true, "DOME_X"},
        Case{"SimCam", "SC-NONE", false, true, "ONVIF"}}) {
    SCOPED_TRACE(::testing::Message() << c.manufacturer << " " << c.model);
    const auto tracking = host / "PTZSetup_new" / "ONVIF_ATRACKING.ini";
    // For the tracking name it is enough that this file exists, since it holds nothing but a
    // newline. It is removed at the end of each round so that the next case does not find it.
    if (c.tracking_file) std::ofstream(tracking) << "\n";
    Start({.manufacturer = c.manufacturer,
           .model = c.model,
           .folders = {.library = {}, .host = host.string(), .system = {}}});
    m_maker.answer = c.maker_answers;
    QuorixDomeInfo dome;
    // The filler shows that the call writes each field checked below, including the reserved ones,
    // which must become 0.
    std::memset(&dome, 0x5A, sizeof dome);
    EXPECT_TRUE(m_ptz->GetDomeInfo(&dome));
    EXPECT_STREQ(dome.profile_name, c.name);
    EXPECT_EQ(dome.ptz_enabled, 1);
    EXPECT_EQ(dome.field_04, 4800);
    EXPECT_EQ(dome.reserved_08, 0);
    EXPECT_EQ(dome.field_0c, 3);
    EXPECT_EQ(dome.reserved_10, 0);
    std::filesystem::remove(tracking);
  }
  // Without a record the call still returns true, so the result does not tell a caller that
  // anything was filled in.
  EXPECT_TRUE(m_ptz->GetDomeInfo(nullptr));
  std::filesystem::remove_all(host);
}

}  // namespace
}  // namespace quorix::control::testing
