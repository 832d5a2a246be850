// Presets: the host names them by number and the camera by token. Going to, storing and naming a preset,
// the host's preset record, and the stored list that the token rules look up.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "base/log.h"
#include "control/ptz/ptz_calls.h"
#include "control/ptz/ptz_tables.h"
#include "platform/code_page.h"
#include "quorix/preset_records.h"

namespace quorix::control {
namespace {

constexpr size_t kStoredTextLimit = 31;
// What the host's name buffer of PresetNumberToName takes, terminating zero included.
constexpr size_t kHostNameBytes = 31;
constexpr std::string_view kIsisProfile = "Profile_1";
// The speed of every go to preset: full, on all axes.
constexpr float kGotoSpeed = 1.0f;

// A text of the host's record, or nothing when it does not end within its field.
template <size_t N>
std::optional<std::string> HostText(const char (&field)[N]) {
  const void* end = std::memchr(field, '\0', N);
  if (end == nullptr) return std::nullopt;
  return std::string(field, static_cast<const char*>(end));
}

// The texts of the record's first entry, each only when it ends within its field.
struct EntryTexts {
  std::optional<std::string> profile, token, name;
};

EntryTexts FirstEntryTexts(const PresetCmdRecord& record) {
  const PresetCmdEntry& entry = record.entries[0];
  return {
      .profile = HostText(entry.profile_token), .token = HostText(entry.token), .name = HostText(entry.name)};
}

// The host's profile token, or the connection's when the host left it empty.
const std::string& ProfileOr(const std::string& given, const std::string& own) {
  return given.empty() ? own : given;
}

// The decimal number at the start of a token; 0 when it starts otherwise.
int32_t LeadingNumber(const std::string& text) {
  int64_t value = 0;
  size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) i = 1;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && value < INT32_MAX; ++i)
    value = value * 10 + (text[i] - '0');
  return static_cast<int32_t>(std::clamp<int64_t>(negative ? -value : value, INT32_MIN, INT32_MAX));
}

std::string Decimal(int32_t n) { return std::to_string(n); }
int32_t Minus1(int32_t n) { return static_cast<int32_t>(static_cast<uint32_t>(n) - 1u); }

// A preset of the camera's list as the stored list keeps it. A field that the camera left out stays empty;
// it never takes the text of the preset before.
PtzPreset StoredOf(const camera::PresetModel& preset) {
  return {.name = preset.name ? Cut(*preset.name, kStoredTextLimit) : std::string(),
          .token = preset.token ? Cut(*preset.token, kStoredTextLimit) : std::string()};
}

// The speed of every go to preset: full, on all axes, without spaces.
const camera::PtzVector kGotoSpeedVector{.pan_tilt = std::pair{kGotoSpeed, kGotoSpeed}, .zoom = kGotoSpeed};

// The stored list anew from the camera's list, which logs each entry as `log` has it.
template <class LogEntry>
std::vector<PtzPreset> StoredListOf(const camera::PresetsAnswer& answer, LogEntry&& log) {
  std::vector<PtzPreset> stored;
  int index = 0;
  for (const std::optional<camera::PresetModel>& preset : answer.presets) {
    if (!preset) continue;
    log(index++, stored.emplace_back(StoredOf(*preset)));
  }
  return stored;
}

}  // namespace

CameraTexts PtzControl::Texts() const {
  return {.manufacturer = m_facts.manufacturer,
          .model = m_facts.model,
          .preset1_base = [this](std::string_view text) REQUIRES(m_lock) {
            return m_rules.IsPreset1BaseModel(
                text, m_presets.empty() ? std::string_view() : m_presets.front().token, m_presets.size());
          }};
}

