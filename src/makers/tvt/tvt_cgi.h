// The client of the TVT line's HTTP/XML interface: the host's capability text from the camera's stream
// capabilities, the encoder settings of every stream, the picture's mirror, flip and rotation, the PTZ
// cruises and the firmware upgrade. Every request is a POST with this client's Basic login. Built on the
// caller's stack for one task; no operation throws.
//
//   CTvtCgi client;
//   client.SetInfo(host, port, user, password);
//   if (client.RunCruise(index, true)) ...
#pragma once

#include <cstdint>

#include "makers/client/maker_client.h"
#include "makers/client/maker_sender.h"
#include "makers/client/maker_stream_settings.h"

struct ProfileIniBuffer;

namespace quorix::makers {

class CTvtCgi : public CMakerCgiClient {
 public:
  // The actions of SetMirrorFlipRotation; they are the makers' image codes.
  static constexpr int32_t kActionUpright = 0;  // mirror off, flip off, rotation 0
  static constexpr int32_t kActionRotate90 = 1;
  static constexpr int32_t kActionRotate180 = 2;
  static constexpr int32_t kActionRotate270 = 3;
  static constexpr int32_t kActionToggleMirror = 4;
  static constexpr int32_t kActionToggleFlip = 5;

  // One request through the line's sender, and the sender's way for this line.
  static MakerAnswer SendRequest(const MakerRequest& request);
  static const SenderStyle& Style();

  // Upright (all three writes must succeed), the three rotations, or the toggle of mirror or flip from the
  // camera's present image configuration (nothing written when that cannot be read). A negative action
  // sets rotation 0; actions above 5 send nothing. True when the deciding requests were answered 200.
  bool SetMirrorFlipRotation(int32_t action);
  // Starts or stops the cruise numbered index + 1; true when the camera's answer says "success".
  bool RunCruise(int32_t index, bool start);

  // The capability text of the camera's streams into the host's record; true with the needed length also
  // when the host's buffer is too small. False, the record untouched, when the request fails or the answer
  // is not a usable stream-capability document.
  bool GetStreamCapsIni(ProfileIniBuffer* record);
  // The camera's streams (at most eight) into the record; the record is untouched unless true.
  bool GetVideoStreamConfig(MakerStreamSettings* settings);
  // Lays the record's values over the camera's own stream document and posts it back; true when the camera
  // took it.
  bool SetVideoStreamConfig(const MakerStreamSettings* settings);

  // Announces the upgrade, sends the file in 1 MiB slices and ends the upgrade. The result is that of the
  // last slice, or of the announcement for an empty file; false without a request for a file that cannot
  // be read.
  bool UpgradeFirmware(const char* path);

 private:
  // A POST to `path` with this client's login.
  MakerAnswer Post(const char* path, std::string_view body = {}, std::string extra_headers = {}) const;
};

}  // namespace quorix::makers
