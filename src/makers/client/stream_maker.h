// The one small interface that the camera's maker lines stand behind for the settings that the host asks
// of every line alike: the capability text, the stream settings and the picture's rotation. Each maker folder
// makes its own; maker_lines.h picks one by the camera's manufacturer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "makers/client/maker_stream_settings.h"

struct ProfileIniBuffer;

namespace quorix::makers {

// The camera as the connection record names it.
struct MakerLogin {
  std::string host;  // as put into URLs; IPv6 in brackets
  int32_t port = 80;
  std::string user;
  std::string password;
  // The library folder's ONVIF.ini, for the lines whose client settings live there.
  std::string onvif_ini;
};

// The image codes shared by the makers' rotation operations.
enum ImageCode : int32_t {
  kImageUpright = 0,
  kImageQuarterTurn = 1,
  kImageHalfTurn = 2,
  kImageThreeQuarterTurn = 3,
  kImageMirror = 4,
  kImageFlip = 5,
};

// The host's rotation value (0 to 5) as an image code; anything else is upright.
ImageCode ImageCodeOfHostValue(int32_t host_value);

class StreamMaker {
 public:
  virtual ~StreamMaker() = default;
  // Builds the capability text into the host's record (WriteCapabilityRecord); the builder's result.
  virtual bool GetStreamCapsIni(ProfileIniBuffer* record) = 0;
  // Reads the camera's streams into a zero-filled record; `settings.channel` is set by the caller.
  virtual bool GetStreamSettings(MakerStreamSettings& settings) = 0;
  virtual bool SetStreamSettings(const MakerStreamSettings& settings) = 0;
  // False where the line has no rotation operation.
  virtual bool SetRotation(ImageCode code) = 0;
};

}  // namespace quorix::makers
