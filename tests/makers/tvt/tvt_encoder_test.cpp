// A TVT camera's encoder settings: its stream document read into the makers' record, written back with
// only the managed texts changed, and read again.
#include <gtest/gtest.h>

#include "makers/tvt/tvt_line.h"
#include "tests/makers/tvt/tvt_camera.h"

namespace quorix::makers {
namespace {

using sim::TvtFault;

// Reading and writing have separate paths, so a fault can be set on one while the other still
// answers.
constexpr const char* kGetStreams = "/GetVideoStreamConfig";
constexpr const char* kSetStreams = "/SetVideoStreamConfig";

// A camera whose stream document is `streams`, the items inside "streams".
sim::TvtPageSettings CameraWithStreams(const std::string& streams, bool declaration = true) {
  // All but the stream document stays as on the typical camera. With declaration false the
  // document starts at config itself.
  sim::TvtPageSettings settings = sim::TypicalTvtCamera();
  settings.stream_document = std::string(declaration ? "<?xml version=\"1.0\"?>" : "") +
                             "<config status=\"success\"><streams>" + streams + "</streams></config>";
  return settings;
}

using TvtEncoderTest = TvtCamera;

TEST_F(TvtEncoderTest, TheCamerasStreamsFillTheRecord) {
  MakerStreamSettings settings{};
  ASSERT_TRUE(MakeTvtLine(Login())->GetStreamSettings(settings));
  ASSERT_EQ(settings.stream_count, 2);
  // The record has separate VBR, CBR and smart fields. The camera's one frame rate and one bitrate
  // go to the fields of the stream's own mode, so this VBR stream fills the vbr ones and the CBR
  // stream below leaves its vbr_quality at 0.
  const MakerStreamBlock& main = settings.streams[0];
  EXPECT_EQ(main.codec, kMakerH264);
  EXPECT_EQ(main.width, 2592);
  EXPECT_EQ(main.height, 1944);
  EXPECT_EQ(main.gop, 40);
  EXPECT_EQ(main.rate_control, kRateVbr);
  EXPECT_EQ(main.vbr_quality, 2);  // "Higher", in any case
  EXPECT_EQ(main.vbr_bitrate, 6144);
  EXPECT_EQ(main.vbr_frame_rate, 20);
  const MakerStreamBlock& sub = settings.streams[1];
  EXPECT_EQ(sub.codec, kMakerH265);
  EXPECT_EQ(sub.rate_control, kRateCbr);
  EXPECT_EQ(sub.cbr_bitrate, 512);
  EXPECT_EQ(sub.cbr_frame_rate, 25);
  EXPECT_EQ(sub.vbr_quality, 0);
}

TEST_F(TvtEncoderTest, EachStreamIsReadOnItsOwn) {
  // The XML inside the second stream's item, and what its block must then hold.
  struct Case {
    const char* item;
    int32_t codec, rate_control, vbr_frame_rate, cbr_frame_rate, smart_frame_rate, smart_bitrate, width;
  };
  // An item without a codec reads as H.264, and a resolution cut off after the x still gives its
  // width. In the h265plus case the 15 and 900 land in the smart fields although the item says
  // CBR.
  const Case cases[] = {
      // "H.265" holds no "h265": it reads as H.264.
      {"<encodeType>H.265</encodeType><bitRateType>vbr</bitRateType>", kMakerH264, kRateVbr, 0, 0, 0, 0, 0},
      {"<encodeType>H265</encodeType>", kMakerH265, kRateNotSet, 0, 0, 0, 0, 0},
      {"<encodeType>MJPEG</encodeType>", kMakerMjpeg, kRateNotSet, 0, 0, 0, 0, 0},
      // The smart codecs are smart mode whatever the bitrate type.
      {"<encodeType>h265plus</encodeType><frameRate>15</frameRate><maxBitRate>900</maxBitRate>"
       "<bitRateType>CBR</bitRateType>",
       kMakerH265, kRateSmart, 0, 0, 15, 900, 0},
      // Without a bitrate type there is no mode and no frame rate; an empty element is not read.
      {"<encodeType>h264</encodeType><frameRate>30</frameRate><resolution></resolution>", kMakerH264,
       kRateNotSet, 0, 0, 0, 0, 0},
      {"<resolution>1280x</resolution>", kMakerH264, kRateNotSet, 0, 0, 0, 0, 1280},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // A stream after one with a frame rate and a bitrate does not take them.
    Serve(
        CameraWithStreams(std::string("<item><encodeType>h264plus</encodeType><frameRate>25</frameRate>"
                                      "<maxBitRate>4096</maxBitRate><bitRateType>VBR</bitRateType></item>") +
                          "<item>" + c.item + "</item>"));
    MakerStreamSettings settings{};
    ASSERT_TRUE(Client().GetVideoStreamConfig(&settings));
    ASSERT_EQ(settings.stream_count, 2);
    // The first stream says VBR but has a plus codec, so it reads as smart. Its 25 and 4096 are
    // the values that must not turn up in the second block.
    EXPECT_EQ(settings.streams[0].rate_control, kRateSmart);
    const MakerStreamBlock& block = settings.streams[1];
    EXPECT_EQ(block.codec, c.codec);
    EXPECT_EQ(block.rate_control, c.rate_control);
    EXPECT_EQ(block.vbr_frame_rate, c.vbr_frame_rate);
    EXPECT_EQ(block.cbr_frame_rate, c.cbr_frame_rate);
    EXPECT_EQ(block.smart_frame_rate, c.smart_frame_rate);
    EXPECT_EQ(block.smart_bitrate, c.smart_bitrate);
    EXPECT_EQ(block.vbr_bitrate, 0);
    EXPECT_EQ(block.width, c.width);
  }
}

TEST_F(TvtEncoderTest, ConfigAloneAndMoreThanEightStreamsAreRead) {
  std::string items;
  // Ten streams with GOPs 1 to 10, two more than the record has room for. The reader stops at the
  // limit and still gives true, and the last block, index 7, holds the eighth stream's GOP of 8.
  for (int i = 0; i < 10; ++i) items += "<item><GOP>" + std::to_string(i + 1) + "</GOP></item>";
  Serve(CameraWithStreams(items, false));
  MakerStreamSettings settings{};
  ASSERT_TRUE(Client().GetVideoStreamConfig(&settings));
  EXPECT_EQ(settings.stream_count, kMaxMakerStreams);
  EXPECT_EQ(settings.streams[7].gop, 8);
}

TEST_F(TvtEncoderTest, WrittenSettingsReadBackAndTheRestOfTheDocumentStays) {
  MakerStreamSettings settings{};
  // The record starts from the camera's own values, so the fields not set below are written back
  // as they were read.
  ASSERT_TRUE(Client().GetVideoStreamConfig(&settings));
  MakerStreamBlock& main = settings.streams[0];
  main.codec = kMakerH265;
  main.rate_control = kRateCbr;
  main.width = 1920;
  main.height = 1080;
  main.cbr_frame_rate = 25;
  main.cbr_bitrate = 4096;
  main.gop = 50;
  MakerStreamBlock& sub = settings.streams[1];
  // The mode changes from CBR to VBR, so the values are set in the vbr fields, which the read left
  // empty for this stream.
  sub.rate_control = kRateVbr;
  sub.vbr_quality = 5;
  sub.vbr_bitrate = 768;
  sub.vbr_frame_rate = 25;
  sub.gop = 20;  // shorter than a second's frames: the camera's stays
  ASSERT_TRUE(MakeTvtLine(Login())->SetStreamSettings(settings));

  const auto posts = CallsTo(kSetStreams);
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].Header("Content-Type"), "application/xml; charset=utf-8");
  // The whole document goes back as one line, without line feeds.
  EXPECT_EQ(posts[0].body.find('\n'), std::string::npos);
  EXPECT_EQ(m_page->StreamValue(0, "encodeType"), "h265");
  EXPECT_EQ(m_page->StreamValue(0, "bitRateType"), "CBR");
  EXPECT_EQ(m_page->StreamValue(0, "quality"), "Higher");  // not managed in CBR
  EXPECT_EQ(m_page->StreamValue(0, "name"), "mainStream");
  EXPECT_EQ(m_page->StreamValue(0, "audio"), "true");
  // The record's quality is a number and the camera's a word: 5 is written as "lowest", just as
  // "Higher" was read as 2.
  EXPECT_EQ(m_page->StreamValue(1, "quality"), "lowest");
  // The 20 asked for is below the frame rate of 25, so it is not written. The main stream's 50 is
  // not below its 25, and it reads back below.
  EXPECT_EQ(m_page->StreamValue(1, "GOP"), "50");
  // Only the element's text is replaced, and its type attribute is still there.
  EXPECT_NE(m_page->StreamDocument().find("<frameRate type=\"uint32\">25</frameRate>"), std::string::npos);

