// The host's stream settings filled from what a camera answered: Media2 and Media profiles, with the LAPI
// line's, the speed dome's and the plus service's additions, and the makers' own record.
#include "media/settings/stream_read/stream_fill.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace quorix::media::settings {
namespace {

camera::VideoEncoderModel Encoder(std::string encoding, bool constant = false, float quality = 5.7F) {
  camera::VideoEncoderModel encoder;
  encoder.token = "enc-" + encoding;
  encoder.encoding = std::move(encoding);
  encoder.resolution = camera::Resolution{1920, 1080};
  encoder.quality = quality;
  encoder.rate_control = camera::VideoEncoderModel::RateControl{.frame_rate_limit = 25.9F,
                                                                .bitrate_limit = 4096,
                                                                .encoding_interval = {},
                                                                .constant_bit_rate = constant};
  encoder.gov_length = 50;
  encoder.h264_gov_length = 50;
  encoder.mpeg4_gov_length = 40;
  return encoder;
}

camera::MediaProfile ProfileWith(std::optional<camera::VideoEncoderModel> encoder) {
  camera::MediaProfile profile;
  profile.token = "profile";
  profile.video_encoder = std::move(encoder);
  return profile;
}

// Extras that count what was asked and answer as told.
struct Extras {
  std::optional<int32_t> stream_count;
  std::optional<int32_t> rate_mode;
  std::optional<int32_t> dome;
  camera::PlusEncoderAnswer plus;
  std::vector<int32_t> rate_modes_asked;
  int plus_asked = 0;

  StreamReadExtras Roads() {
    return {.lapi_stream_count = [this] { return stream_count; },
            .lapi_rate_mode =
                [this](int32_t stream) {
                  rate_modes_asked.push_back(stream);
                  return rate_mode;
                },
            .dome_rate_control = [this](int32_t) { return dome; },
            .plus_encoder =
                [this](const std::string&) {
                  ++plus_asked;
                  return plus;
                }};
  }
};

StreamFillContext Context(Extras& extras, StreamReadLine line = {}) {
  return {.camera_address = "192.0.2.7", .line = line, .extras = extras.Roads()};
}

TEST(StreamFillTest, Media2CodecsAndKeyFrameIntervalsFollowTheEncodingText) {
  struct Case {
    const char* encoding;
    int32_t codec;
    int32_t gov_length;
  };
  const Case cases[] = {{"H264", 6, 50},   {"H265", 28, 50}, {"MJPEG", 5, 0}, {"JPEG", 5, 0},
                        {"MPEG4", 12, 50}, {"h264", 0, 50},  {"SVAC", 0, 50}};
  Extras extras;
  for (const Case& c : cases) {
    const auto settings = FillFromMedia2({ProfileWith(Encoder(c.encoding))}, Context(extras));
    ASSERT_TRUE(settings) << c.encoding;
    EXPECT_EQ(settings->streams[0].codec, c.codec) << c.encoding;
    EXPECT_EQ(settings->streams[0].gov_length, c.gov_length) << c.encoding;
  }
  // The LAPI line as it names itself keeps a JPEG stream's interval.
  const auto lapi =
      FillFromMedia2({ProfileWith(Encoder("MJPEG"))}, Context(extras, {.lapi_maker_as_sent = true}));
  EXPECT_EQ(lapi->streams[0].gov_length, 50);
}

TEST(StreamFillTest, Media2ReadsTwoStreamsOfThreeProfilesAndSkipsOneWithoutEncoder) {
  Extras extras;
  const auto settings =
      FillFromMedia2({ProfileWith(Encoder("H264")), ProfileWith(std::nullopt), ProfileWith(Encoder("H265"))},
                     Context(extras));
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->camera_index, 0);
  EXPECT_EQ(settings->stream_count, 2);
  EXPECT_EQ(settings->streams[0].width, 1920);
  EXPECT_EQ(settings->streams[1].codec, 0);
  EXPECT_EQ(settings->streams[2].codec, 0);

  const auto one = FillFromMedia2({ProfileWith(Encoder("H264"))}, Context(extras));
  EXPECT_EQ(one->stream_count, 1);

  camera::MediaProfile bare = ProfileWith(Encoder("H264"));
  bare.has_configurations = false;
  EXPECT_FALSE(FillFromMedia2({ProfileWith(Encoder("H264")), bare}, Context(extras)));
}

