#include "media/settings/capability/resolution_names.h"

#include <cstdio>

namespace quorix::media::settings {
namespace {

// A class holds a resolution within its bounds, or one exact size when `exact` is set.
struct SizeClass {
  int32_t width;
  int32_t height;
  const char* name;
  bool exact = false;
};

// In the order they are tested; some later rows are wider than earlier ones, so the order decides.
constexpr SizeClass kSizeClasses[] = {
    {448, 256, "CIF"},         {640, 608, "VGA"},        {1280, 1200, "1M"},       {1920, 1376, "2M"},
    {2304, 1536, "3M"},        {2048, 1944, "4M"},       {2592, 1520, "4M"},       {2592, 1944, "5M"},
    {2560, 2048, "5M"},        {2880, 1620, "5M", true}, {3840, 2160, "8M", true}, {2896, 2768, "8M", true},
    {3648, 2736, "10M", true}, {4000, 3000, "12M"},      {5120, 3648, "20M"},
};

constexpr const char* kBeyondAllClasses = "VGA";

}  // namespace

const char* ResolutionClassName(int32_t width, int32_t height) {
  for (const SizeClass& size : kSizeClasses) {
    const bool holds = size.exact ? (width == size.width && height == size.height)
                                  : (width <= size.width && height <= size.height);
    if (holds) return size.name;
  }
  return kBeyondAllClasses;
}

const char* GetAspectRatioName(int32_t width, int32_t height) {
  std::size_t chosen = 0;
  for (std::size_t index = 1; index < kAspectRatioNames.size(); ++index) {
    const AspectRatio& ratio = kAspectRatioNames[index];
    if (width % ratio.width_factor != 0) continue;
    // 64 bits: a camera's width may be anything, and the product must not wrap.
    const int64_t fitted = int64_t{width} / ratio.width_factor * ratio.height_factor;
    if (fitted == height) return ratio.name;
    if (fitted < height) chosen = index;
  }
  return kAspectRatioNames[chosen].name;
}

std::string ResolutionText(int32_t width, int32_t height) {
  char text[32];
  std::snprintf(text, sizeof text, "%dx%d", static_cast<int>(width), static_cast<int>(height));
  return text;
}

}  // namespace quorix::media::settings