  // A second, zeroed record makes sure that the values compared come from the camera and not from
  // the one that was written.
  MakerStreamSettings again{};
  ASSERT_TRUE(Client().GetVideoStreamConfig(&again));
  EXPECT_EQ(again.streams[0].codec, kMakerH265);
  EXPECT_EQ(again.streams[0].width, 1920);
  EXPECT_EQ(again.streams[0].cbr_bitrate, 4096);
  EXPECT_EQ(again.streams[0].cbr_frame_rate, 25);
  EXPECT_EQ(again.streams[0].gop, 50);
  EXPECT_EQ(again.streams[1].rate_control, kRateVbr);
  EXPECT_EQ(again.streams[1].vbr_quality, 5);
  EXPECT_EQ(again.streams[1].vbr_bitrate, 768);
}

TEST_F(TvtEncoderTest, SmartModeWritesOnlyTheCodecFrameRateAndGop) {
  MakerStreamSettings settings{};
  // The quality of 5 and the bitrate of 100 must not reach the camera, so they differ from the
  // "Higher" and 6144 it holds. The GOP of 60 is not below the frame rate of 30 and is written.
  // The record's stream_count stays 0, and stream 0 is written all the same.
  settings.streams[0] = {.codec = kMakerH264,
                         .gop = 60,
                         .rate_control = kRateSmart,
                         .vbr_quality = 5,
                         .smart_bitrate = 100,
                         .smart_frame_rate = 30};
  // A smart mode is asked of a codec that has none, so the camera keeps the codec it had.
  settings.streams[1] = {.codec = kMakerMjpeg, .rate_control = kRateSmart};
  ASSERT_TRUE(Client().SetVideoStreamConfig(&settings));
  EXPECT_EQ(m_page->StreamValue(0, "encodeType"), "h264plus");
  EXPECT_EQ(m_page->StreamValue(0, "frameRate"), "30");
  EXPECT_EQ(m_page->StreamValue(0, "GOP"), "60");
  EXPECT_EQ(m_page->StreamValue(0, "bitRateType"), "VBR");
  EXPECT_EQ(m_page->StreamValue(0, "quality"), "Higher");
  EXPECT_EQ(m_page->StreamValue(0, "maxBitRate"), "6144");
  EXPECT_EQ(m_page->StreamValue(0, "resolution"), "2592x1944");  // a width of 0 keeps it
  EXPECT_EQ(m_page->StreamValue(1, "encodeType"), "h265");       // MJPEG has no smart form
}

