// Base64 of RFC 4648 with the standard alphabet and '=' padding, no line breaks: for HTTP Basic
// authorization and the makers' login texts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorix {

std::string Base64Encode(std::string_view bytes);
std::string Base64Encode(const void* bytes, std::size_t length);

}  // namespace quorix
