// Placeholder until the Win32 dialogs land: no window is shown.
#include "platform/dialog_window.h"

namespace quorix::platform {

int RunModalDialog(int, DialogHandler&, DialogWindow*) { return -1; }

}  // namespace quorix::platform
