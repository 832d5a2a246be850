// Writing a camera's values into a host record's fixed fields: texts cut to the field and always
// terminated, floats cut to whole numbers within the field's range.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quorix::media::settings {

template <std::size_t N>
void CopyToField(char (&field)[N], std::string_view text) {
  const std::size_t length = std::min(text.size(), N - 1);
  std::copy_n(text.data(), length, field);
  field[length] = '\0';
}

// The fraction cut off; a value beyond the field's range is held at its end, and NaN gives 0.
inline int32_t CutToInt(float value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0F) return INT32_MAX;
  if (value <= -2147483648.0F) return INT32_MIN;
  return static_cast<int32_t>(value);
}

}  // namespace quorix::media::settings
