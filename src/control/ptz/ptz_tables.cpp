#include "control/ptz/ptz_tables.h"

#include <cstdio>

#include "camera/brand_rules.h"

namespace quorix::control {
namespace {

constexpr TextTest Model(std::string_view value, Compare how = Compare::kEquals) {
  return {.text = CameraText::kModel, .how = how, .value = value};
}
constexpr TextTest Maker(std::string_view value, Compare how = Compare::kEquals) {
  return {.text = CameraText::kManufacturer, .how = how, .value = value};
}
constexpr TextTest kListedModel{.text = CameraText::kModel, .how = Compare::kPreset1Base, .value = {}};
constexpr TextTest kListedMaker{.text = CameraText::kManufacturer, .how = Compare::kPreset1Base, .value = {}};
constexpr TextTest kAny{};

// Go to preset N: most cameras take the number itself as the token.
constexpr PresetRule kGotoRules[] = {
    {.test = Model("KV-DM100")},
    {.test = Maker("Kestravon_2")},
    {.test = Maker("Kestravon_4")},
    // This maker counts its presets from 0 and names them.
    {.test = Maker("VIVOTEK"), .form = TokenForm::kVivotek, .offset = -1},
    {.test = Maker("Hikvision"), .logs_token = true},
    {.test = Maker("HIKVISION")},
    {.test = Model("SIBH", Compare::kContains)},
    {.test = Model("HNP313-IR/30X")},
    {.test = kListedModel},
    {.test = kListedMaker},
    // These models move only for the presets of their first profile.
    {.test = Model("ISIS", Compare::kContains), .profile_1 = true},
    {.test = Model("MS-", Compare::kContains), .profile_1 = true},
    {.test = kAny, .form = TokenForm::kStoredSearch},
};

// Set preset N.
constexpr PresetRule kSetRules[] = {
    {.test = Model("KV-DM100")},
    {.test = Maker("Kestravon_4")},
    {.test = Maker("Kestravon_2")},
    {.test = Maker("Hikvision")},
    {.test = Maker("HIKVISION")},
    {.test = Maker("HNP313 - IR / 30X")},
    {.test = Maker("VIVOTEK"), .offset = -1},
    {.test = Model("SIBH", Compare::kContains), .logs_token = true},
    {.test = Model("ISIS", Compare::kContains), .logs_token = true},
    {.test = Model("MS-", Compare::kContains), .logs_token = true},
    {.test = kAny, .form = TokenForm::kCameraList},
};

// The host numbers presets from 0 where these cameras number them from 1.
constexpr PresetRule kNameRules[] = {
    {.test = Model("KV-DM2410-IR"), .offset = 1},
    {.test = Model("KV-DM100"), .offset = 1},
    {.test = Model("KV-DM2810-IR"), .offset = 1},
    {.test = Model("KV-DM3810-IR"), .offset = 1},
    {.test = Maker("KESTRAVON_2", Compare::kEqualsInCapitals), .offset = 1},
    {.test = Maker("UNIVIEW")},
    {.test = Maker("HIKVISION"), .offset = 1},
    {.test = Maker("Hikvision"), .offset = 1},
    {.test = Model("HNP313-IR/30X"), .offset = 1},
    {.test = Maker("VIVOTEK"), .form = TokenForm::kVivotek},
    {.test = Maker("Kestravon_4"), .offset = 1},
    {.test = kListedModel, .offset = 1},
    {.test = kListedMaker, .offset = 1},
    {.test = Model("SIBH", Compare::kContains), .offset = 1},
    {.test = Model("ISIS", Compare::kContains), .offset = 1},
    {.test = Model("MS-", Compare::kContains), .offset = 1},
    {.test = kAny},
};

constexpr CgiPathRule kCgiPaths[] = {
    {.first = 1, .last = 4, .path = "/cgi-bin/com/ptz.cgi?gotoserverautopanno=", .numbered = true},
    {.first = 5,
     .last = 12,
     .path = "/cgi-bin/com/ptz.cgi?gotoserversequenceno=",
     .numbered = true,
     .base = 4},
    {.first = 13,
     .last = 20,
     .path = "/cgi-bin/com/ptz.cgi?gotoservercruiseno=",
     .numbered = true,
     .base = 12},
    {.first = 21, .last = 21, .path = "/cgi-bin/com/ptz.cgi?continuouszoommove=0"},
    {.first = 22,
     .last = 25,
     .path = "/cgi-bin/com/ptzconfig.cgi?setserverautopan=",
     .numbered = true,
     .base = 21,
     .suffix = ",start"},
    {.first = 26, .last = 33, .path = "/cgi-bin/setcruise.cgi?startcruise=", .numbered = true, .base = 26},
    {.first = 34,
     .last = 37,
     .path = "/cgi-bin/com/ptzconfig.cgi?setserverautopan=",
     .numbered = true,
     .base = 33,
     .suffix = ",end"},
    {.first = 38, .last = 45, .path = "/cgi-bin/setcruise.cgi?endcruise=", .numbered = true, .base = 38},
    {.first = 46,
     .last = 46,
     .path = "/cgi-bin/camctrl.cgi?maxshuttergain=8&aemode=piris&aepiris_num=7&Submit=Set"},
    {.first = 47,
     .last = 47,
     .path = "/cgi-bin/autotracking_ui.cgi?active=1&range_setting=1&checkbutton=0&checkkey="},
    {.first = 48, .last = 48, .path = "/cgi-bin/autotracking_ui.cgi?active=0&checkbutton=0&checkkey="},
};

constexpr DomeRule kDomeRules[] = {
    {.test = Model("KV-DM100"), .how = DomeName::kFixed, .name = "KV_DM100"},
    {.test = Maker("Kestravon_2"),
     .also = Model("KV-DM", Compare::kContainsInCapitals),
     .or_also = Model("KV-PTZ", Compare::kContainsInCapitals),
     .how = DomeName::kExtraOrTracking,
     .logged = true},
    {.test = Maker("Kestravon_2"), .how = DomeName::kExtraOrLapi, .logged = true},
    {.test = Maker("Kestravon_4")},
    {.test = Maker("UNIVIEW"), .also = Model("IPC6253SR-X33"), .how = DomeName::kFixed, .name = "ONVIF_AUTO"},
    {.test = kAny},
};

}  // namespace

// By code. Right with tilt up, down, none; left with tilt down, up, none; no pan with tilt up, down, none;
// each with zoom none, in, out.
constexpr std::array<CombinedDirection, 27> kCombinedMoves = {{
    {.pan = Toward::kMax, .tilt = Toward::kMax, .zoom = Toward::kNone},    // 0: right and up
    {.pan = Toward::kMax, .tilt = Toward::kMax, .zoom = Toward::kMax},     // 1: right and up, zoom in
    {.pan = Toward::kMax, .tilt = Toward::kMax, .zoom = Toward::kMin},     // 2: right and up, zoom out
    {.pan = Toward::kMax, .tilt = Toward::kMin, .zoom = Toward::kNone},    // 3: right and down
    {.pan = Toward::kMax, .tilt = Toward::kMin, .zoom = Toward::kMax},     // 4: right and down, zoom in
    {.pan = Toward::kMax, .tilt = Toward::kMin, .zoom = Toward::kMin},     // 5: right and down, zoom out
    {.pan = Toward::kMax, .tilt = Toward::kNone, .zoom = Toward::kNone},   // 6: right
    {.pan = Toward::kMax, .tilt = Toward::kNone, .zoom = Toward::kMax},    // 7: right, zoom in
    {.pan = Toward::kMax, .tilt = Toward::kNone, .zoom = Toward::kMin},    // 8: right, zoom out
    {.pan = Toward::kMin, .tilt = Toward::kMin, .zoom = Toward::kNone},    // 9: left and down
    {.pan = Toward::kMin, .tilt = Toward::kMin, .zoom = Toward::kMax},     // 10: left and down, zoom in
    {.pan = Toward::kMin, .tilt = Toward::kMin, .zoom = Toward::kMin},     // 11: left and down, zoom out
    {.pan = Toward::kMin, .tilt = Toward::kMax, .zoom = Toward::kNone},    // 12: left and up
    {.pan = Toward::kMin, .tilt = Toward::kMax, .zoom = Toward::kMax},     // 13: left and up, zoom in
    {.pan = Toward::kMin, .tilt = Toward::kMax, .zoom = Toward::kMin},     // 14: left and up, zoom out
    {.pan = Toward::kMin, .tilt = Toward::kNone, .zoom = Toward::kNone},   // 15: left
    {.pan = Toward::kMin, .tilt = Toward::kNone, .zoom = Toward::kMax},    // 16: left, zoom in
    {.pan = Toward::kMin, .tilt = Toward::kNone, .zoom = Toward::kMin},    // 17: left, zoom out
    {.pan = Toward::kNone, .tilt = Toward::kMax, .zoom = Toward::kNone},   // 18: up
    {.pan = Toward::kNone, .tilt = Toward::kMax, .zoom = Toward::kMax},    // 19: up, zoom in
    {.pan = Toward::kNone, .tilt = Toward::kMax, .zoom = Toward::kMin},    // 20: up, zoom out
    {.pan = Toward::kNone, .tilt = Toward::kMin, .zoom = Toward::kNone},   // 21: down
    {.pan = Toward::kNone, .tilt = Toward::kMin, .zoom = Toward::kMax},    // 22: down, zoom in
    {.pan = Toward::kNone, .tilt = Toward::kMin, .zoom = Toward::kMin},    // 23: down, zoom out
    {.pan = Toward::kNone, .tilt = Toward::kNone, .zoom = Toward::kNone},  // 24: stop
    {.pan = Toward::kNone, .tilt = Toward::kNone, .zoom = Toward::kMax},   // 25: zoom in
    {.pan = Toward::kNone, .tilt = Toward::kNone, .zoom = Toward::kMin},   // 26: zoom out
}};

bool Holds(const TextTest& test, const CameraTexts& camera) {
  const std::string_view text = test.text == CameraText::kModel ? camera.model : camera.manufacturer;
  switch (test.how) {
    case Compare::kEquals: return text == test.value;
    case Compare::kContains: return text.find(test.value) != std::string_view::npos;
    case Compare::kEqualsInCapitals: return camera::ToCapitals(text) == test.value;
    case Compare::kContainsInCapitals: return camera::ToCapitals(text).find(test.value) != std::string::npos;
    case Compare::kPreset1Base: return camera.preset1_base && camera.preset1_base(text);
    case Compare::kAlways: return true;
    case Compare::kNever: return false;
  }
  return false;
}

std::span<const PresetRule> GotoPresetRules() { return kGotoRules; }
std::span<const PresetRule> SetPresetRules() { return kSetRules; }
std::span<const PresetRule> PresetNameRules() { return kNameRules; }

const PresetRule& FirstRule(std::span<const PresetRule> rules, const CameraTexts& camera, int* index) {
  for (size_t i = 0; i < rules.size(); ++i) {
    if (!Holds(rules[i].test, camera)) continue;
    if (index != nullptr) *index = static_cast<int>(i);
    return rules[i];
  }
  if (index != nullptr) *index = static_cast<int>(rules.size() - 1);
  return rules.back();
}

std::string FormatToken(const PresetRule& rule, int32_t number) {
  // Wrapping as the host's 32-bit arithmetic does.
  const auto value = static_cast<int32_t>(static_cast<uint32_t>(number) + static_cast<uint32_t>(rule.offset));
  const std::string digits = std::to_string(value);
  return rule.form == TokenForm::kVivotek ? "camctrl_c0_preset_i" + digits : digits;
}

std::optional<std::string> CgiPath(uint16_t command) {
  for (const CgiPathRule& rule : kCgiPaths) {
    if (command < rule.first || command > rule.last) continue;
    std::string path(rule.path);
    if (rule.numbered) path += std::to_string(command - rule.base);
    path += rule.suffix;
    return path;
  }
  return std::nullopt;
}

const DomeRule& FirstDomeRule(const CameraTexts& camera) {
  for (const DomeRule& rule : kDomeRules) {
    if (Holds(rule.test, camera) && (Holds(rule.also, camera) || Holds(rule.or_also, camera))) return rule;
  }
  return kDomeRules[std::size(kDomeRules) - 1];
}

}  // namespace quorix::control
