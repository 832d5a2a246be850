#include "shell/host_interfaces/resolution_codes.h"

namespace quorix {
namespace {

struct ResolutionCode {
  uint32_t code;
  PictureSize size;
};

// The host's own table. Codes 35, 36 and 41 hold the sizes that the host gives them, though they look
// like 2560 x 1920, 1280 x 960 and 2048 x 1536.
constexpr ResolutionCode kResolutionCodes[] = {
    {1, {80, 60}},      {2, {160, 120}},    {3, {320, 120}},   {4, {320, 240}},    {5, {320, 288}},
    {6, {320, 576}},    {7, {360, 240}},    {8, {360, 288}},   {9, {360, 576}},    {10, {640, 240}},
    {11, {640, 480}},   {12, {720, 240}},   {13, {720, 288}},  {14, {720, 480}},   {15, {720, 576}},
    {16, {800, 600}},   {17, {1024, 768}},  {18, {1280, 960}}, {19, {1280, 1024}}, {20, {1600, 1200}},
    {21, {176, 144}},   {22, {176, 112}},   {23, {352, 240}},  {24, {352, 288}},   {25, {704, 240}},
    {26, {704, 480}},   {27, {704, 288}},   {28, {704, 576}},  {29, {480, 360}},   {30, {240, 180}},
    {31, {384, 288}},   {32, {256, 192}},   {33, {640, 512}},  {34, {2048, 1536}}, {35, {2569, 1920}},
    {36, {1284, 960}},  {37, {1920, 1200}}, {38, {960, 600}},  {39, {2560, 1600}}, {40, {1280, 800}},
    {41, {2032, 1536}},
};

constexpr uint32_t kLargestTableCode = 0xFFFF;

}  // namespace

std::optional<PictureSize> DecodeResolutionCode(uint32_t code) {
  if (code > kLargestTableCode) {
    return PictureSize{.width = static_cast<int32_t>(code >> 16),
                       .height = static_cast<int32_t>(code & 0xFFFF)};
  }
  for (const ResolutionCode& row : kResolutionCodes) {
    if (row.code == code) return row.size;
  }
  return std::nullopt;
}

}  // namespace quorix
