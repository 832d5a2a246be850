// Reading from the console for the stand-in programs: a secret without echo.
#pragma once

#include <string>

namespace quorix::platform {

// Shows `prompt` on standard error and reads one line from the console without echoing it. Empty when
// there is no console.
std::string ReadSecretLine(const std::string& prompt);

}  // namespace quorix::platform