bool PtzControl::GotoPreset(int32_t number) {
  Log("<Preset_GO> Bf PTZ Preset Go PrestNum=%d\n", number);
  Log("<Preset_GO> Manufacturer(%s) Model(%s) \n", m_facts.manufacturer.c_str(), m_facts.model.c_str());
  const PresetRule& rule = FirstRule(GotoPresetRules(), Texts());
  const bool search = rule.form == TokenForm::kStoredSearch;
  KeptRequests& kept = *m_kept;
  kept.goto_token = search ? StoredPresetSearch(number) : FormatToken(rule, number);
  if (rule.profile_1) kept.goto_profile = kIsisProfile;
  const char* token = kept.goto_token.c_str();
  const char* model = m_facts.model.c_str();
  if (rule.logs_token) Log("<Preset_GO> PTZ GotoPreset token=%s\n", token);
  if (search) {
    Log("<Preset_GO> BF PTZ Preset GO Num(%d) Model(%s) token=(%s) profile=(%s)\n", number, model, token,
        kept.goto_profile.c_str());
  }

  const bool ok = camera::GotoPreset(m_link, kept.goto_profile, kept.goto_token, kGotoSpeedVector).Ok();
  if (search) {
    if (ok)
      Log("[ONVIF QRX] AF PTZ Preset GOToPreset OK\n");
    else
      Log("<Preset_GO> AF PTZ Preset GO Fail!! Num(%d) Model(%s) token=(%s) profile=(%s) \n", number, model,
          token, kept.goto_profile.c_str());
  } else if (!ok) {
    Log("<Preset_GO> PTZ GOToPreset Failure Token(%s) PrestNum(%d) \n", token, number);
  } else if (rule.profile_1) {
    Log("<Preset_GO> ISIS GOToPreset OK Profile(%s) PresetToken(%s) PrestNum(%d) \n",
        m_facts.profile_token.c_str(), token, number);
  }
  return ok;
}

// Cameras of no listed maker: the stored preset that storing preset `number` named (many cameras choose
// tokens of their own, so only the name tells it), else the stored preset whose token is the host's number
// counted from 0, else the stored preset at that place, else that number itself.
std::string PtzControl::StoredPresetSearch(int32_t number) {
  const std::string name = Decimal(number);
  const auto named =
      std::find_if(m_presets.begin(), m_presets.end(), [&](const PtzPreset& p) { return p.name == name; });
  if (named != m_presets.end() && !named->token.empty()) {
    Log("<Preset_GO> PTZ Find Preset Num(%d) Name=(%s) Token=(%s) is match\n",
        static_cast<int>(named - m_presets.begin()), named->name.c_str(), named->token.c_str());
    return named->token;
  }
  const std::string key = Decimal(Minus1(number));
  const auto match =
      std::find_if(m_presets.begin(), m_presets.end(), [&](const PtzPreset& p) { return p.token == key; });
  if (match != m_presets.end()) {
    Log("<Preset_GO> PTZ Find Preset Num(%d) Token=(%s) is match\n",
        static_cast<int>(match - m_presets.begin()), match->token.c_str());
    const std::string model = camera::ToCapitals(m_facts.model);
    const bool dome_line =
        m_rules.ManufacturerInCapitals() == "KESTRAVON_2" &&
        (model.find("KV-DM") != std::string::npos || model.find("KV-PTZ") != std::string::npos);
    // This line's domes list their presets from 0 but move to them by the number from 1.
    return dome_line ? Decimal(static_cast<int32_t>(static_cast<uint32_t>(LeadingNumber(match->token)) + 1u))
                     : key;
  }
  Log("<Preset_Debug> IP(%s) Prestet Total(%d) PresteIndex(%d)", m_link.Settings().host.c_str(),
      static_cast<int>(m_presets.size()), Minus1(number));
  const auto index = static_cast<uint32_t>(Minus1(number));
  return index < m_presets.size() ? m_presets[index].token : key;
}

bool PtzControl::SetPresetCmd(int32_t number) {
  const LockGuard guard(m_lock);
  StorePreset(number);
  return false;
}

