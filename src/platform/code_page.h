// Text conversion to the system's narrow code page.
#pragma once

#include <string>
#include <string_view>

namespace quorix::platform {

// UTF-8 to the system's ANSI code page; characters it lacks become the system's replacement. On Linux, whose
// narrow texts are UTF-8, the text is kept as it is.
std::string Utf8ToAnsi(std::string_view utf8);

}  // namespace quorix::platform
