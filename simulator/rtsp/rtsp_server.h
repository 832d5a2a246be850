// The simulated camera's RTSP server: one mount per media profile, each a moving test picture in the
// profile's encoding (H.264, H.265 or JPEG), at a low size and rate. The first profile of each video source
// also carries G.711 audio and an ONVIF metadata stream with motion notifications. Every mount offers the
// ONVIF audio back channel (PCMU), whose bytes the server keeps for tests to read. Clients log in with the
// camera's users, by Digest or Basic.
//
// It runs GStreamer's RTSP server on a thread of its own; nothing of GStreamer starts before Start.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../camera_settings.h"

namespace quorix::sim {

struct CameraState;

class RtspServer {
 public:
  // Runs a function over the camera's state under the camera's lock.
  using StateReader = std::function<void(const std::function<void(const CameraState&)>&)>;

  RtspServer(RtspSettings settings, std::string bind_address, StateReader read_state);
  ~RtspServer();
  RtspServer(const RtspServer&) = delete;
  RtspServer& operator=(const RtspServer&) = delete;

  // False when GStreamer or one of its elements is missing, or the port cannot be bound.
  bool Start();
  // Closes every session and joins the server's thread.
  void Stop();
  int Port() const;

  // Sends a motion notification (tt:MetadataStream) on every metadata stream being played.
  void PublishMotion(bool motion);
  // How many metadata streams are being played.
  size_t MetadataStreams() const;

  // The G.711 bytes that arrived over the back channels, in order.
  std::vector<uint8_t> BackChannelBytes() const;
  bool WaitForBackChannelBytes(size_t count, std::chrono::milliseconds timeout) const;

  struct Impl;

 private:
  std::unique_ptr<Impl> m_impl;
};

// The size at which a profile's picture is served: its own when it is at most `max_width` wide, else halved
// until it is; both sides rounded to a multiple of 16, as RTP JPEG needs multiples of 8.
struct PictureSize {
  int width, height;
};
PictureSize ServedPictureSize(int width, int height, int max_width);

// The tt:MetadataStream document of one motion notification at this UTC time.
std::string MotionMetadataDocument(bool motion, std::chrono::system_clock::time_point utc,
                                   const std::string& source_configuration_token);

}  // namespace quorix::sim
