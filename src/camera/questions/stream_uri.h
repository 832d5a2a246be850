// A profile's stream on the camera: its address, asked through Media with a transport or through Media2
// with a protocol name (the one request behind the live stream, the pre-test and the profile array), and a
// key frame now.
#pragma once

#include <optional>
#include <string>

#include "camera/questions/ask_options.h"
#include "camera/questions/media_model.h"
#include "onvif/soap_call.h"

namespace quorix::camera {

class CameraLink;

// The Media service's transports, as a GetStreamUri request names them.
enum class MediaTransport { kUdp, kTcp, kRtsp, kHttp };

struct StreamUriAnswer {
  bool refused = false;            // the camera answered with a fault, or not at all
  std::optional<std::string> uri;  // the address, when the answer held one
};

// Media GetStreamUri with RTP-Unicast over `transport`; success only for result 0, though an address that
// arrived is given whatever the result.
StreamUriAnswer AskMediaStreamUri(camera::CameraLink& link, const std::string& token,
                                  MediaTransport transport);
// Media2 GetStreamUri with `protocol` ("RTSP", "RtspUnicast"); success for result 0 or HTTP 200, whose
// address may be empty.
StreamUriAnswer AskMedia2StreamUri(camera::CameraLink& link, const std::string& token, const char* protocol);

// SetSynchronizationPoint of the service on `profile_token`: the camera sends a key frame now.
onvif::SoapOutcome SetSynchronizationPoint(camera::CameraLink& link, MediaService service,
                                           const std::string& profile_token, const AskOptions& options = {});

}  // namespace quorix::camera
