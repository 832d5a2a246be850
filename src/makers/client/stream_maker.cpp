#include "makers/client/stream_maker.h"

namespace quorix::makers {

ImageCode ImageCodeOfHostValue(int32_t host_value) {
  constexpr ImageCode kByHostValue[] = {kImageUpright,  kImageMirror,      kImageFlip,
                                        kImageHalfTurn, kImageQuarterTurn, kImageThreeQuarterTurn};
  return host_value >= 0 && host_value < 6 ? kByHostValue[host_value] : kImageUpright;
}

}  // namespace quorix::makers
