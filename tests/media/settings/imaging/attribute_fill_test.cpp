// The picture attributes as plain values: the host's bytes on the camera's ranges, the camera's values in
// the host's bytes, and one attribute in the host's item.
#include "media/settings/imaging/attribute_fill.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

namespace quorix::media::settings {
namespace {

constexpr uint8_t kMarker = 0xA5;
constexpr AttributeRange kPercent{.min = 0, .max = 100, .known = true};

// The arguments run brightness, contrast, saturation, sharpness, while AttributeRanges has
// saturation before contrast. Take care when a case mixes values or ranges; name the range members
// there.
VIDEO_ATTRIBUTE Attribute(uint8_t brightness, int8_t contrast, int8_t saturation, uint8_t sharpness) {
  VIDEO_ATTRIBUTE attribute{};
  attribute.brightness = brightness;
  attribute.contrast = contrast;
  attribute.saturation = saturation;
  attribute.sharpness = sharpness;
  return attribute;
}

TEST(ScaleToCamera, BytesSpanTheCameraRangeAndSignedBytesStartAtTheirLowest) {
  struct Case {
    const char* what;
    VIDEO_ATTRIBUTE attribute;
    AttributeRange range;
    float brightness, contrast, saturation, sharpness;
  };
  // In the last case the width is 100, so signed 0 gives -50 + 100 x 128 / 255 = 0.19, cut to 0.
  // The unsigned bytes reach the ends directly: 255 gives 50 and 0 gives -50.
  const Case cases[] = {
      {"top of the scale", Attribute(255, 127, 127, 255), kPercent, 100, 100, 100, 100},
      {"bottom of the scale", Attribute(0, -128, -128, 0), kPercent, 0, 0, 0, 0},
      // Signed 0 is the middle: 100 x 128 / 255 = 50.19, cut to 50.
      {"signed middle", Attribute(128, 0, 0, 128), kPercent, 50, 50, 50, 50},
      {"a range below zero",
       Attribute(255, -128, 0, 0),
       {.min = -50, .max = 50, .known = true},
       50,
       -50,
       0,
       -50},
  };
  for (const Case& c : cases) {
    // One range serves all four attributes, so the member order of AttributeRanges does not matter
    // here.
    const AttributeRanges ranges{c.range, c.range, c.range, c.range};
    const ScaledAttributes scaled = ScaleToCamera(c.attribute, ranges);
    EXPECT_EQ(scaled.brightness, c.brightness) << c.what;
    EXPECT_EQ(scaled.contrast, c.contrast) << c.what;
    EXPECT_EQ(scaled.color_saturation, c.saturation) << c.what;
    EXPECT_EQ(scaled.sharpness, c.sharpness) << c.what;
  }
}

TEST(ScaleToCamera, AnAttributeWithoutARangeIsLeftOutInsteadOfSentAsZero) {
  const AttributeRanges ranges{
      .brightness = kPercent, .color_saturation = {}, .contrast = kPercent, .sharpness = {}};
  const ScaledAttributes scaled = ScaleToCamera(Attribute(255, 0, 0, 255), ranges);
  EXPECT_EQ(scaled.brightness, 100.0f);
  // Saturation was given as the signed middle and sharpness as 255, so the empty results come from
  // the missing ranges and not from the values. An empty optional lets the sender omit the
  // element, which a 0 would not.
  EXPECT_FALSE(scaled.color_saturation.has_value());
  EXPECT_FALSE(scaled.sharpness.has_value());
}

TEST(WriteCameraAttribute, TheCameraValuesGoUnscaledIntoTheirBytesAndMissingOnesLeaveTheirs) {
  VIDEO_ATTRIBUTE attribute;
  // Every byte gets the marker first, so a byte that still holds it afterwards was not written.
  std::memset(&attribute, kMarker, sizeof attribute);
  camera::ImagingSettingsModel settings;
  settings.brightness = 60.9f;
  settings.contrast = 300.0f;  // the low byte of 300
  settings.sharpness = -1.0f;
  WriteCameraAttribute(settings, attribute);
  EXPECT_EQ(attribute.brightness, 60);
  // 300 is 0x12C, so 0x2C, or 44, remains. The value is neither limited to the signed byte's 127
  // nor scaled.
  EXPECT_EQ(static_cast<uint8_t>(attribute.contrast), 300 & 0xFF);
  // -1 keeps its low byte, all bits set, instead of being raised to 0.
  EXPECT_EQ(attribute.sharpness, 0xFF);
  // The settings carry no saturation, so its byte must survive like the reserved ones.
  EXPECT_EQ(static_cast<uint8_t>(attribute.saturation), kMarker);
  EXPECT_EQ(attribute.reserved_0, kMarker);
  EXPECT_EQ(attribute.reserved_3, kMarker);
  EXPECT_EQ(attribute.reserved_6[0], kMarker);
}

TEST(CutToInt, CutsFractionsAndStopsAtTheEndsOfTheField) {
  EXPECT_EQ(CutToInt(-0.5f), 0);
  EXPECT_EQ(CutToInt(100.9f), 100);
  EXPECT_EQ(CutToInt(-7.9f), -7);
  // Converting a float outside the integer's range is undefined in C++, so the limits have to be
  // applied before the cast.
  EXPECT_EQ(CutToInt(1e30f), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(CutToInt(-1e30f), std::numeric_limits<int32_t>::min());
  // NaN compares false with both limits, so it needs a case of its own ahead of the cast.
  EXPECT_EQ(CutToInt(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(NumberAnswer, SupportedOnlyWhenTheSettingAndItsRangeArriveAndTheValueKeepsItsHighBytes) {
  camera::ImagingSettingsModel settings;
  // Larger than a byte on purpose: this answer goes into a 32-bit field, so 300 must arrive whole,
  // where WriteCameraAttribute would keep only 44.
  settings.brightness = 300.7f;
  settings.contrast = 10;
  camera::ImagingOptionsModel options;
  options.brightness = camera::FloatRange{-0.5f, 1000.9f};
  options.sharpness = camera::FloatRange{0, 10};
  const AttributeAnswer brightness = NumberAnswer(kAttributeBrightness, settings, options);
  EXPECT_TRUE(brightness.supported);
  EXPECT_EQ(brightness.minimum, 0);
  EXPECT_EQ(brightness.maximum, 1000);
  EXPECT_EQ(brightness.current, 300);
  // Neither model is given a default here; 500 is the middle of the cut range, 0 to 1000.
  EXPECT_EQ(brightness.default_value, 500);
  // Contrast has a value but no range and sharpness a range but no value; either gap alone makes
  // the attribute unsupported.
  EXPECT_FALSE(NumberAnswer(kAttributeContrast, settings, options).supported) << "no range";
  EXPECT_FALSE(NumberAnswer(kAttributeSharpness, settings, options).supported) << "no value";
  EXPECT_EQ(NumberAnswer(kAttributeSharpness, settings, options).kind, kAttributeSharpness);
}

VideoAttributeItem MarkedItem() {
  VideoAttributeItem item;
  std::memset(&item, kMarker, sizeof item);
  return item;
}

// Tells whether a stretch of the record was left alone. It holds for a size of 0 too, so pass the
// size of the real field.
bool Marked(const uint8_t* bytes, size_t size) {
  for (size_t i = 0; i < size; ++i) {
    if (bytes[i] != kMarker) return false;
  }
  return true;
}

TEST(WriteAnswer, ANumberFillsItsFieldsAndLeavesTheHostsBytes) {
  VideoAttributeItem item = MarkedItem();
  WriteAnswer({.kind = kAttributeBrightness,
               .supported = true,
               .minimum = 0,
               .maximum = 255,
               .current = 300,
               .default_value = 127},
              item);
  EXPECT_EQ(item.kind, kAttributeBrightness);
  EXPECT_EQ(item.value_form, 0);
  // The current value lies above the maximum of 255 and is still written as it is.
  EXPECT_EQ(item.range.current, 300);
  EXPECT_EQ(item.range.default_value, 127);
  EXPECT_EQ(item.support, 1);
  EXPECT_TRUE(Marked(item.reserved_00, sizeof item.reserved_00));
  EXPECT_EQ(item.camera_index, static_cast<int32_t>(0xA5A5A5A5));
  // Name slots 1 to 5, 16 bytes each, must be untouched; slot 0 is left out of the check.
  EXPECT_TRUE(Marked(reinterpret_cast<const uint8_t*>(item.mode_names[1]), 16 * 5)) << "beyond the range";
  EXPECT_TRUE(Marked(item.reserved_7c, sizeof item.reserved_7c));
  EXPECT_EQ(item.mode_index, static_cast<int32_t>(0xA5A5A5A5));
  EXPECT_TRUE(Marked(item.reserved_a8, sizeof item.reserved_a8));

  VideoAttributeItem missing = MarkedItem();
  WriteAnswer(UnsupportedAnswer(kAttributeContrast), missing);
  EXPECT_EQ(missing.kind, kAttributeContrast);
  // Support is 1 for an attribute the camera has and 2 for one it lacks. In the second case the
  // range keeps the host's bytes.
  EXPECT_EQ(missing.support, 2);
  EXPECT_EQ(missing.range.current, static_cast<int32_t>(0xA5A5A5A5));
}

TEST(WriteAnswer, TheRotationListsItsSixModesOrLeavesThemEmptyForTheLineThatNamesNone) {
  AttributeAnswer modes;
  ASSERT_TRUE(InitRotationModes(modes));
  VideoAttributeItem item = MarkedItem();
  WriteAnswer(modes, item);
  EXPECT_EQ(item.kind, kAttributeRotation);
  EXPECT_EQ(item.value_form, 2);
  const char* names[] = {"Normal", "HORIZONTAL", "VERTICAL", "Rotate180", "RotateRight90", "RotateLeft90"};
  for (int i = 0; i < kRotationModes; ++i) EXPECT_EQ(std::string(item.mode_names[i]), names[i]);
  EXPECT_EQ(item.mode_index, 0);
  // Unlike the reserved bytes, which keep the marker, this field is set to 0 with the mode.
  EXPECT_EQ(item.mode_reserved, 0);
  EXPECT_EQ(item.support, 1);
  EXPECT_TRUE(Marked(item.reserved_7c, sizeof item.reserved_7c));

  // The LAPI line's 1 and 2 are the host's 2 and 1; other values pass as they are.
  const std::pair<int32_t, int32_t> lapi[] = {{0, 0}, {1, 2}, {2, 1}, {3, 3}, {5, 5}};
  for (const auto& [answered, shown] : lapi) EXPECT_EQ(LapiRotationAnswer(answered, true).mode_index, shown);
  VideoAttributeItem unnamed = MarkedItem();
  WriteAnswer(LapiRotationAnswer(1, false), unnamed);
  // The item was marked, so these zeros were written. They are the first and the last byte of the
  // six slots of 16, which shows that the names are cleared and not merely skipped.
  EXPECT_EQ(unnamed.mode_names[0][0], '\0');
  EXPECT_EQ(unnamed.mode_names[5][15], '\0');
}

}  // namespace
}  // namespace quorix::media::settings
