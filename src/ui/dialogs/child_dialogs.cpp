#include "ui/dialogs/preview_dialog.h"

namespace quorix::ui::dialogs {

ChildDialogs LibraryChildDialogs() { return {}; }

}  // namespace quorix::ui::dialogs
