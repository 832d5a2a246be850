// All that one connection learnt of its camera: who it is, which services it offers, its profiles and
// tokens, audio, PTZ node and presets, picture ranges and the installation's options. The probe makes it
// afresh for every connection and the camera object keeps it until the connection ends; the components
// read it from there. So nothing that one camera told can answer for the next camera in the same slot.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "camera/questions/media_model.h"
#include "quorix/abi.h"
#include "quorix/interface_records.h"

namespace quorix {

// One entry of the stored preset list, in the order in which the camera listed its presets. The PTZ
// commands look presets up by token and read their names.
struct StoredPreset {
  static constexpr std::size_t kTextLimit = 31;
  static constexpr std::size_t kFieldSize = 256;
  char name[kFieldSize];
  char token[kFieldSize];
};

// A zero-filled entry holding the first 31 characters of each text.
inline StoredPreset MakeStoredPreset(std::string_view name, std::string_view token) {
  StoredPreset preset{};
  name = name.substr(0, std::min(name.size(), StoredPreset::kTextLimit));
  token = token.substr(0, std::min(token.size(), StoredPreset::kTextLimit));
  std::copy(name.begin(), name.end(), preset.name);
  std::copy(token.begin(), token.end(), preset.token);
  return preset;
}

// The profile flag table, which the host reads in place: per profile number, whether the camera has such a
// profile, with PTZ, with audio.
struct ProfileFlagEntry {
  int32_t number;
  int32_t present;  // 1
  int32_t ptz;      // 1 when the profile has a PTZ configuration
  int32_t audio;    // 1 when it has an audio encoder with a sample rate
  int32_t reserved_10;
  uint8_t reserved_14[64];
};

struct ProfileFlagHeader {
  uint8_t reserved_00[64];
  int32_t count;
  ProfileFlagEntry* entries;
};

static_assert(sizeof(ProfileFlagEntry) == 84);
#if QUORIX_HOST_LAYOUT
static_assert(sizeof(ProfileFlagHeader) == 72);
static_assert(offsetof(ProfileFlagHeader, count) == 0x40);
static_assert(offsetof(ProfileFlagHeader, entries) == 0x44);
#endif

class ProfileFlagTable {
 public:
  static constexpr int kEntries = 512;

  ProfileFlagTable() {
    m_header.count = kEntries;
    m_header.entries = m_entries.data();
  }
  ProfileFlagTable(const ProfileFlagTable&) = delete;
  ProfileFlagTable& operator=(const ProfileFlagTable&) = delete;

  ProfileFlagHeader& Header() { return m_header; }
  const ProfileFlagHeader& Header() const { return m_header; }
  std::span<ProfileFlagEntry, kEntries> Entries() { return m_entries; }
  std::span<const ProfileFlagEntry, kEntries> Entries() const { return m_entries; }

 private:
  ProfileFlagHeader m_header{};
  std::array<ProfileFlagEntry, kEntries> m_entries{};
};

// A range of a picture setting, cut to whole numbers toward zero.
struct SettingRange {
  int32_t min = 0;
  int32_t max = 0;
};

struct CameraFacts {
  static constexpr int kVideoSourceTokens = 256;
  static constexpr int kChannels = 512;

  // Identity, from the device information: at most 31 characters each.
  std::string manufacturer;
  std::string model;
  std::string firmware;
  std::string camera_name;  // from the name scope, as the camera wrote it
  std::array<uint8_t, 6> mac{};
  std::array<uint8_t, 6> mac2{};
  int32_t brand_id = 0;  // rides with every video frame
  bool dome = false;     // the dome whose combined PTZ move drives all three axes
  bool query_io = true;  // false: the IO details are answered empty without asking the camera

  // The connection's time-out, normalised to seconds; also every SOAP time-out of the connection.
  int timeout_seconds = 15;

  // Services.
  bool media2 = false;
  bool h265 = false;
  bool imaging = false;
  bool events = false;
  int max_profiles = 0;  // 0 when the camera did not say
  int video_source_count = 1;
  std::array<std::string, kVideoSourceTokens> video_source_tokens{};  // Media2 cameras, by source index

  // Profiles, and the choice of the connection's stream.
  // The profiles of the answer that the probe used, an entry that the camera sent empty kept in its place;
  // which service answered matters where only the Media answer carries what is read.
  std::vector<camera::MediaProfile> profiles;
  bool profiles_from_media2 = false;
  std::unique_ptr<ProfileFlagTable> profile_flags;
  std::string profile_token;  // the profile whose stream the connection uses
  std::string video_source_token;
  std::string imaging_options_source_token;  // set when the host named a profile
  std::string audio_decoder_token;
  std::string pan_tilt_velocity_space;
  std::string zoom_velocity_space;

  // Audio.
  bool audio = false;
  bool two_way_audio = false;
  std::vector<int> g711_bitrates;
  std::vector<int> g711_sample_rates;

  // PTZ.
  bool ptz = false;
  uint32_t ptz_mask = 0;
  uint32_t ptz_mask2 = 0;
  int max_presets = 0;
  std::string ptz_configuration_token;
  std::vector<StoredPreset> presets;

  // Picture ranges and the iris.
  SettingRange brightness;
  SettingRange color_saturation;
  SettingRange contrast;
  SettingRange sharpness;
  float iris_min = 0;
  float iris_max = 0;
  int32_t iris_steps = 0;
  float iris = 0;

  // The installation's stream transport, -1 for none.
  int32_t forced_transport = -1;

  // Inputs and outputs as the probe found them.
  IoDetailInfo io_detail{};

  // Set once the probe succeeded, by the camera-information fillers.
  int camera_count = 1;
  std::array<uint8_t, kChannels> channel_on{};
  bool sei = false;
  uint32_t firmware_number = 0;
};

// What the probe and the camera-information record need of the I/O component, which the camera object wires
// in. Both honour CameraFacts::query_io themselves before they ask.
class IoDetailSource {
 public:
  // Re-reads the camera's input and relay tokens.
  virtual void LoadIoTokens() = 0;
  // Fills the record from the camera; true when its capabilities could be read.
  virtual bool getiodetail(IoDetailInfo* record, const char* camera_time) = 0;

 protected:
  ~IoDetailSource() = default;
};

}  // namespace quorix
