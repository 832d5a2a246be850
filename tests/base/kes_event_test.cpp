/*
 * Checks that one Set lets one KesEvent wait through, and that a wait without limit ends when
 * another thread sets the event.
 */
#include "base/kes_event.h"

#include <gtest/gtest.h>

#include <thread>

namespace quorix::KesOS {
namespace {

TEST(KesEvent, ASetReleasesOneWaitAndResets) {
  KesEvent event;
  EXPECT_FALSE(event.Wait(0));
  EXPECT_TRUE(event.Set());
  EXPECT_TRUE(event.Wait(0));
  EXPECT_FALSE(event.Wait(0));
}

TEST(KesEvent, AWaiterWithoutLimitWakesWhenAnotherThreadSets) {
  KesEvent event;
  // The set may come before or after the wait begins; either way the wait must succeed.
  std::thread setter([&] { event.Set(); });
  EXPECT_TRUE(event.Wait(KesEvent::kInfinite));
  setter.join();
}

}  // namespace
}  // namespace quorix::KesOS
