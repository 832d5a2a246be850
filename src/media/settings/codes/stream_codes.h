// The codes and scales that the stream-settings commands share: the host's quality scale against the
// cameras' ONVIF quality, and the host's frame rates in thousandths.
#pragma once

#include <cstdint>

namespace quorix::media::settings {

// Host quality 1 (best) to 5, 0 the middle, as the odd ONVIF qualities 9 to 1; another value logs and
// gives 3.
int32_t HostQualityToOnvif(int32_t host_quality);
// ONVIF quality 1 to 9 (the float with its fraction cut off) on the host's scale; outside 1..9 logs and
// gives 3.
int32_t OnvifQualityToHost(int32_t onvif_quality);

// A host frame rate of 1000 or more is in thousandths.
constexpr int32_t HostFrameRate(int32_t frame_rate) {
  constexpr int32_t kThousandths = 1000;
  return frame_rate >= kThousandths ? frame_rate / kThousandths : frame_rate;
}

}  // namespace quorix::media::settings