TEST(StreamFillTest, Media2RateControlIsTheCamerasWithItsOwnQualityOffTheLapiLine) {
  Extras extras;
  const auto cbr = FillFromMedia2({ProfileWith(Encoder("H264", true))}, Context(extras));
  const VsStreamSetting& c = cbr->streams[0];
  EXPECT_EQ(c.rate_control, kVsRateCbr);
  EXPECT_EQ(c.cbr_bitrate, 4096);
  EXPECT_EQ(c.cbr_frame_rate, 25);
  EXPECT_EQ(c.vbr_bitrate, 4096);
  EXPECT_EQ(c.vbr_frame_rate, 0);
  EXPECT_EQ(c.vbr_quality, 5);

  const auto vbr = FillFromMedia2({ProfileWith(Encoder("H264", false))}, Context(extras));
  EXPECT_EQ(vbr->streams[0].rate_control, kVsRateVbr);
  EXPECT_EQ(vbr->streams[0].vbr_frame_rate, 25);
  EXPECT_EQ(vbr->streams[0].cbr_bitrate, 0);

  camera::VideoEncoderModel unsaid = Encoder("H264");
  unsaid.rate_control->constant_bit_rate.reset();
  const auto none = FillFromMedia2({ProfileWith(unsaid)}, Context(extras));
  EXPECT_EQ(none->streams[0].rate_control, kVsRateDefault);
  EXPECT_EQ(none->streams[0].vbr_bitrate, 0);
  EXPECT_EQ(none->streams[0].vbr_quality, 0);
}

TEST(StreamFillTest, Media2OnTheLapiLineTakesTheListingsModeAndTheHostsQualityScale) {
  struct Case {
    std::optional<int32_t> mode;
    float quality;
    int32_t rate_control, vbr_bitrate, vbr_frame_rate, cbr_bitrate, cbr_frame_rate, quality_out,
        smart_bitrate;
  };
  const Case cases[] = {
      {kLapiConstant, 5.7F, 2, 4096, 0, 4096, 25, 3, 0}, {kLapiConstant, 0.0F, 2, 4096, 0, 4096, 25, 0, 0},
      {kLapiVariable, 9.0F, 1, 4096, 25, 0, 0, 1, 0},    {kLapiVariable, 0.0F, 1, 4096, 25, 0, 0, 5, 0},
      {kLapiSmart, 3.0F, 3, 4096, 0, 0, 0, 4, 4096},     {7, 5.7F, 0, 0, 0, 0, 0, 0, 0},
      {std::nullopt, 5.7F, 0, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Extras extras;
    extras.rate_mode = c.mode;
    const auto settings = FillFromMedia2({ProfileWith(Encoder("H264", true, c.quality))},
                                         Context(extras, {.lapi_rates = true}));
    const VsStreamSetting& s = settings->streams[0];
    const int mode = c.mode.value_or(-1);
    EXPECT_EQ(s.rate_control, c.rate_control) << mode;
    EXPECT_EQ(s.vbr_bitrate, c.vbr_bitrate) << mode;
    EXPECT_EQ(s.vbr_frame_rate, c.vbr_frame_rate) << mode;
    EXPECT_EQ(s.cbr_bitrate, c.cbr_bitrate) << mode;
    EXPECT_EQ(s.cbr_frame_rate, c.cbr_frame_rate) << mode;
    EXPECT_EQ(s.vbr_quality, c.quality_out) << mode;
    EXPECT_EQ(s.smart_bitrate, c.smart_bitrate) << mode;
    EXPECT_EQ(s.smart_bitrate_copy, c.smart_bitrate) << mode;
    EXPECT_EQ(extras.rate_modes_asked, std::vector<int32_t>{0});
  }
  // Smart streaming carries the camera's own quality in both smart groups.
  Extras smart;
  smart.rate_mode = kLapiSmart;
  const auto s =
      FillFromMedia2({ProfileWith(Encoder("H264", false, 3.0F))}, Context(smart, {.lapi_rates = true}));
  EXPECT_EQ(s->streams[0].smart_quality, 3);
  EXPECT_EQ(s->streams[0].smart_quality_copy, 3);
  EXPECT_EQ(s->streams[0].smart_frame_rate_copy, 25);
}

TEST(StreamFillTest, Media2StreamCountOfTheLapiLineIsHeldToTheRecordsEightStreams) {
  std::vector<camera::MediaProfile> profiles(600, ProfileWith(Encoder("H264")));
  struct Case {
    std::optional<int32_t> count;
    int32_t stream_count;
    int32_t last_filled;  // -1: none
  };
  const Case cases[] = {{600, 8, 7}, {3, 3, 2}, {-4, 0, -1}, {std::nullopt, 2, 1}};
  for (const Case& c : cases) {
    Extras extras;
    extras.stream_count = c.count;
    const auto settings = FillFromMedia2(profiles, Context(extras, {.lapi_maker_as_sent = true}));
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->stream_count, c.stream_count);
    for (int i = 0; i < kVsMaxStreams; ++i) {
      EXPECT_EQ(settings->streams[i].width, i <= c.last_filled ? 1920 : 0) << c.stream_count << " " << i;
    }
  }
}

