// The ONVIF audio back channel: a second RTSP session to the stream's address that asks for the
// back channel (Require: www.onvif.org/ver20/backchannel), sets up only that stream, and sends G.711 mu-law
// over it as RTP (PCMU).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace quorix::standins {

class BackChannel {
 public:
  // Null when the camera offers no PCMU back channel or the session does not open in time.
  static std::unique_ptr<BackChannel> Open(const std::string& uri, const std::string& user_name,
                                           const std::string& password, int transport);
  ~BackChannel();
  BackChannel(const BackChannel&) = delete;
  BackChannel& operator=(const BackChannel&) = delete;

  // Queues the bytes, which a thread of the channel sends as PCMU packets of 20 ms at their pace; false
  // when more than a few seconds wait already.
  bool Send(const uint8_t* data, size_t size);

  struct State;

 private:
  explicit BackChannel(std::unique_ptr<State> state);
  std::unique_ptr<State> m_state;
};

}  // namespace quorix::standins
