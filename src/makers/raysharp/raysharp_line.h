// The RaySharp line behind the makers' common interface.
#pragma once

#include <memory>

#include "makers/client/stream_maker.h"

namespace quorix::makers {

std::unique_ptr<StreamMaker> MakeRaySharpLine(const MakerLogin& login);

}  // namespace quorix::makers
