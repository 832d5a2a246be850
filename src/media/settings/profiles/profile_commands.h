// The host's profile commands over one connection: the profile array with each profile's stream address,
// the write of one entry back to the camera's encoder, the two profile lists, and the video source count.
// Made for each command over the camera object's ProfileState, which outlives the connection.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "media/settings/profiles/profile_state.h"
#include "quorix/profile_records.h"

namespace quorix::camera {
class CameraLink;
}

namespace quorix::media::settings {

// What the commands know of the camera object beyond its connection.
struct ProfileCamera {
  bool media2 = false;           // the probe found the Media2 service
  std::uintptr_t object_id = 0;  // printed where a log line names the camera object
};

class ProfileCommands {
 public:
  ProfileCommands(camera::CameraLink& link, ProfileState& state, ProfileCamera camera)
      : m_link(link), m_state(state), m_camera(camera) {}

  // Lists the camera's profiles into the array, with each one's stream address, and hands the host the
  // count and the first entry. `media2_found`, when given, says whether the device names a Media2 service.
  bool GetOnvifProfiles(ProfileArrayHolder* record, uint8_t* media2_found);
  // Fills the array from the kept profiles, first making room for `count` entries; false past 2048.
  bool BuildProfileArray(bool media2, int count);
  // The position of the video source that `token` names: in the kept video sources, else in the kept
  // source configurations of the service; 0 when none is.
  int VideoSourceTokenToCamIndex(bool media2, const std::string& token) const;
  // Writes the entry's codec, size, quality and rate control to the camera as the encoder of its token.
  bool GetEncoderOptionsForHost(const ProfileEntry* entry);

  bool GetProfileList(ProfileList* list);
  bool GetProfileVideoList(ProfileVideoList* list);
  // The number of video sources into the record; a Media2 camera's source tokens into the state, whose
  // address a record without one receives. `camera_time` goes to the tokens (null: the link's own).
  bool Get_OnVif_VideoSource_Count(VideoSourceCountInfo* record, const char* camera_time);

 private:
  bool FillArrayEntry(std::size_t index, bool media2, ProfileEntry& entry) const;
  void AddStreamAddresses(bool media2, std::size_t count);
  // Nothing when Media2 gave no profiles, and the Media service is to be asked.
  std::optional<bool> ListMedia2Profiles(ProfileList& list);
  bool ListMediaProfiles(ProfileList& list);
  void ListMedia2Videos(const std::vector<camera::MediaProfile>& profiles, ProfileVideoList& list);
  bool ListMediaVideos(ProfileVideoList& list);

  camera::CameraLink& m_link;
  ProfileState& m_state;
  ProfileCamera m_camera;
};

}  // namespace quorix::media::settings
