// What the camera object keeps of its profiles between the host's commands.
#pragma once

namespace quorix::media::settings {

class ProfileState {};

}  // namespace quorix::media::settings