TEST(StreamFillTest, TheSpeedDomeNamesTheRateControl) {
  Extras extras;
  extras.dome = kVsRateSmart;
  const auto settings = FillFromMedia2({ProfileWith(Encoder("H264", true))}, Context(extras, {.dome = true}));
  EXPECT_EQ(settings->streams[0].rate_control, kVsRateSmart);
  EXPECT_EQ(settings->streams[0].cbr_bitrate, 4096);
  extras.dome.reset();
  const auto failed = FillFromMedia2({ProfileWith(Encoder("H264", true))}, Context(extras, {.dome = true}));
  EXPECT_EQ(failed->streams[0].rate_control, kVsRateCbr);
}

TEST(StreamFillTest, MediaCodecsCarryTheGovLengthOfTheirOwnPart) {
  struct Case {
    const char* encoding;
    int32_t codec;
    int32_t gov_length;
  };
  const Case cases[] = {{"H264", 6, 50}, {"H265", 28, 50}, {"JPEG", 4, 0}, {"MPEG4", 12, 40}};
  Extras extras;
  for (const Case& c : cases) {
    const auto settings = FillFromMedia({ProfileWith(Encoder(c.encoding))}, Context(extras));
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->streams[0].codec, c.codec) << c.encoding;
    EXPECT_EQ(settings->streams[0].gov_length, c.gov_length) << c.encoding;
  }
  camera::VideoEncoderModel partless = Encoder("H264");
  partless.h264_gov_length.reset();
  EXPECT_EQ(FillFromMedia({ProfileWith(partless)}, Context(extras))->streams[0].gov_length, 0);
}

TEST(StreamFillTest, MediaTellsCbrByTheEncodingIntervalOrByThePlusService) {
  Extras extras;
  camera::VideoEncoderModel encoder = Encoder("H264");
  for (const int interval : {1, 2}) {
    encoder.rate_control->encoding_interval = interval;
    const auto settings = FillFromMedia({ProfileWith(encoder)}, Context(extras));
    EXPECT_EQ(settings->streams[0].rate_control, interval == 1 ? kVsRateCbr : kVsRateVbr);
    EXPECT_EQ(settings->streams[0].vbr_quality, 5);  // the camera's own value
  }
  EXPECT_EQ(extras.plus_asked, 0);

  struct Case {
    int code;
    bool configuration;
    std::optional<std::string> encoding, bitrate_type;
    int32_t codec, rate_control;
  };
  const Case cases[] = {
      {0, true, "H265", "cbr", 28, kVsRateCbr},
      {0, true, "SVAC", "cbr", 6, kVsRateCbr},
      {0, true, std::nullopt, "vbr", 6, kVsRateVbr},
      {0, true, "H265", std::nullopt, 28, kVsRateVbr},
      {0, false, std::nullopt, std::nullopt, 6, kVsRateVbr},
      {28, false, std::nullopt, std::nullopt, 6, kVsRateVbr},
  };
  for (const Case& c : cases) {
    Extras plus;
    plus.plus = {.outcome = {.code = c.code, .fault = {}, .detail = {}},
                 .has_configuration = c.configuration,
                 .encoding = c.encoding,
                 .bitrate_type = c.bitrate_type};
    // The plus answer, not the encoding interval, decides.
    const auto settings = FillFromMedia({ProfileWith(encoder)}, Context(plus, {.plus_encoder = true}));
    EXPECT_EQ(settings->streams[0].codec, c.codec) << c.encoding.value_or("-");
    EXPECT_EQ(settings->streams[0].rate_control, c.rate_control) << c.bitrate_type.value_or("-");
    EXPECT_EQ(plus.plus_asked, 1);
  }
}

TEST(StreamFillTest, MediaFailsOnAProfileWithoutEncoderAmongTheFirstTwo) {
  Extras extras;
  for (const bool plus : {false, true}) {
    EXPECT_FALSE(FillFromMedia({ProfileWith(Encoder("H264")), ProfileWith(std::nullopt)},
                               Context(extras, {.plus_encoder = plus})));
  }
  const auto third =
      FillFromMedia({ProfileWith(Encoder("H264")), ProfileWith(Encoder("JPEG")), ProfileWith(std::nullopt)},
                    Context(extras));
  ASSERT_TRUE(third);
  EXPECT_EQ(third->stream_count, 2);
  EXPECT_EQ(third->streams[1].codec, 4);
}

