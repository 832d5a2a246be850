// The host's event records, byte for byte.
#include "media/events/event_records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/clock.h"

namespace quorix::media {
namespace {

template <class Record>
std::vector<uint8_t> BytesOf(const Record& record) {
  std::vector<uint8_t> bytes(sizeof record);
  std::memcpy(bytes.data(), &record, sizeof record);
  return bytes;
}

uint32_t WordAt(const uint8_t* bytes, std::size_t offset) {
  uint32_t word = 0;
  std::memcpy(&word, bytes + offset, sizeof word);
  return word;
}

class FixedClock final : public platform::ClockSource {
 public:
  uint32_t TickCountMs() override { return 12345; }
  std::time_t UtcNow() override { return 1700000000; }  // 2023-11-14T22:13:20Z
  void SleepMs(uint32_t) override {}
};

TEST(IoStatusRecord, CarriesInputsInTheLowHalfAndOutputsInTheHighHalf) {
  IoStates inputs{};
  IoStates outputs{};
  inputs[0] = inputs[3] = 1;
  inputs[20] = 1;  // kept, but beyond what the record carries
  outputs[1] = 1;
  const auto bytes = BytesOf(BuildIoStatusRecord(1700000000, inputs, outputs));
  ASSERT_EQ(bytes.size(), 36u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "KeSt");
  EXPECT_EQ(WordAt(bytes.data(), 0x04), 36u);
  EXPECT_EQ(WordAt(bytes.data(), 0x08), 0x8040u);
  EXPECT_EQ(WordAt(bytes.data(), 0x0C), 0u);
  EXPECT_EQ(WordAt(bytes.data(), 0x10), 1700000000u);
  EXPECT_LT(WordAt(bytes.data(), 0x14) & 0xFFFF, 1000u) << "a millisecond";
  EXPECT_EQ(WordAt(bytes.data(), 0x1C), (1u << 0) | (1u << 3) | (1u << 17));
  EXPECT_EQ(WordAt(bytes.data(), 0x20), 0u);
}

TEST(IoStatusRecord, OfMotionNamesTheCameraAndWhetherItMoved) {
  const IoStatusRecord record = BuildMotionRecord(99, 3, true);
  const auto bytes = BytesOf(record);
  EXPECT_EQ(WordAt(bytes.data(), 0x08), 0x8051u);
  EXPECT_EQ(WordAt(bytes.data(), 0x10), 99u);
  EXPECT_EQ(WordAt(bytes.data(), 0x1C), 3u);
  EXPECT_EQ(WordAt(bytes.data(), 0x20), 1u);
  EXPECT_EQ(BuildMotionRecord(99, 0, false).motion, 0u);
}

TEST(SystemTimes, CarryTheDayOfTheWeekAndConvertBack) {
  const QuorixSystemTime utc = UtcSystemTime(1709212455);  // 2024-02-29T13:14:15Z, a Thursday
  EXPECT_EQ(utc.year, 2024);
  EXPECT_EQ(utc.month, 2);
  EXPECT_EQ(utc.day, 29);
  EXPECT_EQ(utc.day_of_week, 4);
  EXPECT_EQ(utc.hour, 13);
  EXPECT_EQ(SecondsOf(utc), 1709212455u);
  EXPECT_EQ(SecondsOf(QuorixSystemTime{}), std::nullopt) << "the all-zero date of a message without a time";
}

TEST(VaPullPayload, IsTheAnalyticsHeadWithStateAndKey) {
  const QuorixSystemTime time = UtcSystemTime(1709212455);
  const auto bytes = BytesOf(BuildVaPullPayload(kVaCounter, time, 7, 42));
  ASSERT_EQ(bytes.size(), 124u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "KeSt");
  EXPECT_EQ(WordAt(bytes.data(), 0x04), 124u);
  EXPECT_EQ(WordAt(bytes.data(), 0x08), 0xB008u);
  EXPECT_EQ(WordAt(bytes.data(), 0x14), 20u);
  EXPECT_EQ(WordAt(bytes.data(), 0x18), 108u);
  const uint32_t calendar[] = {2024, 2, 0, 29, 13, 14, 15, 0};
  for (std::size_t i = 0; i < std::size(calendar); ++i)
    EXPECT_EQ(WordAt(bytes.data(), 0x30 + 4 * i), calendar[i]);
  EXPECT_EQ(WordAt(bytes.data(), 0x58), 7u);
  EXPECT_EQ(WordAt(bytes.data(), 0x5C), 42u);
  for (std::size_t at = 0x60; at < 124; ++at) EXPECT_EQ(bytes[at], 0) << at;
}

TEST(PullGiveUpNotice, SaysItsOwnSizeAndType) {
  const auto bytes = BytesOf(MakeGiveUpNotice());
  EXPECT_EQ(bytes, (std::vector<uint8_t>{0, 0, 0, 0, 16, 0, 0, 0, 0x0C, 0xB0, 0, 0, 0, 0, 0, 0}));
}

TEST(VaPayloadBuffer, GrowsOnlyToTheLargestEventAndCopiesThePayloadBehindItsHeader) {
  VaPayloadBuffer buffer;
  std::vector<uint8_t> payload(300);
  for (std::size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<uint8_t>(i);
  HostEventRecord record{};

  ASSERT_TRUE(buffer.MakeVaPayloadEvent(kVaStreamData, &record, 100, payload.data(), nullptr));
  EXPECT_EQ(record.attachment_size, 288u);
  EXPECT_EQ(buffer.Capacity(), 288u);
  const auto* bytes = static_cast<const uint8_t*>(record.attachment);
  EXPECT_EQ(std::string(bytes, bytes + 4), "KeSt");
  EXPECT_EQ(WordAt(bytes, 0x04), 288u);
  EXPECT_EQ(WordAt(bytes, 0x08), 0xB008u);
  EXPECT_EQ(WordAt(bytes, 0x14), 500u);
  EXPECT_EQ(WordAt(bytes, 0x18), 288u);
  EXPECT_EQ(WordAt(bytes, 0x58), 100u);
  EXPECT_EQ(std::memcmp(bytes + 0xBC, payload.data(), 100), 0);
  EXPECT_EQ(record.type, 0xB008u);
  EXPECT_EQ(record.camera_index, 0);

  ASSERT_TRUE(buffer.MakeVaPayloadEvent(kVaStreamData2, &record, 300, payload.data(), nullptr));
  EXPECT_EQ(buffer.Capacity(), 488u);
  const void* grown = record.attachment;
  ASSERT_TRUE(buffer.MakeVaPayloadEvent(kVaStreamMetadata, &record, 50, payload.data(), nullptr));
  EXPECT_EQ(record.attachment, grown) << "a smaller payload reuses the buffer";
  EXPECT_EQ(record.attachment_size, 238u);
}

TEST(VaPayloadBuffer, TakesTheTimeOfTheStreamsBlockOrTheCurrentOne) {
  FixedClock clock;
  platform::SetClockForTesting(&clock);
  VaPayloadBuffer buffer;
  const uint8_t payload[4] = {1, 2, 3, 4};
  KsrExtendData block{};
  block.seconds = 1709212455;
  block.microseconds = 678900;
  HostEventRecord record{};
  ASSERT_TRUE(buffer.MakeVaPayloadEvent(kVaStreamData, &record, 4, payload, &block));
  const QuorixSystemTime local = LocalSystemTime(1709212455);
  EXPECT_EQ(record.time.day, local.day);
  EXPECT_EQ(record.time.hour, local.hour);
  EXPECT_EQ(record.time.day_of_week, local.day_of_week);
  EXPECT_EQ(record.time.milliseconds, 678);
  EXPECT_EQ(WordAt(static_cast<const uint8_t*>(record.attachment), 0x4C), 678u);

  block.seconds = 0;
  ASSERT_TRUE(buffer.MakeVaPayloadEvent(kVaStreamData, &record, 4, payload, &block));
  EXPECT_EQ(record.time.day, LocalSystemTime(1700000000).day);
  EXPECT_EQ(record.time.milliseconds, 345) << "the tick count's millisecond";
  platform::SetClockForTesting(nullptr);
}

TEST(VaPayloadBuffer, LeavesTheRecordAloneWithoutAPayload) {
  VaPayloadBuffer buffer;
  HostEventRecord record{};
  record.type = 0x1234;
  const uint8_t payload[1] = {9};
  EXPECT_FALSE(buffer.MakeVaPayloadEvent(kVaStreamData, &record, 1, nullptr, nullptr));
  EXPECT_FALSE(buffer.MakeVaPayloadEvent(kVaStreamData, &record, -1, payload, nullptr));
  EXPECT_FALSE(buffer.MakeVaPayloadEvent(kVaStreamData, nullptr, 1, payload, nullptr));
  EXPECT_EQ(record.type, 0x1234u);
  EXPECT_EQ(buffer.Capacity(), 0u);
}

}  // namespace
}  // namespace quorix::media
