// One profile's encoder into the host's encoder-options entry and into its profile entry, from plain
// answers: which fields each service writes, what the camera's repeats and floods become, and which bytes
// stay as the host left them.
#include "media/settings/profiles/encoder_entry.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "media/settings/profiles/profile_entry.h"

namespace quorix::media::settings {
namespace {

constexpr uint8_t kMarker = 0xA5;
// The marker as a 32-bit field shows it. It differs from the 0 and -1 that stand for missing
// values, so an untouched field cannot pass for a filled one.
constexpr int32_t kMarkerWord = static_cast<int32_t>(0xA5A5A5A5U);

// Fills every byte, padding included, without running any initialiser. Use it only for plain
// records that may be written as raw bytes.
template <class Record>
Record Marked() {
  Record record;
  std::memset(&record, kMarker, sizeof record);
  return record;
}

// Takes the array by reference, so its length is deduced and a bare pointer does not compile.
template <std::size_t N>
bool AllMarked(const uint8_t (&bytes)[N]) {
  for (const uint8_t byte : bytes)
    if (byte != kMarker) return false;
  return true;
}

// A complete profile from which each test removes what it needs missing. The values are picked to
// show conversions: the frame rate 12.9 has to be cut to 12, quality 4.5 has to stay a fraction,
// and the encoding interval is left empty.
camera::MediaProfile Media2Profile(const std::string& encoding) {
  camera::MediaProfile profile;
  profile.token = "Profile_1";
  profile.video_source =
      camera::VideoSourceConfigurationModel{.token = "VSC_1", .name = "source", .source_token = "VS_1"};
  camera::VideoEncoderModel encoder;
  encoder.token = "VEC_1";
  encoder.encoding = encoding;
  encoder.resolution = camera::Resolution{1920, 1080};
  encoder.quality = 4.5F;
  encoder.rate_control = camera::VideoEncoderModel::RateControl{
      .frame_rate_limit = 12.9F, .bitrate_limit = 4096, .encoding_interval = {}, .constant_bit_rate = true};
  encoder.gov_length = 50;
  profile.video_encoder = encoder;
  return profile;
}

// Width and top quality are parameters so that a test can tell from the entry which of several
// blocks was used.
camera::EncoderOptionBlock Media2Block(const std::string& encoding, int width, float quality_max) {
  camera::EncoderOptionBlock block;
  block.encoding = encoding;
  block.resolutions = {{width, 1080}, {640, 360}};
  block.quality_range = camera::FloatRange{1, quality_max};
  block.bitrate_range = camera::IntRange{64, 16384};
  block.frame_rates_supported = "30 25 12.5";
  block.gov_length_list = "1 250";
  return block;
}

TEST(EncoderEntryTest, Media2EntryTakesTheLastMatchingOptionsAndLeavesTheMediaFields) {
  camera::EncoderOptions options;
  // Two H264 blocks with different widths and qualities: 1920 and 6 against 2560 and 9.
  options.blocks = {Media2Block("H264", 1920, 6), Media2Block("JPEG", 800, 7), Media2Block("H264", 2560, 9)};
  auto entry = Marked<OnvifEncoderOptions>();

  FillMedia2EncoderEntry(Media2Profile("H264"), &options, entry, AbsentValue::kNeutral);

  EXPECT_STREQ(entry.profile_token, "Profile_1");
  EXPECT_STREQ(entry.source_token, "VSC_1");
  EXPECT_STREQ(entry.encoder_token, "VEC_1");
  // The list names each block, so H264 counts twice; repeats are not merged.
  ASSERT_EQ(entry.encoding_count, 3);
  EXPECT_STREQ(entry.encodings[1], "JPEG");
  EXPECT_STREQ(entry.encoding, "H264");
  // The profile's current size, which differs from the 2560 that the chosen block offers.
  EXPECT_EQ(entry.width, 1920);
  EXPECT_EQ(entry.quality, 4.5F);
  EXPECT_STREQ(entry.options_encoding, "H264");
  ASSERT_EQ(entry.resolution_count, 2);
  EXPECT_EQ(entry.resolutions[0].width, 2560);  // the second H264 block
  EXPECT_EQ(entry.quality_max2, 9.0F);
  EXPECT_EQ(entry.quality_min2, 1.0F);
  ASSERT_EQ(entry.frame_rate_count, 3);
  EXPECT_EQ(entry.frame_rates[2], 12);
  EXPECT_EQ(entry.frame_rate_limit2, 12);
  EXPECT_EQ(entry.bitrate_limit, 4096);
  EXPECT_EQ(entry.bitrate_max, 16384);
  ASSERT_EQ(entry.gov_length_count, 2);
  EXPECT_EQ(entry.gov_lengths[1], 250);
  EXPECT_EQ(entry.gov_length2, 50);
  // The profile has no interval, and that reads -1 while the interval's maximum reads 0. The two
  // neutral values are not interchangeable.
  EXPECT_EQ(entry.encoding_interval, -1);
  EXPECT_EQ(entry.encoding_interval_max, 0);
  EXPECT_EQ(entry.constant_bit_rate, 1);
  // Media's own fields, and the current GOV length of a codec other than JPEG, stay as the host left them.
  for (const int32_t field : {entry.frame_rate_max, entry.frame_rate_min, entry.frame_rate_limit,
                              entry.gov_length_max, entry.gov_length_min, entry.gov_length})
    EXPECT_EQ(field, kMarkerWord);
  EXPECT_TRUE(AllMarked(entry.reserved_fa0));
}

TEST(EncoderEntryTest, Media2CodecWithoutItsOwnOptionsTakesTheFirstBlock) {
  camera::EncoderOptions options;
  options.blocks = {Media2Block("H264", 1920, 6), Media2Block("JPEG", 800, 7)};
  auto entry = Marked<OnvifEncoderOptions>();

  FillMedia2EncoderEntry(Media2Profile("H265"), &options, entry, AbsentValue::kUntouched);

  EXPECT_STREQ(entry.encoding, "H265");
  // The entry names the block its ranges came from, so it differs from the profile's H265 when the
  // first block had to stand in.
  EXPECT_STREQ(entry.options_encoding, "H264");
  EXPECT_EQ(entry.resolutions[0].width, 1920);
}

TEST(EncoderEntryTest, MediaEntryNamesTheCodecPartsAndTheCurrentCodecsRanges) {
  camera::MediaProfile profile = Media2Profile("H264");
  profile.video_encoder->rate_control->encoding_interval = 2;
  profile.video_encoder->rate_control->frame_rate_limit = 25;
  camera::EncoderOptions options;
  // Here the quality range belongs to the options as a whole and is in whole numbers, where
  // Media2Block gives each block its own range of fractions.
  options.quality_range = camera::IntRange{0, 10};
  // JPEG comes first and has one size against two for H264, so taking the first block instead of
  // the current codec's would show in the resolution count.
  camera::EncoderOptionBlock jpeg{.encoding = "JPEG", .resolutions = {{800, 600}}};
  camera::EncoderOptionBlock h264{.encoding = "H264", .resolutions = {{1920, 1080}, {1280, 720}}};
  h264.frame_rate_range = camera::IntRange{1, 30};
  h264.encoding_interval_range = camera::IntRange{1, 3};
  h264.gov_length_range = camera::IntRange{1, 150};
  options.blocks = {jpeg, h264};
  auto entry = Marked<OnvifEncoderOptions>();

  FillMediaEncoderEntry(profile, &options, entry, AbsentValue::kNeutral);

  ASSERT_EQ(entry.encoding_count, 2);
  EXPECT_STREQ(entry.encodings[0], "JPEG");
  EXPECT_STREQ(entry.encodings[1], "H264");
  EXPECT_EQ(entry.quality_max, 10);
  EXPECT_EQ(entry.frame_rate_limit, 25);
  EXPECT_EQ(entry.frame_rate_max, 30);
  EXPECT_EQ(entry.encoding_interval, 2);
  EXPECT_EQ(entry.encoding_interval_max, 3);
  EXPECT_EQ(entry.gov_length, 50);
  EXPECT_EQ(entry.gov_length_max, 150);
  EXPECT_EQ(entry.resolution_count, 2);
  EXPECT_STREQ(entry.options_encoding, "H264");
  // The profile says constant bit rate, but the Media entry writes 0 and does not pass it on.
  EXPECT_EQ(entry.constant_bit_rate, 0);
  // These fields are filled in the media2 test above; the Media path must not touch them.
  for (const int32_t field : {entry.frame_rate_count, entry.frame_rate_limit2, entry.bitrate_max,
                              entry.bitrate_min, entry.gov_length_count, entry.gov_length2})
    EXPECT_EQ(field, kMarkerWord);
}

// What each query writes where the camera said nothing: the video list its neutral values, ONVIFSetInfo's
// encoder options nothing.
TEST(EncoderEntryTest, AbsentValuesAreNeutralForTheVideoListAndUntouchedForTheSetInfoQuery) {
  camera::MediaProfile profile = Media2Profile("JPEG");
  profile.video_source.reset();
  profile.video_encoder->rate_control.reset();
  camera::EncoderOptions options;  // the camera offers no JPEG part
  options.blocks = {camera::EncoderOptionBlock{.encoding = "H264"}};
  struct Case {
    AbsentValue absent;
    bool neutral;
  };
  for (const Case& c : {Case{AbsentValue::kNeutral, true}, Case{AbsentValue::kUntouched, false}}) {
    SCOPED_TRACE(c.neutral ? "neutral" : "untouched");
    auto entry = Marked<OnvifEncoderOptions>();
    FillMediaEncoderEntry(profile, &options, entry, c.absent);
    // Outside the neutral comparison on purpose: for JPEG the GOV length is -1 in both modes, even
    // though the profile carries 50.
    EXPECT_EQ(entry.gov_length, -1);
    EXPECT_EQ(entry.source_token[0] == '\0', c.neutral);
    EXPECT_EQ(entry.frame_rate_limit == 0 && entry.bitrate_limit == 0 && entry.encoding_interval == 0,
              c.neutral);
    // Compares five characters, so the terminating zero is checked as well. The explicit length
    // also matters for the untouched entry, whose marker bytes hold no zero to end a string.
    EXPECT_EQ(std::string(entry.options_encoding, 5) == std::string("JPEG\0", 5), c.neutral);
    // Without options for JPEG even the neutral mode leaves the count alone, so a reader must not
    // take it for 0.
    EXPECT_EQ(entry.resolution_count, kMarkerWord);
  }
}

TEST(EncoderEntryTest, FloodsAndLongTextsStopAtTheirFields) {
  camera::MediaProfile profile = Media2Profile("H264");
  profile.token = std::string(600, 'p');
  profile.video_encoder->token = std::string(300, 'e');
  camera::EncoderOptionBlock block = Media2Block("H264", 1920, 6);
  block.resolutions.assign(300, camera::Resolution{1280, 720});
  std::string rates;
  for (int i = 0; i < 100; ++i) rates += "25 ";
  block.frame_rates_supported = rates;
  camera::EncoderOptions options;
  // Seventy blocks of another codec stand before the real one. The list of names stops at 64, but
  // the search for the current codec's options has to go on to block 71, the only one with
  // resolutions.
  options.blocks.assign(70, camera::EncoderOptionBlock{.encoding = std::string(40, 'c')});
  options.blocks.push_back(block);
  auto entry = Marked<OnvifEncoderOptions>();

  FillMedia2EncoderEntry(profile, &options, entry, AbsentValue::kNeutral);

  EXPECT_EQ(std::strlen(entry.profile_token), sizeof entry.profile_token - 1);
  EXPECT_EQ(std::strlen(entry.encoder_token), sizeof entry.encoder_token - 1);
  EXPECT_EQ(entry.encoding_count, 64);
  // The 40-character name is cut to 31, which leaves room for the terminating zero.
  EXPECT_EQ(std::strlen(entry.encodings[63]), 31u);
  EXPECT_EQ(entry.resolution_count, 64);
  EXPECT_EQ(entry.frame_rate_count, 64);
  EXPECT_TRUE(AllMarked(entry.reserved_fa0));
}

TEST(EncoderEntryTest, ListsReadEachWordsLeadingDigits) {
  struct Case {
    const char* text;
    std::vector<int32_t> values;
  };
  const Case cases[] = {
      {"30 25 12.5", {30, 25, 12}}, {"", {}}, {" \t1\n2  ", {1, 2}}, {"x 7", {0, 7}},
      {"99999999999", {INT32_MAX}},
  };
  // A fraction is cut at its point, a word without leading digits counts as 0 and keeps its place,
  // and a number beyond 2147483647 stops there.
  for (const Case& c : cases) EXPECT_EQ(LeadingIntegers(c.text, 64), c.values) << c.text;
  // The second argument limits how many values are taken; the rest of the text is ignored.
  EXPECT_EQ(LeadingIntegers("1 2 3", 2), (std::vector<int32_t>{1, 2}));
}

TEST(ProfileEntryTest, FillsTheCodecsOfItsServiceAndMarksWhatIsMissing) {
  struct Case {
    const char* name;
    camera::MediaService service;
    const char* encoding;
    bool sized;
    bool rate;
    const char* codec;  // nullptr: the field stays as it was
    int32_t gov;
  };
  // Codec names match by exact case: for h264 neither the codec nor the GOV length is written,
  // while size, quality and rate still are. JPEG gets -1 as its GOV length although the profile
  // holds 50.
  const Case cases[] = {
      {"media2 H265", camera::MediaService::kMedia2, "H265", true, true, "H265", 50},
      {"media2 JPEG", camera::MediaService::kMedia2, "JPEG", true, true, "JPEG", -1},
      {"lower-case codec", camera::MediaService::kMedia2, "h264", true, true, nullptr, kMarkerWord},
      {"media H264 without size", camera::MediaService::kMedia, "H264", false, true, "H264", 50},
      {"media without rate control", camera::MediaService::kMedia, "MPEG4", true, false, "MPEG4", 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    camera::MediaProfile profile = Media2Profile(c.encoding);
    // Only the height is 0, yet width and height both become -1: a size counts as a whole or not
    // at all.
    if (!c.sized) profile.video_encoder->resolution = camera::Resolution{1920, 0};
    if (!c.rate) profile.video_encoder->rate_control.reset();
    auto entry = Marked<ProfileEntry>();
    FillProfileEntry(profile, c.service, entry);
    EXPECT_STREQ(entry.token, "Profile_1");
    if (c.codec != nullptr) {
      EXPECT_STREQ(entry.codec, c.codec);
    } else {
      EXPECT_EQ(static_cast<uint8_t>(entry.codec[0]), kMarker);
    }
    EXPECT_EQ(entry.gov_length, c.gov);
    // The field holds the bit pattern of the float, 0x40900000 for 4.5, and not a converted
    // number, which would be 4.
    EXPECT_EQ(entry.quality_bits, std::bit_cast<uint32_t>(4.5F));
    EXPECT_EQ(entry.width, c.sized ? 1920 : -1);
    EXPECT_EQ(entry.height, c.sized ? 1080 : -1);
    EXPECT_EQ(entry.frame_rate_limit, c.rate ? 12 : -1);
    EXPECT_EQ(entry.encoding_interval, -1);
    // The camera index and the stream address are not filled from the profile, so the caller's
    // bytes stay.
    EXPECT_EQ(entry.camera_index, kMarkerWord);
    EXPECT_EQ(static_cast<uint8_t>(entry.rtsp_address[0]), kMarker);
  }
}

}  // namespace
}  // namespace quorix::media::settings
