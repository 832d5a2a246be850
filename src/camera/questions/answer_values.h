// Small readers of generated answer values, shared by the questions' sources: an optional element as an
// optional value, a range as a plain range. Included only by sources that use the generated types.
#pragma once

#include <optional>

#include "camera/questions/media_model.h"
#include "soapStub.h"

namespace quorix::camera {

template <class T>
std::optional<T> ValueOf(const T* value) {
  return value != nullptr ? std::optional<T>(*value) : std::nullopt;
}

inline std::optional<IntRange> RangeOf(const tt__IntRange* range) {
  if (range == nullptr) return std::nullopt;
  return IntRange{range->Min, range->Max};
}

inline std::optional<FloatRange> RangeOf(const tt__FloatRange* range) {
  if (range == nullptr) return std::nullopt;
  return FloatRange{range->Min, range->Max};
}

}  // namespace quorix::camera
