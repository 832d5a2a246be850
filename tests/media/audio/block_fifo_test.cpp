// The ring buffer between audio capture and the sender.
#include "media/audio/block_fifo.h"

#include <gtest/gtest.h>

#include <numeric>
#include <thread>
#include <vector>

namespace quorix::media {
namespace {

// Values wrap after 255: from a start of 7, index 248 holds 255 and index 249 holds 0.
std::vector<uint8_t> Counting(std::size_t length, uint8_t start) {
  std::vector<uint8_t> bytes(length);
  std::iota(bytes.begin(), bytes.end(), start);
  return bytes;
}

TEST(BlockFifo, BytesComeOutInOrderAcrossTheEnd) {
  CBlockFIFO fifo;
  ASSERT_TRUE(fifo.Alloc());
  EXPECT_EQ(fifo.Capacity(), 48000u);
  // Putting and getting 47000 bytes leaves the buffer empty with both positions 1000 bytes before
  // its end.
  std::vector<uint8_t> scratch(47000);
  ASSERT_TRUE(fifo.Put(scratch.data(), scratch.size()));
  ASSERT_TRUE(fifo.Get(scratch.data(), scratch.size()));

  const std::vector<uint8_t> in = Counting(3000, 7);  // 1000 before the end, 2000 after it
  ASSERT_TRUE(fifo.Put(in.data(), in.size()));
  EXPECT_EQ(fifo.Held(), 3000u);
  // The first read of 1500 crosses the end itself, 1000 bytes before it and 500 after; the second
  // lies wholly after it.
  std::vector<uint8_t> out(1500);
  ASSERT_TRUE(fifo.Get(out.data(), out.size()));
  EXPECT_TRUE(std::equal(out.begin(), out.end(), in.begin()));
  ASSERT_TRUE(fifo.Get(out.data(), out.size()));
  EXPECT_TRUE(std::equal(out.begin(), out.end(), in.begin() + 1500));
  EXPECT_EQ(fifo.Held(), 0u);
}

TEST(BlockFifo, RefusesWhatDoesNotFitOrIsNotThereAndKeepsWhatItHeld) {
  CBlockFIFO fifo;
  const uint8_t byte = 1;
  EXPECT_FALSE(fifo.Put(&byte, 1));  // no buffer before Alloc

  ASSERT_TRUE(fifo.Alloc());
  const std::vector<uint8_t> in = Counting(40000, 0);
  ASSERT_TRUE(fifo.Put(in.data(), in.size()));
  // 40000 held and 8001 more make 48001, one byte over. The whole put is refused, not cut to fit.
  EXPECT_FALSE(fifo.Put(in.data(), 8001));
  EXPECT_EQ(fifo.Held(), 40000u);
  ASSERT_TRUE(fifo.Put(in.data(), 8000));  // exactly full
  std::vector<uint8_t> out(48001);
  // One byte more than is held: nothing is handed out and nothing is removed.
  EXPECT_FALSE(fifo.Get(out.data(), out.size()));
  EXPECT_EQ(fifo.Held(), 48000u);
  ASSERT_TRUE(fifo.Get(out.data(), 40000));
  EXPECT_TRUE(std::equal(in.begin(), in.end(), out.begin()));

  // 8000 bytes are still held here. The buffer stays allocated, so the puts and gets below work
  // without another Alloc.
  fifo.Empty();
  EXPECT_EQ(fifo.Held(), 0u);
  EXPECT_FALSE(fifo.Get(out.data(), 1));
  ASSERT_TRUE(fifo.Put(in.data(), 10));
  ASSERT_TRUE(fifo.Get(out.data(), 10));
  EXPECT_TRUE(std::equal(in.begin(), in.begin() + 10, out.begin()));
}

TEST(BlockFifo, AWaiterWakesForAWholeBlockOrTheCancel) {
  CBlockFIFO fifo;
  ASSERT_TRUE(fifo.Alloc());
  std::thread writer([&] {
    const std::vector<uint8_t> half(1024);
    fifo.Put(half.data(), half.size());
    fifo.Put(half.data(), half.size());
  });
  // The first put of 1024 bytes must not satisfy this wait; the second completes the 2048.
  EXPECT_TRUE(fifo.WaitForBytes(2048));
  writer.join();
  EXPECT_EQ(fifo.Held(), 2048u);

  // The cancel may come before or during the wait below; both must end it with false, since the
  // missing 2048 bytes never come.
  std::thread canceller([&] { fifo.CancelWaits(); });
  EXPECT_FALSE(fifo.WaitForBytes(4096));
  canceller.join();
  // False although 2048 bytes are held.
  EXPECT_FALSE(fifo.WaitForBytes(1));  // a cancel holds
}

}  // namespace
}  // namespace quorix::media
