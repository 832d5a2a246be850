#include "shell/set_info/query_fillers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace quorix::set_info {
namespace {

using camera::FloatRange;
using camera::MediaProfile;

constexpr unsigned char kMarker = 0xA5;

template <class T>
void Mark(T& record) {
  std::memset(&record, kMarker, sizeof record);
}

bool Marked(const void* begin, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(begin);
  for (std::size_t i = 0; i < size; ++i)
    if (bytes[i] != kMarker) return false;
  return true;
}

camera::MediaProfile Profile(const std::string& token, const std::string& encoding,
                             const std::string& source = "src") {
  camera::MediaProfile profile;
  profile.token = token;
  profile.name = "name-" + token;
  profile.video_source =
      camera::VideoSourceConfigurationModel{.token = "cfg-" + token, .name = "", .source_token = source};
  if (!encoding.empty()) {
    camera::VideoEncoderModel encoder;
    encoder.encoding = encoding;
    encoder.resolution = camera::Resolution{1920, 1080};
    profile.video_encoder = encoder;
  }
  return profile;
}

TEST(ImageSettingFiller, GroupsAreWrittenOnlyWhenTheirSettingsAndOptionsArrived) {
  camera::ImagingSettingsModel settings;
  settings.brightness = 40.5F;
  settings.contrast = 10;  // no contrast options: the group stays as it was
  settings.exposure = camera::ImagingSettingsModel::Exposure{
      .mode = 1,
      .priority = std::nullopt,
      .window =
          camera::ImagingSettingsModel::Window{
              .bottom = std::nullopt, .top = 2.9F, .right = std::nullopt, .left = -1.7F},
      .min_exposure_time = std::nullopt,
      .max_exposure_time = 33,
      .min_gain = std::nullopt,
      .max_gain = std::nullopt,
      .min_iris = std::nullopt,
      .max_iris = std::nullopt,
      .exposure_time = 20,
      .gain = std::nullopt,
      .iris = std::nullopt};
  settings.ir_cut_filter = 2;
  settings.white_balance =
      camera::ImagingSettingsModel::WhiteBalance{.mode = 1, .cr_gain = 7, .cb_gain = std::nullopt};
  camera::ImagingOptionsModel options;
  options.brightness = camera::FloatRange{0, 100};
  options.white_balance = camera::ImagingOptionsModel::WhiteBalance{.yr_gain = camera::FloatRange{1, 255},
                                                                    .yb_gain = std::nullopt};

  OnvifImageSetting record;
  Mark(record);
  FillImageSetting(record, settings, options);

  EXPECT_EQ(record.brightness_present, 1);
  EXPECT_FLOAT_EQ(record.brightness, 40.5F);
  EXPECT_FLOAT_EQ(record.brightness_max, 100);
  EXPECT_TRUE(Marked(&record.contrast_present, 16));  // contrast: settings without options
  EXPECT_TRUE(Marked(&record.backlight_present, 16));
  EXPECT_EQ(record.exposure_present, 1);
  EXPECT_EQ(record.exposure_mode, 1);
  EXPECT_EQ(record.exposure_priority, kMarker);  // not given
  EXPECT_FLOAT_EQ(record.exposure_time, 20);
  EXPECT_FLOAT_EQ(record.exposure_time_max, 33);
  EXPECT_TRUE(Marked(&record.exposure_time_min, 4));
  // The window's coordinates are cut toward zero; those missing become 0.
  EXPECT_EQ(record.window_left, -1);
  EXPECT_EQ(record.window_top, 2);
  EXPECT_EQ(record.window_right, 0);
  EXPECT_EQ(record.window_bottom, 0);
  EXPECT_EQ(record.ir_cut_present, 1);
  EXPECT_EQ(record.ir_cut_mode, 2);
  EXPECT_EQ(record.white_balance_mode, 1);
  EXPECT_FLOAT_EQ(record.cr_gain, 7);
  EXPECT_FLOAT_EQ(record.cr_gain_max, 255);
  EXPECT_TRUE(Marked(&record.cb_gain, 12));
  EXPECT_TRUE(Marked(record.reserved_b8, sizeof record.reserved_b8));
  EXPECT_TRUE(Marked(record.reserved_11, sizeof record.reserved_11));
}

TEST(VideoSourceCount, OnlyAdjacentRepeatsOfASourceCountOnce) {
  const auto count = [](const std::vector<std::string>& sources) {
    std::vector<camera::VideoSourceConfigurationModel> configurations;
    configurations.reserve(sources.size());
    for (const auto& source : sources)
      configurations.push_back({.token = "c", .name = "n", .source_token = source});
    return CountVideoSources(configurations);
  };
  EXPECT_EQ(count({"a", "a", "a", "b"}), 2);
  EXPECT_EQ(count({"a", "b", "a"}), 3);
  EXPECT_EQ(count({}), 0);
}

TEST(ProfileNameSlots, MediaCountsAllProfilesAndMedia2OnlyTheOpenOnesWritten) {
  const std::vector<camera::MediaProfile> profiles = {
      Profile("p1", "H264"), Profile("p2", "CLOSE"), Profile("p3", ""),
      Profile("a-very-long-token-name", "JPEG"), Profile("p5", "H265")};
  char names[3][8];
  Mark(names);
  const NameSlots slots{.names = &names[0][0], .slots = 2, .slot_size = 8};
  EXPECT_EQ(WriteProfileNames(slots, profiles), 5);
  EXPECT_STREQ(names[0], "name-p1");
  EXPECT_STREQ(names[1], "name-p2");
  EXPECT_TRUE(Marked(names[2], 8));

  Mark(names);
  const NameSlots three{.names = &names[0][0], .slots = 3, .slot_size = 8};
  // Only the first three profiles are looked at; the closed one and the one without encoder are skipped.
  EXPECT_EQ(WriteOpenProfileNames(three, profiles), 1);
  EXPECT_STREQ(names[0], "name-p1");
  EXPECT_TRUE(Marked(names[1], 16));
}

TEST(ProfileInfoEntries, EntriesStayWithinTheHostsCountAndCutTheirTexts) {
  std::vector<camera::MediaProfile> profiles;
  profiles.reserve(600);
  for (int i = 0; i < 600; ++i)
    profiles.push_back(Profile(std::string(300, 'T') + std::to_string(i), i == 1 ? "CLOSE" : "H264",
                               "s" + std::to_string(i)));
  profiles[0].video_encoder->encoding = std::string(40, 'E');
  OnvifProfileInfo entries[4];
  Mark(entries);

  const auto media = FillProfileInfos(entries, 3, profiles, camera::MediaService::kMedia);
  EXPECT_EQ(media.count, 600);
  EXPECT_EQ(media.source_tokens, (std::vector<std::string>{"s0", "s1", "s2"}));
  EXPECT_EQ(std::strlen(entries[0].token), 63u);
  EXPECT_EQ(std::strlen(entries[0].codec), 31u);
  EXPECT_EQ(entries[2].width, 1920);
  EXPECT_TRUE(Marked(entries[0].maker_model, sizeof entries[0].maker_model + sizeof entries[0].image +
                                                 sizeof entries[0].reserved_1e0));
  EXPECT_TRUE(Marked(&entries[3], sizeof entries[3]));

  Mark(entries);
  const auto media2 = FillProfileInfos(entries, 3, profiles, camera::MediaService::kMedia2);
  EXPECT_EQ(media2.count, 2);  // of the first three, the closed one takes no entry
  EXPECT_EQ(media2.source_tokens, (std::vector<std::string>{"s0", "s2"}));
  EXPECT_STREQ(entries[1].codec, "H264");
  EXPECT_TRUE(Marked(&entries[2], sizeof entries[2]));
}

}  // namespace
}  // namespace quorix::set_info
