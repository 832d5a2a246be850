// The numbered LAPI commands 40 to 65: each is a fixed sequence of an optional query, a reader or an editor,
// and an optional PUT, told by the tables below.
#include <algorithm>
#include <array>
#include <cctype>

#include "makers/lapi/lapi_channel.h"
#include "makers/lapi/lapi_transport.h"

namespace quorix::makers {
namespace {

enum LapiCommand : int32_t {
  kFirstCommand = 40,
  kPtzCapability = 46,
  kAutoTrackOn = 47,
  kAutoTrackOff = 48,
  kPresets = 49,
  kConstantRate = 50,
  kVariableRate = 51,
  kSmartOn = 52,
  kSmartOff = 53,
  kFirstRotation = 54,  // to 59: rotations 0 to 5
  kReadRotation = 60,
  kReadRateControl = 61,
  kStreamCount = 62,
  kVideoModes = 63,
  kEnableStream = 64,
  kVideoMode = 65,  // sends nothing: the mode itself is set by SetUniviewCaptureMode
  kLastCommand = 65,
};
constexpr int32_t kMaxPort = 65535;

// Patrols: the recorded patrol's path when the camera lists the patrol as recorded (or always, without a
// plain path), else the plain patrol's.
struct PatrolRow {
  int32_t command;
  bool query;  // the recorded patrols are asked for first
  const char* recorded;
  const char* plain;
};
constexpr PatrolRow kPatrolCommands[] = {
    {40, true, "Channels/0/PTZ/RecordedPatrols/%d/Start", "Channels/0/PTZ/Patrols/%d/Start"},
    {41, true, "Channels/0/PTZ/RecordedPatrols/%d/Stop", "Channels/0/PTZ/Patrols/%d/Stop"},
    {42, true, "Channels/0/PTZ/RecordedPatrols/%d/Start", nullptr},
    {43, true, "Channels/0/PTZ/RecordedPatrols/%d/Stop", nullptr},
    {44, false, "Channels/0/PTZ/RecordedPatrols/%d/StartRecord", nullptr},
    {45, false, "Channels/0/PTZ/RecordedPatrols/%d/StopRecord", nullptr},
};
constexpr const char* kRecordedPatrolQuery = "Channels/%d/PTZ/RecordedPatrols";

// The others GET the path; a reader answers from it, or an editor's body goes back to it with a PUT.
struct QueryRow {
  int32_t first;
  int32_t last;
  const char* path;
  bool editor;
};
constexpr QueryRow kQueryCommands[] = {
    {46, 46, "Channels/0/PTZ/Capabilities", false},
    {47, 48, "Channels/%d/Smart/WorkingStatus", true},
    {49, 49, "Channels/0/PTZ/Presets", false},
    {50, 53, "Channels/0/Media/Video/Streams/DetailInfos", true},
    {54, 59, "Channels/%d/Image/Enhance", true},
    {60, 60, "Channels/%d/Image/Enhance", false},
    {61, 61, "Channels/0/Media/Video/Streams/DetailInfos", false},
    {62, 63, "Channels/0/Media/Video/Capabilities", false},
    {64, 64, "Channels/0/Media/Video/Streams/DetailInfos", true},
};

// Commands whose value is a stream index, which the model rule leaves as it is.
constexpr int32_t kStreamIndexCommands[] = {kConstantRate, kVariableRate, kSmartOn, kSmartOff,
                                            kReadRateControl};
// Domes of the line count their patrols and channels from 1 where the LAPI counts from 0.
constexpr std::string_view kOneBasedModels[] = {"KV-DM", "KV-PTZ"};
constexpr std::string_view kLapiMaker = "KESTRAVON_2";

std::string Upper(std::string_view text) {
  std::string upper(text);
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return upper;
}

std::string WithNumber(const char* path, int32_t value) {
  std::string text(path);
  const std::size_t at = text.find("%d");
  if (at != std::string::npos) text.replace(at, 2, std::to_string(value));
  return text;
}

}  // namespace

bool LapiChannel::SendLapiCommand(std::string_view host, std::string_view user, std::string_view password,
                                  int32_t command, int32_t value, int32_t* out, int32_t port) {
  if (!lapi::AddressText(host) || port <= 0 || port > kMaxPort) return false;
  try {
    const std::string model = Upper(m_facts.model);
    const bool one_based =
        Upper(m_facts.manufacturer) == kLapiMaker &&
        std::any_of(std::begin(kOneBasedModels), std::end(kOneBasedModels),
                    [&](std::string_view name) { return model.find(name) != std::string::npos; });
    const bool stream_index = std::find(std::begin(kStreamIndexCommands), std::end(kStreamIndexCommands),
                                        command) != std::end(kStreamIndexCommands);
    if (one_based && !stream_index && value > 0) --value;
    const std::string base = "http://" + std::string(host) + ":" + std::to_string(port) + "/LAPI/V1.0/";
    return Command(base, command, value, out, user, password);
  } catch (...) {
    return false;
  }
}

bool LapiChannel::Command(std::string_view base, int32_t command, int32_t value, int32_t* out,
                          std::string_view user, std::string_view password) {
  const auto patrol = std::find_if(std::begin(kPatrolCommands), std::end(kPatrolCommands),
                                   [&](const PatrolRow& row) { return row.command == command; });
  if (patrol != std::end(kPatrolCommands)) {
    std::array<bool, kPatrolIds> recorded{};
    if (patrol->query) {
      std::string answer;
      // Whatever this brings, the patrol is started: a camera without recorded patrols has plain ones.
      if (LapiJsonRequest(std::string(base) + WithNumber(kRecordedPatrolQuery, value), "GET", user, password,
                          {}, &answer)) {
        ParseUniviewRecordedPatrols(answer, recorded);
      }
    }
    const bool is_recorded = value >= 0 && static_cast<std::size_t>(value) < recorded.size() &&
                             recorded[static_cast<std::size_t>(value)];
    const char* path = (is_recorded || patrol->plain == nullptr) ? patrol->recorded : patrol->plain;
    return LapiJsonRequest(std::string(base) + WithNumber(path, value), "PUT", user, password, {}, nullptr);
  }
  if (command == kVideoMode) return true;
  if (command < kFirstCommand || command > kLastCommand) return false;
  return QueryCommand(base, command, value, out, user, password);
}

bool LapiChannel::QueryCommand(std::string_view base, int32_t command, int32_t value, int32_t* out,
                               std::string_view user, std::string_view password) {
  const auto row =
      std::find_if(std::begin(kQueryCommands), std::end(kQueryCommands),
                   [&](const QueryRow& entry) { return command >= entry.first && command <= entry.last; });
  if (row == std::end(kQueryCommands)) return false;
  const std::string url = std::string(base) + WithNumber(row->path, value);
  std::string answer;
  if (!LapiJsonRequest(url, "GET", user, password, {}, &answer)) return false;
  std::string body;
  {
    const LockGuard guard(m_stateLock);
    if (!row->editor) return RunReader(command, value, answer, out);
    if (!RunEditor(command, value, answer)) return false;
    body = m_requestBody;
  }
  return LapiJsonRequest(url, "PUT", user, password, body, nullptr);
}

bool LapiChannel::RunReader(int32_t command, int32_t value, std::string_view answer, int32_t* out) {
  switch (command) {
    case kPtzCapability: return checkUniviewHavePTZ(answer);
    case kPresets: {
      m_readPresets = ParserUniviewPresetName(answer);
      return m_readPresets.has_value() && !m_readPresets->empty();
    }
    case kReadRotation: return getUniviewImageRotation(answer, out);
    case kReadRateControl: return GetUniviewStreamRateControl(answer, value, out);
    case kStreamCount: return ParseUniviewStreamCapabilityNum(answer, out);
    case kVideoModes: return ParseUniviewVideoModes(answer);
    default: return false;
  }
}

bool LapiChannel::RunEditor(int32_t command, int32_t value, std::string_view answer) {
  switch (command) {
    case kAutoTrackOn: return SetUniviewAutoTrack(answer, true);
    case kAutoTrackOff: return SetUniviewAutoTrack(answer, false);
    case kConstantRate: return SetUniviewStreamRateControl(answer, value, "CBR", "");
    case kVariableRate: return SetUniviewStreamRateControl(answer, value, "VBR", "");
    case kSmartOn: return SetUniviewStreamRateControl(answer, value, "", "BASIC");
    case kSmartOff: return SetUniviewStreamRateControl(answer, value, "", "OFF");
    case kEnableStream: return SetUniviewStreamsEnabled(answer, value);
    default: return SetUniviewImageRotation(answer, command - kFirstRotation);
  }
}

std::optional<std::vector<LapiPreset>> LapiChannel::TakeReadPresets() {
  const LockGuard guard(m_stateLock);
  std::optional<std::vector<LapiPreset>> presets = std::move(m_readPresets);
  m_readPresets.reset();
  return presets;
}

}  // namespace quorix::makers
