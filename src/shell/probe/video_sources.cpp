// How many video sources the camera has, asked as the host's count command asks it; a Media2 camera's
// source tokens, by which the profile of a recorder's channel is found, are kept in the facts.
#include <cstddef>

#include "media/settings/profiles/video_source_count.h"
#include "shell/probe/probe_stages.h"

namespace quorix::probe {

VideoSourceCount GetVideoSourceCount(ProbeContext& probe) {
  // Without an address to ask, nothing would be sent; the count stays unknown.
  if (!probe.facts.media2 && probe.counting_media_address.empty()) return {.answered = false, .count = 1};
  const camera::AskOptions media{.endpoint = probe.counting_media_address, .camera_time = probe.Time()};
  const camera::AskOptions media2{.camera_time = probe.Time()};
  const media::settings::VideoSourceCount count =
      media::settings::CountVideoSources(probe.link, probe.facts.media2, media, media2);
  for (std::size_t i = 0; i < count.tokens.size(); ++i) probe.facts.video_source_tokens[i] = count.tokens[i];
  return {.answered = count.answered, .count = count.count};
}

}  // namespace quorix::probe
