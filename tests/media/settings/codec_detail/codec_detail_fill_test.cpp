// A stream's codecs in the host's codec detail record, from encoder options as plain values.
#include "media/settings/codec_detail/codec_detail_fill.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace quorix::media::settings {
namespace {

// Writes encoder options into the host's codec detail record and checks which bytes change and
// which stay. Each record is first filled with this marker, so a byte that still holds it was not
// written. FillMedia2Record clears the record and takes the options in the camera's order, while
// WriteMedia1Entries writes its entries in a fixed order and leaves the host's other bytes alone.
constexpr uint8_t kMarker = 0xA5;

std::vector<camera::Resolution> Resolutions(int count) {
  std::vector<camera::Resolution> resolutions;
  resolutions.reserve(static_cast<std::size_t>(count));
  // Every size differs from the one before, so a width also tells which index was stored.
  for (int i = 0; i < count; ++i) resolutions.push_back({1920 - i * 16, 1080 - i * 9});
  return resolutions;
}

camera::EncoderOptionBlock Block(const char* encoding, int resolutions) {
  camera::EncoderOptionBlock block;
  block.encoding = encoding;
  block.resolutions = Resolutions(resolutions);
  return block;
}

CODEC_DETAIL3 Marked() {
  CODEC_DETAIL3 record;
  std::memset(&record, kMarker, sizeof record);
  return record;
}

bool AllAre(const uint8_t* bytes, size_t size, uint8_t value) {
  for (size_t i = 0; i < size; ++i) {
    if (bytes[i] != value) return false;
  }
  return true;
}

TEST(FillMedia2Record, OneEntryPerExactlyNamedOptionAtMostSixOnAClearedRecord) {
  camera::EncoderOptions options;
  // "H264 " with its space and the lower-case h265 are skipped. Seven blocks remain, and the last
  // JPEG finds no room among the six entries. MPEG4 without sizes still takes an entry, with a
  // count of 0, and the first block's 20 sizes are cut to 12.
  options.blocks = {Block("H264", 20), Block("H264 ", 2), Block("h265", 2),
                    Block("H265", 3),  Block("JPEG", 1),  Block("MPEG4", 0),
                    Block("H264", 1),  Block("H265", 1),  Block("JPEG", 1)};
  CODEC_DETAIL3 record = Marked();
  FillMedia2Record(options, 3, 1, record);
  EXPECT_EQ(record.camera_index, 3u);
  EXPECT_EQ(record.camera_index_copy, 3u);
  EXPECT_EQ(record.stream_number, 1u);
  EXPECT_EQ(record.stream_number_copy, 1u);
  ASSERT_EQ(record.entry_count, 6u);
  const uint32_t codecs[] = {4, 53, 15, 2, 4, 53};
  const uint8_t counts[] = {12, 3, 1, 0, 1, 1};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(record.entries[i].codec, codecs[i]) << i;
    EXPECT_EQ(record.entries[i].resolution_count, counts[i]) << i;
  }
  // Index 11 is the last one stored, with a width of 1744.
  EXPECT_EQ(record.entries[0].resolutions[11].width, 1920 - 11 * 16);
  EXPECT_TRUE(AllAre(record.reserved_08, sizeof record.reserved_08, 0));
  EXPECT_TRUE(AllAre(record.reserved_24, sizeof record.reserved_24, 0));
  // Entry 1 holds three sizes, so index 3 is the first unused one; without the clearing it would
  // still read 0xA5A5.
  EXPECT_EQ(record.entries[1].resolutions[3].width, 0) << "the record was cleared first";
}

TEST(WriteMedia1Entries, H265TakesTheH264ResolutionsAndTheHostsBytesStay) {
  camera::EncoderOptions options;
  // JPEG comes first in the options but last in the record, after H264 and the H265 entry made
  // from it.
  options.blocks = {Block("JPEG", 2), Block("H264", 20)};
  CODEC_DETAIL3 record = Marked();
  WriteMedia1Entries(options, true, record);
  ASSERT_EQ(record.entry_count, 3u);
  EXPECT_EQ(record.entries[0].codec, 4u);
  EXPECT_EQ(record.entries[1].codec, 53u);
  EXPECT_EQ(record.entries[2].codec, 15u);
  EXPECT_EQ(record.entries[0].resolution_count, 12);
  EXPECT_EQ(record.entries[1].resolution_count, 12);
  EXPECT_EQ(record.entries[1].resolutions[0].height, 1080);
  EXPECT_EQ(record.entries[2].resolution_count, 2);
  EXPECT_EQ(record.entries[2].resolutions[2].width, 0xA5A5) << "beyond the stored resolutions";
  EXPECT_EQ(record.entries[0].reserved_52, kMarker);
  EXPECT_TRUE(AllAre(record.entries[0].reserved_54, 2, kMarker));
  EXPECT_EQ(record.camera_index_copy, 0xA5A5A5A5u);
  EXPECT_TRUE(AllAre(record.reserved_24, sizeof record.reserved_24, kMarker));
  // Three of the six entries are in use. The other three must keep their marker bytes.
  EXPECT_TRUE(
      AllAre(reinterpret_cast<const uint8_t*>(&record.entries[3]), 3 * sizeof(CodecDetailEntry), kMarker));

  CODEC_DETAIL3 plain = Marked();
  WriteMedia1Entries(camera::EncoderOptions{}, true, plain);
  // The count held marker bytes before, so the 0 was written even though no entry was.
  EXPECT_EQ(plain.entry_count, 0u) << "no H.264 options: no H.265 entry either";
}

TEST(WriteMedia1Entries, ASideBeyondTheFieldStopsAtItsEnds) {
  camera::EncoderOptions options;
  camera::EncoderOptionBlock block;
  block.encoding = "H264";
  // The fields have 16 bits. A plain conversion would turn 70000 into 4464 and -5 into 65531; the
  // nearest end, 65535 or 0, is stored instead.
  block.resolutions = {{70000, -5}};
  options.blocks = {block};
  CODEC_DETAIL3 record{};
  WriteMedia1Entries(options, false, record);
  EXPECT_EQ(record.entries[0].resolutions[0].width, 0xFFFF);
  EXPECT_EQ(record.entries[0].resolutions[0].height, 0);
}

}  // namespace
}  // namespace quorix::media::settings
