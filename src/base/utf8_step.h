// Stepping through texts one character at a time. Texts from cameras are mostly UTF-8, sometimes a legacy
// single-byte code page, sometimes cut off mid-character; a step never hides the byte after a broken
// sequence and never passes the end of the text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quorix {

// Bytes a character occupies, by its first byte: 0x00 none, 0xC2-0xDF two, 0xE0-0xEF three, 0xF0-0xF4 four,
// everything else one.
inline constexpr std::array<std::uint8_t, 256> kUtf8StepTable = [] {
  std::array<std::uint8_t, 256> table{};
  for (std::size_t b = 1; b < table.size(); ++b) {
    table[b] = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 1;
  }
  return table;
}();

constexpr std::size_t Utf8SequenceLength(char first) {
  return kUtf8StepTable[static_cast<unsigned char>(first)];
}

constexpr bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// True when the whole sequence that starts at `pos` lies within the text and is well formed.
constexpr bool IsCompleteUtf8Sequence(std::string_view text, std::size_t pos) {
  const std::size_t length = Utf8SequenceLength(text[pos]);
  if (length > text.size() - pos) return false;
  for (std::size_t i = 1; i < length; ++i) {
    if (!IsUtf8Continuation(text[pos + i])) return false;
  }
  return true;
}

// The step from `pos` (which must lie within the text) to the next character: a whole well-formed sequence,
// else one byte.
constexpr std::size_t Utf8Step(std::string_view text, std::size_t pos) {
  const std::size_t length = Utf8SequenceLength(text[pos]);
  return length > 1 && IsCompleteUtf8Sequence(text, pos) ? length : 1;
}

}  // namespace quorix
