// Reading and writing INI files, with the private-profile rules of Windows on both systems: sections and keys
// match without regard to case, white space around names and values is dropped, the first match wins, and a
// missing file, section or key gives the default.
#pragma once

#include <string>
#include <string_view>

namespace quorix::platform {

std::string IniReadString(const std::string& path, std::string_view section, std::string_view key,
                          std::string_view fallback);

// A value that starts with digits (an optional sign, and 0x for hexadecimal, first) gives their number, a
// value that starts otherwise gives 0, and an absent or empty value gives the default, as the system does.
int IniReadInt(const std::string& path, std::string_view section, std::string_view key, int fallback);

bool IniWriteString(const std::string& path, std::string_view section, std::string_view key,
                    std::string_view value);

}  // namespace quorix::platform
