// The makers' clients against a page whose answers no JSON reader should take.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "makers/maker_lines.h"
#include "quorix/profile_ini.h"
#include "simulator/makers/maker_page.h"

namespace quorix::makers {
namespace {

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
