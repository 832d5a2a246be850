// The camera object's profile commands: the profile array, the profile lists and the video source count,
// each over the connection's link and the profile state that the object keeps for its life.
#include <cstdint>

#include "camera/camera_link.h"
#include "media/settings/profiles/profile_commands.h"
#include "media/settings/profiles/profile_state.h"
#include "quorix/profile_records.h"
#include "shell/camera_facts.h"
#include "shell/camera_object.h"

namespace quorix {
namespace {

// Runs one command; false without a connection, and for anything that goes wrong inside it.
template <class Command>
bool RunProfileCommand(camera::CameraLink* link, media::settings::ProfileState& state,
                       media::settings::ProfileCamera camera, Command&& command) {
  if (link == nullptr) return false;
  try {
    media::settings::ProfileCommands commands(*link, state, camera);
    return command(commands);
  } catch (...) {
    return false;
  }
}

}  // namespace

bool CQuorix_ONVIF::GetOnvifProfiles(ProfileArrayHolder* profiles, uint8_t* media2_found) {
  return RunProfileCommand(m_link.get(), *m_profileState,
                           {m_facts->media2, reinterpret_cast<uintptr_t>(this)},
                           [&](auto& commands) { return commands.GetOnvifProfiles(profiles, media2_found); });
}

bool CQuorix_ONVIF::GetEncoderOptionsForHost(ProfileEntry* entry) {
  return RunProfileCommand(m_link.get(), *m_profileState,
                           {m_facts->media2, reinterpret_cast<uintptr_t>(this)},
                           [&](auto& commands) { return commands.GetEncoderOptionsForHost(entry); });
}

bool CQuorix_ONVIF::GetProfileList(ProfileList* list, uint8_t* /*flag*/) {
  return RunProfileCommand(m_link.get(), *m_profileState,
                           {m_facts->media2, reinterpret_cast<uintptr_t>(this)},
                           [&](auto& commands) { return commands.GetProfileList(list); });
}

bool CQuorix_ONVIF::GetProfileVideoList(ProfileVideoList* list) {
  return RunProfileCommand(m_link.get(), *m_profileState,
                           {m_facts->media2, reinterpret_cast<uintptr_t>(this)},
                           [&](auto& commands) { return commands.GetProfileVideoList(list); });
}

bool CQuorix_ONVIF::Get_OnVif_VideoSource_Count(VideoSourceCountInfo* count, const char* time_text) {
  // The host may read the tokens that the connection's probe found before any count of its own.
  m_profileState->KeepTokens(m_facts->video_source_tokens);
  return RunProfileCommand(
      m_link.get(), *m_profileState, {m_facts->media2, reinterpret_cast<uintptr_t>(this)},
      [&](auto& commands) { return commands.Get_OnVif_VideoSource_Count(count, time_text); });
}

}  // namespace quorix
