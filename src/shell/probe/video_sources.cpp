// How many video sources the camera has; a Media2 camera also tells each source's token, by which the
// profile of a recorder's channel is found.
#include <algorithm>

#include "base/log.h"
#include "shell/probe/probe_stages.h"
#include "soapMedia2BindingProxy.h"
#include "soapMediaBindingProxy.h"

namespace quorix::probe {
namespace {

constexpr std::size_t kTokenLimit = 63;

VideoSourceCount CountMedia2Sources(ProbeContext& probe) {
  const std::string& endpoint = probe.Addresses().media2;
  const char* host = probe.Host().c_str();
  Media2BindingProxy media2;
  onvif::PrepareSoapContext(media2.soap);
  const onvif::AnswerScope answer(media2.soap);
  tr2__GetConfiguration request;
  _tr2__GetVideoSourceConfigurationsResponse response;
  const auto outcome = SendSigned(probe, media2.soap, endpoint, [&] {
    return media2.GetVideoSourceConfigurations(endpoint.c_str(), nullptr, &request, response);
  });
  const auto& configurations = response.Configurations;
  if (!outcome || !outcome->OkOr200() || configurations.empty()) return {};
  const int total = static_cast<int>(std::min<std::size_t>(configurations.size(), INT32_MAX));
  if (total == 1) return {.answered = true, .count = 1};

  const std::size_t kept = std::min<std::size_t>(configurations.size(), CameraFacts::kVideoSourceTokens);
  Log("<VIDEO_SOURCE> Bf check source_configure IP(%s) Total(%d)  \n", host, static_cast<int>(kept));
  int counted = 0;
  for (std::size_t i = 0; i < kept; ++i) {
    const tt__VideoSourceConfiguration* configuration = configurations[i];
    if (configuration == nullptr) continue;
    std::string& token = probe.facts.video_source_tokens[i];
    token = configuration->SourceToken.substr(0, kTokenLimit);
    Log("<VIDEO_SOURCE> IP(%s) Total(%d) Index(%d) VidSource(%s) \n", host, static_cast<int>(kept),
        static_cast<int>(i), token.c_str());
    ++counted;
  }
  Log("<VIDEO_SOURCE> Af check source_configure IP(%s) Total(%d) ConfigCount(%d) \n", host,
      static_cast<int>(kept), counted);
  if (counted == 0) {
    Log("<VIDEO_SOURCE> Video source  ConfigCount is zero IP(%s)   \n", host);
    return {.answered = false, .count = 1};
  }
  return {.answered = true, .count = total};
}

VideoSourceCount CountMediaSources(ProbeContext& probe) {
  const std::string& endpoint = probe.counting_media_address;
  const char* host = probe.Host().c_str();
  MediaBindingProxy media;
  onvif::PrepareSoapContext(media.soap);
  const onvif::AnswerScope answer(media.soap);
  _trt__GetVideoSources request;
  _trt__GetVideoSourcesResponse response;
  const auto outcome = SendSigned(probe, media.soap, endpoint, [&] {
    return media.GetVideoSources(endpoint.c_str(), nullptr, &request, response);
  });
  if (!outcome || !outcome->Ok()) return {.answered = false, .count = 1};
  const int count = static_cast<int>(std::min<std::size_t>(response.VideoSources.size(), INT32_MAX));
  if (count == 0) {
    Log("<VIDEO_SOURCE> Media1 IP(%s) source count error , dwVidSourceCount(%d) \n", host, 1);
    return {.answered = true, .count = 1};
  }
  Log("<VIDEO_SOURCE> Media1 IP(%s) dwVidSourceCount(%d) \n", host, count);
  return {.answered = true, .count = count};
}

}  // namespace

VideoSourceCount GetVideoSourceCount(ProbeContext& probe) {
  if (probe.facts.media2) return CountMedia2Sources(probe);
  // Without an address to ask, nothing would be sent; the count stays unknown.
  if (probe.counting_media_address.empty()) return {.answered = false, .count = 1};
  return CountMediaSources(probe);
}

}  // namespace quorix::probe
