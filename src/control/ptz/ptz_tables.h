// The cameras' PTZ quirks as data: how a host's preset number becomes the token a camera expects, the
// directions of the combined moves, the speed-dome CGI paths and the dome profile names. Each table is read
// by one short loop; the first row that fits decides.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quorix::control {

// --- Tests of the camera's texts.

enum class CameraText { kManufacturer, kModel };
enum class Compare {
  kEquals,              // exactly, case counting
  kContains,            // anywhere, case counting
  kEqualsInCapitals,    // the camera's text in capitals equals the given one
  kContainsInCapitals,  // the camera's text in capitals holds the given one
  kPreset1Base,         // the text is listed as numbering its presets from 1 (or the stored list says so)
  kAlways,
  kNever,
};

struct TextTest {
  CameraText text = CameraText::kModel;
  Compare how = Compare::kAlways;
  std::string_view value{};
};

// The camera's texts and the installation's list of models that number their presets from 1.
struct CameraTexts {
  std::string_view manufacturer;
  std::string_view model;
  std::function<bool(std::string_view)> preset1_base;
};

bool Holds(const TextTest& test, const CameraTexts& camera);

// --- Preset tokens.

enum class TokenForm {
  kNumber,        // "%d" of the number plus the offset
  kVivotek,       // "camctrl_c0_preset_i%d" of the number plus the offset
  kStoredSearch,  // go to: the stored list is searched for the token (see PtzControl)
  kCameraList,    // set: the token of the camera's own preset of that place, or none
};

struct PresetRule {
  TextTest test{};
  TokenForm form = TokenForm::kNumber;
  int offset = 0;
  bool profile_1 = false;   // go to: the kept request's profile token becomes "Profile_1" for good
  bool logs_token = false;  // the rule has a log line of its own with the token
};

// Go to preset N (counted from 1), set preset N, and the key of host number n for a preset's name.
std::span<const PresetRule> GotoPresetRules();
std::span<const PresetRule> SetPresetRules();
std::span<const PresetRule> PresetNameRules();

// The first rule that holds; every table ends with a rule that always holds.
const PresetRule& FirstRule(std::span<const PresetRule> rules, const CameraTexts& camera,
                            int* index = nullptr);
std::string FormatToken(const PresetRule& rule, int32_t number);

// --- Combined moves.

// A direction of one axis: towards the range's minimum, none, or towards its maximum.
enum class Toward : int8_t { kMin = -1, kNone = 0, kMax = 1 };

struct CombinedDirection {
  Toward pan = Toward::kNone;
  Toward tilt = Toward::kNone;
  Toward zoom = Toward::kNone;
};

inline constexpr int32_t kCombinedStop = 24;
// By code, 0 to 26. Groups of three: zoom none, in, out.
extern const std::array<CombinedDirection, 27> kCombinedMoves;

// --- The maker's speed-dome CGI commands.

struct CgiPathRule {
  uint16_t first = 0, last = 0;  // the commands of the row
  std::string_view path{};
  bool numbered = false;  // the path is followed by the command minus `base`, then `suffix`
  int base = 0;
  std::string_view suffix{};
};

// The path and query of command 1 to 48; nothing for any other number.
std::optional<std::string> CgiPath(uint16_t command);

// --- Dome profile names.

enum class DomeName {
  kFixed,            // `name`
  kExtraOrTracking,  // the extra name; else "ONVIF_ATRACKING" when the auto-tracking file exists, else
                     // "ONVIF"
  kExtraOrLapi,      // the extra name; else "ONVIF_AUTO" when the maker's PTZ capability query holds, else
                     // "ONVIF"
  kExtraOrOnvif,     // the extra name; else "ONVIF"
};

// Holds when `test` holds and so does `also` or `or_also`.
struct DomeRule {
  TextTest test{};
  TextTest also{};
  TextTest or_also{.how = Compare::kNever};
  DomeName how = DomeName::kExtraOrOnvif;
  std::string_view name{};
  bool logged = false;  // the maker's own line names the choice
};

const DomeRule& FirstDomeRule(const CameraTexts& camera);

}  // namespace quorix::control
