// The one place that picks a maker's client for a camera: by its manufacturer's line, in the order that each
// kind of request tests the lines. Nothing when the camera belongs to none of them.
#pragma once

#include <memory>

#include "camera/brand_rules.h"
#include "makers/client/stream_maker.h"

namespace quorix::makers {

enum class MakerLine { kNone, kTvt, kMilesight, kAbility, kRaySharp, kUniview };

// Capability text and stream settings test the lines 6, 7, 8, 9, 2; rotation tests 7, 6, 8, 9.
enum class MakerRequestKind { kSettings, kRotation };

MakerLine LineOf(const camera::BrandRules& rules, MakerRequestKind kind);

// The log name of the line in the capability-text lines ("TSerises", "MSerises", ...).
const char* CapabilityLogName(MakerLine line);

std::unique_ptr<StreamMaker> MakeStreamMaker(MakerLine line, const MakerLogin& login);

}  // namespace quorix::makers
