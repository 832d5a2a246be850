// The speed domes' parameter CGI ("param.cgi"): a stream's rate-control mode, the picture's rotation, an
// update text of the caller's, and the listing of a stream's mode. Domes from firmware 105220101 on take
// the request through the camera's LAPI sender; older ones as a raw HTTP/1.1 GET with Basic authorization
// over the maker-CGI socket.
//
//   CSpeedDomeCgi dome(camera_transport, facts);
//   int mode = 0;
//   if (dome.SendVornSpeedDomeCGI(host, kDomeListRateControl, stream, &mode, port, "")) ...
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "makers/dome/dome_transport.h"

namespace quorix::makers {

// The command numbers, shared with the LAPI commands of the same settings.
enum DomeCommand : int {
  kDomeConstantRate = 50,
  kDomeVariableRate = 51,
  kDomeLowRate = 52,
  kDomeRotationUpright = 54,
  kDomeRotationFlip = 55,
  kDomeRotationMirror = 56,
  kDomeRotationHalfTurn = 57,
  kDomeRotationClockwise = 58,
  kDomeRotationCounterClockwise = 59,
  kDomeUpdate = 66,
  kDomeListRateControl = 67,
};

// The rate-control codes of the listing: what the host's stream settings call the modes.
enum DomeRateControl : int {
  kDomeRateVariable = 1,
  kDomeRateConstant = 2,
  kDomeRateLow = 3,
};

// From this firmware number on the domes answer through the LAPI sender.
inline constexpr int32_t kDomeLapiFirmware = 105220101;

// The longest request text that the raw path sends.
inline constexpr std::size_t kDomeMaxRequestText = 2047;

// The command that sets the host's rotation option (0 "Normal" to 5 "RotateLeft90"); 0 for any other.
int DomeRotationCommand(int32_t host_rotation);
// The command that sets the host's rate-control code (DomeRateControl); 0 for any other.
int DomeRateControlCommand(int32_t rate_control);

class CSpeedDomeCgi {
 public:
  CSpeedDomeCgi(DomeTransport& transport, DomeCamera camera)
      : m_transport(transport), m_camera(std::move(camera)) {}

  // True when the camera took the command (for the listing: and named a mode, written to `out`). Host and
  // port are the URL's; `update` is the "&"-joined settings of kDomeUpdate. Unknown commands, a host that is
  // no plain host name and a request too long to send give false with nothing sent.
  bool SendVornSpeedDomeCGI(const char* host, int command, int stream, int* out, int port,
                            const char* update);

 private:
  bool Send(const char* host, int command, int stream, int* out, int port, const char* update);
  // The request through the sender that the firmware picks; the answer's body, or nothing on failure.
  std::optional<std::string> Exchange(const std::string& host, int command, int port, const std::string& url);
  std::string RawRequest(const std::string& url) const;

  DomeTransport& m_transport;
  DomeCamera m_camera;
};

}  // namespace quorix::makers
