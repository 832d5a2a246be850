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

// What each line is called in the capability-text log lines, and how its client is made.
struct LineRow {
  MakerLine line;
  const char* log_name;
  std::unique_ptr<StreamMaker> (*make)(const MakerLogin& login);
};

constexpr LineRow kLineRows[] = {{MakerLine::kTvt, "TSerises", MakeTvtLine},
                                 {MakerLine::kMilesight, "MSerises", MakeMilesightLine},
                                 {MakerLine::kAbility, "ABSeries", MakeAbilityLine},
                                 {MakerLine::kRaySharp, "KV_R Series", MakeRaySharpLine},
                                 {MakerLine::kUniview, "USeries", MakeUniviewLine}};

const LineRow* RowOf(MakerLine line) {
  for (const LineRow& row : kLineRows) {
    if (row.line == line) return &row;
  }
  return nullptr;
}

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
  const LineRow* row = RowOf(line);
  return row != nullptr ? row->log_name : "";
}

std::unique_ptr<StreamMaker> MakeStreamMaker(MakerLine line, const MakerLogin& login) {
  const LineRow* row = RowOf(line);
  return row != nullptr ? row->make(login) : nullptr;
}

}  // namespace quorix::makers
