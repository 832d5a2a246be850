#include "makers/dome/dome_text.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace quorix::makers {

bool PlainHost(std::string_view host) {
  constexpr std::string_view kMarks = ".-_:[]%";
  return !host.empty() && std::all_of(host.begin(), host.end(), [&](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || kMarks.find(c) != std::string_view::npos;
  });
}

std::string QueryTextSafe(std::string_view text) {
  std::string safe;
  safe.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte > 0x20 && byte < 0x7f && c != '#') {
      safe.push_back(c);
      continue;
    }
    char escaped[4];
    std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
    safe += escaped;
  }
  return safe;
}

}  // namespace quorix::makers