void PtzControl::StorePreset(int32_t number) {
  const int32_t place = Minus1(number);
  Log("<PTZ_Preset> PTZ  presetNum(%d)\n", place);
  Log("<PTZ_Preset> Manufacturer(%s) Model(%s) \n", m_facts.manufacturer.c_str(), m_facts.model.c_str());
  const PresetRule& rule = FirstRule(SetPresetRules(), Texts());
  std::optional<std::string> token;
  if (rule.form == TokenForm::kCameraList) {
    const camera::PresetsAnswer answer = camera::AskPresets(m_link, m_facts.profile_token);
    if (answer.outcome.Ok()) {
      const int count = static_cast<int>(answer.presets.size());
      Log("<PTZ_Preset>  PTZ get preset OK pNum(%d) TokenRepsize(%d) m_PresetNum(%d) \n", place, count,
          m_facts.max_presets);
      if (place >= 0 && place < count) {
        Log("<PTZ_Preset>  PTZ PreseIndex(%d) PTZ_ResponseSize(%d) \n", place, count);
        const std::optional<camera::PresetModel>& preset = answer.presets[static_cast<size_t>(place)];
        if (preset && preset->token) token = Cut(*preset->token, kStoredTextLimit);
      }
    }
  } else {
    token = FormatToken(rule, number);
    if (rule.logs_token) Log("<PTZ_Preset> Is ISIS, PresetToken(%s) \n", token->c_str());
  }

  if (camera::SetPreset(m_link, m_facts.profile_token, token, Decimal(number)).Ok())
    Log("<PTZ_Preset> PTZ SetPreset OK inputNum(%d) iPresetIndex(%d) ", number, place);

  Log("<PTZ_Preset> PTZ ReGet Preset info ProfileToken(%s) \n", m_facts.profile_token.c_str());
  const camera::PresetsAnswer answer = camera::AskPresets(m_link, m_facts.profile_token);
  if (!answer.outcome.Ok()) {
    Log("[ONVIF QRX]PTZ Info Reget preset fail!!\n");
    return;
  }
  Log("<PTZ_Preset> Ptz ReGet Preset OK Total Size=%d\n", static_cast<int>(answer.presets.size()));
  m_presets = StoredListOf(answer, [](int index, const PtzPreset& stored) {
    Log("<PTZ_Preset> PTZ Reget preset Num(%d) Token=(%s) Name=(%s)\n", index, stored.token.c_str(),
        stored.name.c_str());
  });
}

bool PtzControl::ReadPresets() {
  Log("[ONVIF QRX] Get presets info size\n");
  const camera::PresetsAnswer answer = camera::AskPresets(m_link, m_facts.profile_token);
  if (!answer.outcome.Ok()) return false;
  Log("ONVIF Info get preset size=%d\n", static_cast<int>(answer.presets.size()));
  Log("[ONVIF QRX] m_PresetToken.clear 4\n");
  m_presets.clear();
  Log("[ONVIF QRX] send ptz clear preset\n");
  m_presets = StoredListOf(answer, [](int, const PtzPreset& stored) {
    Log("[ONVIF QRX]sendptz get preset token=%s, name=%s\n", stored.token.c_str(), stored.name.c_str());
  });
  return true;
}

bool PtzControl::PresetNumberToName(int32_t number, char* name) {
  if (name == nullptr) return false;
  const LockGuard guard(m_lock);
  const std::string key = FormatToken(FirstRule(PresetNameRules(), Texts()), number);
  for (const PtzPreset& preset : m_presets) {
    if (preset.token != key) continue;
    // The host's buffer takes 31 bytes; the name ends within them.
    const size_t length = std::min(preset.name.size(), kHostNameBytes - 1);
    std::fill_n(std::copy_n(preset.name.data(), length, name), kHostNameBytes - length, '\0');
    break;
  }
  return true;
}

bool PtzControl::setNewPresetCmd(PresetCmdRecord* record) {
  if (record == nullptr) return false;
  const LockGuard guard(m_lock);
  const std::optional<std::string> time = m_link.GetCameraUtcTime();
  switch (record->command) {
    case kPresetList: return PresetList(*record, time ? time->c_str() : nullptr);
    case kPresetGoto: return PresetGoto(*record);
    case kPresetSet: return PresetSet(*record);
    case kPresetRemove: return PresetRemove(*record);
    default: return false;
  }
}

