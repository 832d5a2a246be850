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

// Finds the settings by the request's VideoSourceToken and hands back a pointer to the entry
// inside the state, or null when the state has none for that token. Writing through the pointer
// changes the state at once; SetImagingSettings does so as its last step.
ImagingSettings* SettingsOf(Call& call) {
  const auto found = call.state.imaging.find(xml::ChildText(call.request, "VideoSourceToken"));
  return found == call.state.imaging.end() ? nullptr : &found->second;
}

SoapFault NoSource() { return {true, "ter:InvalidArgVal", "No such video source"}; }

// An unset value leaves its element out, so a client can tell "the camera has no such value" from
// a real 0.
void LeafIf(pugi::xml_node parent, const char* name, const std::optional<double>& value) {
  if (value) Leaf(parent, name, Number(*value));
}

// The elements come in the order of the ONVIF schema, where they form a sequence; a new one has to
// go in at its schema place, not at the end.
void WriteExposure(pugi::xml_node parent, const ImagingSettings& s) {
  auto exposure = Add(parent, "tt:Exposure");
  Leaf(exposure, "tt:Mode", s.exposure);
  if (s.exposure_priority) Leaf(exposure, "tt:Priority", *s.exposure_priority);
  if (const auto& w = s.exposure_window) {
    auto window = Add(exposure, "tt:Window");
    xml::SetAttribute(window, "bottom", Number(w->bottom));
    xml::SetAttribute(window, "top", Number(w->top));
    xml::SetAttribute(window, "right", Number(w->right));
    xml::SetAttribute(window, "left", Number(w->left));
  }
  LeafIf(exposure, "tt:MinExposureTime", s.min_exposure_time);
  LeafIf(exposure, "tt:MaxExposureTime", s.max_exposure_time);
  LeafIf(exposure, "tt:MinGain", s.min_gain);
  LeafIf(exposure, "tt:MaxGain", s.max_gain);
  LeafIf(exposure, "tt:MinIris", s.min_iris);
  LeafIf(exposure, "tt:MaxIris", s.max_iris);
  LeafIf(exposure, "tt:ExposureTime", s.exposure_time);
  LeafIf(exposure, "tt:Gain", s.gain);
  LeafIf(exposure, "tt:Iris", s.iris);
}

// Every setting of the source, with the levels, times and gains that it has.
Answer GetImagingSettings(Call& call) {
  const ImagingSettings* s = SettingsOf(call);
  // The source is checked before anything is added to the answer, so a fault leaves no
  // half-written response behind.
  if (s == nullptr) return NoSource();
  auto r = Add(Add(call.answer, "timg:GetImagingSettingsResponse"), "timg:ImagingSettings");
  auto backlight = Add(r, "tt:BacklightCompensation");
  Leaf(backlight, "tt:Mode", s->backlight_compensation);
  LeafIf(backlight, "tt:Level", s->backlight_compensation_level);
  Leaf(r, "tt:Brightness", Number(s->brightness));
  Leaf(r, "tt:ColorSaturation", Number(s->color_saturation));
  Leaf(r, "tt:Contrast", Number(s->contrast));
  WriteExposure(r, *s);
  Leaf(Add(r, "tt:Focus"), "tt:AutoFocusMode", s->auto_focus);
  Leaf(r, "tt:IrCutFilter", s->ir_cut_filter);
  Leaf(r, "tt:Sharpness", Number(s->sharpness));
  auto wdr = Add(r, "tt:WideDynamicRange");
  Leaf(wdr, "tt:Mode", s->wide_dynamic_range);
  LeafIf(wdr, "tt:Level", s->wide_dynamic_range_level);
  auto balance = Add(r, "tt:WhiteBalance");
  Leaf(balance, "tt:Mode", s->white_balance);
  LeafIf(balance, "tt:CrGain", s->cr_gain);
  LeafIf(balance, "tt:CbGain", s->cb_gain);
  // An empty Answer means success; a handler that fails returns a SoapFault in it instead.
  return {};
}

