#include "shell/camera_info/camera_info.h"

#include <json/json.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <span>

#include "base/log.h"
#include "makers/client/json_answer.h"
#include "shell/probe/probe_text.h"

namespace quorix::camera_info {
namespace {

using camera::ModelRule;

constexpr std::size_t kManufacturerLimit = 30;  // a longer manufacturer text is not written at all
constexpr std::size_t kLapiAnswerLimit = 102400;
constexpr int kMostChannels = 511;
constexpr int kMostMaskedCameras = 32;

// The firmware number and model identifier that the host expects of cameras of other makers.
constexpr uint32_t kOtherFirmwareNumber = 0x20000;
constexpr uint32_t kOtherModelId = 730;
constexpr int32_t kFirmwareYearBase = 200000;

constexpr uint32_t kInfoMask = 0xFFFF0000;
constexpr uint32_t kInfoMaskA08 = 0xFF;
constexpr uint32_t kTwoWayAudioFormat = 0x10701;
constexpr uint8_t kTwoWayAudioCodec = 0x12;

constexpr std::string_view kMakerLineNames[] = {"KESTRAVON", "BRIMWATER"};

// The host's model identifier of the maker's lines; the first row that fits decides.
struct ModelIdRow {
  std::string_view manufacturer;  // in capitals, equal
  std::optional<ModelRule> model;
  uint32_t model_id;
};

constexpr ModelIdRow kModelIds[] = {
    {.manufacturer = "KESTRAVON_2", .model = ModelRule::kQdvr, .model_id = 231},
    {.manufacturer = "KESTRAVON_2", .model = ModelRule::kQxvr, .model_id = 232},
    {.manufacturer = "KESTRAVON_2", .model = std::nullopt, .model_id = 202},
    {.manufacturer = "KESTRAVON_4", .model = std::nullopt, .model_id = 204},
    {.manufacturer = "BRIMWATER_1", .model = std::nullopt, .model_id = 205},
    {.manufacturer = "KESTRAVON_6", .model = std::nullopt, .model_id = 206},
    {.manufacturer = "KESTRAVON_7", .model = std::nullopt, .model_id = 207},
    {.manufacturer = "KESTRAVON_9", .model = ModelRule::kSnvr, .model_id = 402},
    {.manufacturer = "KESTRAVON_9", .model = std::nullopt, .model_id = 209},
};

// Recorders of these makers name their cameras over LAPI.
constexpr std::string_view kLapiRecorderMakers[] = {"KESTRAVON_2", "UNIVIEW"};
// Its fish-eye cameras may correct their own picture; the host corrects the others.
constexpr std::string_view kSelfCorrectingFishEyeMaker = "KESTRAVON_4";
// Its cameras carry the maker's SEI data by model.
constexpr std::string_view kSeiMaker = "KESTRAVON_2";
constexpr std::size_t kShortestSeiModel = 5;

bool Holds(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

bool IsOneOf(std::string_view text, std::span<const std::string_view> names) {
  return std::find(names.begin(), names.end(), text) != names.end();
}

template <std::size_t N>
void WriteText(char (&field)[N], std::string_view text) {
  const std::size_t length = std::min(text.size(), N - 1);
  std::fill(std::begin(field), std::end(field), '\0');
  std::copy_n(text.begin(), length, field);
}

camera::BrandRules RulesOf(const CameraFacts& facts, const InfoSources& sources) {
  return {facts.manufacturer, facts.model, sources.folders};
}

std::string_view NameOrModel(const CameraFacts& facts) {
  return facts.camera_name.empty() ? std::string_view(facts.model) : std::string_view(facts.camera_name);
}

// The recorder's answer: Response.Data.Nums cameras, each on when its DetailInfos entry's Status is not 0.
void TakeLapiChannels(CameraFacts& facts, const InfoSources& sources, const std::string& body) {
  const std::optional<Json::Value> parsed = makers::ParseJsonObject(body);
  if (!parsed) return;
  const Json::Value& root = *parsed;
  const Json::Value& response = root["Response"];
  if (!response.isNull() && !response.isObject()) return;
  const Json::Value& data = response.isObject() ? response["Data"] : Json::Value::nullSingleton();
  if (!data.isNull() && !data.isObject()) return;
  const Json::Value& nums = data.isObject() ? data["Nums"] : Json::Value::nullSingleton();
  if (!nums.isInt()) return;
  const int n = nums.asInt();
  if (n >= 1 && n <= kMostChannels) {
    facts.camera_count = n;
  } else {
    facts.camera_count = 1;
    facts.channel_on[0] = 1;
  }
  Log("<OnVif_GetCam> IP(%s) GetCamera Count(%d) \n", sources.host.c_str(), facts.camera_count);
  const Json::Value& infos = data["DetailInfos"];
  if (!infos.isNull() && !infos.isArray()) return;
  for (int i = 0; i < n && i < CameraFacts::kChannels; ++i) {
    const auto index = static_cast<Json::ArrayIndex>(i);
    const Json::Value& entry =
        infos.isArray() && index < infos.size() ? infos[index] : Json::Value::nullSingleton();
    const Json::Value& status = entry.isObject() ? entry["Status"] : Json::Value::nullSingleton();
    const int value = status.isInt() ? status.asInt() : 0;
    if (value != 0) facts.channel_on[static_cast<std::size_t>(i)] = 1;
    Log("<OnVif_GetCam> IP(%s) Cam(%d) Status(%d) \n", sources.host.c_str(), i, value);
  }
}

// Four digits in a row whose second is 8, as in 2812 or 0800.
bool HoldsSeiModelNumber(std::string_view model) {
  constexpr std::size_t kRun = 4;
  for (std::size_t i = 0; i + kRun <= model.size(); ++i) {
    const auto run = model.substr(i, kRun);
    if (std::all_of(run.begin(), run.end(),
                    [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }) &&
        run[1] == '8') {
      return true;
    }
  }
  return false;
}

// ((w * 100 + x) * 100 + (y - 200000)) * 100 + z, wrapping as 32-bit arithmetic does.
uint32_t FirmwareNumber(std::string_view firmware) {
  const auto v = probe::ParseMakerFirmware(firmware);
  const auto u = [](int32_t n) { return static_cast<uint32_t>(n); };
  return ((u(v[0]) * 100u + u(v[1])) * 100u + (u(v[2]) - u(kFirmwareYearBase))) * 100u + u(v[3]);
}

void WriteMakerLine(CameraFacts& facts, const camera::BrandRules& rules, QuorixCameraInfo& info) {
  const std::string& maker = rules.ManufacturerInCapitals();
  const bool maker_line = std::any_of(std::begin(kMakerLineNames), std::end(kMakerLineNames),
                                      [&](std::string_view name) { return Holds(maker, name); });
  if (!maker_line) {
    info.firmware_number = kOtherFirmwareNumber;
    info.model_id = kOtherModelId;
    return;
  }
  facts.firmware_number = FirmwareNumber(facts.firmware);
  info.firmware_number = facts.firmware_number;
  for (const ModelIdRow& row : kModelIds) {
    if (row.manufacturer != maker || (row.model && !rules.Is(*row.model))) continue;
    info.model_id = row.model_id;
    info.capability |= kCapabilityMakerLine;
    info.capability2 |= kCapability2MakerLine;
    info.capability_byte |= kCapabilityByteMakerLine;
    return;
  }
}

void WriteFishEye(const camera::BrandRules& rules, const InfoSources& sources, QuorixCameraInfo& info) {
  if (!rules.Is(ModelRule::kFishEye)) return;
  if (rules.ManufacturerInCapitals() == kSelfCorrectingFishEyeMaker) {
    const bool corrects = sources.fish_eye_front_correction && sources.fish_eye_front_correction();
    info.fish_eye = corrects ? 0 : 1;
  } else {
    info.fish_eye = 1;
  }
}

void WriteInputsAndOutputs(const CameraFacts& facts, const InfoSources& sources, QuorixCameraInfo& info) {
  if (sources.io == nullptr) return;
  sources.io->LoadIoTokens();
  IoDetailInfo detail{};
  if (!facts.query_io || !sources.io->getiodetail(&detail, nullptr)) return;
  const int inputs = std::min<int>(detail.input_count, kQuorixMaxIoNames);
  const int outputs = std::min<int>(detail.output_count, kQuorixMaxIoNames);
  info.input_count = static_cast<uint16_t>(inputs);
  info.output_count = static_cast<uint16_t>(outputs);
  for (int i = 0; i < inputs; ++i) {
    const std::string name = "Input " + std::to_string(i + 1);
    WriteText(info.input_names[i], name);
    Log("<CAPA> IP(%s) set default pin(%d) inputName(%s) \n", sources.host.c_str(), i, name.c_str());
  }
  for (int i = 0; i < outputs; ++i) {
    const char* name = detail.output_names[i];
    WriteText(info.output_names[i], std::string_view(name, ::strnlen(name, sizeof detail.output_names[i])));
  }
}

}  // namespace

bool OnVif_GetCam(CameraFacts& facts, const InfoSources& sources) {
  facts.camera_count = 1;
  Log("<OnVif_GetCam> IP(%s) Manufacturer(%s) Modele(%s) \n", sources.host.c_str(),
      facts.manufacturer.c_str(), facts.model.c_str());
  const camera::BrandRules rules = RulesOf(facts, sources);
  const std::string& maker = rules.ManufacturerInCapitals();
  const bool over_lapi = rules.IsLapiModel(rules.ModelInCapitals()) ||
                         (rules.Is(ModelRule::kNvrInCapitals) && IsOneOf(maker, kLapiRecorderMakers));
  if (!over_lapi) {
    facts.camera_count = facts.video_source_count;
    if (facts.camera_count >= 2 && facts.camera_count <= kMostChannels) {
      std::fill_n(facts.channel_on.begin(), facts.camera_count, uint8_t{1});
    }
  } else {
    const std::string address = "http://" + sources.host + ":" + std::to_string(sources.port) +
                                "//LAPI//V1.0//Channels//System//ChannelDetailInfos";
    auto body = sources.lapi_get ? sources.lapi_get(address) : std::nullopt;
    if (body) {
      if (body->size() > kLapiAnswerLimit) body->resize(kLapiAnswerLimit);
      TakeLapiChannels(facts, sources, *body);
    }
  }
  if (IsOneOf(maker, kLapiRecorderMakers) && facts.profile_flags) {
    facts.profile_flags->Header().count = facts.camera_count;
  }
  return true;
}

void SetSeiByManufacturer(CameraFacts& facts, const InfoSources& sources) {
  const camera::BrandRules rules = RulesOf(facts, sources);
  const std::string& model = rules.ModelInCapitals();
  if (rules.ManufacturerInCapitals() == kSeiMaker) {
    if (rules.Is(ModelRule::kFishEyeInCapitals)) {
      facts.sei = true;
    } else {
      facts.sei = model.size() >= kShortestSeiModel && HoldsSeiModelNumber(model);
    }
    return;
  }
  facts.sei = false;
  if (rules.GetSeiUniview() && rules.IsUniview()) {
    facts.sei = true;
    Log("<SEI> Maunfautuer(%s) Set SEI \n", rules.ManufacturerInCapitals().c_str());
  }
}

bool GetCameraAccess(const CameraFacts& facts, const InfoSources& sources, QuorixCameraAccess* access) {
  if (access == nullptr) return false;
  *access = QuorixCameraAccess{};
  if (facts.camera_count == 1) {
    access->camera_mask = 1;
  } else if (facts.camera_count >= 2 && facts.camera_count <= kMostMaskedCameras) {
    for (int i = 0; i < facts.camera_count; ++i) {
      if (facts.channel_on[static_cast<std::size_t>(i)] != 0) access->camera_mask |= 1u << i;
    }
  }
  access->enabled_04 = 1;
  access->enabled_08 = 1;
  access->ptz_mask = facts.ptz_mask;
  access->ptz_mask2 = facts.ptz_mask2;
  access->two_way_audio = facts.two_way_audio ? 1 : 0;
  access->audio = facts.audio ? 1 : 0;
  Log("<ONVIF_ACCESSS> IP(%s) camera_access(%x) OneWayAudio(%d) 2Way(%d) \n", sources.host.c_str(),
      access->camera_mask, facts.audio ? 1 : 0, facts.two_way_audio ? 1 : 0);
  return true;
}

bool GetCameraInfo(CameraFacts& facts, const InfoSources& sources, QuorixCameraInfo* info) {
  if (info == nullptr) return false;
  const camera::BrandRules rules = RulesOf(facts, sources);
  const std::string& maker = rules.ManufacturerInCapitals();

  std::copy(facts.mac.begin(), facts.mac.end(), info->mac_address);
  std::copy(facts.mac2.begin(), facts.mac2.end(), info->mac_address2);
  if (!maker.empty() && maker.size() <= kManufacturerLimit) WriteText(info->manufacturer, maker);

  WriteMakerLine(facts, rules, *info);

  info->camera_count = static_cast<uint16_t>(facts.camera_count & 0xFFFF);
  info->reserved_0a = 0;
  info->input_count = 0;
  info->output_count = 0;
  std::fill(std::begin(info->reserved_16), std::end(info->reserved_16), uint8_t{0});
  info->mask_9e4 = kInfoMask;

  if (rules.IsThermalModel(facts.model)) {
    info->capability_byte |= kCapabilityByteThermal;
  } else {
    info->capability_byte &= static_cast<uint8_t>(~kCapabilityByteThermal);
  }
  WriteFishEye(rules, sources, *info);

  WriteText(info->camera_name, NameOrModel(facts));
  info->capability |= kCapabilityAlways;
  info->capability2 |= kCapability2Always;
  if (facts.ptz) {
    info->capability |= kCapabilityPtz;
  } else {
    info->capability &= ~kCapabilityPtz;
  }

  const int entries = std::clamp(facts.camera_count, 0, kQuorixMaxCameraEntries);
  for (int i = 0; i < entries; ++i) {
    info->cameras[i].index = i;
    WriteText(info->cameras[i].name, NameOrModel(facts));
    info->channels[i].number = i + 1;
  }

  WriteInputsAndOutputs(facts, sources, *info);

  info->two_way_audio = facts.two_way_audio ? 1 : 0;
  info->audio = facts.audio ? 1 : 0;
  if (facts.two_way_audio) {
    info->two_way_audio_format = kTwoWayAudioFormat;
    info->two_way_audio_codec = kTwoWayAudioCodec;
  }
  info->mask_a08 = kInfoMaskA08;
  Log("<FishEye> IP(%s) SupportFishEye(%d) Brand(%s) output_count(%d) input_count(%d)\n",
      sources.host.c_str(), static_cast<int>(info->fish_eye), maker.c_str(), info->output_count,
      info->input_count);
  return true;
}

void FillConnectedCameraInfo(CameraFacts& facts, const InfoSources& sources, QuorixCameraInfo* info) {
  if (info == nullptr) return;
  OnVif_GetCam(facts, sources);
  SetSeiByManufacturer(facts, sources);
  GetCameraAccess(facts, sources, &info->access);
  GetCameraInfo(facts, sources, info);
}

}  // namespace quorix::camera_info
