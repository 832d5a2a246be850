#include "media/settings/codes/stream_codes.h"

#include <array>

#include "base/log.h"

namespace quorix::media::settings {
namespace {

constexpr int32_t kFallbackOnvifQuality = 3;
constexpr int32_t kFallbackHostQuality = 3;
// By host quality 0 .. 5.
constexpr std::array<int32_t, 6> kOnvifOfHost = {5, 9, 7, 5, 3, 1};
// By ONVIF quality 1 .. 9; the even ones lie between two host steps and take the middle.
constexpr std::array<int32_t, 9> kHostOfOnvif = {5, 3, 4, 3, 3, 3, 2, 3, 1};

}  // namespace

int32_t HostQualityToOnvif(int32_t host_quality) {
  if (host_quality < 0 || host_quality >= static_cast<int32_t>(kOnvifOfHost.size())) {
    Log("Input Quality Inalid(%d) \n", host_quality);
    return kFallbackOnvifQuality;
  }
  return kOnvifOfHost[static_cast<std::size_t>(host_quality)];
}

int32_t OnvifQualityToHost(int32_t onvif_quality) {
  if (onvif_quality < 1 || onvif_quality > static_cast<int32_t>(kHostOfOnvif.size())) {
    Log("Input Quality Inalid(%d) \n", onvif_quality);
    return kFallbackHostQuality;
  }
  return kHostOfOnvif[static_cast<std::size_t>(onvif_quality - 1)];
}

}  // namespace quorix::media::settings
