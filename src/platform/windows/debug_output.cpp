#include <windows.h>

#include <string>

#include "platform/debug_output.h"

namespace quorix::platform {

void WriteDebugOutput(std::string_view line) { OutputDebugStringA(std::string(line).c_str()); }

}  // namespace quorix::platform
