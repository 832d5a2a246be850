// The one-stream records filled from a reading of all streams: what "GET_RESO" and 0xae write, and that the
// bytes they leave alone keep what the host put there.
#include "media/settings/stream_read/reso_fill.h"

#include <gtest/gtest.h>

#include <cstring>

namespace quorix::media::settings {
namespace {

constexpr unsigned char kMarker = 0xA5;

VS_SETTING3 Reading(int32_t rate_control, int32_t codec = kVsCodecH264) {
  VS_SETTING3 reading{};
  reading.stream_count = 2;
  VsStreamSetting& block = reading.streams[1];
  block.width = 1280;
  block.height = 720;
  block.codec = codec;
  block.gov_length = 50;
  block.rate_control = rate_control;
  block.vbr_quality = 2;
  block.vbr_bitrate = 2048;
  block.vbr_frame_rate = 25;
  block.cbr_bitrate = 3072;
  block.cbr_frame_rate = 20;
  return reading;
}

template <class Record>
Record Marked() {
  Record record;
  std::memset(&record, kMarker, sizeof record);
  return record;
}

template <class Record>
bool AllMarked(const Record& record) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
  for (size_t i = 0; i < sizeof record; ++i) {
    if (bytes[i] != kMarker) return false;
  }
  return true;
}

constexpr uint16_t kMarked16 = 0xA5A5;

TEST(ResoFillTest, GetResoReportsVbrAndCbrAndLeavesTheDefaultsModeAsTheHostGaveIt) {
  struct Case {
    int32_t rate_control;
    uint16_t mode, frame_rate, cbr_bitrate, vbr_bitrate, interval;
    int32_t quality;
  };
  const Case cases[] = {
      {kVsRateVbr, kResoModeVbr, 25, 0, 2048, 1250, 2},
      {kVsRateCbr, kResoModeCbr, 20, 3072, 0, 1000, 0},
      {kVsRateDefault, kMarked16, kMarked16, kMarked16, kMarked16, static_cast<uint16_t>(kMarked16 * 50), 0},
  };
  for (const Case& c : cases) {
    auto reso = Marked<RESO_SETTING>();
    reso.stream_index = 1;
    ASSERT_TRUE(FillReso(Reading(c.rate_control), "192.0.2.7", reso));
    EXPECT_EQ(reso.mode, c.mode) << c.rate_control;
    EXPECT_EQ(reso.frame_rate, c.frame_rate) << c.rate_control;
    EXPECT_EQ(reso.cbr_bitrate, c.cbr_bitrate) << c.rate_control;
    EXPECT_EQ(reso.vbr_bitrate, c.vbr_bitrate) << c.rate_control;
    EXPECT_EQ(reso.interval, c.interval) << c.rate_control;
    EXPECT_EQ(reso.quality, c.quality) << c.rate_control;
    EXPECT_EQ(reso.width, 1280);
    EXPECT_EQ(reso.height, 720);
    EXPECT_EQ(reso.codec, 3);
    EXPECT_EQ(reso.reserved_03, 0);
    EXPECT_EQ(reso.reserved_18, 0);
    EXPECT_EQ(reso.camera_index, kMarked16);
    EXPECT_EQ(reso.stream_index, 1);
  }
}

TEST(ResoFillTest, GetReso2ReportsTheGovLengthAndAnythingButVbrAsCbr) {
  struct Case {
    int32_t rate_control;
    uint16_t mode, frame_rate, cbr_bitrate;
  };
  const Case cases[] = {{kVsRateVbr, kResoModeVbr, 25, kMarked16},
                        {kVsRateCbr, kResoModeCbr, 20, 3072},
                        {kVsRateDefault, kResoModeCbr, 20, 3072},
                        {kVsRateSmart, kResoModeCbr, 20, 3072}};
  for (const Case& c : cases) {
    auto record = Marked<RESO2_SETTING>();
    record.camera_index = 7;
    record.stream_index = 1;
    ASSERT_TRUE(
        FillReso2(Reading(c.rate_control, kVsCodecH265), "http://192.0.2.7/onvif/device_service", record));
    const RESO_SETTING& reso = record.reso;
    EXPECT_EQ(reso.mode, c.mode) << c.rate_control;
    EXPECT_EQ(reso.frame_rate, c.frame_rate) << c.rate_control;
    EXPECT_EQ(reso.cbr_bitrate, c.cbr_bitrate) << c.rate_control;
    EXPECT_EQ(reso.vbr_bitrate, 2048);
    EXPECT_EQ(reso.interval, 50);
    EXPECT_EQ(reso.quality, 2);
    EXPECT_EQ(reso.codec, 4);
    EXPECT_EQ(reso.stream_index, 1);
    EXPECT_EQ(reso.reserved_03, 0);
    EXPECT_EQ(reso.reserved_18, 0);
    EXPECT_EQ(reso.camera_index, kMarked16);
    EXPECT_EQ(record.camera_index, 7);
  }
}

TEST(ResoFillTest, AStreamOutsideTheReadingIsRefusedAndTheRecordKeptWhole) {
  for (const int32_t stream : {-1, 2, 8, 1000}) {
    auto reso = Marked<RESO_SETTING>();
    reso.stream_index = stream;
    EXPECT_FALSE(FillReso(Reading(kVsRateVbr), "192.0.2.7", reso)) << stream;
    auto record = Marked<RESO2_SETTING>();
    record.stream_index = stream;
    EXPECT_FALSE(FillReso2(Reading(kVsRateVbr), "device", record)) << stream;
    reso.stream_index = static_cast<int32_t>(0xA5A5A5A5);
    record.stream_index = static_cast<int32_t>(0xA5A5A5A5);
    EXPECT_TRUE(AllMarked(reso));
    EXPECT_TRUE(AllMarked(record));
  }
}

TEST(ResoFillTest, CodecBytesAndTheCameraIndexAsked) {
  const std::pair<int32_t, uint8_t> codecs[] = {{28, 4}, {6, 3}, {4, 2}, {12, 1}, {5, 0}, {25, 0}, {0, 0}};
  for (const auto& [id, byte] : codecs) EXPECT_EQ(ResoCodecOf(id), byte) << id;
  const std::pair<int32_t, int32_t> indexes[] = {{0, 0}, {1024, 1024}, {1025, 0}, {-1, 0}};
  for (const auto& [host, asked] : indexes) EXPECT_EQ(Reso2CameraIndex(host), asked) << host;
}

}  // namespace
}  // namespace quorix::media::settings
