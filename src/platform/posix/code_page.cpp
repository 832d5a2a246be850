#include "platform/code_page.h"

namespace quorix::platform {

std::string Utf8ToAnsi(std::string_view utf8) { return std::string(utf8); }

}  // namespace quorix::platform
