// The camera's RTSP server as a client sees it on the wire: where GetStreamUri points, who may DESCRIBE, and
// what the description offers for each profile's encoding.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "simulator/camera_fixture.h"
#include "simulator/rtsp/rtsp_server.h"

namespace quorix::sim::testing {
namespace {

// A status of 0 means that no usable reply came: no connection, a timeout before the headers were
// complete, or an answer that does not start as RTSP/1.0.
struct RtspReply {
  int status = 0;
  std::string headers;  // as they came
  std::string body;
};

// One DESCRIBE on a connection of its own; every wait ends after five seconds.
RtspReply Describe(int port, const std::string& path, const std::string& extra_headers = "") {
  RtspReply reply;
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // The limit holds for each recv, not for the whole exchange. When it runs out recv returns -1,
  // which ends the read loop as a closed connection does.
  timeval limit{5, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return reply;
  }
  const std::string request = "DESCRIBE rtsp://127.0.0.1:" + std::to_string(port) + path +
                              " RTSP/1.0\r\nCSeq: 1\r\nAccept: application/sdp\r\n" + extra_headers + "\r\n";
  // MSG_NOSIGNAL turns a connection closed by the server into an error of this call; without it
  // SIGPIPE would by default end the whole test program.
  send(fd, request.data(), request.size(), MSG_NOSIGNAL);
  std::string received;
  char buffer[4096];
  size_t header_end = std::string::npos;
  size_t length = 0;
  for (ssize_t n; (n = recv(fd, buffer, sizeof buffer, 0)) > 0;) {
    received.append(buffer, static_cast<size_t>(n));
    // Searched in all that has come so far, so an empty line split between two reads is still
    // found. Once found, the position stays.
    if (header_end == std::string::npos && (header_end = received.find("\r\n\r\n")) != std::string::npos) {
      const auto at = received.find("Content-Length: ");
      // The header name with its colon and space is 16 characters long, and stoul stops at the
      // line's end. Without this header length stays 0 and the reply ends with its headers.
      if (at != std::string::npos && at < header_end) length = std::stoul(received.substr(at + 16));
    }
    // The server may keep the connection open, so the length decides when to stop: headers of 200
    // bytes and a body of 300 are complete at 200 + 4 + 300 = 504. Without this the loop would
    // wait for a close or for the timeout.
    if (header_end != std::string::npos && received.size() >= header_end + 4 + length) break;
  }
  close(fd);
  if (header_end == std::string::npos || received.rfind("RTSP/1.0 ", 0) != 0) return reply;
  reply.status = std::stoi(received.substr(9, 3));
  reply.headers = received.substr(0, header_end);
  reply.body = received.substr(header_end + 4);
  return reply;
}

// A whole header line with its line end, so that more lines can be joined after it in the
// extra_headers of Describe.
std::string BasicLogin(const std::string& user, const std::string& password) {
  return "Authorization: Basic " + Base64(user + ":" + password) + "\r\n";
}

class RtspServerTest : public CameraTest {
 protected:
  void StartStreaming() {
    CameraSettings settings = DefaultSettings();
    settings.rtsp.enabled = true;
    settings.profiles_per_source = 3;
    StartCamera(settings);
    ASSERT_NE(camera->Rtsp(), nullptr);
  }
  // Needs StartStreaming() first, which turns the server on and checks that it exists.
  int RtspPort() const { return camera->Rtsp()->Port(); }
};

TEST_F(RtspServerTest, StreamAddressesNameTheServerAndOnlyTheCamerasUsersMayDescribe) {
  StartStreaming();
  const std::string expected = "rtsp://127.0.0.1:" + std::to_string(RtspPort()) + "/Streaming/Profile_2";
  const HttpReply media2 = Ask(
      "/onvif/media2",
      Element("GetStreamUri", kMedia2Ns, "<Protocol>RTSP</Protocol><ProfileToken>Profile_2</ProfileToken>"));
  EXPECT_EQ(Find(media2.body, "Uri"), expected);
  const HttpReply media = Ask(
      "/onvif/media", Element("GetStreamUri", kMediaNs,
                              "<StreamSetup><Stream xmlns=\"http://www.onvif.org/ver10/schema\">"
                              "RTP-Unicast</Stream><Transport xmlns=\"http://www.onvif.org/ver10/schema\">"
                              "<Protocol>RTSP</Protocol></Transport></StreamSetup><ProfileToken>Profile_2"
                              "</ProfileToken>"));
  EXPECT_EQ(Find(media.body, "Uri"), expected);

  const RtspReply anonymous = Describe(RtspPort(), "/Streaming/Profile_2");
  EXPECT_EQ(anonymous.status, 401);
  EXPECT_NE(anonymous.headers.find("WWW-Authenticate: Digest"), std::string::npos);
  EXPECT_NE(anonymous.headers.find("WWW-Authenticate: Basic"), std::string::npos);
  EXPECT_EQ(Describe(RtspPort(), "/Streaming/Profile_2", BasicLogin(kUser, "wrong")).status, 401);
  const RtspReply described = Describe(RtspPort(), "/Streaming/Profile_2", BasicLogin(kUser, kPassword));
  EXPECT_EQ(described.status, 200);
  EXPECT_NE(described.body.find("H264/90000"), std::string::npos) << described.body;
  EXPECT_EQ(Describe(RtspPort(), "/Streaming/NoSuchProfile", BasicLogin(kUser, kPassword)).status, 404);
}

TEST_F(RtspServerTest, EachProfileIsDescribedInItsEncoderEncodingAsItIsNow) {
  StartStreaming();
  // Changed after the server has started: the descriptions have to follow the state of the moment,
  // not that of the start.
  camera->WithState([](CameraState& state) {
    state.profiles[1].encoder.encoding = "H265";
    state.profiles[2].encoder.encoding = "JPEG";
  });
  const struct {
    const char* path;
    const char* video;
    bool main;
  } cases[] = {{"/Streaming/Profile_1", "H264/90000", true},
               {"/Streaming/Profile_2", "H265/90000", false},
               {"/Streaming/Profile_3", "JPEG/90000", false}};
  for (const auto& c : cases) {
    const RtspReply reply = Describe(RtspPort(), c.path, BasicLogin(kUser, kPassword));
    ASSERT_EQ(reply.status, 200) << c.path;
    EXPECT_NE(reply.body.find(c.video), std::string::npos) << reply.body;
    // The main profile also carries audio and the metadata stream.
    EXPECT_EQ(reply.body.find("PCMU/8000") != std::string::npos, c.main) << reply.body;
    // Both sides are yes or no, so the stream must also be absent from the profiles that are not
    // the main one.
    EXPECT_EQ(reply.body.find("VND.ONVIF.METADATA/90000") != std::string::npos, c.main) << reply.body;
  }
  // Asked for, the back channel is offered as a stream that the camera receives.
  const RtspReply back =
      Describe(RtspPort(), "/Streaming/Profile_2",
               BasicLogin(kUser, kPassword) + "Require: www.onvif.org/ver20/backchannel\r\n");
  ASSERT_EQ(back.status, 200);
  // The direction is written from the client's side: the client sends and the camera receives.
  EXPECT_NE(back.body.find("a=sendonly"), std::string::npos) << back.body;
}

TEST(RtspPictureSize, LargeProfilesAreHalvedAndEverySideIsAMultipleOfSixteen) {
  const struct {
    int width, height, served_width, served_height;
  } cases[] = {{1920, 1080, 480, 272},
               {640, 360, 320, 176},
               {320, 240, 320, 240},
               {176, 144, 176, 144},
               {0, 0, 16, 16}};
  for (const auto& c : cases) {
    // The cases fit this rule: both sides are halved until the width is at most 480, then each
    // goes to the nearest multiple of 16, but not below 16. So 1920x1080 becomes 960x540, then
    // 480x270, and is served as 480x272; 640x360 becomes 320x180 and is served as 320x176.
    const PictureSize size = ServedPictureSize(c.width, c.height, 480);
    EXPECT_EQ(size.width, c.served_width) << c.width;
    EXPECT_EQ(size.height, c.served_height) << c.height;
  }
}

}  // namespace
}  // namespace quorix::sim::testing
