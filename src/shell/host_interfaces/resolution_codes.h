// The host's picture-size codes of IQuorixVideo::SetResolution.
#pragma once

#include <cstdint>
#include <optional>

namespace quorix {

struct PictureSize {
  int32_t width;
  int32_t height;
};

// Codes 1 to 41 name a size from the host's table; a code above 0xFFFF carries the width in its upper and
// the height in its lower 16 bits; any other code names none.
std::optional<PictureSize> DecodeResolutionCode(uint32_t code);

}  // namespace quorix
