/*
 * Pure text helpers without shared state: two judge a whole answer, one builds a parameter name to
 * search for, one reads a number.
 */
#include "makers/ability/ability_text.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace quorix::makers::ability {

std::optional<int32_t> LeadingNumber(std::string_view value) {
  if (value.empty()) return 0;
  if (!std::isdigit(static_cast<unsigned char>(value.front()))) return std::nullopt;
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  int64_t number = 0;
  for (const char c : value) {
    if (!std::isdigit(static_cast<unsigned char>(c))) break;
    // Capping at each digit, not at the end, keeps the product within 64 bits however long the
    // digit run is; "99999999999" gives 2147483647.
    number = std::min(kMax, number * 10 + (c - '0'));
  }
  return static_cast<int32_t>(number);
}

bool SaysOk(const MakerAnswer& answer) {
  if (!answer.ok) return false;
  std::string lower(answer.body);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower.find("ok") != std::string::npos;
}

std::string StreamParam(int stream, std::string_view name) {
  return "root.Image.I" + std::to_string(stream) + "." + std::string(name) + "=";
}

bool IsParamListing(std::string_view text) {
  // The name must open a line, so "root." in the middle of an error sentence does not count.
  return text.starts_with("root.") || text.find("\nroot.") != std::string_view::npos;
}

}  // namespace quorix::makers::ability
