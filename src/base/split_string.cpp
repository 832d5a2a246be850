#include "base/split_string.h"

namespace quorix {

std::vector<std::string> SplitString(std::string_view text, char delimiter) {
  std::vector<std::string> tokens;
  std::size_t start = 0;
  while (start < text.size()) {
    const auto end = text.find(delimiter, start);
    if (end == std::string_view::npos) {
      tokens.emplace_back(text.substr(start));
      break;
    }
    tokens.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return tokens;
}

}  // namespace quorix
