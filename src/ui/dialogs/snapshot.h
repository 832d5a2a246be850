// The still picture of the profile selection dialog: one GET of the camera's snapshot address, answering
// the camera's challenge with the dialog's login, bounded in time and size, the picture shown in a control
// and kept as preview.jpg in the temporary folder.
#pragma once

#include <cstddef>
#include <string>

namespace quorix::platform {
class DialogWindow;
}

namespace quorix::ui::dialogs {

struct SnapshotFetch {
  std::string address;  // as the camera named it, its host and port already pointed at the dialog's
  std::string user;
  std::string password;
  std::string folder;  // where preview.jpg goes
  std::size_t max_bytes = 16u * 1024u * 1024u;
};

// The file name the picture is kept under in the folder.
inline constexpr const char* kSnapshotFileName = "preview.jpg";

// Downloads the picture and shows it in `control`: true when it was shown. The body is written under a name
// of this call's own and shown from there before it replaces preview.jpg, so neither a stale tail, a link
// planted at the fixed name nor another dialog's picture can be shown. Nothing is written for an answer
// other than 200, one over the bound, or one that is no JPEG.
bool SendQLMHttpRequest(const SnapshotFetch& fetch, platform::DialogWindow& window, int control);

}  // namespace quorix::ui::dialogs
