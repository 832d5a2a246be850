#include "platform/dialog_window.h"

namespace quorix::platform {

// Linux has no dialog windows.
int RunModalDialog(int, DialogHandler&, DialogWindow*) { return -1; }

}  // namespace quorix::platform
