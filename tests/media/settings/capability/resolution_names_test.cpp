// The names that the capability text gives a resolution: its size class and its aspect ratio.
#include "media/settings/capability/resolution_names.h"

#include <gtest/gtest.h>

#include <string>

namespace quorix::media::settings {
namespace {

// Checks two naming functions with tables of sizes and expected names, both built from this one
// type, where the name is a size class in one test and an aspect ratio in the other.
struct NameCase {
  int32_t width;
  int32_t height;
  const char* name;
};

TEST(ResolutionClassName, TakesTheFirstClassThatHoldsTheSizeAndCallsWhatNoneHoldsVga) {
  // Pairs of neighbouring sizes mark the limits: width 448 is still CIF and 449 is VGA, and 2176
  // lines instead of 2160 move a width of 3840 from 8M to 12M.
  const NameCase cases[] = {
      {352, 240, "CIF"},   {448, 256, "CIF"},   {449, 256, "VGA"},   {640, 480, "VGA"},   {704, 576, "1M"},
      {1280, 720, "1M"},   {1920, 1080, "2M"},  {2048, 1536, "3M"},  {2560, 1440, "4M"},  {2592, 1944, "5M"},
      {2880, 1620, "5M"},  {3840, 2160, "8M"},  {2896, 2768, "8M"},  {3648, 2736, "10M"}, {3840, 2176, "12M"},
      {4000, 3000, "12M"}, {5120, 3648, "20M"}, {5120, 3840, "VGA"}, {-1, -1, "CIF"},
  };
  for (const NameCase& c : cases)
    EXPECT_STREQ(ResolutionClassName(c.width, c.height), c.name) << c.width << "x" << c.height;
}

TEST(GetAspectRatioName, FindsTheExactRatioOrTheLastThatFallsShort) {
  // 1366 x 768 is 1.7786, just above 16 to 9 at 1.7778, and gets 20_19; 1920 x 1088 is 1.7647,
  // just below, and stays 16_9.
  const NameCase cases[] = {
      {1920, 1080, "16_9"}, {640, 480, "4_3"},    {1280, 1024, "5_4"},      {704, 576, "4_3"},
      {352, 240, "16_9"},   {1366, 768, "20_19"}, {720, 576, "5_4"},        {1920, 1088, "16_9"},
      {2592, 1944, "4_3"},  {0, 0, "16_9"},       {2147483632, 1, "20_19"},
  };
  for (const NameCase& c : cases)
    EXPECT_STREQ(GetAspectRatioName(c.width, c.height), c.name) << c.width << "x" << c.height;
}

}  // namespace
}  // namespace quorix::media::settings
