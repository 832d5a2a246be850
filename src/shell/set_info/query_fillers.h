// The host's records of the module's queries, filled from the plain answers of the camera questions. Each
// filler writes only the fields whose source arrived and stays within the host's slots and entries.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "camera/questions/media_model.h"
#include "quorix/set_info_records.h"

namespace quorix::set_info {

// Writes every group of the record whose settings (and, where the group needs them, options) arrived; the
// other groups keep what the record held.
void FillImageSetting(OnvifImageSetting& record, const camera::ImagingSettingsModel& settings,
                      const camera::ImagingOptionsModel& options);

// The number of video sources behind Media configurations: a source named again by the configuration right
// after its own counts once.
int32_t CountVideoSources(const std::vector<camera::VideoSourceConfigurationModel>& configurations);

// The host's name slots: `slots` texts of `slot_size` bytes each, one after the other.
struct NameSlots {
  char* names = nullptr;
  int32_t slots = 0;
  int32_t slot_size = 0;
  void Write(int32_t slot, const std::string& name) const;
};

// Media: the first names of all profiles, as many as there are slots; the count is all profiles.
int32_t WriteProfileNames(const NameSlots& slots, const std::vector<camera::MediaProfile>& profiles);
// Media2: among the first profiles, as many as there are slots, those with an open video encoder take the
// next slot; the count is the names written.
int32_t WriteOpenProfileNames(const NameSlots& slots, const std::vector<camera::MediaProfile>& profiles);

// A Media2 profile the host lists: one with a video encoder whose Encoding is not "CLOSE".
bool IsOpenProfile(const camera::MediaProfile& profile);

// The profile entries of the profile-and-image query, and each entry's video source token. Media fills one
// entry per profile; Media2 one per open profile. The count is all profiles (Media) or the entries filled.
struct ProfileInfoFill {
  int32_t count = 0;
  std::vector<std::string> source_tokens;
};
ProfileInfoFill FillProfileInfos(OnvifProfileInfo* entries, int32_t n,
                                 const std::vector<camera::MediaProfile>& profiles,
                                 camera::MediaService service);

}  // namespace quorix::set_info
