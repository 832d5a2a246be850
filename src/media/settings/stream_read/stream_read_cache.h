// What the camera object keeps of its current stream settings between the host's commands.
#pragma once

namespace quorix::media::settings {

class StreamReadCache {};

}  // namespace quorix::media::settings
