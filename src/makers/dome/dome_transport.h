// How a speed dome's parameter CGI is reached: the camera object's two senders behind one small interface,
// and the facts of the connection that choose between them. The camera object implements the interface;
// this folder never sees its LAPI component or its sockets.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "base/thread_annotations.h"

namespace quorix::makers {

// What the camera object knows of the connection, copied in for one request.
struct DomeCamera {
  std::string address;           // the connection's host, IPv6 in brackets: the raw request's Host line
  int32_t port = 80;             // the connection's HTTP port
  int32_t firmware = 0;          // the firmware number; 0 when none was read
  std::string basic_credential;  // Base64 of user:password, made at connection set-up
  int32_t cgi_timeout_ms = 0;    // the maker-CGI socket's time-out
};

// One exchange over the maker-CGI socket.
struct DomeRawAnswer {
  bool connected = false;  // the socket reached the camera
  bool ok = false;         // the camera answered "200 OK"
  std::string text;        // status line, header lines and body as received
};

class DomeTransport {
 public:
  virtual ~DomeTransport() = default;
  // A GET through the camera's LAPI sender with its login (a 401 answered once with Digest): the whole body
  // of a final 200, else nothing.
  virtual std::optional<std::string> LapiGet(const std::string& url) REQUIRES(MakerCgiLock()) = 0;
  // Connects the maker-CGI socket to host:port within `timeout_ms` (also its send and receive time-out),
  // sends `request` as it is and receives until the camera closes the connection.
  virtual DomeRawAnswer RawGet(const std::string& host, int port, const std::string& request, int timeout_ms)
      REQUIRES(MakerCgiLock()) = 0;
  // The maker-CGI lock that the maker PTZ CGI sender shares. The sender holds it from the firmware test
  // until the answer has arrived, on both paths; the two calls above run inside it.
  virtual Mutex& MakerCgiLock() = 0;
};

}  // namespace quorix::makers
