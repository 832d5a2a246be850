#include "media/settings/profiles/profile_commands.h"

#include <algorithm>
#include <cstddef>
#include <mutex>
#include <new>
#include <utility>

#include "base/host_field.h"
#include "base/log.h"
#include "base/uri_for_log.h"
#include "camera/camera_link.h"
#include "camera/questions/device_questions.h"
#include "camera/questions/media_questions.h"
#include "camera/questions/stream_uri.h"
#include "media/settings/profiles/encoder_entry.h"
#include "media/settings/profiles/profile_entry.h"
#include "media/settings/profiles/video_source_count.h"

namespace quorix::media::settings {
namespace {

// Tokens and source tokens that the array takes from a Media2 answer are shorter than this.
constexpr std::size_t kArrayTokenLimit = 128;
// A stream address longer than this stays out of the entry.
constexpr std::size_t kAddressLimit = sizeof(ProfileEntry::rtsp_address) - 2;

int CountOf(std::size_t size) { return static_cast<int>(std::min<std::size_t>(size, INT32_MAX)); }

unsigned ObjectText(std::uintptr_t id) { return static_cast<unsigned>(id); }

void StoreAddress(ProfileEntry& entry, const std::string& uri) {
  if (uri.empty() || uri.size() > kAddressLimit) return;
  std::fill(std::begin(entry.rtsp_address), std::end(entry.rtsp_address), '\0');
  CopyToField(entry.rtsp_address, uri);
}

}  // namespace

bool ProfileCommands::GetOnvifProfiles(ProfileArrayHolder* record, uint8_t* media2_found) {
  if (record == nullptr) return false;
  const camera::ServicesAnswer services = camera::AskServices(m_link);
  const bool media2 =
      services.outcome.OkOr200() && std::ranges::any_of(services.services, camera::IsMedia2Service);
  if (media2_found != nullptr) *media2_found = media2 ? 1 : 0;
  m_state.video_sources = camera::AskVideoSources(m_link).sources;

  bool from_media2 = false;
  if (media2) {
    m_state.media2_source_configurations =
        camera::AskVideoSourceConfigurations(m_link, camera::MediaService::kMedia2).configurations;
    camera::ProfilesAnswer answer = camera::AskProfiles(m_link, camera::MediaService::kMedia2);
    from_media2 = answer.outcome.OkOr200();
    if (from_media2) m_state.profiles = std::move(answer.profiles);
  }
  if (!from_media2) {
    m_state.media_source_configurations =
        camera::AskVideoSourceConfigurations(m_link, camera::MediaService::kMedia).configurations;
    camera::ProfilesAnswer answer = camera::AskProfiles(m_link, camera::MediaService::kMedia);
    m_state.profiles = std::move(answer.profiles);
    if (!answer.outcome.Ok()) return false;
  }

  const int count = CountOf(m_state.profiles.size());
  if (!BuildProfileArray(from_media2, count)) return false;
  AddStreamAddresses(from_media2, static_cast<std::size_t>(count));

  const LockGuard lock(m_state.ArrayLock());
  const auto entries = m_state.Entries();
  m_state.Holder() = {.count = count, .entries = entries.data()};
  record->count = count;
  record->entries = entries.data();
  for (int i = 0; i < count; ++i) {
    const ProfileEntry& entry = entries[static_cast<std::size_t>(i)];
    Log("<GET_PROFILE2> Index(%d) Token(%s) ICamIndex(%d) TotalNum(%d) RTSP(%s) \n", i, entry.token,
        entry.camera_index, count, UriForLog(entry.rtsp_address).c_str());
  }
  return true;
}

bool ProfileCommands::BuildProfileArray(bool media2, int count) {
  if (count <= 0) return false;
  if (static_cast<std::size_t>(count) > ProfileState::kMaxEntries) {
    Log("<PROFILE> Profile Array Exceeded!! ERROR!! ProfileCount(%d)\n", count);
    return false;
  }
  const auto wanted = static_cast<std::size_t>(count);
  {
    const LockGuard lock(m_state.ArrayLock());
    // The entries keep what earlier fills wrote while they serve one camera; another camera's fill starts
    // from blank entries.
    m_state.ServeCamera(m_link.Settings().host, m_link.Settings().port);
    // A camera with more profiles than the array holds gets a larger one, and is listed into it.
    if (wanted > m_state.Entries().size()) {
      try {
        m_state.ReplaceArray(wanted);
      } catch (const std::bad_alloc&) {
        Log("<PROFILE> New Profile Array ERROR!! ProfileCount(%d)\n", count);
        return false;
      }
    }
  }
  const std::size_t fill = std::min(wanted, m_state.profiles.size());
  for (std::size_t i = 0; i < fill; ++i) {
    // A field that this fill does not write keeps the value of the entry's earlier fill.
    ProfileEntry entry;
    {
      const LockGuard lock(m_state.ArrayLock());
      entry = m_state.Entries()[i];
    }
    const bool filled = FillArrayEntry(i, media2, entry);
    {
      const LockGuard lock(m_state.ArrayLock());
      m_state.Entries()[i] = entry;
    }
    if (!filled) return false;
  }
  return true;
}

bool ProfileCommands::FillArrayEntry(std::size_t index, bool media2, ProfileEntry& entry) const {
  const camera::MediaProfile& profile = m_state.profiles[index];
  const char* host = m_link.Settings().host.c_str();
  const int count = CountOf(m_state.profiles.size());
  const int at = CountOf(index);
  const std::string source = profile.video_source ? profile.video_source->source_token : std::string();
  if (!media2) {
    FillProfileEntry(profile, camera::MediaService::kMedia, entry);
    entry.camera_index = VideoSourceTokenToCamIndex(false, source);
    return true;
  }
  if (profile.token.empty()) {
    Log("<ONVIF_ERROR> profile token empty ERROR IP(%s) ProfileCount(%d) index(%d) \n", host, count, at);
    return false;
  }
  if (profile.token.size() >= kArrayTokenLimit) {
    Log("<ONVIF_ERROR> profile token length(%d) ERROR IP(%s) ProfileCount(%d) index(%d) \n",
        CountOf(profile.token.size()), host, count, at);
    return false;
  }
  FillProfileEntry(profile, camera::MediaService::kMedia2, entry);
  if (source.empty()) {
    entry.camera_index = 0;
    Log("<ONVIF_ERROR> get source token empty IP(%s) index(%d) \n", host, at);
    return false;
  }
  if (source.size() > kArrayTokenLimit) {
    Log("<ONVIF_ERROR> get source token length error(%d) empty IP(%s) index(%d) \n", CountOf(source.size()),
        host, at);
    return false;
  }
  entry.camera_index = VideoSourceTokenToCamIndex(true, source);
  return true;
}

void ProfileCommands::AddStreamAddresses(bool media2, std::size_t count) {
  const char* host = m_link.Settings().host.c_str();
  const unsigned object = ObjectText(m_camera.object_id);
  const int total = CountOf(count);
  for (std::size_t i = 0; i < count && i < m_state.profiles.size(); ++i) {
    const std::string& token = m_state.profiles[i].token;
    const int at = CountOf(i);
    std::optional<std::string> uri;
    if (media2) {
      const camera::StreamUriAnswer answer = camera::AskMedia2StreamUri(m_link, token, "RTSP");
      if (!answer.refused) uri = answer.uri.value_or("");
      if (uri) {
        Log("<GET_RTSP> Total(%d) ProfileIndex(%d) profile(%s) Uri(%s) Object(%x) ip(%s) \n", total, at,
            token.c_str(), UriForLog(*uri).c_str(), object, host);
      } else {
        Log("<GET_RTSP> Fail!! Total(%d) ProfileIndex(%d) profile(%s) Object(%x) ip(%s) \n", total, at,
            token.c_str(), object, host);
      }
    } else {
      uri = camera::AskMediaStreamUri(m_link, token, camera::MediaTransport::kRtsp).uri;
      if (uri) {
        Log("<GET_RTSP> Media1 RTSP Total(%d) ProfileIndex(%d) profile(%s) Uri(%s) Object(%x) ip(%s) \n",
            total, at, token.c_str(), UriForLog(*uri).c_str(), object, host);
      } else if ((uri = camera::AskMediaStreamUri(m_link, token, camera::MediaTransport::kTcp).uri)) {
        Log("<GET_RTSP> Media1 TCP Total(%d) ProfileIndex(%d) profile(%s) Uri(%s) Object(%x) ip(%s) \n",
            total, at, token.c_str(), UriForLog(*uri).c_str(), object, host);
      } else if ((uri = camera::AskMediaStreamUri(m_link, token, camera::MediaTransport::kUdp).uri)) {
        Log("<GET_RTSP> Media1 UDP Total(%d) ProfileIndex(%d) profile(%s) Uri(%s) Object(%x) ip(%s) \n",
            total, at, token.c_str(), UriForLog(*uri).c_str(), object, host);
      } else {
        Log("<GET_RTSP> Media1 Fail Total(%d) ProfileIndex(%d) profile(%s) Uri(%s) Object(%x) ip(%s) \n",
            total, at, token.c_str(), "", object, host);
      }
    }
    if (!uri) continue;
    const LockGuard lock(m_state.ArrayLock());
    StoreAddress(m_state.Entries()[i], *uri);
  }
}

int ProfileCommands::VideoSourceTokenToCamIndex(bool media2, const std::string& token) const {
  if (token.empty()) return 0;
  const char* host = m_link.Settings().host.c_str();
  const auto& sources = m_state.video_sources;
  if (!sources.empty()) {
    const int total = CountOf(sources.size());
    for (std::size_t i = 0; i < sources.size(); ++i) {
      const std::string& source = sources[i].token;
      if (source.empty()) {
        Log("<VIDEO_SOURCE> VideoSource Count(%d) index(%d) token is Empty IP(%s)\n", total, CountOf(i),
            host);
        return 0;
      }
      if (source.size() > kArrayTokenLimit) {
        Log("<VIDEO_SOURCE> VideoSource Count(%d) index(%d) token length(%d) error IP(%s)\n", total,
            CountOf(i), CountOf(source.size()), host);
        return 0;
      }
      if (source == token) return CountOf(i);
    }
    Log("<VIDEO_SOURCE>  V1 VideoSource(%s) TotalCam(%d) can't mapping camera index \n", token.c_str(),
        total);
    return 0;
  }
  const auto& configurations =
      media2 ? m_state.media2_source_configurations : m_state.media_source_configurations;
  for (std::size_t i = 0; i < configurations.size(); ++i)
    if (configurations[i].source_token == token) return CountOf(i);
  Log("<VIDEO_SOURCE>  VideoSource(%s) TotalCam(%d) can't mapping camera index \n", token.c_str(),
      CountOf(configurations.size()));
  return 0;
}

bool ProfileCommands::GetProfileList(ProfileList* list) {
  if (list == nullptr) return false;
  const camera::ServicesAnswer services = camera::AskServices(m_link);
  if (services.outcome.OkOr200() && std::ranges::any_of(services.services, camera::IsMedia2Service)) {
    if (const std::optional<bool> listed = ListMedia2Profiles(*list)) return *listed;
  }
  return ListMediaProfiles(*list);
}

std::optional<bool> ProfileCommands::ListMedia2Profiles(ProfileList& list) {
  const camera::ProfilesAnswer answer = camera::AskProfiles(m_link, camera::MediaService::kMedia2);
  if (!answer.outcome.OkOr200() || answer.profiles.empty()) return std::nullopt;
  Log("[ONVIF QRX] GetProfileList 2 Success\n");
  const std::size_t count = std::min<std::size_t>(answer.profiles.size(), kProfileListEntries);
  list.count = static_cast<uint32_t>(count);
  for (std::size_t i = 0; i < count; ++i) {
    const camera::MediaProfile& profile = answer.profiles[i];
    if (!profile.has_configurations || !profile.video_encoder) {
      list.count = static_cast<uint32_t>(i);
      return i > 0;
    }
    FillProfileEntry(profile, camera::MediaService::kMedia2, list.entries[i]);
    list.entries[i].camera_index = 0;
  }
  return true;
}

bool ProfileCommands::ListMediaProfiles(ProfileList& list) {
  Log("[ONVIF QRX] GetProfileList\n");
  const camera::ProfilesAnswer answer = camera::AskProfiles(m_link, camera::MediaService::kMedia);
  if (!answer.outcome.Ok()) {
    Log("ONVIF GetProfiles err = %s", answer.outcome.fault.c_str());
    return false;
  }
  Log("[ONVIF QRX] GetProfileList Success\n");
  const std::size_t count = std::min<std::size_t>(answer.profiles.size(), kProfileListEntries);
  list.count = static_cast<uint32_t>(count);
  for (std::size_t i = 0; i < count; ++i) {
    const camera::MediaProfile& profile = answer.profiles[i];
    if (!profile.video_encoder) {
      // The list a Media camera has always given then: its first entry alone.
      list.count = i > 0 ? 1U : 0U;
      return i > 0;
    }
    FillProfileEntry(profile, camera::MediaService::kMedia, list.entries[i]);
    list.entries[i].camera_index = 0;
  }
  return true;
}

bool ProfileCommands::GetProfileVideoList(ProfileVideoList* list) {
  if (list == nullptr) return false;
  list->count = 0;
  Log("[ONVIF] GetProfileVideoList Start\n");
  camera::ProfilesAnswer answer = camera::AskProfiles(m_link, camera::MediaService::kMedia2);
  if (answer.outcome.OkOr200() && !answer.profiles.empty()) {
    ListMedia2Videos(answer.profiles, *list);
    return true;
  }
  list->media2 = 0;
  return ListMediaVideos(*list);
}

namespace {

bool IsMedia2Listable(const camera::MediaProfile& profile) {
  return profile.has_configurations && profile.video_source && profile.video_encoder;
}

}  // namespace

void ProfileCommands::ListMedia2Videos(const std::vector<camera::MediaProfile>& profiles,
                                       ProfileVideoList& list) {
  list.media2 = 1;
  const int total = CountOf(profiles.size());
  Log("<PROFILE> Media2 ProfileCount(%d)\n", total);
  int count = total;
  for (std::size_t i = 0; i < profiles.size(); ++i) {
    if (IsMedia2Listable(profiles[i])) continue;
    Log("<PROFILE> Media2 id(%d) Configurations is NULL \n", CountOf(i));
    --count;
  }
  count = std::clamp(count, 0, kProfileVideoEntries);
  for (int i = 0; i < count; ++i) {
    const camera::MediaProfile& profile = profiles[static_cast<std::size_t>(i)];
    if (!IsMedia2Listable(profile)) {
      // The list keeps at most the first two profiles, and never one that was not filled.
      const int earlier = count;
      count = std::min(count >= 2 ? 2 : count, i);
      if (earlier >= 2) {
        Log("<PROFILE> Default Profile count(%d) Total(%d)\n", count, earlier);
      } else {
        Log("<PROFILE> Default Profile count(%d)\n", count);
      }
      break;
    }
    const camera::EncoderOptionsAnswer options = camera::AskEncoderOptions(
        m_link, camera::MediaService::kMedia2, profile.video_encoder->token, profile.token);
    FillMedia2EncoderEntry(profile, options.outcome.OkOr200() ? &options.options : nullptr,
                           list.entries[static_cast<std::size_t>(i)], AbsentValue::kNeutral);
  }
  list.count = count;
}

bool ProfileCommands::ListMediaVideos(ProfileVideoList& list) {
  const camera::ProfilesAnswer answer = camera::AskProfiles(m_link, camera::MediaService::kMedia);
  if (!answer.outcome.Ok()) return false;
  Log("<PROFILE> Media1 \n");
  int count = CountOf(answer.profiles.size());
  for (std::size_t i = 0; i < answer.profiles.size(); ++i) {
    if (!answer.profiles[i].token.empty()) continue;
    Log("<PROFILE> Media1 Id(%d) is NULL \n", CountOf(i));
    --count;
  }
  count = std::clamp(count, 0, kProfileVideoEntries);
  for (int i = 0; i < count; ++i) {
    const camera::MediaProfile& profile = answer.profiles[static_cast<std::size_t>(i)];
    std::optional<camera::EncoderOptionsAnswer> options;
    if (profile.video_encoder) {
      options = camera::AskEncoderOptions(m_link, camera::MediaService::kMedia, profile.video_encoder->token,
                                          profile.token);
    }
    const bool answered = options && options->outcome.Ok();
    FillMediaEncoderEntry(profile, answered ? &options->options : nullptr,
                          list.entries[static_cast<std::size_t>(i)], AbsentValue::kNeutral);
  }
  list.count = count;
  return true;
}

bool ProfileCommands::Get_OnVif_VideoSource_Count(VideoSourceCountInfo* record, const char* camera_time) {
  if (record == nullptr) return false;
  const camera::AskOptions options{.camera_time = camera_time};
  const VideoSourceCount count = CountVideoSources(m_link, m_camera.media2, options, options);
  if (count.count > 0) record->count = count.count;
  if (count.tokens.empty()) return count.answered;
  auto& tokens = m_state.Tokens();
  for (std::size_t i = 0; i < count.tokens.size() && i < kVideoSourceTokenCount; ++i)
    CopyToField(tokens[i], count.tokens[i]);
  if (record->tokens == nullptr) record->tokens = tokens;
  return count.answered;
}

}  // namespace quorix::media::settings
