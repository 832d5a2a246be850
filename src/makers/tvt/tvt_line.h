// The TVT line behind the makers' common interface: capability text, stream settings and rotation.
#pragma once

#include <memory>

#include "makers/client/stream_maker.h"

namespace quorix::makers {

std::unique_ptr<StreamMaker> MakeTvtLine(const MakerLogin& login);

}  // namespace quorix::makers
