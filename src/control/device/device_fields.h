// What the device components share beside their questions: whether the connection can be asked at all,
// and the host's fixed text fields read and written. Included only by this folder's sources.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "camera/camera_link.h"

namespace quorix::control {

// A connection that has its device address and has not been aborted: without one every device operation
// is false and sends nothing.
inline bool Connected(camera::CameraLink& link) {
  return !link.Addresses().device.empty() && !link.Abort().Aborted();
}

// The text of a host field when it ends within the field; nothing for one that runs past it.
template <std::size_t N>
std::optional<std::string> FieldText(const char (&field)[N]) {
  const auto* end = std::find(field, field + N, '\0');
  if (end == field + N) return std::nullopt;
  return std::string(field, end);
}

// Writes `text` into a host field, cut to leave room for its zero, and clears the rest of the field.
template <std::size_t N>
void CopyToField(char (&field)[N], std::string_view text, std::size_t limit = N - 1) {
  const std::size_t length = std::min({text.size(), N - 1, limit});
  std::copy_n(text.data(), length, field);
  std::fill(field + length, field + N, '\0');
}

}  // namespace quorix::control
