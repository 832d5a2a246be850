// Writing a text into a host record's fixed field: cut to the field, always terminated.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace quorix::media::settings {

template <std::size_t N>
void CopyToField(char (&field)[N], std::string_view text) {
  const std::size_t length = std::min(text.size(), N - 1);
  std::copy_n(text.data(), length, field);
  field[length] = '\0';
}

}  // namespace quorix::media::settings
