// The readers and editors of the LAPI's answers. Readers leave their outputs alone unless they return true;
// editors leave the camera's edited "Data" as the next PUT's body.
#include <algorithm>
#include <cstring>
#include <utility>

#include "base/log.h"
#include "makers/lapi/lapi_answer.h"
#include "makers/lapi/lapi_channel.h"
#include "platform/code_page.h"

namespace quorix::makers {
namespace {

using lapi::AbsentOrArray;
using lapi::AbsentOrObject;
using lapi::DataOf;
using lapi::IntegerOf;
using lapi::Member;

constexpr int32_t kAutoTrackId = 3;
constexpr int32_t kMaxPatrolId = static_cast<int32_t>(LapiChannel::kPatrolIds) - 1;
constexpr std::size_t kPresetFieldBytes = 31;
constexpr std::size_t kMaxVideoModes = 1000;

enum BitRateType : int32_t { kConstantRate = 0, kVariableRate = 1 };
enum SmartEncodeMode : int32_t { kSmartOff = 0, kSmartBasic = 1, kSmartAdvanced = 2 };
constexpr int32_t kRateSmart = 2;  // the rate-control code of smart encoding on

// A boolean gives its value, an integer true when not 0; anything else false.
bool FlagOf(const Json::Value& value) {
  if (value.isBool()) return value.asBool();
  const std::optional<int32_t> number = IntegerOf(value);
  return number.has_value() && *number != 0;
}

// The stream's entry of "VideoStreamInfos", for editing; null when the list does not reach it.
Json::Value* StreamEntry(Json::Value& data, int32_t stream) {
  Json::Value& list = data["VideoStreamInfos"];
  if (!list.isArray() || stream < 0 || static_cast<Json::ArrayIndex>(stream) >= list.size()) return nullptr;
  Json::Value& entry = list[static_cast<Json::ArrayIndex>(stream)];
  return entry.isObject() ? &entry : nullptr;
}

std::string Cut(std::string text) {
  if (text.size() > kPresetFieldBytes) text.resize(kPresetFieldBytes);
  return text;
}

}  // namespace

bool LapiChannel::checkUniviewHavePTZ(std::string_view answer) {
  if (answer.empty()) {
    Log("<ONVIF_ERR> checkUniviewHavePTZ pResponse is empty  \n");
    return false;
  }
  const std::optional<Json::Value> root = lapi::ParseObject(answer);
  if (!root) return false;
  // Both flags stand at the document's top, outside "Response".
  return FlagOf(Member(*root, "IsSupportPTZ")) && FlagOf(Member(*root, "IsSupportRecordPatrol"));
}

bool LapiChannel::SetUniviewAutoTrack(std::string_view answer, bool enable) {
  const std::optional<Json::Value> root = lapi::ParseAnswer(answer);
  if (!root) return false;
  const Json::Value& enabled = Member(DataOf(*root), "EnableIDs");
  if (enabled.isArray()) {
    for (const Json::Value& id : enabled) {
      const std::optional<int32_t> number = IntegerOf(id);
      if (number == kAutoTrackId) continue;
      // Another smart function is still on, and the camera runs one at a time.
      Log("<AUTO_TRACK> Enable(%d) Fail!! AI(%d) is still Seting \n", enable ? 1 : 0, number.value_or(-1));
      return false;
    }
  }
  {
    const LockGuard guard(m_stateLock);
    m_requestBody = std::string(enable ? kAutoTrackOnBody : kAutoTrackOffBody);
  }
  Log("<AUTO_TRACK> Enable(%d) \n", enable ? 1 : 0);
  return true;
}

bool LapiChannel::SetUniviewStreamRateControl(std::string_view answer, int32_t stream,
                                              std::string_view bit_rate, std::string_view smart_mode) {
  std::optional<Json::Value> root = lapi::ParseAnswer(answer);
  if (!root) return false;
  Json::Value& data = lapi::EditableData(*root);
  Json::Value* entry = StreamEntry(data, stream);
  if (entry == nullptr) return false;
  Json::Value& encode = (*entry)["VideoEncodeInfo"];
  if (!AbsentOrObject(encode) || !lapi::AbsentOrInteger(Member(encode, "BitRateType")) ||
      !lapi::AbsentOrInteger(Member(encode, "SmartEncodeMode"))) {
    return false;
  }
  if (bit_rate == "CBR" || bit_rate == "VBR") {
    encode["BitRateType"] = bit_rate == "CBR" ? kConstantRate : kVariableRate;
    encode["SmartEncodeMode"] = kSmartOff;
  }
  if (smart_mode == "OFF") encode["SmartEncodeMode"] = kSmartOff;
  if (smart_mode == "BASIC") encode["SmartEncodeMode"] = kSmartBasic;
  if (smart_mode == "ADVANCED") encode["SmartEncodeMode"] = kSmartAdvanced;
  WriteBody(data);
  return true;
}

bool LapiChannel::SetUniviewStreamsEnabled(std::string_view answer, int32_t stream) {
  std::optional<Json::Value> root = lapi::ParseAnswer(answer);
  if (!root) return false;
  Json::Value& data = lapi::EditableData(*root);
  Json::Value* entry = StreamEntry(data, stream);
  if (entry == nullptr || !lapi::AbsentOrInteger(Member(*entry, "Enabled"))) return false;
  (*entry)["Enabled"] = 1;  // the camera keeps the integer, not a boolean
  WriteBody(data);
  return true;
}

bool LapiChannel::SetUniviewImageRotation(std::string_view answer, int32_t rotation) {
  std::optional<Json::Value> root = lapi::ParseAnswer(answer);
  if (!root) return false;
  Json::Value& data = lapi::EditableData(*root);
  if (!lapi::AbsentOrInteger(Member(data, "ImageRotation"))) return false;
  data["ImageRotation"] = rotation;
  WriteBody(data);
  return true;
}

bool LapiChannel::getUniviewImageRotation(std::string_view answer, int32_t* out) {
  const std::optional<Json::Value> root = lapi::ParseAnswer(answer);
  if (!root || out == nullptr) return false;
  const std::optional<int32_t> rotation = IntegerOf(Member(DataOf(*root), "ImageRotation"));
  if (!rotation) {
    Log("<ONVIF_ERR> IP(%s) getUniviewImageRotation Data is NULL \n", m_facts.host.c_str());
    return false;
  }
  *out = *rotation;
  return true;
}

bool LapiChannel::GetUniviewStreamRateControl(std::string_view answer, int32_t stream, int32_t* out) {
  const std::optional<Json::Value> root = lapi::ParseAnswer(answer);
  if (!root || out == nullptr) return false;
  const Json::Value& list = Member(DataOf(*root), "VideoStreamInfos");
  if (!list.isArray() || stream < 0 || static_cast<Json::ArrayIndex>(stream) >= list.size()) return false;
  const Json::Value& encode = Member(list[static_cast<Json::ArrayIndex>(stream)], "VideoEncodeInfo");
  const std::optional<int32_t> type = IntegerOf(Member(encode, "BitRateType"));
  const std::optional<int32_t> smart = IntegerOf(Member(encode, "SmartEncodeMode"));
  if (!type) return false;
  *out = (smart == kSmartBasic || smart == kSmartAdvanced) ? kRateSmart : *type;
  return true;
}

bool LapiChannel::ParseUniviewRecordedPatrols(std::string_view answer, std::span<bool, kPatrolIds> flags) {
  const std::optional<Json::Value> root = lapi::ParseAnswer(answer);
  if (!root) return false;
  const Json::Value& data = DataOf(*root);
  const std::optional<int32_t> num = IntegerOf(Member(data, "Num"));
  const Json::Value& list = Member(data, "RecordedPatrolInfos");
  if (!num || *num < 0 || !AbsentOrArray(list)) return false;
  for (const Json::Value& entry : list) {
    const std::optional<int32_t> id = IntegerOf(Member(entry, "ID"));
    if (id && *id >= 0 && *id <= kMaxPatrolId) flags[static_cast<std::size_t>(*id)] = true;
  }
  return true;
}

bool LapiChannel::ParseUniviewStreamCapabilityNum(std::string_view answer, int32_t* out) {
  const std::optional<Json::Value> root = lapi::ParseAnswer(answer);
  if (!root || out == nullptr) return false;
  const std::optional<int32_t> count = IntegerOf(Member(DataOf(*root), "StreamCapabilityNum"));
  if (!count || *count < 0) return false;
  *out = *count;
  return true;
}

bool LapiChannel::ParseUniviewVideoModes(std::string_view answer) {
  const std::optional<Json::Value> root = lapi::ParseAnswer(answer);
  if (!root) return false;
  const Json::Value& data = DataOf(*root);
  const std::optional<int32_t> stated = IntegerOf(Member(data, "VideoModeNum"));
  const Json::Value& list = Member(data, "VideoModeInfoList");
  if (!stated || *stated <= 0 || !AbsentOrArray(list)) return false;
  // The stated count goes no further than the list that came with it.
  const Json::ArrayIndex count = std::min(static_cast<Json::ArrayIndex>(*stated), list.size());
  std::vector<LapiVideoMode> read;
  for (Json::ArrayIndex n = 0; n < count; ++n) {
    const Json::Value& entry = list[n];
    const Json::Value& resolution = Member(entry, "Resolution");
    if (!AbsentOrObject(resolution)) continue;
    const Json::Value* values[] = {&Member(resolution, "Width"), &Member(resolution, "Height"),
                                   &Member(entry, "FrameRate")};
    int32_t numbers[3] = {};
    for (std::size_t i = 0; i < 3; ++i) {
      if (values[i]->isNull()) continue;
      const std::optional<int32_t> number = IntegerOf(*values[i]);
      if (!number) return false;
      numbers[i] = *number;
    }
    read.push_back({.width = numbers[0], .height = numbers[1], .frame_rate = numbers[2]});
  }
  if (read.size() > kMaxVideoModes) read.resize(kMaxVideoModes);
  // Each answer is the camera's whole list: it replaces the one read before.
  const LockGuard guard(m_stateLock);
  m_videoModes = std::move(read);
  return true;
}

std::optional<std::vector<LapiPreset>> LapiChannel::ParserUniviewPresetName(std::string_view answer) {
  Log("[ONVIF QRX] BF ParserUniviewPresetName\n");
  const std::optional<Json::Value> root = lapi::ParseAnswer(answer);
  if (!root) return std::nullopt;
  const Json::Value& list = Member(DataOf(*root), "PresetInfos");
  if (!AbsentOrArray(list)) return std::nullopt;
  std::vector<LapiPreset> presets;
  for (const Json::Value& entry : list) {
    const std::optional<int32_t> id = IntegerOf(Member(entry, "ID"));
    const Json::Value& name = Member(entry, "Name");
    if (!id || !(name.isNull() || name.isString())) return std::nullopt;
    LapiPreset preset{.token = Cut(std::to_string(*id)),
                      .name = Cut(platform::Utf8ToAnsi(name.isString() ? name.asString() : std::string()))};
    Log("[ONVIF PTZ]PTZ  token=%s,name=%s\n", preset.token.c_str(), preset.name.c_str());
    presets.push_back(std::move(preset));
  }
  return presets;
}

void LapiChannel::WriteBody(const Json::Value& data) {
  std::string body = lapi::PutBody(data);
  const LockGuard guard(m_stateLock);
  m_requestBody = std::move(body);
}

std::string LapiChannel::RequestBody() const {
  const LockGuard guard(m_stateLock);
  return m_requestBody;
}

}  // namespace quorix::makers
