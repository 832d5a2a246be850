// The host records' fixed fields: a text read up to its zero and never past the field, a text written cut to
// the field and terminated, and a camera's float number cut to a whole one within the field's range.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quorix {

// The text of a field of `width` bytes: up to its first zero, and never past the field.
std::string FieldText(const char* field, std::size_t width);

// Copies `text` into a field of `width` bytes, cut to width - 1 characters and terminated; the bytes after
// the zero stay as they were.
void CopyToField(char* field, std::size_t width, std::string_view text);

template <std::size_t N>
void CopyToField(char (&field)[N], std::string_view text) {
  CopyToField(field, N, text);
}

// The fraction cut off; a value beyond the range of int32 is held at its end, and NaN gives 0.
int32_t CutToInt(float value);

}  // namespace quorix
