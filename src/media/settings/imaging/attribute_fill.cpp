#include "media/settings/imaging/attribute_fill.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

#include "base/host_field.h"

namespace quorix::media::settings {
namespace {

constexpr float kByteSpan = 255.0f;
constexpr int32_t kSignedByteOffset = 128;
constexpr int32_t kSupported = 1;
constexpr int32_t kNotSupported = 2;
constexpr int32_t kNumberForm = 0;
constexpr int32_t kListForm = 2;

// The rotation's modes by index, as the host lists them.
constexpr std::string_view kRotationModeNames[kRotationModes] = {
    "Normal", "HORIZONTAL", "VERTICAL", "Rotate180", "RotateRight90", "RotateLeft90"};

// The LAPI line counts the two mirror modes the other way round.
constexpr int32_t kLapiHorizontal = 1;
constexpr int32_t kLapiVertical = 2;

std::optional<float> Scaled(const AttributeRange& range, float fraction) {
  if (!range.known) return std::nullopt;
  return static_cast<float>(
      CutToInt(static_cast<float>(range.max - range.min) * fraction + static_cast<float>(range.min)));
}

// Signed bytes scale from their lowest value: (max - min) x (byte + 128) / 255 + min.
std::optional<float> ScaledSigned(const AttributeRange& range, int8_t value) {
  if (!range.known) return std::nullopt;
  const float span = static_cast<float>(range.max - range.min);
  return static_cast<float>(CutToInt(span * static_cast<float>(value + kSignedByteOffset) / kByteSpan +
                                     static_cast<float>(range.min)));
}

uint8_t LowByte(float value) { return static_cast<uint8_t>(static_cast<uint32_t>(CutToInt(value)) & 0xFF); }

struct KindOfModel {
  VideoAttributeKind kind;
  std::optional<float> camera::ImagingSettingsModel::*setting;
  std::optional<camera::FloatRange> camera::ImagingOptionsModel::*range;
};

constexpr KindOfModel kKindsOfModel[] = {
    {kAttributeBrightness, &camera::ImagingSettingsModel::brightness,
     &camera::ImagingOptionsModel::brightness},
    {kAttributeSaturation, &camera::ImagingSettingsModel::color_saturation,
     &camera::ImagingOptionsModel::color_saturation},
    {kAttributeSharpness, &camera::ImagingSettingsModel::sharpness, &camera::ImagingOptionsModel::sharpness},
    {kAttributeContrast, &camera::ImagingSettingsModel::contrast, &camera::ImagingOptionsModel::contrast},
};

}  // namespace

ScaledAttributes ScaleToCamera(const VIDEO_ATTRIBUTE& attribute, const AttributeRanges& ranges) {
  return {.brightness = Scaled(ranges.brightness, static_cast<float>(attribute.brightness) / kByteSpan),
          .color_saturation = ScaledSigned(ranges.color_saturation, attribute.saturation),
          .contrast = ScaledSigned(ranges.contrast, attribute.contrast),
          .sharpness = Scaled(ranges.sharpness, static_cast<float>(attribute.sharpness) / kByteSpan)};
}

void WriteCameraAttribute(const camera::ImagingSettingsModel& settings, VIDEO_ATTRIBUTE& attribute) {
  if (settings.brightness) attribute.brightness = LowByte(*settings.brightness);
  if (settings.color_saturation)
    attribute.saturation = static_cast<int8_t>(LowByte(*settings.color_saturation));
  if (settings.sharpness) attribute.sharpness = LowByte(*settings.sharpness);
  if (settings.contrast) attribute.contrast = static_cast<int8_t>(LowByte(*settings.contrast));
}

AttributeAnswer NumberAnswer(VideoAttributeKind kind, const camera::ImagingSettingsModel& settings,
                             const camera::ImagingOptionsModel& options) {
  for (const KindOfModel& row : kKindsOfModel) {
    if (row.kind != kind) continue;
    const std::optional<float>& value = settings.*row.setting;
    const std::optional<camera::FloatRange>& range = options.*row.range;
    if (!value || !range) break;
    AttributeAnswer answer{.kind = kind, .supported = true};
    answer.minimum = CutToInt(range->min);
    answer.maximum = CutToInt(range->max);
    answer.current = CutToInt(*value);
    answer.default_value = static_cast<int32_t>((static_cast<int64_t>(answer.minimum) + answer.maximum) / 2);
    return answer;
  }
  return UnsupportedAnswer(kind);
}

bool InitRotationModes(AttributeAnswer& rotation) {
  rotation = {.kind = kAttributeRotation, .supported = true, .list_form = true, .named_modes = true};
  return true;
}

AttributeAnswer LapiRotationAnswer(int32_t lapi_rotation, bool named_modes) {
  AttributeAnswer answer{.kind = kAttributeRotation, .supported = true, .list_form = true};
  answer.named_modes = named_modes;
  answer.mode_index = lapi_rotation == kLapiHorizontal ? kLapiVertical
                      : lapi_rotation == kLapiVertical ? kLapiHorizontal
                                                       : lapi_rotation;
  return answer;
}

AttributeAnswer UnsupportedAnswer(int32_t kind) { return {.kind = kind}; }

void WriteAnswer(const AttributeAnswer& answer, VideoAttributeItem& item) {
  item.kind = answer.kind;
  item.support = answer.supported ? kSupported : kNotSupported;
  item.value_form = answer.list_form ? kListForm : kNumberForm;
  if (!answer.supported) return;
  if (!answer.list_form) {
    item.range.minimum = answer.minimum;
    item.range.maximum = answer.maximum;
    item.range.current = answer.current;
    item.range.default_value = answer.default_value;
    return;
  }
  std::memset(item.mode_names, 0, sizeof item.mode_names);
  if (answer.named_modes) {
    for (int mode = 0; mode < kRotationModes; ++mode) {
      const std::string_view name = kRotationModeNames[mode];
      std::copy(name.begin(), name.end(), item.mode_names[mode]);
    }
  }
  item.mode_index = answer.mode_index;
  item.mode_reserved = 0;
}

}  // namespace quorix::media::settings
