// The imaging service: image settings per video source, and the ranges they may take.
#include <algorithm>
#include <utility>

#include "../namespaces.h"
#include "../xml_util.h"
#include "service_table.h"

namespace quorix::sim {
namespace {

using xml::Add;
using xml::Leaf;
using xml::Number;
using Answer = std::optional<SoapFault>;

ImagingSettings* SettingsOf(Call& call) {
  const auto found = call.state.imaging.find(xml::ChildText(call.request, "VideoSourceToken"));
  return found == call.state.imaging.end() ? nullptr : &found->second;
}

SoapFault NoSource() { return {true, "ter:InvalidArgVal", "No such video source"}; }

Answer GetImagingSettings(Call& call) {
  const ImagingSettings* s = SettingsOf(call);
  if (s == nullptr) return NoSource();
  auto r = Add(Add(call.answer, "timg:GetImagingSettingsResponse"), "timg:ImagingSettings");
  Leaf(Add(r, "tt:BacklightCompensation"), "tt:Mode", s->backlight_compensation);
  Leaf(r, "tt:Brightness", Number(s->brightness));
  Leaf(r, "tt:ColorSaturation", Number(s->color_saturation));
  Leaf(r, "tt:Contrast", Number(s->contrast));
  auto exposure = Add(r, "tt:Exposure");
  Leaf(exposure, "tt:Mode", s->exposure);
  if (s->exposure_time) Leaf(exposure, "tt:ExposureTime", Number(*s->exposure_time));
  if (s->gain) Leaf(exposure, "tt:Gain", Number(*s->gain));
  if (s->iris) Leaf(exposure, "tt:Iris", Number(*s->iris));
  Leaf(Add(r, "tt:Focus"), "tt:AutoFocusMode", s->auto_focus);
  Leaf(r, "tt:IrCutFilter", s->ir_cut_filter);
  Leaf(r, "tt:Sharpness", Number(s->sharpness));
  Leaf(Add(r, "tt:WideDynamicRange"), "tt:Mode", s->wide_dynamic_range);
  Leaf(Add(r, "tt:WhiteBalance"), "tt:Mode", s->white_balance);
  return {};
}

// Takes a value when the request names it; false when it lies outside its range.
bool TakeLevel(pugi::xml_node given, std::string_view name, const FloatRange& range, double& value) {
  if (!xml::Child(given, name)) return true;
  const auto level = xml::ChildNumber(given, name);
  if (!level || *level < range.min || *level > range.max) return false;
  value = *level;
  return true;
}

bool TakeMode(pugi::xml_node given, std::string_view name, std::initializer_list<std::string_view> modes,
              std::string& value) {
  const auto node = xml::Child(given, name);
  if (!node) return true;
  const std::string mode = xml::ChildText(node, "Mode");
  if (std::find(modes.begin(), modes.end(), mode) == modes.end()) return false;
  value = mode;
  return true;
}

Answer SetImagingSettings(Call& call) {
  ImagingSettings* current = SettingsOf(call);
  if (current == nullptr) return NoSource();
  const auto given = xml::Child(call.request, "ImagingSettings");
  const ImagingOptions& o = call.state.imaging_options;
  ImagingSettings s = *current;
  bool valid = TakeLevel(given, "Brightness", o.brightness, s.brightness) &&
               TakeLevel(given, "ColorSaturation", o.color_saturation, s.color_saturation) &&
               TakeLevel(given, "Contrast", o.contrast, s.contrast) &&
               TakeLevel(given, "Sharpness", o.sharpness, s.sharpness) &&
               TakeMode(given, "BacklightCompensation", {"OFF", "ON"}, s.backlight_compensation) &&
               TakeMode(given, "Exposure", {"AUTO", "MANUAL"}, s.exposure) &&
               TakeMode(given, "WideDynamicRange", {"OFF", "ON"}, s.wide_dynamic_range) &&
               TakeMode(given, "WhiteBalance", {"AUTO", "MANUAL"}, s.white_balance);
  if (xml::Child(given, "IrCutFilter")) {
    const std::string mode = xml::ChildText(given, "IrCutFilter");
    const auto& modes = o.ir_cut_filter_modes;
    valid = valid && std::find(modes.begin(), modes.end(), mode) != modes.end();
    s.ir_cut_filter = mode;
  }
  const auto exposure = xml::Child(given, "Exposure");
  for (auto [name, value] : {std::pair{"ExposureTime", &s.exposure_time}, std::pair{"Gain", &s.gain},
                             std::pair{"Iris", &s.iris}}) {
    if (xml::Child(exposure, name)) *value = xml::ChildNumber(exposure, name);
  }
  if (const auto focus = xml::Child(given, "Focus")) {
    const std::string mode = xml::ChildText(focus, "AutoFocusMode");
    valid = valid && (mode == "AUTO" || mode == "MANUAL");
    s.auto_focus = mode;
  }
  if (!valid) return SoapFault{true, "ter:InvalidArgVal", "Settings out of range"};
  *current = s;
  Add(call.answer, "timg:SetImagingSettingsResponse");
  return {};
}

void WriteRange(pugi::xml_node parent, const char* name, const FloatRange& range) {
  auto r = Add(parent, name);
  Leaf(r, "tt:Min", Number(range.min));
  Leaf(r, "tt:Max", Number(range.max));
}

Answer GetOptions(Call& call) {
  if (SettingsOf(call) == nullptr) return NoSource();
  const ImagingOptions& o = call.state.imaging_options;
  auto r = Add(Add(call.answer, "timg:GetOptionsResponse"), "timg:ImagingOptions");
  auto backlight = Add(r, "tt:BacklightCompensation");
  Leaf(backlight, "tt:Mode", "OFF");
  Leaf(backlight, "tt:Mode", "ON");
  WriteRange(r, "tt:Brightness", o.brightness);
  WriteRange(r, "tt:ColorSaturation", o.color_saturation);
  WriteRange(r, "tt:Contrast", o.contrast);
  auto exposure = Add(r, "tt:Exposure");
  Leaf(exposure, "tt:Mode", "AUTO");
  Leaf(exposure, "tt:Mode", "MANUAL");
  for (const auto& mode : o.ir_cut_filter_modes) Leaf(r, "tt:IrCutFilterModes", mode);
  WriteRange(r, "tt:Sharpness", o.sharpness);
  auto wdr = Add(r, "tt:WideDynamicRange");
  Leaf(wdr, "tt:Mode", "OFF");
  Leaf(wdr, "tt:Mode", "ON");
  auto balance = Add(r, "tt:WhiteBalance");
  Leaf(balance, "tt:Mode", "AUTO");
  Leaf(balance, "tt:Mode", "MANUAL");
  return {};
}

// Focus moves change nothing that the camera reports; what was asked stays in the request record.
Answer Move(Call& call) {
  if (SettingsOf(call) == nullptr) return NoSource();
  if (!xml::Child(call.request, "Focus")) return SoapFault{true, "ter:InvalidArgVal", "No focus move"};
  Add(call.answer, "timg:MoveResponse");
  return {};
}

Answer Stop(Call& call) {
  if (SettingsOf(call) == nullptr) return NoSource();
  Add(call.answer, "timg:StopResponse");
  return {};
}

constexpr Operation kOperations[] = {
    {ns::kImaging, "GetImagingSettings", GetImagingSettings},
    {ns::kImaging, "Move", Move},
    {ns::kImaging, "Stop", Stop},
    {ns::kImaging, "SetImagingSettings", SetImagingSettings},
    {ns::kImaging, "GetOptions", GetOptions},
};

}  // namespace

std::span<const Operation> ImagingOperations() { return kOperations; }

}  // namespace quorix::sim
