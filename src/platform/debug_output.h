// The library's one log sink: the debugger output on Windows; standard error on Linux when QUORIX_LOG is set.
#pragma once

#include <string_view>

namespace quorix::platform {

// Writes one finished log line as it stands.
void WriteDebugOutput(std::string_view line);

}  // namespace quorix::platform
