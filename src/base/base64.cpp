#include "base/base64.h"

#include <cstdint>

namespace quorix {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::size_t kGroupBytes = 3;
constexpr std::size_t kGroupChars = 4;

}  // namespace

std::string Base64Encode(std::string_view bytes) {
  std::string text;
  text.reserve((bytes.size() + kGroupBytes - 1) / kGroupBytes * kGroupChars);
  for (std::size_t pos = 0; pos < bytes.size(); pos += kGroupBytes) {
    const std::size_t count = bytes.size() - pos < kGroupBytes ? bytes.size() - pos : kGroupBytes;
    // The last group is completed with zero bytes.
    std::uint32_t group = 0;
    for (std::size_t i = 0; i < kGroupBytes; ++i) {
      const auto byte = i < count ? static_cast<unsigned char>(bytes[pos + i]) : 0U;
      group = group << 8 | byte;
    }
    for (std::size_t i = 0; i < kGroupChars; ++i) {
      const auto field = group >> (18 - 6 * i) & 0x3F;
      text.push_back(i <= count ? kAlphabet[field] : '=');
    }
  }
  return text;
}

std::string Base64Encode(const void* bytes, std::size_t length) {
  if (length == 0) return {};
  return Base64Encode(std::string_view(static_cast<const char*>(bytes), length));
}

}  // namespace quorix
