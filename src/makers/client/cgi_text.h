// The small text routines of the maker clients: Base64, hexadecimal digits to bytes, the aspect-ratio name
// of a resolution, and the two guards that keep outside texts from changing a request's shape.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quorix::makers {

std::string CgiBase64Encode(const void* bytes, std::size_t length);
std::string CgiBase64Encode(std::string_view bytes);

// Writes `count` bytes from the first 2 x count hexadecimal digits of `text`; false (nothing written) when
// the text is shorter or holds anything but hexadecimal digits there.
bool CgiHexToBytes(std::uint8_t* out, std::string_view text, std::size_t count);

// "16_9", "4_3", ... for "WxH"; empty when either number is missing or 0.
std::string CgiAspectRatioName(std::string_view resolution);

// A value for a header line: line breaks and zero bytes dropped.
std::string HeaderSafe(std::string_view value);

// A value for a URL's query or path: everything but unreserved characters percent-encoded.
std::string UrlComponent(std::string_view value);
// The same, keeping also the marks in `kept`.
std::string PercentEncoded(std::string_view value, std::string_view kept);

}  // namespace quorix::makers
