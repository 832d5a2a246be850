// The host's stream blocks as the makers' lines and the speed dome take them, and "SET_RESO" as a whole
// record.
#include "media/settings/stream_write/maker_writes.h"

#include <gtest/gtest.h>

#include <cstring>

namespace quorix::media::settings {
namespace {

// What a maker's camera read back before the edit: two streams, each value telling which it is.
makers::MakerStreamSettings CameraStreams() {
  makers::MakerStreamSettings camera{};
  camera.channel = 0;
  camera.stream_count = 2;
  // The index is worked into the sizes, GOPs and rates, so stream 0 has a width of 2592 and stream
  // 1 has 2591. An edit that mixed up the two streams would show in the numbers.
  for (int i = 0; i < 2; ++i) {
    makers::MakerStreamBlock& s = camera.streams[i];
    s.width = 2592 - i;
    s.height = 1944 - i;
    s.codec = makers::kMakerH265;
    s.gop = 75 + i;
    s.rate_control = makers::kRateCbr;
    s.vbr_quality = 4;
    s.vbr_bitrate = 5000 + i;
    s.vbr_frame_rate = 20 + i;
    // The host's block has no value for these, so they must come through an edit unchanged.
    s.kept_09 = {9, 10, 11, 12};
    s.cbr_bitrate = 6000 + i;
    s.cbr_frame_rate = 22 + i;
    s.smart_bitrate = 7000 + i;
    s.smart_frame_rate = 12 + i;
  }
  return camera;
}

TEST(MakerEdit, TheBlockChangesWhatItSetsAndTheCameraKeepsTheRest) {
  VS_SETTING3 record{};
  record.stream_count = 2;
  VsStreamSetting& main = record.streams[0];
  // The main stream sets everything it can, and the sub stream below leaves or spoils nearly
  // everything. Between them they show both outcomes for each value.
  main = {.width = 1920,
          .height = 1080,
          .codec = kVsCodecH264Alias,
          .gov_length = 50,
          .rate_control = kVsRateVbr};
  main.vbr_frame_rate = 30000;
  main.vbr_bitrate = 4096;
  main.vbr_quality = 2;
  VsStreamSetting& sub = record.streams[1];
  // Three values here must be ignored: a size with only one side, a codec id that is not known and
  // a GOP of zero. Of the rates, the zero frame rate keeps the camera's 23 while 512 replaces
  // 6001.
  sub = {.width = 1920, .height = 0, .codec = 99, .gov_length = 0, .rate_control = kVsRateCbr};
  sub.cbr_frame_rate = 0;
  sub.cbr_bitrate = 512;

  makers::MakerStreamSettings camera = CameraStreams();
  EditMakerStreams(record, camera, {});
  const makers::MakerStreamBlock& a = camera.streams[0];
  EXPECT_EQ(a.width, 1920);
  EXPECT_EQ(a.height, 1080);
  EXPECT_EQ(a.codec, makers::kMakerH264);
  EXPECT_EQ(a.gop, 50);
  EXPECT_EQ(a.rate_control, makers::kRateVbr);
  EXPECT_EQ(a.vbr_frame_rate, 30) << "thousandths";
  EXPECT_EQ(a.vbr_bitrate, 4096);
  EXPECT_EQ(a.vbr_quality, 2);
  // Only the fields of the chosen mode are edited. The block is VBR, so the camera's CBR bitrate
  // stays at 6000.
  EXPECT_EQ(a.cbr_bitrate, 6000);
  EXPECT_EQ(a.kept_09[3], 12);

  const makers::MakerStreamBlock& b = camera.streams[1];
  EXPECT_EQ(b.width, 2591) << "half a size keeps the camera's";
  EXPECT_EQ(b.height, 1943);
  EXPECT_EQ(b.codec, makers::kMakerH265) << "an unknown codec keeps the camera's";
  EXPECT_EQ(b.gop, 76);
  EXPECT_EQ(b.rate_control, makers::kRateCbr);
  EXPECT_EQ(b.cbr_frame_rate, 23);
  EXPECT_EQ(b.cbr_bitrate, 512);
}

TEST(MakerEdit, SmartRateTakesTheBlocksValuesAndADefaultKeepsTheCameras) {
  VS_SETTING3 record{};
  record.stream_count = 2;
  record.streams[0].rate_control = kVsRateSmart;
  record.streams[0].smart_frame_rate = 25000;
  // A zero smart bitrate overwrites the camera's 7000. This differs from the zero GOP and the zero
  // CBR frame rate in the test above, which leave the camera's values alone.
  record.streams[0].smart_bitrate = 0;
  // With the default mode the camera's own CBR stays in force.
  record.streams[1].rate_control = kVsRateDefault;
  makers::MakerStreamSettings camera = CameraStreams();
  EditMakerStreams(record, camera, {});
  EXPECT_EQ(camera.streams[0].rate_control, makers::kRateSmart);
  EXPECT_EQ(camera.streams[0].smart_frame_rate, 25);
  EXPECT_EQ(camera.streams[0].smart_bitrate, 0) << "taken without a test";
  EXPECT_EQ(camera.streams[1].rate_control, makers::kRateCbr);
}

TEST(MakerEdit, TheRecordsCountReplacesTheCamerasBelowEightAndNoMoreThanEightBlocksAreRead) {
  VS_SETTING3 one{};
  one.stream_count = 1;
  makers::MakerStreamSettings camera = CameraStreams();
  EditMakerStreams(one, camera, {});
  EXPECT_EQ(camera.stream_count, 1);

  VS_SETTING3 many{};
  many.stream_count = 500;
  // Every block is marked, so a GOP of 33 in the camera's last stream proves the eighth block was
  // read although the count claims 500.
  for (VsStreamSetting& block : many.streams) block.gov_length = 33;
  camera = CameraStreams();
  camera.stream_count = 8;
  EditMakerStreams(many, camera, {});
  EXPECT_EQ(camera.stream_count, 8);
  EXPECT_EQ(camera.streams[7].gop, 33);
  EXPECT_EQ(StreamsToEdit(many), 8);
  // A negative count gives zero streams, so a loop bounded by it does not run.
  many.stream_count = -3;
  EXPECT_EQ(StreamsToEdit(many), 0);
}

TEST(MakerChannel, IsTheHostsIndexUpTo1024AndCountsFromOneOnTheSeveralSourcesLine) {
  // 1024 is the last index accepted. Anything outside 0 to 1024 falls to channel 0 on both lines,
  // so on the line that counts from one 1500 gives 0 and not 1, while 1024 gives 1025.
  const struct {
    int32_t index;
    bool lapi_several;
    int32_t channel;
  } cases[] = {{0, false, 0},  {3, false, 3}, {1024, false, 1024}, {1500, false, 0},
               {-1, false, 0}, {0, true, 1},  {1024, true, 1025},  {1500, true, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(MakerChannelOf(c.index, c.lapi_several), c.channel) << c.index << " " << c.lapi_several;
  }
}

TEST(SpeedDomeUpdate, NamesEachStreamsItemsInOrderAndEndsWithAnAmpersand) {
  VS_SETTING3 record{};
  record.stream_count = 1;
  VsStreamSetting& main = record.streams[0];
  main = {.width = 1920, .height = 1080, .codec = kVsCodecH264, .gov_length = 50, .rate_control = kVsRateVbr};
  // A value below the thousandths range is written as it stands, so 25 stays 25. The second stream
  // below gives 12000, which is written as 12.
  main.vbr_frame_rate = 25;
  main.vbr_bitrate = 4096;
  EXPECT_EQ(
      SpeedDomeUpdateText(record),
      "&Image.I0.Appearance.Stream.S0.EncodeType=h264&Image.I0.Appearance.Stream.S0.Resolution=1920x1080"
      "&Image.I0.Appearance.Stream.S0.VideoKeyFrameInterval=50&Image.I0.Appearance.Stream.S0.Framerate=25"
      "&Image.I0.Appearance.Stream.S0.Bitrate=4096&Image.I0.Appearance.Stream.S0.RateControl.Mode=vbr&");

  record.stream_count = 3;
  // What the block leaves open is left out of the text. Half a size gives no Resolution, a zero
  // GOP no VideoKeyFrameInterval and a zero bitrate no Bitrate.
  record.streams[1] = {
      .width = 640, .height = 0, .codec = kVsCodecJpeg, .gov_length = 0, .rate_control = kVsRateCbr};
  record.streams[1].cbr_frame_rate = 12000;
  // An unknown codec drops EncodeType, leaving only the Enabled and mode items.
  record.streams[2] = {.codec = 40, .rate_control = kVsRateSmart};
  const std::string text = SpeedDomeUpdateText(record);
  // The searched text starts with the end of stream 0, which proves that stream 1 follows directly
  // with a single ampersand between them. Streams after the first begin with Enabled=yes, an item
  // the first one never gets.
  EXPECT_NE(
      text.find(
          "vbr&Image.I0.Appearance.Stream.S1.Enabled=yes&Image.I0.Appearance.Stream.S1.EncodeType=mjpeg"
          "&Image.I0.Appearance.Stream.S1.Framerate=12&Image.I0.Appearance.Stream.S1.RateControl.Mode=cbr"
          "&Image.I0.Appearance.Stream.S2.Enabled=yes&Image.I0.Appearance.Stream.S2.RateControl.Mode=lbr&"),
      std::string::npos)
      << text;
}

TEST(SpeedDomeUpdate, ReadsNoMoreThanEightBlocks) {
  VS_SETTING3 record{};
  record.stream_count = 1000;
  const std::string text = SpeedDomeUpdateText(record);
  // A count of 1000 stops after S7, the eighth block.
  EXPECT_NE(text.find("S7.Enabled=yes"), std::string::npos);
  EXPECT_EQ(text.find("S8."), std::string::npos);
}

TEST(ResoSettings, PutTheOneStreamAfterBlocksLeftAtZero) {
  RESO_SETTING reso{};
  reso.camera_index = 3;
  reso.codec = 3;
  reso.width = 1280;
  reso.height = 720;
  reso.frame_rate = 20;
  reso.mode = kResoModeVbr;
  // Set so that a mix-up would show: in VBR mode this value must not reach the block, whose CBR
  // bitrate stays zero.
  reso.cbr_bitrate = 111;
  reso.vbr_bitrate = 2048;
  reso.quality = 2;
  // The index decides the count. Stream 1 needs a record of two blocks, with the block before it
  // empty.
  reso.stream_index = 1;
  const VS_SETTING3 settings = SettingsOfReso(reso, "10.0.0.2", nullptr);
  EXPECT_EQ(settings.camera_index, 3);
  EXPECT_EQ(settings.stream_count, 2);
  const VsStreamSetting zero{};
  // Comparing the bytes covers fields that this test does not name.
  EXPECT_EQ(std::memcmp(&settings.streams[0], &zero, sizeof zero), 0);
  const VsStreamSetting& block = settings.streams[1];
  EXPECT_EQ(block.rate_control, kVsRateVbr);
  EXPECT_EQ(block.vbr_bitrate, 2048);
  EXPECT_EQ(block.vbr_quality, 2);
  EXPECT_EQ(block.vbr_frame_rate, 20);
  EXPECT_EQ(block.cbr_bitrate, 0);
  EXPECT_EQ(block.codec, kVsCodecH264);
  EXPECT_EQ(block.gov_length, 60) << "interval 0";
  EXPECT_EQ(block.width, 1280);
  EXPECT_EQ(block.height, 720);
}

TEST(ResoSettings, ModeAndCodecByteMapOntoTheBlock) {
  const struct {
    uint16_t mode;
    uint8_t codec;
    int32_t rate_control, codec_id, cbr_bitrate, cbr_frame_rate;
  } cases[] = {{kResoModeCbr, 4, kVsRateCbr, kVsCodecH265, 900, 15},
               {kResoModeDefault, 2, kVsRateDefault, 4, 0, 0},
               {7, 1, kVsRateDefault, kVsCodecMpeg4, 0, 0},
               {kResoModeCbr, 7, kVsRateCbr, 0, 900, 15}};
  for (const auto& c : cases) {
    RESO_SETTING reso{};
    reso.mode = c.mode;
    reso.codec = c.codec;
    reso.cbr_bitrate = 900;
    reso.frame_rate = 15;
    reso.interval = 40;
    const VsStreamSetting block = SettingsOfReso(reso, "", nullptr).streams[0];
    // The codec is widened to int because a uint8_t would be streamed as a character.
    SCOPED_TRACE(testing::Message() << c.mode << " " << int{c.codec});
    EXPECT_EQ(block.rate_control, c.rate_control);
    EXPECT_EQ(block.codec, c.codec_id);
    EXPECT_EQ(block.cbr_bitrate, c.cbr_bitrate);
    EXPECT_EQ(block.cbr_frame_rate, c.cbr_frame_rate);
    EXPECT_EQ(block.gov_length, 40);
  }
}

}  // namespace
}  // namespace quorix::media::settings
