// The camera's stream address of a profile, asked through Media with a transport or through Media2 with a
// protocol name: the one request behind the live stream and the pre-test.
#pragma once

#include <optional>
#include <string>

namespace quorix::camera {

class CameraLink;

// The Media service's transports, as a GetStreamUri request names them.
enum class MediaTransport { kUdp, kTcp, kRtsp, kHttp };

struct StreamUriAnswer {
  bool refused = false;            // the camera answered with a fault, or not at all
  std::optional<std::string> uri;  // the address, when the answer held one
};

// Media GetStreamUri with RTP-Unicast over `transport`; success only for result 0.
StreamUriAnswer AskMediaStreamUri(camera::CameraLink& link, const std::string& token,
                                  MediaTransport transport);
// Media2 GetStreamUri with `protocol` ("RTSP", "RtspUnicast"); success for result 0 or HTTP 200, whose
// address may be empty.
StreamUriAnswer AskMedia2StreamUri(camera::CameraLink& link, const std::string& token, const char* protocol);

}  // namespace quorix::camera
