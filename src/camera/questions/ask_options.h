// How a question is asked: shared by every question of this folder.
#pragma once

#include <functional>
#include <string>

struct soap;

namespace quorix::onvif {
class AbortSwitch;
}

namespace quorix::camera {

// How one question is asked. Without an endpoint it goes to the link's address of its service; without a
// time-out it takes the link's; `camera_time` is given to the token (null: the link finds its time). It goes
// out in SOAP 1.2 unless `soap11` asks for SOAP 1.1. `add_token`, where it is set, signs the request in place
// of the link: the module's queries of a camera without a connection sign with the module's own token and
// clock; the request goes out whatever it did.
struct AskOptions {
  std::string endpoint;
  int timeout_seconds = 0;
  const char* camera_time = nullptr;
  bool soap11 = false;
  std::function<void(soap* context)> add_token{};
  // A component that ends its own exchanges before the connection ends gives its own switch; null: the
  // link's.
  onvif::AbortSwitch* abort = nullptr;
  // The token is dated by `camera_time`, or by the computer's clock without one, at once: the link's
  // question of the camera's clock, and its turn for it, would hold up a request that must not wait.
  bool token_without_waiting = false;
};

}  // namespace quorix::camera