TEST(StreamFillTest, MediaOnTheLapiLineTakesTheListingsModeAndKeepsBothGroupsWhenItFails) {
  struct Case {
    std::optional<int32_t> mode;
    int32_t rate_control, vbr_bitrate, vbr_frame_rate, cbr_bitrate, cbr_frame_rate, quality;
  };
  const Case cases[] = {
      {kLapiConstant, 2, 4096, 0, 4096, 25, 3}, {kLapiVariable, 1, 4096, 25, 0, 0, 3},
      {kLapiSmart, 3, 4096, 0, 0, 0, 3},        {9, 0, 0, 0, 0, 0, 0},
      {std::nullopt, 0, 4096, 25, 4096, 25, 3},
  };
  for (const Case& c : cases) {
    Extras extras;
    extras.rate_mode = c.mode;
    const auto settings = FillFromMedia({ProfileWith(Encoder("H264")), ProfileWith(Encoder("H264"))},
                                        Context(extras, {.lapi_rates = true}));
    const VsStreamSetting& s = settings->streams[1];
    const int mode = c.mode.value_or(-1);
    EXPECT_EQ(s.rate_control, c.rate_control) << mode;
    EXPECT_EQ(s.vbr_bitrate, c.vbr_bitrate) << mode;
    EXPECT_EQ(s.vbr_frame_rate, c.vbr_frame_rate) << mode;
    EXPECT_EQ(s.cbr_bitrate, c.cbr_bitrate) << mode;
    EXPECT_EQ(s.cbr_frame_rate, c.cbr_frame_rate) << mode;
    EXPECT_EQ(s.vbr_quality, c.quality) << mode;
    EXPECT_EQ(extras.rate_modes_asked, (std::vector<int32_t>{0, 1}));
  }
}

TEST(StreamFillTest, TheMakersRecordBecomesTheHostsBlocks) {
  makers::MakerStreamSettings maker{};
  maker.channel = 3;
  maker.stream_count = 2;
  const int32_t kinds[] = {makers::kMakerH265, 7};
  for (int i = 0; i < 2; ++i) {
    makers::MakerStreamBlock& block = maker.streams[i];
    block = {};
    block.width = 2560;
    block.height = 1440;
    block.codec = kinds[i];
    block.gop = 60;
    block.rate_control = makers::kRateSmart;
    block.vbr_quality = 2;
    block.vbr_bitrate = 6144;
    block.vbr_frame_rate = 20;
    block.kept_09 = {1, 2, 3, 4};
    block.cbr_bitrate = 3072;
    block.cbr_frame_rate = 15;
    block.kept_15 = {5, 6, 7, 8};
    block.smart_bitrate = 1024;
    block.smart_frame_rate = 12;
  }
  const VS_SETTING3 settings = FillFromMaker(maker, false, "192.0.2.7", 1);
  EXPECT_EQ(settings.camera_index, 3);
  EXPECT_EQ(settings.stream_count, 2);
  const VsStreamSetting& s = settings.streams[0];
  EXPECT_EQ(s.codec, kVsCodecH265);
  EXPECT_EQ(settings.streams[1].codec, 0);
  EXPECT_EQ(s.width, 2560);
  EXPECT_EQ(s.gov_length, 60);
  EXPECT_EQ(s.rate_control, kVsRateSmart);
  EXPECT_EQ(s.vbr_quality, 2);
  EXPECT_EQ(s.vbr_bitrate, 6144);
  EXPECT_EQ(s.vbr_frame_rate, 20);
  EXPECT_EQ(s.vbr_extra[3], 4);
  EXPECT_EQ(s.cbr_bitrate, 3072);
  EXPECT_EQ(s.cbr_frame_rate, 15);
  EXPECT_EQ(s.cbr_extra[0], 5);
  EXPECT_EQ(s.smart_quality, 0);
  EXPECT_EQ(s.smart_bitrate, 1024);
  EXPECT_EQ(s.smart_bitrate_copy, 1024);
  EXPECT_EQ(s.smart_frame_rate_copy, 12);
  EXPECT_EQ(settings.streams[2].width, 0);

  // LAPI channels count from 1; a count out of the record's range reads as eight streams.
  struct Case {
    int32_t channel, count;
    int32_t camera_index, stream_count;
  };
  for (const Case& c : {Case{3, 8, 2, 8}, Case{0, 600, 0, 8}, Case{1, -1, 0, 8}, Case{1, 0, 0, 0}}) {
    maker.channel = c.channel;
    maker.stream_count = c.count;
    const VS_SETTING3 lapi = FillFromMaker(maker, true, "192.0.2.7", 1);
    EXPECT_EQ(lapi.camera_index, c.camera_index) << c.count;
    EXPECT_EQ(lapi.stream_count, c.stream_count) << c.count;
  }
}

TEST(StreamFillTest, FloatsAreCutToWholeNumbersWithinRange) {
  EXPECT_EQ(CutToInt(25.9F), 25);
  EXPECT_EQ(CutToInt(-1.5F), -1);
  EXPECT_EQ(CutToInt(1e30F), INT32_MAX);
  EXPECT_EQ(CutToInt(-1e30F), INT32_MIN);
  EXPECT_EQ(CutToInt(std::numeric_limits<float>::quiet_NaN()), 0);
}

}  // namespace
}  // namespace quorix::media::settings
