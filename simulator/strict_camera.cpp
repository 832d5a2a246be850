/*
 * Turns the program's options for stricter behaviour into CameraSettings, and those settings into
 * the fields of CameraState. ParseStrictOption takes one option per call and leaves the loop over
 * argv to its caller; CarryStrictWays then copies the result across, so a setting changed after
 * that copy does not reach the state. MoveIntoDeviceNamespace works apart from both, on a finished
 * XML tree.
 */
#include "strict_camera.h"

#include <cstdlib>
#include <string_view>

#include "camera_state.h"

namespace quorix::sim {
namespace {

constexpr std::string_view kSchemaPrefix = "tt:";
constexpr std::string_view kDevicePrefix = "tds:";
constexpr long kMostSubscriptions = 1000;

// The switches that take no value, each with the setting it turns on.
struct Switch {
  const char* option;
  // A pointer to member, so one loop can set whichever flag the matching entry names.
  bool CameraSettings::*setting;
};
constexpr Switch kSwitches[] = {
    {"--pull-point-at-subscription", &CameraSettings::pull_point_at_subscription},
    {"--io-at-deviceio", &CameraSettings::io_at_deviceio_only},
    {"--no-imaging", &CameraSettings::no_imaging},
    {"--own-preset-tokens", &CameraSettings::own_preset_tokens},
    {"--soap11-only", &CameraSettings::soap11_only},
    {"--capabilities-in-device-namespace", &CameraSettings::capabilities_in_device_namespace},
};

}  // namespace

const char kStrictUsage[] =
    "Stricter cameras:\n"
    "  --strict                 all of the following but the last, with --subscription-limit 2\n"
    "  --pull-point-at-subscription  PullMessages only at the subscription address (?sub=N)\n"
    "  --io-at-deviceio         relays and digital inputs only at the device-IO address\n"
    "  --subscription-limit N   at most N live subscriptions; Unsubscribe ends one\n"
    "  --no-imaging             no imaging service\n"
    "  --own-preset-tokens      preset tokens of the camera's own (PresetToken_N)\n"
    "  --soap11-only            refuse SOAP 1.2 envelopes\n"
    "  --capabilities-in-device-namespace  GetCapabilities' elements in the device namespace\n";

// Overwrites a subscription limit set before it. With options applied from left to right,
// "--subscription-limit 5 --strict" ends at 2, while "--strict --subscription-limit 5" ends at 5.
void ApplyStrictPreset(CameraSettings& settings) {
  settings.pull_point_at_subscription = true;
  settings.io_at_deviceio_only = true;
  settings.subscription_limit = kStrictSubscriptionLimit;
  settings.no_imaging = true;
  settings.own_preset_tokens = true;
  settings.soap11_only = true;
}

std::optional<std::string> ParseStrictOption(int argc, char** argv, int* index, CameraSettings& settings) {
  const std::string_view option = argv[*index];
  if (option == "--strict") {
    ApplyStrictPreset(settings);
    return std::string();
  }
  for (const Switch& item : kSwitches) {
    if (option != item.option) continue;
    settings.*item.setting = true;
    return std::string();
  }
  if (option != "--subscription-limit") return std::nullopt;
  // With argc 3 and the option at index 2, 2 + 1 >= 3 holds: the option stands last and there is
  // no value to read.
  if (*index + 1 >= argc) return std::string(option) + " needs a value";
  // Moves *index onto the value, so that the caller's next step goes past it instead of reading
  // the number as an option.
  const char* text = argv[++*index];
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  // Refuses text without digits (end == text) and trailing characters, as in "5x". A number too
  // large for long comes back from strtol as LONG_MAX and fails the upper bound, which also keeps
  // the value within int for the cast.
  if (end == text || *end != '\0' || value < 0 || value > kMostSubscriptions)
    return std::string(option) + " is 0 to 1000";
  settings.subscription_limit = static_cast<int>(value);
  return std::string();
}

// soap11_only has no counterpart among the fields copied here; it stays in the settings alone.
void CarryStrictWays(const CameraSettings& settings, CameraState& state) {
  state.events.pull_point_at_subscription = settings.pull_point_at_subscription;
  state.events.subscription_limit = settings.subscription_limit;
  state.io_at_deviceio_only = settings.io_at_deviceio_only;
  state.capabilities_in_device_namespace = settings.capabilities_in_device_namespace;
  state.no_imaging = settings.no_imaging;
  state.own_preset_tokens = settings.own_preset_tokens;
}

// The element passed in keeps its own name; only what lies below it is renamed, so "tt:PTZ"
// becomes "tds:PTZ". The match is on the literal prefix, not on the namespace bound to it.
void MoveIntoDeviceNamespace(pugi::xml_node capabilities) {
  for (pugi::xml_node child = capabilities.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    const std::string_view name = child.name();
    if (name.starts_with(kSchemaPrefix)) {
      // name points into the node's own storage, so the new name is built in full as a separate
      // string before set_name replaces the old one.
      child.set_name((std::string(kDevicePrefix) + std::string(name.substr(kSchemaPrefix.size()))).c_str());
    }
    // Runs for elements with other prefixes too, since schema elements may be nested inside them.
    MoveIntoDeviceNamespace(child);
  }
}

}  // namespace quorix::sim