TEST_F(TvtEncoderTest, FaultsGiveFalseAndNothingIsWrittenBack) {
  for (const TvtFault fault :
       {TvtFault::kRefused, TvtFault::kNotXml, TvtFault::kWrongKind, TvtFault::kError}) {
    SCOPED_TRACE(static_cast<int>(fault));
    Serve(sim::TypicalTvtCamera());
    m_page->SetFault(kGetStreams, fault);
    MakerStreamSettings settings{};
    // A count no read has given: if it is still 7 afterwards, the failed read left the record
    // alone.
    settings.stream_count = 7;
    EXPECT_FALSE(Client().GetVideoStreamConfig(&settings));
    EXPECT_EQ(settings.stream_count, 7);
    // Writing starts with a read of the camera's document, since the new values are put into that
    // text. With the read failing there is nothing to change, and no write goes out.
    EXPECT_FALSE(Client().SetVideoStreamConfig(&settings));
    EXPECT_TRUE(CallsTo(kSetStreams).empty());
  }
  // Null records give false, for reading with a wrong login and for writing with a valid one.
  EXPECT_FALSE(Client("wrong").GetVideoStreamConfig(nullptr));
  EXPECT_FALSE(Client().SetVideoStreamConfig(nullptr));
}

TEST_F(TvtEncoderTest, AWriteThatTheCameraRefusesIsFalse) {
  for (const TvtFault fault : {TvtFault::kRefused, TvtFault::kNotXml, TvtFault::kError}) {
    Serve(sim::TypicalTvtCamera());
    m_page->SetFault(kSetStreams, fault);
    // A zeroed record is enough to get as far as the write. The read before it works here, so
    // exactly one write goes out, and it is not tried again after the camera's refusal.
    MakerStreamSettings settings{};
    EXPECT_FALSE(Client().SetVideoStreamConfig(&settings)) << static_cast<int>(fault);
    EXPECT_EQ(CallsTo(kSetStreams).size(), 1u);
  }
}

}  // namespace
}  // namespace quorix::makers
