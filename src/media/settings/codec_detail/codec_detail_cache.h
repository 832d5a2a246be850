// What the camera object keeps of its codec details between the host's commands.
#pragma once

namespace quorix::media::settings {

class CodecDetailCache {};

}  // namespace quorix::media::settings
