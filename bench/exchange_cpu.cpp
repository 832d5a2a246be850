// The client CPU of one PTZ move (ContinuousMove, tokens on the computer's clock) through the library's
// PTZ interface, beside the peer client library's continuousMove and beside the library's own request
// bytes sent and answered on a bare socket. Rounds alternate the three; the figures are medians of the
// rounds' ratios.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <onvif.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "bench.h"
#include "bench_host.h"
#include "camera_program.h"
#include "process_meter.h"
#include "quorix/interfaces.h"
#include "wire_capture.h"

namespace quorix::bench {
namespace {

constexpr int kMovesPerRound = 400;
// SetPTZAction's bytes: byte 1 the command (up), byte 2 its speed (full).
constexpr uint8_t kUpAtFullSpeed[] = {0, 0, 24};
constexpr double kLimitOverPeer = 1.0;
constexpr double kLimitOverSocket = 2.0;
constexpr std::size_t kAnswerBuffer = 16384;

// The text between <...ProfileToken> and </...ProfileToken> of the library's request.
std::string ProfileTokenOf(const std::string& request) {
  const auto tag = request.find("ProfileToken>");
  const auto end = tag == std::string::npos ? tag : request.find("</", tag);
  if (end == std::string::npos) return {};
  const auto start = tag + std::strlen("ProfileToken>");
  return request.substr(start, end - start);
}

// Content-Length of an answer's head; -1 without one.
long ContentLength(const std::string& head) {
  for (std::size_t at = head.find("\r\n"); at != std::string::npos; at = head.find("\r\n", at + 2)) {
    constexpr char kName[] = "content-length:";
    if (strncasecmp(head.c_str() + at + 2, kName, sizeof kName - 1) == 0)
      return std::atol(head.c_str() + at + 2 + sizeof kName - 1);
  }
  return -1;
}

// Sends `request` on a new connection and reads the whole answer; false when any step fails.
bool BareExchange(int port, const std::string& request) {
  const int socket_fd = socket(AF_INET, SOCK_STREAM, 0);
  if (socket_fd < 0) return false;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bool ok =
      connect(socket_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      send(socket_fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size());
  std::string answer;
  char buffer[kAnswerBuffer];
  long wanted = -1;
  std::size_t body = std::string::npos;
  while (ok) {
    const ssize_t got = recv(socket_fd, buffer, sizeof buffer, 0);
    if (got <= 0) break;
    answer.append(buffer, static_cast<std::size_t>(got));
    if (body == std::string::npos && (body = answer.find("\r\n\r\n")) != std::string::npos) {
      body += 4;
      wanted = ContentLength(answer.substr(0, body));
    }
    if (body != std::string::npos && wanted >= 0 && answer.size() >= body + static_cast<std::size_t>(wanted))
      break;
  }
  close(socket_fd);
  return ok && answer.rfind("HTTP/1.1 200", 0) == 0;
}

struct MoveCpu {
  double total = 0;   // seconds per move
  double system = 0;  // of which in the system
};

template <class Move>
MoveCpu CpuOf(Move&& move) {
  const double start = ProcessCpuSeconds();
  const double system = ProcessSystemSeconds();
  for (int i = 0; i < kMovesPerRound; ++i) move();
  return {.total = (ProcessCpuSeconds() - start) / kMovesPerRound,
          .system = (ProcessSystemSeconds() - system) / kMovesPerRound};
}

}  // namespace

std::vector<Figure> ExchangeCpu(const JobSettings& settings) {
  CameraProgram camera(settings.stage / "bin" / "quorix-camera", 1, {"--token-window", "86400"});
  BenchHost host(settings.stage, {.camera_clock = false});
  ReportBoard board;
  std::vector<HostCamera> one(1);
  if (!camera.Running() || !host.Loaded() || !host.ConnectAll(one, camera.Ports(), board)) {
    Note("exchange: no camera connected\n");
    return {};
  }
  IQuorixPTZ* ptz = one[0].object->interfaces.ptz;
  if (ptz == nullptr) return {};
  const int port = camera.Ports()[0];

  wire::StartCapture();
  ptz->SetPTZAction(0, kUpAtFullSpeed, sizeof kUpAtFullSpeed, nullptr);
  const std::string request = wire::StopCapture();

  OnvifData peer{};
  const std::string ptz_address = "http://127.0.0.1:" + std::to_string(port) + "/onvif/ptz";
  std::strncpy(peer.ptz_service, ptz_address.c_str(), sizeof peer.ptz_service - 1);
  extractOnvifService(peer.ptz_service, true);  // the peer keeps a service as its request line
  // The peer names the camera's host in its HTTP header from the device address.
  const std::string device_address = "http://127.0.0.1:" + std::to_string(port) + "/onvif/device_service";
  std::strncpy(peer.xaddrs, device_address.c_str(), sizeof peer.xaddrs - 1);
  std::strncpy(peer.profileToken, ProfileTokenOf(request).c_str(), sizeof peer.profileToken - 1);
  std::strncpy(peer.username, kCameraUser, sizeof peer.username - 1);
  std::strncpy(peer.password, kCameraPassword, sizeof peer.password - 1);
  if (request.rfind("POST ", 0) != 0 || !BareExchange(port, request)) {
    Note("exchange: the library's request could not be replayed (%zu bytes)\n", request.size());
    return {};
  }
  if (continuousMove(0, 1, 0, &peer) != 0) {
    Note("exchange: the peer's move failed: %s\n", peer.last_error);
    return {};
  }

  std::vector<double> over_peer, over_socket;
  for (int round = 0; round < settings.rounds; ++round) {
    const MoveCpu library =
        CpuOf([&] { ptz->SetPTZAction(0, kUpAtFullSpeed, sizeof kUpAtFullSpeed, nullptr); });
    const MoveCpu peer_move = CpuOf([&] { continuousMove(0, 1, 0, &peer); });
    const MoveCpu bare = CpuOf([&] { BareExchange(port, request); });
    Note(
        "exchange round %d (us per move, of which system): library %.1f (%.1f), peer %.1f (%.1f), bare socket "
        "%.1f (%.1f)\n",
        round + 1, library.total * 1e6, library.system * 1e6, peer_move.total * 1e6, peer_move.system * 1e6,
        bare.total * 1e6, bare.system * 1e6);
    over_peer.push_back(library.total / peer_move.total);
    over_socket.push_back(library.total / bare.total);
  }
  host.DisconnectAll(one);
  return {{"exchange_cpu_vs_libonvif", Median(over_peer), kLimitOverPeer},
          {"exchange_cpu_vs_socket", Median(over_socket), kLimitOverSocket}};
}

}  // namespace quorix::bench