bool PtzControl::PresetList(PresetCmdRecord& record, const char* camera_time) {
  const camera::PresetsAnswer answer =
      camera::AskPresets(m_link, m_facts.profile_token, {.camera_time = camera_time});
  if (!answer.outcome.Ok()) return false;
  const size_t count = answer.presets.size();
  const char* host = m_link.Settings().host.c_str();
  Log("<PTZ>setNewPresetCmd PresetCount=%d, ProFileToken=%s\n", static_cast<int>(count),
      m_facts.profile_token.c_str());
  if (record.capacity < count || record.entries == nullptr) {
    Log("<PTZ>setNewPresetCmd ip=%s ArrayCount too small ,need %d \n", host, static_cast<int>(count));
    record.count = static_cast<int32_t>(count);
    return false;
  }
  Log("<PTZ>setNewPresetCmd ip=%s GetPreset Count %d \n", host, static_cast<int>(count));
  const bool convert = m_rules.IsKestravon2() || m_rules.IsUniview();
  int32_t filled = 0;
  for (size_t i = 0; i < count; ++i) {
    const std::optional<camera::PresetModel>& preset = answer.presets[i];
    if (!preset || !preset->name || !preset->token) continue;
    PresetCmdEntry& entry = record.entries[i];
    entry.used = 1;
    entry.reserved_04 = 0;
    CopyText(entry.name, convert ? platform::Utf8ToAnsi(*preset->name) : *preset->name);
    CopyText(entry.token, *preset->token);
    CopyText(entry.profile_token, m_facts.profile_token);
    Log("<PTZ> setNewPresetCmd index(%d) token=%s, name=%s\n", static_cast<int>(i), entry.token, entry.name);
    ++filled;
  }
  Log("<PTZ> setNewPresetCmd  TotalPreset %d \n", filled);
  record.result = 1;
  record.count = filled;
  return true;
}

bool PtzControl::PresetGoto(const PresetCmdRecord& record) {
  if (record.entries == nullptr) {
    Log("<PTZ> setNewPresetCmd GoPreset pInput->pArray is NULL\n");
    return false;
  }
  const auto [profile, token, name] = FirstEntryTexts(record);
  if (!profile || !token || !name) return false;
  const bool ok = camera::GotoPreset(m_link, *profile, *token, kGotoSpeedVector).Ok();
  if (ok)
    Log("<PTZ> setNewPresetCmd GoPreset token=%s, name=%s\n", token->c_str(), name->c_str());
  else
    Log("<PTZ> setNewPresetCmd GoPreset Fail!! token=%s, name=%s\n", token->c_str(), name->c_str());
  return ok;
}

bool PtzControl::PresetSet(const PresetCmdRecord& record) {
  if (record.entries == nullptr) return false;
  const auto [profile, token, name] = FirstEntryTexts(record);
  if (!profile || !token || !name) return false;
  // Without a token the camera makes a new preset; an empty token would name none, which strict cameras
  // refuse.
  const bool ok = camera::SetPreset(m_link, ProfileOr(*profile, m_facts.profile_token),
                                    token->empty() ? std::nullopt : token, name)
                      .Ok();
  if (ok)
    Log("<PTZ> setNewPresetCmd SetPreset OK Token(%s) Name(%s) \n", token->c_str(), name->c_str());
  else
    Log("<PTZ> setNewPresetCmd SetPreset Fail Token(%s) Name(%s) \n", token->c_str(), name->c_str());
  return ok;
}

bool PtzControl::PresetRemove(const PresetCmdRecord& record) {
  if (record.entries == nullptr) return false;
  const auto [profile, token, name] = FirstEntryTexts(record);
  if (!profile || !token) return false;
  const bool ok = camera::RemovePreset(m_link, ProfileOr(*profile, m_facts.profile_token), *token).Ok();
  if (ok) Log("<PTZ> setNewPresetCmd RemovePreset OK Token(%s) \n", token->c_str());
  return ok;
}

}  // namespace quorix::control
