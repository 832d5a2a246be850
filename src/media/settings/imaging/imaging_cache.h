// What the camera object keeps of its picture attributes between the host's commands.
#pragma once

namespace quorix::media::settings {

class ImagingCache {};

}  // namespace quorix::media::settings
