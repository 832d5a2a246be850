// The codec detail command through the library's exports: a Media camera's codecs with the plus service's
// H.265, and a media2 camera's records, kept for the next stream and zero for a stream it lacks.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "quorix/commands.h"
#include "quorix/interfaces.h"
#include "quorix/object.h"
#include "quorix/profile_records.h"
#include "simulator/simulated_camera.h"
#include "support/one_camera_host.h"

namespace quorix {
namespace {

constexpr const char* kUser = "admin";
constexpr const char* kPassword = "Codec-3";
constexpr uint8_t kMarker = 0xA5;

struct Camera {
  explicit Camera(sim::CameraSettings settings) {
    settings.users = {{kUser, kPassword}};
    sim = std::make_unique<sim::SimulatedCamera>(settings);
    EXPECT_TRUE(sim->Start());
    object = host.Connect(sim->Port(), kUser, kPassword);
  }
  ~Camera() {
    host.Disconnect();
    sim->Stop();
  }
  bool Ask(CODEC_DETAIL3& record, uint32_t stream) {
    record.camera_index = 0;
    record.stream_number = stream;
    return object->interfaces.video->Extend(video_extend::GET_CODEC_DETAIL3, &record, sizeof record);
  }

  std::unique_ptr<sim::SimulatedCamera> sim;
  test::OneCameraHost host;
  IQuorixObject* object = nullptr;
};

CODEC_DETAIL3 Marked() {
  CODEC_DETAIL3 record;
  std::memset(&record, kMarker, sizeof record);
  return record;
}

TEST(CodecDetail, AMediaCameraListsH265OnItsFirstTwelveH264Resolutions) {
  sim::CameraSettings settings;
  settings.media = sim::MediaKind::kMediaOnly;
  settings.plus_service = true;
  sim::EncoderOptions options;
  options.encodings = {"H264", "H265", "JPEG"};
  options.resolutions.clear();
  for (int i = 0; i < 20; ++i) options.resolutions.push_back({2560 - 64 * i, 1440 - 36 * i});
  settings.encoder_options = {options};
  Camera camera(settings);
  ASSERT_NE(camera.object, nullptr);

  CODEC_DETAIL3 record = Marked();
  ASSERT_TRUE(camera.Ask(record, 0));
  ASSERT_EQ(record.entry_count, 3u);
  EXPECT_EQ(record.entries[0].codec, 4u);
  EXPECT_EQ(record.entries[1].codec, 53u);
  EXPECT_EQ(record.entries[2].codec, 15u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(record.entries[i].resolution_count, 12);
    EXPECT_EQ(record.entries[i].resolutions[11].width, 2560 - 64 * 11);
    EXPECT_EQ(record.entries[i].resolutions[11].height, 1440 - 36 * 11);
    EXPECT_EQ(record.entries[i].reserved_52, kMarker);
  }
  EXPECT_EQ(record.camera_index_copy, 0xA5A5A5A5u) << "the Media answer leaves the header's other fields";
  EXPECT_EQ(record.entries[3].codec, 0xA5A5A5A5u);

  CODEC_DETAIL3 beyond = Marked();
  EXPECT_FALSE(camera.Ask(beyond, 6));
  EXPECT_EQ(beyond.entry_count, 0xA5A5A5A5u);
}

TEST(CodecDetail, AMedia2CameraAnswersTheNextStreamFromItsKeptRecordsAndZerosForAStreamItLacks) {
  sim::CameraSettings settings;
  settings.profiles_per_source = 1;
  Camera camera(settings);
  ASSERT_NE(camera.object, nullptr);
  const size_t before = camera.sim->RequestCount("GetVideoEncoderConfigurationOptions");

  CODEC_DETAIL3 first = Marked();
  ASSERT_TRUE(camera.Ask(first, 0));
  EXPECT_EQ(first.entry_count, 2u);
  EXPECT_EQ(first.stream_number_copy, 0u);
  EXPECT_EQ(first.entries[0].codec, 4u);
  EXPECT_EQ(first.entries[0].resolution_count, 5);
  EXPECT_EQ(first.reserved_08[0], 0) << "a media2 answer is the whole record";

  CODEC_DETAIL3 again = Marked();
  ASSERT_TRUE(camera.Ask(again, 0));
  EXPECT_EQ(std::memcmp(&again, &first, sizeof first), 0);
  EXPECT_EQ(camera.sim->RequestCount("GetVideoEncoderConfigurationOptions") - before, 1u) << "kept";

  CODEC_DETAIL3 second = Marked();
  ASSERT_TRUE(camera.Ask(second, 1));
  const CODEC_DETAIL3 zeros{};
  EXPECT_EQ(std::memcmp(&second, &zeros, sizeof zeros), 0) << "one profile: nothing for stream 1";
}

}  // namespace
}  // namespace quorix