// Both ends belong to the range: with 0 to 100, the values 0 and 100 pass and 100.5 does not.
// Without a range nothing passes, which is how a setting that the camera lacks gets refused.
bool Allowed(const std::optional<FloatRange>& range, double value) {
  return range && value >= range->min && value <= range->max;
}

// The match is exact, letter case included, and an empty list matches nothing.
bool Listed(const std::vector<std::string>& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Takes a value when the request names it; false when it lies outside its range or the camera has none.
bool TakeLevel(pugi::xml_node given, std::string_view name, const std::optional<FloatRange>& range,
               double& value) {
  // A setting that the request leaves out is no error: the value stays as it was and the caller
  // goes on to the next one.
  if (!xml::Child(given, name)) return true;
  const auto level = xml::ChildNumber(given, name);
  // An element whose text gives no number is refused like one out of range. With a range of 0 to
  // 100 and a request for 120, this returns false and leaves the value alone.
  if (!level || !Allowed(range, *level)) return false;
  value = *level;
  return true;
}

// The same for a value that may be unset. It lends the other overload a plain double and stores
// the result only after that one has accepted it.
bool TakeLevel(pugi::xml_node given, std::string_view name, const std::optional<FloatRange>& range,
               std::optional<double>& value) {
  double taken = value.value_or(0);
  // This test has to come before the call below, which also returns true for a missing element.
  // Without it, a level that was unset would turn into the placeholder 0 and start to show up in
  // GetImagingSettings.
  if (!xml::Child(given, name)) return true;
  if (!TakeLevel(given, name, range, taken)) return false;
  value = taken;
  return true;
}

// A group of a mode and an optional level, when the camera offers the group.
bool TakeModeAndLevel(pugi::xml_node given, std::string_view name, const std::optional<LevelOptions>& options,
                      std::string& mode, std::optional<double>& level) {
  const auto node = xml::Child(given, name);
  if (!node) return true;
  // A group that arrives must carry a mode from the list, even if the client means to change the
  // level alone.
  if (!options || !Listed(options->modes, xml::ChildText(node, "Mode"))) return false;
  // The mode is written before the level is checked, so it may already have changed when this
  // returns false. The caller must pass fields of a copy that it can throw away.
  mode = xml::ChildText(node, "Mode");
  return TakeLevel(node, "Level", options->level, level);
}

// Works on the settings passed in and may leave them half changed on false, as TakeModeAndLevel
// does. A missing Exposure element changes nothing; one that is present needs a listed mode.
bool TakeExposure(pugi::xml_node given, const std::optional<ExposureOptions>& options, ImagingSettings& s) {
  const auto node = xml::Child(given, "Exposure");
  if (!node) return true;
  if (!options || !Listed(options->modes, xml::ChildText(node, "Mode"))) return false;
  s.exposure = xml::ChildText(node, "Mode");
  if (xml::Child(node, "Priority")) {
    if (!Listed(options->priorities, xml::ChildText(node, "Priority"))) return false;
    s.exposure_priority = xml::ChildText(node, "Priority");
  }
  if (const auto window = xml::Child(node, "Window")) {
    // Starts from the window already held, so edges that the request omits keep their place. If
    // bottom alone arrives, top, right and left stay; with no window held before, they take the
    // defaults of Window.
    Window w = s.exposure_window.value_or(Window{});
    for (auto [edge, value] : {std::pair{"bottom", &w.bottom}, std::pair{"top", &w.top},
                               std::pair{"right", &w.right}, std::pair{"left", &w.left}}) {
      if (const auto a = xml::Attribute(window, edge)) *value = a.as_double();
    }
    s.exposure_window = w;
  }
  // The manual values are the camera's own business: what arrives is kept as it stands.
  for (auto [name, value] : {std::pair{"ExposureTime", &s.exposure_time}, std::pair{"Gain", &s.gain},
                             std::pair{"Iris", &s.iris}}) {
    // The pointers lead straight into the settings, so this sets the field itself. Without the
    // presence test, a request that omits Gain would replace the gain already held.
    if (xml::Child(node, name)) *value = xml::ChildNumber(node, name);
  }
  // The lower and the upper limit of a pair are each held against the same range of the options.
  // The chain stops at the first refusal, with the earlier values already stored in the caller's
  // copy.
  return TakeLevel(node, "MinExposureTime", options->exposure_time, s.min_exposure_time) &&
         TakeLevel(node, "MaxExposureTime", options->exposure_time, s.max_exposure_time) &&
         TakeLevel(node, "MinGain", options->gain, s.min_gain) &&
         TakeLevel(node, "MaxGain", options->gain, s.max_gain) &&
         TakeLevel(node, "MinIris", options->iris, s.min_iris) &&
         TakeLevel(node, "MaxIris", options->iris, s.max_iris);
}

bool TakeWhiteBalance(pugi::xml_node given, const std::optional<WhiteBalanceOptions>& options,
                      ImagingSettings& s) {
  const auto node = xml::Child(given, "WhiteBalance");
  if (!node) return true;
  if (!options || !Listed(options->modes, xml::ChildText(node, "Mode"))) return false;
  s.white_balance = xml::ChildText(node, "Mode");
  // The settings and the options use different names for the same gains: CrGain goes with yr_gain
  // and CbGain with yb_gain. GetOptions writes those ranges as YrGain and YbGain.
  return TakeLevel(node, "CrGain", options->yr_gain, s.cr_gain) &&
         TakeLevel(node, "CbGain", options->yb_gain, s.cb_gain);
}

// Takes every setting that arrives, or none when one of them lies outside the options.
Answer SetImagingSettings(Call& call) {
  ImagingSettings* current = SettingsOf(call);
  if (current == nullptr) return NoSource();
  const auto given = xml::Child(call.request, "ImagingSettings");
  const ImagingOptions& o = call.state.imaging_options;
  // All changes go into this copy. The helpers below may stop halfway, and the camera's settings
  // must not show any of it.
  ImagingSettings s = *current;
  // The first refusal ends the chain and the later helpers do not run. For example, a good
  // Brightness followed by a bad Contrast leaves the new brightness in the copy, which is then
  // dropped.
  bool valid = TakeLevel(given, "Brightness", o.brightness, s.brightness) &&
               TakeLevel(given, "ColorSaturation", o.color_saturation, s.color_saturation) &&
               TakeLevel(given, "Contrast", o.contrast, s.contrast) &&
               TakeLevel(given, "Sharpness", o.sharpness, s.sharpness) &&
               TakeModeAndLevel(given, "BacklightCompensation", o.backlight_compensation,
                                s.backlight_compensation, s.backlight_compensation_level) &&
               TakeExposure(given, o.exposure, s) &&
               TakeModeAndLevel(given, "WideDynamicRange", o.wide_dynamic_range, s.wide_dynamic_range,
                                s.wide_dynamic_range_level) &&
               TakeWhiteBalance(given, o.white_balance, s);
  if (xml::Child(given, "IrCutFilter")) {
    s.ir_cut_filter = xml::ChildText(given, "IrCutFilter");
    // The earlier result comes first in the test, so a listed filter mode cannot turn a refused
    // request into a valid one.
    valid = valid && Listed(o.ir_cut_filter_modes, s.ir_cut_filter);
  }
  if (const auto focus = xml::Child(given, "Focus")) {
    const std::string mode = xml::ChildText(focus, "AutoFocusMode");
    // The focus modes are fixed here rather than taken from the options, and the two words must
    // match exactly.
    valid = valid && (mode == "AUTO" || mode == "MANUAL");
    s.auto_focus = mode;
  }
  // The one exit for all refusals. It stands before the assignment to the current settings, and
  // that order is what makes the request all or nothing.
  if (!valid) return SoapFault{true, "ter:InvalidArgVal", "Settings out of range"};
  *current = s;
  Add(call.answer, "timg:SetImagingSettingsResponse");
  return {};
}

// A missing range writes no element at all, which tells the client that the setting is not
// offered. Allowed refuses values for such a setting, so the two agree.
void WriteRange(pugi::xml_node parent, const char* name, const std::optional<FloatRange>& range) {
  if (!range) return;
  auto r = Add(parent, name);
  Leaf(r, "tt:Min", Number(range->min));
  Leaf(r, "tt:Max", Number(range->max));
}

// One element per entry, in the order of the list; an empty list writes nothing.
void WriteModes(pugi::xml_node parent, const std::vector<std::string>& modes, const char* name = "tt:Mode") {
  for (const auto& mode : modes) Leaf(parent, name, mode);
}

Answer GetOptions(Call& call) {
  // The token is checked but does not choose the options: one set in the state serves all sources,
  // and SetImagingSettings checks against that same set.
  if (SettingsOf(call) == nullptr) return NoSource();
  const ImagingOptions& o = call.state.imaging_options;
  auto r = Add(Add(call.answer, "timg:GetOptionsResponse"), "timg:ImagingOptions");
  if (const auto& backlight = o.backlight_compensation) {
    auto b = Add(r, "tt:BacklightCompensation");
    WriteModes(b, backlight->modes);
    WriteRange(b, "tt:Level", backlight->level);
  }
  WriteRange(r, "tt:Brightness", o.brightness);
  WriteRange(r, "tt:ColorSaturation", o.color_saturation);
  WriteRange(r, "tt:Contrast", o.contrast);
  if (const auto& exposure = o.exposure) {
    auto e = Add(r, "tt:Exposure");
    WriteModes(e, exposure->modes);
    WriteModes(e, exposure->priorities, "tt:Priority");
    // One exposure time range fills three elements: the lower limit, the upper limit and the
    // manual value. Gain and iris follow the same pattern.
    WriteRange(e, "tt:MinExposureTime", exposure->exposure_time);
    WriteRange(e, "tt:MaxExposureTime", exposure->exposure_time);
    WriteRange(e, "tt:MinGain", exposure->gain);
    WriteRange(e, "tt:MaxGain", exposure->gain);
    WriteRange(e, "tt:MinIris", exposure->iris);
    WriteRange(e, "tt:MaxIris", exposure->iris);
    WriteRange(e, "tt:ExposureTime", exposure->exposure_time);
    WriteRange(e, "tt:Gain", exposure->gain);
    WriteRange(e, "tt:Iris", exposure->iris);
  }
  WriteModes(r, o.ir_cut_filter_modes, "tt:IrCutFilterModes");
  WriteRange(r, "tt:Sharpness", o.sharpness);
  if (const auto& wdr = o.wide_dynamic_range) {
    auto w = Add(r, "tt:WideDynamicRange");
    WriteModes(w, wdr->modes);
    WriteRange(w, "tt:Level", wdr->level);
  }
  if (const auto& balance = o.white_balance) {
    auto b = Add(r, "tt:WhiteBalance");
    WriteModes(b, balance->modes);
    WriteRange(b, "tt:YrGain", balance->yr_gain);
    WriteRange(b, "tt:YbGain", balance->yb_gain);
  }
  return {};
}

// Focus moves change nothing that the camera reports; what was asked stays in the request record.
Answer Move(Call& call) {
  if (SettingsOf(call) == nullptr) return NoSource();
  if (!xml::Child(call.request, "Focus")) return SoapFault{true, "ter:InvalidArgVal", "No focus move"};
  Add(call.answer, "timg:MoveResponse");
  return {};
}

// Move starts nothing that would have to be halted, so a known source is enough for success,
// whether or not a move came before.
Answer Stop(Call& call) {
  if (SettingsOf(call) == nullptr) return NoSource();
  Add(call.answer, "timg:StopResponse");
  return {};
}

// Ties each operation name in the imaging namespace to its handler. A new handler needs a row
// here, and must take a Call and return an Answer like the others.
constexpr Operation kOperations[] = {
    {ns::kImaging, "GetImagingSettings", GetImagingSettings},
    {ns::kImaging, "Move", Move},
    {ns::kImaging, "Stop", Stop},
    {ns::kImaging, "SetImagingSettings", SetImagingSettings},
    {ns::kImaging, "GetOptions", GetOptions},
};

}  // namespace

// The span refers to the table without copying it; the table has static storage, so the span stays
// valid for the whole run.
std::span<const Operation> ImagingOperations() { return kOperations; }

}  // namespace quorix::sim
