// A 200 MB firmware file reaches the upload page intact while the process's resident memory grows by less
// than 8 MB: the file is streamed, on both sides, never held whole.
#include <fstream>
#include <sstream>

#include "control/device/firmware_fixture.h"

namespace quorix::control::testing {
namespace {

constexpr uint64_t kLargeFile = 200ull * 1000 * 1000;
constexpr long kAllowedGrowthKb = 8 * 1024;
// The address and thread checkers keep freed memory in quarantine and add their own shadow, so that
// resident memory says nothing of the library there; the file must still arrive intact.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kMeasureMemory = false;
#else
constexpr bool kMeasureMemory = true;
#endif

// A field of /proc/self/status in kB, such as VmRSS or VmHWM.
long StatusKb(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
  }
  return -1;
}

// Starts the peak resident size afresh, so that it measures only what follows.
bool ResetPeak() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  return static_cast<bool>(clear);
}

TEST_F(FirmwareTest, ATwoHundredMegabyteFileArrivesIntactWithoutTheMemoryGrowingByEightMegabytes) {
  StartWithPage(Digest());
  const std::string file = PatternFile(kLargeFile);
  const std::string expected = sim::PatternSha256(kLargeFile);
  const QuorixFirmwareInfo record = Record(file, 0);

  ASSERT_TRUE(ResetPeak());
  const long before = StatusKb("VmRSS");
  ASSERT_TRUE(m_device->Firmware().FirmwareUpdate(&record));
  const long peak = StatusKb("VmHWM");

  const auto arrivals = m_page->Arrivals();
  ASSERT_EQ(arrivals.size(), 2u);
  EXPECT_EQ(arrivals[1].received, kLargeFile);
  EXPECT_EQ(arrivals[1].sha256, expected);
  RecordProperty("resident_growth_kb", static_cast<int>(peak - before));
  if (!kMeasureMemory) GTEST_SKIP() << "resident memory is the checker's under a sanitizer";
  EXPECT_LT(peak - before, kAllowedGrowthKb) << "resident before " << before << " kB, peak " << peak << " kB";
}

}  // namespace
}  // namespace quorix::control::testing
