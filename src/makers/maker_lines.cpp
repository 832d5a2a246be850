#include "makers/maker_lines.h"

#include "makers/ability/ability_line.h"
#include "makers/milesight/milesight_line.h"
#include "makers/raysharp/raysharp_line.h"
#include "makers/tvt/tvt_line.h"
#include "makers/uniview/uniview_line.h"

namespace quorix::makers {
namespace {

struct LineTest {
  MakerLine line;
  bool (camera::BrandRules::*holds)() const;
};

constexpr LineTest kSettingsOrder[] = {{MakerLine::kTvt, &camera::BrandRules::IsKestravon6},
                                       {MakerLine::kMilesight, &camera::BrandRules::IsKestravon7},
                                       {MakerLine::kAbility, &camera::BrandRules::IsKestravon8},
                                       {MakerLine::kRaySharp, &camera::BrandRules::IsKestravon9},
                                       {MakerLine::kUniview, &camera::BrandRules::IsKestravon2}};
constexpr LineTest kRotationOrder[] = {{MakerLine::kMilesight, &camera::BrandRules::IsKestravon7},
                                       {MakerLine::kTvt, &camera::BrandRules::IsKestravon6},
                                       {MakerLine::kAbility, &camera::BrandRules::IsKestravon8},
                                       {MakerLine::kRaySharp, &camera::BrandRules::IsKestravon9}};

template <std::size_t N>
MakerLine FirstThatHolds(const camera::BrandRules& rules, const LineTest (&order)[N]) {
  for (const LineTest& test : order) {
    if ((rules.*test.holds)()) return test.line;
  }
  return MakerLine::kNone;
}

}  // namespace

MakerLine LineOf(const camera::BrandRules& rules, MakerRequestKind kind) {
  return kind == MakerRequestKind::kSettings ? FirstThatHolds(rules, kSettingsOrder)
                                             : FirstThatHolds(rules, kRotationOrder);
}

const char* CapabilityLogName(MakerLine line) {
  switch (line) {
    case MakerLine::kTvt: return "TSerises";
    case MakerLine::kMilesight: return "MSerises";
    case MakerLine::kAbility: return "ABSeries";
    case MakerLine::kRaySharp: return "KV_R Series";
    case MakerLine::kUniview: return "USeries";
    case MakerLine::kNone: break;
  }
  return "";
}

std::unique_ptr<StreamMaker> MakeStreamMaker(MakerLine line, const MakerLogin& login) {
  switch (line) {
    case MakerLine::kTvt: return MakeTvtLine(login);
    case MakerLine::kMilesight: return MakeMilesightLine(login);
    case MakerLine::kAbility: return MakeAbilityLine(login);
    case MakerLine::kRaySharp: return MakeRaySharpLine(login);
    case MakerLine::kUniview: return MakeUniviewLine(login);
    case MakerLine::kNone: break;
  }
  return nullptr;
}

}  // namespace quorix::makers
