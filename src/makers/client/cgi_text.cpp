/*
 * Converts small texts for requests and answers, with no state kept between calls. Hexadecimal
 * input is checked in full before it is written out, and a resolution is matched against a short
 * ordered table. HeaderSafe drops the characters that would break a header line, while the percent
 * encoder keeps every byte and rewrites those a URL cannot carry as they are.
 */
#include "makers/client/cgi_text.h"

#include <cctype>
#include <cstdio>

#include "base/base64.h"

namespace quorix::makers {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

struct Ratio {
  int width_divisor;
  int height_divisor;
  const char* name;
};

// The first rule that fits names the ratio, with whole-number divisions.
constexpr Ratio kRatios[] = {{5, 4, "5_4"}, {4, 3, "4_3"}, {3, 2, "3_2"}, {20, 19, "20_19"}};

}  // namespace

std::string CgiBase64Encode(const void* bytes, std::size_t length) { return Base64Encode(bytes, length); }
std::string CgiBase64Encode(std::string_view bytes) { return Base64Encode(bytes); }

bool CgiHexToBytes(std::uint8_t* out, std::string_view text, std::size_t count) {
  if (out == nullptr || text.size() < 2 * count) return false;
  // A separate checking pass comes first, so a bad digit late in the text leaves the output
  // untouched.
  for (std::size_t i = 0; i < 2 * count; ++i) {
    if (HexValue(text[i]) < 0) return false;
  }
  for (std::size_t i = 0; i < count; ++i) {
    // The first digit of a pair is the high half: "1f" gives 1 * 16 + 15 = 31.
    out[i] = static_cast<std::uint8_t>(HexValue(text[2 * i]) * 16 + HexValue(text[2 * i + 1]));
  }
  return true;
}

std::string CgiAspectRatioName(std::string_view resolution) {
  const std::string text(resolution);
  int width = 0;
  int height = 0;
  if (std::sscanf(text.c_str(), "%dx%d", &width, &height) != 2 || width == 0 || height == 0) return {};
  if (width == height) return "1_1";
  for (const Ratio& ratio : kRatios) {
    // Whole-number division tolerates sizes slightly off the ratio, and table order settles a
    // double match. 1280x1024 gives 256 and 256, so "5_4"; 1920x1080 gives 384 and 270, 480 and
    // 360, 640 and 540, 96 and 56, and falls through to "16_9".
    if (width / ratio.width_divisor == height / ratio.height_divisor) return ratio.name;
  }
  return "16_9";
}

std::string HeaderSafe(std::string_view value) {
  std::string safe;
  safe.reserve(value.size());
  for (const char c : value) {
    if (c != '\r' && c != '\n' && c != '\0') safe.push_back(c);
  }
  return safe;
}

std::string UrlComponent(std::string_view value) { return PercentEncoded(value, "-_.~"); }

std::string PercentEncoded(std::string_view value, std::string_view kept) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (const char c : value) {
    const auto byte = static_cast<unsigned char>(c);
    // A zero byte is encoded even if `kept` holds one.
    if (std::isalnum(byte) != 0 || (c != '\0' && kept.find(c) != std::string_view::npos)) {
      encoded.push_back(c);
    } else {
      encoded.push_back('%');
      // High half first, in capitals: a space, byte 0x20, becomes "%20".
      encoded.push_back(kHex[byte >> 4]);
      encoded.push_back(kHex[byte & 0x0F]);
    }
  }
  return encoded;
}

}  // namespace quorix::makers
