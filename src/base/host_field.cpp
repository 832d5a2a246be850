#include "base/host_field.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace quorix {

std::string FieldText(const char* field, std::size_t width) {
  if (field == nullptr) return {};
  const void* end = std::memchr(field, '\0', width);
  const std::size_t length =
      end != nullptr ? static_cast<std::size_t>(static_cast<const char*>(end) - field) : width;
  return std::string(field, length);
}

void CopyToField(char* field, std::size_t width, std::string_view text) {
  if (field == nullptr || width == 0) return;
  const std::size_t length = std::min(text.size(), width - 1);
  std::memcpy(field, text.data(), length);
  field[length] = '\0';
}

int32_t CutToInt(float value) {
  if (std::isnan(value)) return 0;
  constexpr auto kLowest = static_cast<double>(std::numeric_limits<int32_t>::min());
  constexpr auto kHighest = static_cast<double>(std::numeric_limits<int32_t>::max());
  const double cut = std::trunc(static_cast<double>(value));
  if (cut <= kLowest) return std::numeric_limits<int32_t>::min();
  if (cut >= kHighest) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(cut);
}

}  // namespace quorix
