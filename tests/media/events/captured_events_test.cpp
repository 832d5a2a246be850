// The pull points of real cameras, from their recorded answers: subscriptions and pulls decode, and the
// SubscriptionId parameter is understood. They need the reference folder named by QUORIX_REFERENCE (its
// captures/) and are skipped without it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "puller_fixture.h"

namespace quorix::media::testing {
namespace {

std::filesystem::path Captures() {
  const char* folder = std::getenv("QUORIX_REFERENCE");
  return folder && *folder ? std::filesystem::path(folder) / "captures" : std::filesystem::path();
}

class CapturedEventsTest : public PullerTest {
 protected:
  bool Replay(const char* camera) {
    const auto folder = Captures() / camera;
    if (Captures().empty() || !std::filesystem::exists(folder / "events")) return false;
    m_replay = folder.string();
    StartCamera();
    MakePuller();
    return true;
  }
};

TEST_F(CapturedEventsTest, AxisHandsOutASubscriptionId) {
  if (!Replay("axis-q6045")) GTEST_SKIP() << "no captures: set QUORIX_REFERENCE";
  std::string address;
  int32_t id = 0;
  ASSERT_TRUE(m_puller->CreatePullPointSubscription(&address, &id));
  EXPECT_EQ(address, "http://127.0.0.99/onvif/services");
  EXPECT_EQ(id, 5);
}

TEST_F(CapturedEventsTest, HikvisionNamesItsSubscriptionAndAnswersAnEmptyPull) {
  if (!Replay("hikvision-ds-2df7276")) GTEST_SKIP() << "no captures: set QUORIX_REFERENCE";
  std::string address;
  int32_t id = 3;
  ASSERT_TRUE(m_puller->CreatePullPointSubscription(&address, &id));
  EXPECT_EQ(address, "http://127.0.0.99/onvif/Events/PullSubManager_2018-02-27T18:28:52Z_5");
  EXPECT_EQ(id, 3) << "no reference parameter leaves the id as it was";
  EXPECT_TRUE(m_puller->PullPointSubscription_New(address, 0));
  EXPECT_TRUE(m_host.Events().empty());
}

}  // namespace
}  // namespace quorix::media::testing
