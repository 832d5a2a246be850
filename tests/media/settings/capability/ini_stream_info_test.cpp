// One stream's capability tables, filled from the encoder options of a Media camera and of a Media2 camera.
#include "media/settings/capability/ini_stream_info.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorix::media::settings {
namespace {

using Texts = std::vector<std::string>;

// Fills a stream's capability tables from encoder options and checks the codec names, sizes,
// ratios, rates and size classes that result. A Media camera gives its rates as ranges in
// extension blocks and its codecs come out in a fixed order, while a Media2 camera gives lists
// within its blocks and keeps its own order. The helpers build both kinds of answer, and each test
// fills a fresh IniStreamInfo, so nothing carries over from one to the next.
camera::EncoderOptionBlock Block(const std::string& encoding, std::vector<camera::Resolution> resolutions) {
  camera::EncoderOptionBlock block;
  block.encoding = encoding;
  block.resolutions = std::move(resolutions);
  return block;
}

// A Media answer: H264 and JPEG sizes, the rates in the extension's H264 block.
camera::EncoderOptions MediaOptions(camera::IntRange frame_rates = {1, 30}) {
  camera::EncoderOptions options;
  // JPEG stands first here on purpose: the expected names still begin with H264, so the camera's
  // order does not count for Media.
  options.blocks = {Block("JPEG", {{640, 480}}), Block("H264", {{1920, 1080}, {1280, 720}})};
  camera::EncoderOptionBlock rates = Block("H264", {});
  rates.frame_rate_range = frame_rates;
  rates.gov_length_range = camera::IntRange{1, 150};
  rates.bitrate_range = camera::IntRange{32, 8192};
  options.extension_blocks = {rates};
  return options;
}

Texts Resolutions(const std::vector<IniKeyValue>& table) {
  Texts texts;
  for (const IniKeyValue& entry : table) texts.push_back(entry.resolution);
  return texts;
}

TEST(Media1Stream, AnH265OfferListsTheH264SizesTwiceButEntersThemInTheTableOnce) {
  IniStreamInfo stream;
  // The last argument says that the camera also offers H.265. The Media answer has no block for
  // it, so the sizes, ranges and rates of H264 are used for both codecs.
  FillMedia1Stream(stream, MediaOptions(), true);
  EXPECT_EQ(stream.codec_names, (Texts{"H264", "H265", "MJPEG"}));
  for (const IniCodec codec : {kIniH264, kIniH265}) {
    EXPECT_EQ(stream.Codec(codec).resolutions, (Texts{"1920x1080", "1280x720"}));
    // Both sizes are 16 to 9, and a ratio is entered once per codec.
    EXPECT_EQ(stream.Codec(codec).ratios, (Texts{"16_9"}));
    EXPECT_EQ(stream.Codec(codec).gop, "1,150");
    EXPECT_EQ(stream.Codec(codec).bitrate, "32,8192");
    EXPECT_EQ(stream.Codec(codec).frame_rates.size(), 30u);
  }
  EXPECT_EQ(Resolutions(stream.resolution_table), (Texts{"1920x1080", "1280x720"}));
  // VGA comes from the 640 x 480 JPEG size. That size counts for the classes, although it is not
  // in the resolution table when there is H264.
  EXPECT_EQ(stream.class_list, (Texts{"2M", "1M", "VGA"}));
  EXPECT_TRUE(stream.mjpeg_table.empty());
}

TEST(Media1Stream, WithoutH264TheJpegSizesFillTheTableAndNothingIsOfferedAsH265) {
  camera::EncoderOptions options;
  options.blocks = {Block("JPEG", {{640, 480}, {640, 480}}), Block("MPEG4", {{352, 288}})};
  IniStreamInfo stream;
  FillMedia1Stream(stream, options, true);
  EXPECT_EQ(stream.codec_names, (Texts{"MJPEG", "MPEG4"}));
  // The JPEG sizes go into the table as they come, so a size that the camera names twice stays
  // there twice, unlike the ratio below.
  EXPECT_EQ(Resolutions(stream.resolution_table), (Texts{"640x480", "640x480"}));
  EXPECT_EQ(stream.Codec(kIniMjpeg).ratios, (Texts{"4_3"}));
  // H.265 was offered, but it borrows from H264, and without H264 there is nothing to borrow.
  EXPECT_TRUE(stream.Codec(kIniH265).resolutions.empty());
  EXPECT_TRUE(stream.Codec(kIniH264).frame_rates.empty());
}

// Both ends of a range count, so 5 to 5 gives one rate. From 1 to 2147483647 the list stops after
// 1000 items, at 1000. The lowest 32-bit value is written as a subtraction because 2147483648 does
// not fit an int.
TEST(Media1Stream, AFrameRateRangeGivesAtMostAThousandRates) {
  const struct {
    camera::IntRange range;
    std::size_t count;
    const char* last;
  } cases[] = {{{1, 30}, 30, "30"},
               {{5, 5}, 1, "5"},
               {{1, 2147483647}, 1000, "1000"},
               {{-2147483647 - 1, -2147483647 - 1}, 1, "-2147483648"}};
  for (const auto& c : cases) {
    IniStreamInfo stream;
    FillMedia1Stream(stream, MediaOptions(c.range), false);
    const Texts& rates = stream.Codec(kIniH264).frame_rates;
    // Fatal, because back() on an empty list is undefined.
    ASSERT_EQ(rates.size(), c.count);
    EXPECT_EQ(rates.back(), c.last);
  }
  IniStreamInfo reversed;
  // A range whose end lies below its start gives no rates; the ends are not swapped.
  FillMedia1Stream(reversed, MediaOptions({30, 1}), false);
  EXPECT_TRUE(reversed.Codec(kIniH264).frame_rates.empty());
}

camera::EncoderOptions Media2Options() {
  camera::EncoderOptions options;
  camera::EncoderOptionBlock h264 = Block("H264", {{1280, 720}});
  // Items are separated by a space or a tab, and 12.5 must come through as text, not as a rounded
  // number.
  h264.frame_rates_supported = "30 25\t12.5";
  h264.gov_length_list = "1 50 150";
  h264.bitrate_range = camera::IntRange{64, 4096};
  options.blocks = {h264, Block("h264", {{640, 480}}), Block("JPEG", {{1280, 720}, {1280, 720}}),
                    Block("H265", {{1280, 720}})};
  return options;
}

TEST(Media2Stream, TakesTheCamerasOrderAndWordsAndIgnoresAnEncodingOfAnotherCase) {
  IniStreamInfo stream;
  FillMedia2Stream(stream, Media2Options());
  EXPECT_EQ(stream.codec_names, (Texts{"H264", "MJPEG", "H265"}));
  const IniCodecInfo& h264 = stream.Codec(kIniH264);
  EXPECT_EQ(h264.frame_rates, (Texts{"30", "25", "12.5"}));
  // The list "1 50 150" is reduced to its two ends, the same form that a Media range gets.
  EXPECT_EQ(h264.gop, "1,150");
  EXPECT_EQ(h264.bitrate, "64,4096");
  EXPECT_TRUE(stream.Codec(kIniH265).gop.empty());
  // Three codecs share this size, yet it is entered once. The absence of 640x480 shows that the
  // lower-case block was passed over.
  EXPECT_EQ(Resolutions(stream.resolution_table), (Texts{"1280x720"}));
  // The codec's own list keeps the repeated JPEG size, while the MJPEG table below drops the
  // repetition.
  EXPECT_EQ(stream.Codec(kIniMjpeg).resolutions, (Texts{"1280x720", "1280x720"}));
  EXPECT_EQ(Resolutions(stream.mjpeg_table), (Texts{"1280x720"}));
  EXPECT_EQ(stream.class_list, (Texts{"1M"}));
}

TEST(Media2Stream, AFrameRateListStopsAtAThousandItems) {
  camera::EncoderOptions options;
  camera::EncoderOptionBlock h264 = Block("H264", {{640, 480}});
  std::string rates;
  // 1500 items from 0 to 1499. The first thousand end with 999, and the space after the last item
  // must not matter.
  for (int rate = 0; rate < 1500; ++rate) rates += std::to_string(rate) + " ";
  h264.frame_rates_supported = rates;
  h264.gov_length_list = "";
  options.blocks = {h264};
  IniStreamInfo stream;
  FillMedia2Stream(stream, options);
  ASSERT_EQ(stream.Codec(kIniH264).frame_rates.size(), 1000u);
  EXPECT_EQ(stream.Codec(kIniH264).frame_rates.back(), "999");
  // An empty list has to give an empty text, not a lone comma.
  EXPECT_TRUE(stream.Codec(kIniH264).gop.empty());
}

TEST(AppendResolutionList, KeepsOneEntryPerSizeAndRefusesNoStream) {
  IniStreamInfo stream;
  EXPECT_TRUE(AppendResolutionList(&stream, 720, 576));
  // The second call adds nothing and still returns true: the result tells whether there was a
  // stream, not whether an entry was added.
  EXPECT_TRUE(AppendResolutionList(&stream, 720, 576));
  ASSERT_EQ(stream.mjpeg_table.size(), 1u);
  EXPECT_EQ(stream.mjpeg_table[0].ratio, "5_4");
  EXPECT_EQ(stream.mjpeg_table[0].size_class, "1M");
  EXPECT_FALSE(AppendResolutionList(nullptr, 720, 576));
}

}  // namespace
}  // namespace quorix::media::settings
