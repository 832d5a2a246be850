// The picture attributes as plain values: the host's 0..255 scale against the camera's ranges, one attribute
// of an imaging answer as the host's item, and the image rotation's modes and commands. Nothing here asks
// the camera.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "base/host_field.h"
#include "camera/questions/media_model.h"
#include "quorix/interface_records.h"
#include "quorix/profile_records.h"

namespace quorix::media::settings {

// A camera's range of one attribute as the probe read it; unknown when the camera offered none.
struct AttributeRange {
  int32_t min = 0;
  int32_t max = 0;
  bool known = false;
};

// The four values of the video interface's record on the camera's ranges, each cut to a whole number; an
// attribute without a known range is left out.
struct ScaledAttributes {
  std::optional<float> brightness, color_saturation, contrast, sharpness;
};
struct AttributeRanges {
  AttributeRange brightness, color_saturation, contrast, sharpness;
};
ScaledAttributes ScaleToCamera(const VIDEO_ATTRIBUTE& attribute, const AttributeRanges& ranges);

// The camera's own values, unscaled, into their bytes; values the camera left out leave their bytes.
void WriteCameraAttribute(const camera::ImagingSettingsModel& settings, VIDEO_ATTRIBUTE& attribute);

// One attribute as the host's item shows it: a number in a range, or the rotation's list of modes.
struct AttributeAnswer {
  int32_t kind = 0;
  bool supported = false;
  bool list_form = false;
  // Number form.
  int32_t minimum = 0, maximum = 0, current = 0, default_value = 0;
  // List form: the modes' names (all empty when the camera's line names none) and the current one.
  bool named_modes = false;
  int32_t mode_index = 0;
};

// The number kinds in the order in which a refresh answers them.
inline constexpr std::array<VideoAttributeKind, 4> kNumberKinds = {kAttributeBrightness, kAttributeSaturation,
                                                                   kAttributeSharpness, kAttributeContrast};

// The attribute of `kind` from the camera's settings and options: supported when both carry it.
AttributeAnswer NumberAnswer(VideoAttributeKind kind, const camera::ImagingSettingsModel& settings,
                             const camera::ImagingOptionsModel& options);

// The rotation item of the maker lines that read no current rotation: the six modes, the first current.
bool InitRotationModes(AttributeAnswer& rotation);
// The rotation that the LAPI line answered (its 1 and 2 are the host's 2 and 1).
AttributeAnswer LapiRotationAnswer(int32_t lapi_rotation, bool named_modes);
AttributeAnswer UnsupportedAnswer(int32_t kind);

// Writes the answer's fields into the host's item; the bytes that the item keeps for the host stay.
void WriteAnswer(const AttributeAnswer& answer, VideoAttributeItem& item);

}  // namespace quorix::media::settings
