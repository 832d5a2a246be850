// Which maker's client a camera gets: by its manufacturer's line, in each kind of request's own order.
#include "makers/maker_lines.h"

#include <gtest/gtest.h>

namespace quorix::makers {
namespace {

MakerLine Line(const char* manufacturer, MakerRequestKind kind) {
  return LineOf(camera::BrandRules(manufacturer, "", {}), kind);
}

TEST(MakerLines, EachRequestKindTestsTheLinesInItsOwnOrder) {
  // A name that holds two lines shows the order: settings test TVT first, rotation Milesight.
  EXPECT_EQ(Line("Kestravon_6 Kestravon_7", MakerRequestKind::kSettings), MakerLine::kTvt);
  EXPECT_EQ(Line("Kestravon_6 Kestravon_7", MakerRequestKind::kRotation), MakerLine::kMilesight);
  EXPECT_EQ(Line("kestravon_8", MakerRequestKind::kSettings), MakerLine::kAbility);
  EXPECT_EQ(Line("KESTRAVON_9", MakerRequestKind::kRotation), MakerLine::kRaySharp);
  EXPECT_EQ(Line("KESTRAVON_2", MakerRequestKind::kSettings), MakerLine::kUniview);
  EXPECT_EQ(Line("KESTRAVON_2", MakerRequestKind::kRotation), MakerLine::kNone) << "the line has no rotation";
  EXPECT_EQ(Line("SimCam", MakerRequestKind::kSettings), MakerLine::kNone);
}

TEST(MakerLines, EveryLineHasItsClientAndLogName) {
  for (const MakerLine line : {MakerLine::kTvt, MakerLine::kMilesight, MakerLine::kAbility,
                               MakerLine::kRaySharp, MakerLine::kUniview}) {
    EXPECT_NE(MakeStreamMaker(line, {}), nullptr);
    EXPECT_STRNE(CapabilityLogName(line), "");
  }
  EXPECT_EQ(MakeStreamMaker(MakerLine::kNone, {}), nullptr);
  EXPECT_STREQ(CapabilityLogName(MakerLine::kUniview), "USeries");
}

}  // namespace
}  // namespace quorix::makers
