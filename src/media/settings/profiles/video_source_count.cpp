#include "media/settings/profiles/video_source_count.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "base/log.h"
#include "camera/camera_link.h"
#include "quorix/profile_records.h"

namespace quorix::media::settings {
namespace {

constexpr std::size_t kTokenLimit = kVideoSourceTokenSize - 1;

int CountOf(std::size_t size) { return static_cast<int>(std::min<std::size_t>(size, INT32_MAX)); }

VideoSourceCount CountMedia2Sources(camera::CameraLink& link, const camera::AskOptions& options) {
  const char* host = link.Settings().host.c_str();
  const camera::VideoSourceConfigurationsAnswer answer =
      camera::AskVideoSourceConfigurations(link, camera::MediaService::kMedia2, options);
  const auto& configurations = answer.configurations;
  if (!answer.outcome.OkOr200() || configurations.empty()) return {};
  const int total = CountOf(configurations.size());
  if (total == 1) return {.answered = true, .count = 1, .tokens = {}};

  const std::size_t kept = std::min<std::size_t>(configurations.size(), kVideoSourceTokenCount);
  Log("<VIDEO_SOURCE> Bf check source_configure IP(%s) Total(%d)  \n", host, static_cast<int>(kept));
  VideoSourceCount count{.answered = true, .count = total, .tokens = {}};
  count.tokens.reserve(kept);
  for (std::size_t i = 0; i < kept; ++i) {
    count.tokens.push_back(configurations[i].source_token.substr(0, kTokenLimit));
    Log("<VIDEO_SOURCE> IP(%s) Total(%d) Index(%d) VidSource(%s) \n", host, static_cast<int>(kept),
        static_cast<int>(i), count.tokens.back().c_str());
  }
  Log("<VIDEO_SOURCE> Af check source_configure IP(%s) Total(%d) ConfigCount(%d) \n", host,
      static_cast<int>(kept), static_cast<int>(count.tokens.size()));
  return count;
}

VideoSourceCount CountMediaSources(camera::CameraLink& link, const camera::AskOptions& options) {
  const char* host = link.Settings().host.c_str();
  const camera::VideoSourcesAnswer answer = camera::AskVideoSources(link, options);
  if (!answer.outcome.Ok()) return {.answered = false, .count = 1, .tokens = {}};
  if (answer.sources.empty()) {
    Log("<VIDEO_SOURCE> Media1 IP(%s) source count error , dwVidSourceCount(%d) \n", host, 1);
    return {.answered = true, .count = 1, .tokens = {}};
  }
  const int count = CountOf(answer.sources.size());
  Log("<VIDEO_SOURCE> Media1 IP(%s) dwVidSourceCount(%d) \n", host, count);
  return {.answered = true, .count = count, .tokens = {}};
}

}  // namespace

VideoSourceCount CountVideoSources(camera::CameraLink& link, bool media2,
                                   const camera::AskOptions& media_options,
                                   const camera::AskOptions& media2_options) {
  return media2 ? CountMedia2Sources(link, media2_options) : CountMediaSources(link, media_options);
}

}  // namespace quorix::media::settings
