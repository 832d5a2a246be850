// The Uniview line behind the makers' common interface. Its capability text reads the channel from the
// record's camera index as the caller leaves it; the line has no rotation here.
#pragma once

#include <memory>

#include "makers/client/stream_maker.h"

namespace quorix::makers {

std::unique_ptr<StreamMaker> MakeUniviewLine(const MakerLogin& login);

}  // namespace quorix::makers
