// The camera lines, makers and single models that parts of the library treat differently, and the INI files
// through which an installation adds models to the lists or switches a behaviour. A BrandRules object is made
// per connection from the camera's own manufacturer and model texts, so nothing learnt from one camera can
// answer for the next. Every rule answers a plain value; what follows from it is the caller's business.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorix::camera {

// Plain ASCII capitals: the line names compared here need only the Latin letters.
std::string ToCapitals(std::string_view text);

// "<folder><separator>ONVIF.ini": the library's own settings file.
std::string GetOnvifIniPath(std::string_view folder);

// True when the file can be opened for reading.
bool FileExists(const std::string& path);

// The brand id that travels with every video frame, and whether the camera is the dome model that the
// combined PTZ move treats as one. `dome` only ever sets the camera's flag; nothing here clears it.
struct BrandMark {
  std::int32_t brand_id = 0;
  bool dome = false;
};

// `manufacturer_in_capitals` as the probe hands it over, `model` exactly as the camera sent it.
BrandMark BrandMarkOf(std::string_view manufacturer_in_capitals, std::string_view model);

// The integer settings of ONVIF.ini in the library's folder.
enum class OnvifOption {
  kWsGetTime,        // [Debug] WSGetTime, 1: token times follow the camera's clock
  kSeiUniview,       // [SEI] UNIVIEW, 1: those streams carry the maker's SEI data
  kAutoAddPtzNode,   // [PTZConfig] AutoAddPTZNode, 0: add a PTZ configuration to profiles that lack one
  kStreamTransport,  // [PROTOCAL] type, -1: the forced stream transport, -1 for none
};

int ReadOnvifOption(std::string_view library_folder, OnvifOption option);

// Single manufacturer and model tests that operations ask by name instead of comparing texts themselves.
// The table in brand_rules.cpp says, for each, which text it compares, how, and what it cures.
enum class ModelRule {
  kGrandstream,        // manufacturer in capitals equals "GRANDSTREAM"
  kNvr,                // model holds "NVR"
  kNvrInCapitals,      // model in capitals holds "NVR"
  kFe8174,             // model holds "FE8174"
  kDinion4000,         // manufacturer "Bosch" and model "DINION IP 4000i IR", as sent
  kKestravon2AsSent,   // manufacturer exactly "Kestravon_2"
  kDs2df7286,          // model equals "DS-2DF7286-AEL"
  kQdvr,               // model holds "KV-QDVR"
  kQxvr,               // model holds "KV-QXVR"
  kSnvr,               // model holds "SNVR"
  kFishEye,            // model holds "FE"
  kFishEyeInCapitals,  // model in capitals holds "FE"
};

// Where the rules find their INI files.
struct RuleFolders {
  std::string library;  // the library's own folder: ONVIF.ini
  std::string host;     // the host program's folder: ONVIF_METADATA.ini, PTZSetup_new
  std::string system;   // the Windows folder: KesQuorixList.ini
};

// The maker's speed domes send their manufacturer in this mixed case, and their parameter CGI serves what
// their ONVIF services lack (rotation, relative focus, the stream settings). A test of the text alone, for
// the components that hold no rules.
bool IsKestravon4AsSent(std::string_view manufacturer);

// The host program's folder and the Windows folder from the platform, beside the library's folder, which the
// module object has found.
RuleFolders PlatformFolders(std::string library_folder);

class BrandRules {
 public:
  // The texts as the camera object stores them from GetDeviceInformation.
  BrandRules(std::string_view manufacturer, std::string_view model, RuleFolders folders);

  const std::string& ManufacturerInCapitals() const { return m_manufacturer_caps; }
  const std::string& ModelInCapitals() const { return m_model_caps; }

  // The brand id and dome flag of this camera: BrandMarkOf its manufacturer in capitals and its model.
  BrandMark Mark() const { return BrandMarkOf(m_manufacturer_caps, m_model); }

  // The camera lines: the manufacturer in capitals holds the line's name; KESTRAVON_9 must equal it.
  bool IsKestravon2() const;
  bool IsKestravon6() const;
  bool IsKestravon7() const;
  bool IsKestravon8() const;
  bool IsKestravon9() const;
  bool IsUniview() const;

  bool Is(ModelRule rule) const;

  // ONVIF.ini [SEI] UNIVIEW is not 0 (true when absent).
  bool GetSeiUniview() const;

  // ONVIF_METADATA.ini beside the host program, key "Disable" of `section`: 1 or 0; -1 when the file is
  // missing or the value is empty or anything else. A missing key reads as 0.
  int GetMetadataDisable(std::string_view section) const;

  // PTZSetup_new/ONVIF_Extra.ini beside the host program, key "Name" of `section`, at most 31 characters;
  // nothing when the file, the section or the key is missing, or the name is empty or "NONE".
  std::optional<std::string> GetExtraPtzName(std::string_view section) const;

  // PTZSetup_new/ONVIF_ATRACKING.ini beside the host program exists.
  bool AutoTrackingFileExists() const;

  // The model lists of KesQuorixList.ini; a text matches an entry that equals it exactly.
  bool Is2WayUdpModel(std::string_view model) const;
  bool IsThermalModel(std::string_view model) const;
  bool IsLapiModel(std::string_view model) const;
  // Also true, whatever the text, when the camera's stored presets number at least two and the first one's
  // token is "1".
  bool IsPreset1BaseModel(std::string_view text, std::string_view first_preset_token,
                          std::size_t preset_count) const;

 private:
  std::string m_manufacturer;
  std::string m_manufacturer_caps;
  std::string m_model;
  std::string m_model_caps;
  RuleFolders m_folders;
};

}  // namespace quorix::camera
