#include "makers/dome/speed_dome_cgi.h"

#include <algorithm>
#include <string_view>

#include "base/log.h"
#include "makers/client/cgi_text.h"
#include "makers/dome/dome_text.h"

namespace quorix::makers {
namespace {

constexpr int kMinPort = 1;
constexpr int kMaxPort = 65535;

// A command's query: `head`, then the stream number where `stream` says so, then `tail`.
struct DomeQuery {
  int command;
  std::string_view head;
  bool stream;
  std::string_view tail;
};

constexpr std::string_view kModeHead = "action=update&Image.I0.Appearance.Stream.S";
constexpr DomeQuery kDomeQueries[] = {
    {kDomeConstantRate, kModeHead, true, ".RateControl.Mode=cbr&"},
    {kDomeVariableRate, kModeHead, true, ".RateControl.Mode=vbr&"},
    {kDomeLowRate, kModeHead, true, ".RateControl.Mode=lbr&"},
    {kDomeRotationUpright, "action=update&Image.I0.Appearance.Rotation=0", false, {}},
    {kDomeRotationFlip, "action=update&Image.I0.Appearance.Rotation=flip", false, {}},
    {kDomeRotationMirror, "action=update&Image.I0.Appearance.Rotation=mirror", false, {}},
    {kDomeRotationHalfTurn, "action=update&Image.I0.Appearance.Rotation=rotate", false, {}},
    {kDomeRotationClockwise, "action=update&Image.I0.Appearance.Rotation=clockwise", false, {}},
    {kDomeRotationCounterClockwise, "action=update&Image.I0.Appearance.Rotation=counterclockwise", false, {}},
    {kDomeUpdate, "action=update", false, {}},  // then the caller's text
    {kDomeListRateControl, "action=list&group=Image.I0.Appearance.Stream.S", true, ".RateControl.Mode"},
};

// The host's rotation options in order: Normal, HORIZONTAL, VERTICAL, Rotate180, RotateRight90, RotateLeft90.
constexpr int kRotationCommands[] = {kDomeRotationUpright,   kDomeRotationMirror,
                                     kDomeRotationFlip,      kDomeRotationHalfTurn,
                                     kDomeRotationClockwise, kDomeRotationCounterClockwise};

struct RateControlRow {
  int32_t code;
  int command;
  std::string_view marker;  // in the listing's answer
};

// In the order the listing is searched: an answer naming several modes is the first one's.
constexpr RateControlRow kRateControls[] = {
    {kDomeRateVariable, kDomeVariableRate, "vbr"},
    {kDomeRateConstant, kDomeConstantRate, "cbr"},
    {kDomeRateLow, kDomeLowRate, "lbr"},
};

const DomeQuery* QueryOf(int command) {
  const auto* row = std::find_if(std::begin(kDomeQueries), std::end(kDomeQueries),
                                 [&](const DomeQuery& query) { return query.command == command; });
  return row == std::end(kDomeQueries) ? nullptr : row;
}

// The raw path's answer carries its header block; only the body names the mode.
std::string_view BodyOf(std::string_view answer) {
  const std::size_t end = answer.find("\r\n\r\n");
  return end == std::string_view::npos ? answer : answer.substr(end + 4);
}

int32_t RateControlIn(std::string_view body) {
  for (const RateControlRow& row : kRateControls) {
    if (body.find(row.marker) != std::string_view::npos) return row.code;
  }
  return 0;
}

}  // namespace

int DomeRotationCommand(int32_t host_rotation) {
  if (host_rotation < 0 || host_rotation >= static_cast<int32_t>(std::size(kRotationCommands))) return 0;
  return kRotationCommands[host_rotation];
}

int DomeRateControlCommand(int32_t rate_control) {
  for (const RateControlRow& row : kRateControls) {
    if (row.code == rate_control) return row.command;
  }
  return 0;
}

bool CSpeedDomeCgi::SendVornSpeedDomeCGI(const char* host, int command, int stream, int* out, int port,
                                         const char* update) {
  try {
    return Send(host, command, stream, out, port, update);
  } catch (...) {
    // The host's command switch is no place for a failed allocation or a sender's exception.
    return false;
  }
}

bool CSpeedDomeCgi::Send(const char* host, int command, int stream, int* out, int port, const char* update) {
  const DomeQuery* query = QueryOf(command);
  if (host == nullptr || query == nullptr || (command == kDomeListRateControl && out == nullptr))
    return false;
  if (!PlainHost(host) || port < kMinPort || port > kMaxPort) return false;
  std::string url = "http://" + std::string(host) + ":" + std::to_string(port) + "/cgi-bin/admin/param.cgi?";
  url += query->head;
  if (query->stream) url += std::to_string(stream);
  url += query->tail;
  if (command == kDomeUpdate && update != nullptr) url += QueryTextSafe(update);

  const std::optional<std::string> body = Exchange(host, command, port, url);
  if (!body) return false;
  if (command != kDomeListRateControl) return true;
  // A listing that names no mode tells the caller nothing; its stream settings stay as they were.
  const int32_t code = RateControlIn(*body);
  if (code == 0) return false;
  *out = code;
  return true;
}

std::optional<std::string> CSpeedDomeCgi::Exchange(const std::string& host, int command, int port,
                                                   const std::string& url) {
  const LockGuard lock(m_transport.MakerCgiLock());
  if (m_camera.firmware != 0 && m_camera.firmware >= kDomeLapiFirmware) {
    std::optional<std::string> answer = m_transport.LapiGet(url);
    Log("<VORN> Send cmd(%s) ret(%d) version(%d)\n", url.c_str(), answer ? 1 : 0, m_camera.firmware);
    return answer;
  }
  const std::string request = RawRequest(url);
  // The Host line names the connection's own address, which must not end the line either.
  if (request.size() > kDomeMaxRequestText || !PlainHost(m_camera.address)) {
    Log("<ONVIF> Send IP(%s) SendVornSpeedDomeCGI(%s) Fail!! \n", host.c_str(), url.c_str());
    return std::nullopt;
  }
  const DomeRawAnswer answer = m_transport.RawGet(host, port, request, m_camera.cgi_timeout_ms);
  if (!answer.connected) {
    Log("<ONVIF> Send Image Rotat(%d) IP(%s:%d) timeout(%d) can't connect \n", command, host.c_str(), port,
        m_camera.cgi_timeout_ms);
    return std::nullopt;
  }
  if (!answer.ok) {
    Log("<ONVIF> Send IP(%s) SendVornSpeedDomeCGI(%s) Fail!! \n", host.c_str(), url.c_str());
    return std::nullopt;
  }
  return std::string(BodyOf(answer.text));
}

std::string CSpeedDomeCgi::RawRequest(const std::string& url) const {
  return "GET " + url + " HTTP/1.1\r\nHost: " + m_camera.address + ":" + std::to_string(m_camera.port) +
         "\r\nConnection: Close\r\nCache-Control: no-cache\r\nAuthorization: Basic " +
         HeaderSafe(m_camera.basic_credential) + "\r\n\r\n";
}

}  // namespace quorix::makers
