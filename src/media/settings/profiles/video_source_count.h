// How many video sources a camera has. A Media2 camera with more than one also names each source's token,
// by which a recorder's channel finds its profiles. The connection probe and the host's count command ask
// it here; each keeps the tokens where its readers look.
#pragma once

#include <string>
#include <vector>

#include "camera/questions/media_questions.h"

namespace quorix::media::settings {

struct VideoSourceCount {
  bool answered = false;  // false: the camera could not be asked or gave no usable count
  int count = 0;          // 0: nothing for the host's record
  // Media2 cameras with more than one source: the SourceToken of configuration i, at most 63 characters,
  // for the first 256 configurations. Empty otherwise: the kept tokens stay as they are.
  std::vector<std::string> tokens;
};

// `media2` chooses the service; `media_options` and `media2_options` say where and with which time each is
// asked.
VideoSourceCount CountVideoSources(camera::CameraLink& link, bool media2,
                                   const camera::AskOptions& media_options,
                                   const camera::AskOptions& media2_options);

}  // namespace quorix::media::settings
