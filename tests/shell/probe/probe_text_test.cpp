// The probe's readings of the host's time-out and of what cameras write: hardware addresses, name scopes,
// makers' profile numbers and firmware texts, iris steps.
#include "shell/probe/probe_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace quorix::probe {
namespace {

// Checks the small readers that the probe applies to values from the host and the camera, one
// value in and one result out, without a camera or a connection. They must give a result for any
// input: what cannot be read becomes zero or no value, and numbers that are too large are held at
// a limit.
TEST(NormaliseTimeout, SecondsAndMillisecondsLandInTheUsableRange) {
  struct Case {
    int given, seconds;
  };
  // Up to 100 the value counts as seconds with a minimum of 5, and from 101 to 1000 it becomes 30.
  // Above that it is milliseconds, held between 5 and 100 seconds: 1001 gives 5, 60000 gives 60
  // and 200000 gives 100.
  const Case cases[] = {{0, 5},      {4, 5},
                        {5, 5},      {100, 100},
                        {101, 30},   {500, 30},
                        {1000, 30},  {1001, 5},
                        {4999, 5},   {5000, 5},
                        {60000, 60}, {200000, 100},
                        {-7, 5},     {std::numeric_limits<int>::max(), 100}};
  for (const Case& c : cases) EXPECT_EQ(NormaliseTimeout(c.given), c.seconds) << c.given;
}

TEST(ParseMac, TheThreeWrittenFormsGiveTheSameBytes) {
  const std::array<uint8_t, 6> expected{0x00, 0x11, 0x22, 0xAA, 0xBB, 0xCC};
  // The last form starts with a space and a single digit, which still reads as 0x00.
  for (const char* text : {"00:11:22:AA:BB:CC", "00-11-22-aa-bb-cc", "001122AABBCC", " 0:11:22:aa:bb:cc"}) {
    EXPECT_EQ(ParseMac(text), expected) << text;
  }
}

TEST(ParseMac, WhatCannotBeReadStaysZeroAndOnlySixBytesAreWritten) {
  // Reading ends at "zz", so the readable parts behind it stay zero too.
  EXPECT_EQ(ParseMac("00:11:zz:33:44:55"), (std::array<uint8_t, 6>{0x00, 0x11, 0, 0, 0, 0}));
  EXPECT_EQ(ParseMac("1ff:2:3:4:5:6:7:8"), (std::array<uint8_t, 6>{0xFF, 2, 3, 4, 5, 6}))
      << "low byte of each";
  EXPECT_EQ(ParseMac(""), (std::array<uint8_t, 6>{}));
  EXPECT_EQ(ParseMac("0011"), (std::array<uint8_t, 6>{0x00, 0x11, 0, 0, 0, 0}));
}

TEST(CameraNameOfScope, TheTextAfterTheNameScopeAsWritten) {
  EXPECT_EQ(CameraNameOfScope("onvif://www.onvif.org/name/AXIS%20Q6045-E"), "AXIS%20Q6045-E");
  EXPECT_EQ(CameraNameOfScope("onvif://www.onvif.org/name/"), "");
  // A scope of another kind gives no value, whereas an empty name scope gives an empty text.
  EXPECT_FALSE(CameraNameOfScope("onvif://www.onvif.org/hardware/name"));
}

TEST(ParseProfileNumber, ByTheMakersTokenForms) {
  const camera::RuleFolders none;
  const camera::BrandRules uniview("Uniview", "IPC", none);
  const camera::BrandRules line("kestravon_2", "IPC", none);
  const camera::BrandRules brimwater("BRIMWATER_1", "IPC", none);
  const camera::BrandRules other("SimCam", "IPC", none);
  // The fifth number less one: 5 gives 4. Zero and negative numbers are not reduced.
  EXPECT_EQ(ParseProfileNumber(uniview, "token:1/2/3/4/5/x"), 4);
  EXPECT_EQ(ParseProfileNumber(line, "token:1/2/3/4/5/x"), 4);
  EXPECT_EQ(ParseProfileNumber(uniview, "token:1/2/3/4/0/x"), 0);
  EXPECT_EQ(ParseProfileNumber(uniview, "token:1/2/3/4/-3/x"), -3) << "negative numbers are kept as they are";
  EXPECT_EQ(ParseProfileNumber(uniview, "token:1/2/3"), 0);
  EXPECT_EQ(ParseProfileNumber(uniview, "protoken_7_a"), 0);
  // This maker's form gives its number unreduced, and neither maker's form is read for the other.
  EXPECT_EQ(ParseProfileNumber(brimwater, "protoken_7_a"), 7);
  EXPECT_EQ(ParseProfileNumber(brimwater, "token:1/2/3/4/5/x"), 0);
  EXPECT_EQ(ParseProfileNumber(other, "token:1/2/3/4/5/x"), 0);
}

TEST(ParseMakerFirmware, FourNumbersAndZeroForWhatIsMissing) {
  EXPECT_EQ(ParseMakerFirmware("V1_05_201231_2"), (std::array<int32_t, 4>{1, 5, 201231, 2}));
  EXPECT_EQ(ParseMakerFirmware("V2_1"), (std::array<int32_t, 4>{2, 1, 0, 0}));
  // Without the leading V nothing is read.
  EXPECT_EQ(ParseMakerFirmware("5.55.1.2"), (std::array<int32_t, 4>{}));
  EXPECT_EQ(ParseMakerFirmware("V99999999999_1"),
            (std::array<int32_t, 4>{std::numeric_limits<int32_t>::max(), 1, 0, 0}));
}

TEST(IrisSteps, AnEighteenthOfTheRangeAtLeastOne) {
  // (55 - 1) / 18 = 3, while (10 - 1) / 18 = 0.5 and the reversed range are raised to 1.
  EXPECT_EQ(IrisSteps(1.0f, 55.0f, false), 3);
  EXPECT_EQ(IrisSteps(1.0f, 10.0f, false), 1);
  EXPECT_EQ(IrisSteps(10.0f, 1.0f, false), 1);
  EXPECT_EQ(IrisSteps(0.0f, 1e30f, false), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(IrisSteps(1.0f, 55.0f, true), 2) << "the two-step model, whatever its range";
}

TEST(CutToWhole, TowardZeroWithinTheRange) {
  EXPECT_EQ(CutToWhole(-0.5), 0);
  EXPECT_EQ(CutToWhole(100.9), 100);
  EXPECT_EQ(CutToWhole(-100.9), -100);
  // Converting NaN or an out-of-range double to an integer is undefined in C++, so these inputs
  // need answers of their own.
  EXPECT_EQ(CutToWhole(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(CutToWhole(-1e300), std::numeric_limits<int32_t>::min());
}

}  // namespace
}  // namespace quorix::probe
