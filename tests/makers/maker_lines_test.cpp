// Which maker's client a camera gets: by its manufacturer's line, in each kind of request's own order.
#include "makers/maker_lines.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "quorix/profile_ini.h"
#include "simulator/makers/maker_page.h"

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

// Every request answered 200 with JSON nested far deeper than any camera's document.
class DeepPage final : public sim::MakerPage {
 public:
  std::optional<sim::MakerReply> Answer(const sim::MakerCall& call) override {
    m_calls.Add(call);
    return sim::MakerReply{.status = 200,
                           .body = "{\"a\":" + std::string(5000, '[') + std::string(5000, ']') + "}",
                           .content_type = "application/json"};
  }
  std::size_t Calls() const { return m_calls.Count(); }

 private:
  sim::CallLog m_calls;
};

TEST(MakerLines, AnAnswerNestedDeeperThanTheReaderTakesIsAFailedAnswer) {
  const auto page = std::make_shared<DeepPage>();
  sim::MakerServer server(page);
  ASSERT_TRUE(server.Start());
  const MakerLogin login{.host = "127.0.0.1", .port = server.Port(), .user = "admin", .password = "pass"};
  for (const MakerLine line : {MakerLine::kMilesight, MakerLine::kRaySharp, MakerLine::kUniview}) {
    SCOPED_TRACE(CapabilityLogName(line));
    const std::size_t before = page->Calls();
    const auto maker = MakeStreamMaker(line, login);
    std::string text(4096, '\0');
    ProfileIniBuffer caps{.text = text.data(), .size = static_cast<uint32_t>(text.size())};
    MakerStreamSettings settings{};
    EXPECT_NO_THROW(EXPECT_FALSE(maker->GetStreamCapsIni(&caps)));
    EXPECT_NO_THROW(EXPECT_FALSE(maker->GetStreamSettings(settings)));
    EXPECT_NO_THROW(maker->SetStreamSettings(settings));
    EXPECT_NO_THROW(maker->SetRotation(kImageMirror));
    EXPECT_GT(page->Calls(), before) << "the answers were asked for";
  }
}

}  // namespace
}  // namespace quorix::makers
