// Splitting a text into tokens at a delimiter, as the capability and option lists need.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorix {

// Every delimiter ends a token, so two in a row give an empty token; a trailing delimiter gives no empty
// last token, and an empty text no tokens.
std::vector<std::string> SplitString(std::string_view text, char delimiter);

}  // namespace quorix
