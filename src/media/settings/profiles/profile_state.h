// What the camera object keeps of its profiles between the host's commands: the profile array that the host
// reads in place, the per-index video source tokens whose address the host is handed, and the answers of the
// last listing that later commands look profiles and sources up in.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "base/thread_annotations.h"
#include "camera/questions/media_model.h"
#include "quorix/profile_records.h"

namespace quorix::media::settings {

class ProfileState {
 public:
  static constexpr std::size_t kBlankEntries = 512;
  static constexpr std::size_t kMaxEntries = 2048;

  ProfileState() { ReplaceArray(kBlankEntries); }
  ProfileState(const ProfileState&) = delete;
  ProfileState& operator=(const ProfileState&) = delete;

  // Every write to the entries and every replacement of the array takes this lock; the host reads without.
  Mutex& ArrayLock() RETURN_CAPABILITY(m_arrayLock) { return m_arrayLock; }
  // Under the lock: the entries, and a new array of `count` blank entries in place of the old one (whose
  // address the host may no longer use). An empty array once freed.
  std::span<ProfileEntry> Entries() REQUIRES(m_arrayLock) { return {m_entries.get(), m_entryCount}; }
  void ReplaceArray(std::size_t count) REQUIRES(m_arrayLock) {
    m_entries = count > 0 ? std::make_unique<ProfileEntry[]>(count) : nullptr;
    m_entryCount = count;
    m_holder = {};
  }
  // Under the lock: the array is about to be filled for the camera at `host` and `port`. Entries filled for
  // another camera are blanked first, so that nothing of one camera shows in the next one's entries.
  void ServeCamera(const std::string& host, int port) REQUIRES(m_arrayLock) {
    if (m_servedHost == host && m_servedPort == port) return;
    for (ProfileEntry& entry : Entries()) entry = ProfileEntry{};
    m_servedHost = host;
    m_servedPort = port;
  }
  // The count and first entry of the last listing that succeeded.
  ProfileArrayHolder& Holder() REQUIRES(m_arrayLock) { return m_holder; }

  // Position i: the SourceToken of the camera's i-th video source configuration, at most 63 characters.
  // Empty at first; later counts overwrite and never clear.
  using VideoSourceTokens = char[kVideoSourceTokenCount][kVideoSourceTokenSize];
  VideoSourceTokens& Tokens() { return m_tokens; }
  // Overwrites the positions whose token is known, cut to the field.
  void KeepTokens(std::span<const std::string> tokens) {
    for (std::size_t i = 0; i < tokens.size() && i < kVideoSourceTokenCount; ++i) {
      if (tokens[i].empty()) continue;
      const std::size_t length = std::min(tokens[i].size(), kVideoSourceTokenSize - std::size_t{1});
      std::copy_n(tokens[i].data(), length, m_tokens[i]);
      m_tokens[i][length] = '\0';
    }
  }

  // The last listing's answers: the video sources, the video source configurations of the service that was
  // asked, and the profiles from which the array was filled.
  std::vector<camera::VideoSourceModel> video_sources;
  std::vector<camera::VideoSourceConfigurationModel> media_source_configurations;
  std::vector<camera::VideoSourceConfigurationModel> media2_source_configurations;
  std::vector<camera::MediaProfile> profiles;

 private:
  Mutex m_arrayLock;
  std::unique_ptr<ProfileEntry[]> m_entries GUARDED_BY(m_arrayLock);
  std::size_t m_entryCount GUARDED_BY(m_arrayLock) = 0;
  ProfileArrayHolder m_holder GUARDED_BY(m_arrayLock){};
  std::string m_servedHost GUARDED_BY(m_arrayLock);  // the camera whose fills the entries hold
  int m_servedPort GUARDED_BY(m_arrayLock) = 0;
  VideoSourceTokens m_tokens{};
};

}  // namespace quorix::media::settings
