// The client of the Milesight line's CGI: whether the camera has been activated, the picture's rotation, the
// host's capability text from the camera's frame-rate table, and the encoder settings of the main and sub
// stream. Every request but the activation query carries a Basic login. Built on the caller's stack for one
// task.
//
//   CMilesightCgi client;
//   client.SetInfo(host, port, user, password);
//   if (client.GetEncoderConfig(&settings)) ...
#pragma once

#include <cstdint>

#include "makers/client/maker_client.h"
#include "makers/client/maker_sender.h"
#include "makers/client/maker_stream_settings.h"

struct ProfileIniBuffer;

namespace quorix::makers {

class CMilesightCgi : public CMakerCgiClient {
 public:
  // What the camera says of its activation.
  static constexpr int32_t kNotActivated = 0;
  static constexpr int32_t kActivated = 1;
  static constexpr int32_t kActivationUnknown = -1;

  // One request through the line's sender.
  static MakerAnswer SendRequest(const MakerRequest& request);

  // kActivated or kNotActivated when the camera answers 200 with exactly that state, else
  // kActivationUnknown. Asked without credentials.
  int32_t GetActiveStatus();
  // Upright, the half turn and the two mirrors; true when the camera answered 200. The quarter turns, which
  // this interface lacks, and codes that name no image give false with nothing sent.
  bool SetImageRotation(int32_t code);

  // The capability text of the camera's two streams into the host's record; true with the needed length
  // also when the host's buffer is too small. False, the record untouched, when the request fails or the
  // answer is not a frame-rate table.
  bool GetStreamCapsIni(ProfileIniBuffer* record);
  // The main and, when enabled, the sub stream into the record; the record is untouched unless true.
  bool GetEncoderConfig(MakerStreamSettings* settings);
  // The record's streams in one request; true when the camera answered 200.
  bool SetEncoderConfig(const MakerStreamSettings* settings);

 private:
  // A request with this client's login.
  MakerAnswer Send(const char* verb, const std::string& path) const;
};

}  // namespace quorix::makers
