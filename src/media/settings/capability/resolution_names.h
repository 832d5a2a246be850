// How the capability text names a resolution: by its aspect ratio ("16_9") and by its size class ("2M").
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace quorix::media::settings {

struct AspectRatio {
  const char* name;
  int32_t width_factor;
  int32_t height_factor;
};

// Index 0 is the answer when no other ratio fits; it is never tested itself.
constexpr std::array<AspectRatio, 4> InitAspectRatioNames() {
  return {{{"20_19", 20, 19}, {"16_9", 16, 9}, {"5_4", 5, 4}, {"4_3", 4, 3}}};
}

inline constexpr std::array<AspectRatio, 4> kAspectRatioNames = InitAspectRatioNames();

// The first size class whose bounds hold the resolution; a resolution beyond them all is "VGA" again.
const char* ResolutionClassName(int32_t width, int32_t height);

// The ratio whose height for this width equals the height, else the last ratio that falls short of it,
// else "20_19".
const char* GetAspectRatioName(int32_t width, int32_t height);

// "WxH".
std::string ResolutionText(int32_t width, int32_t height);

}  // namespace quorix::media::settings
