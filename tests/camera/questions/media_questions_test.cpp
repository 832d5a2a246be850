// The settings questions against the simulated camera: what each answers as plain values, and that a
// refusal answers nothing.
#include "camera/questions/media_questions.h"
#include "camera/questions/device_questions.h"
#include "camera/questions/imaging_questions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "base/url.h"
#include "camera/camera_link.h"
#include "simulator/camera_fixture.h"
#include "simulator/simulated_camera.h"

namespace quorix::media::settings {
namespace {

constexpr char kLoopback[] = "127.0.0.1";

class MediaQuestionsTest : public ::testing::Test {
 protected:
  void StartCamera(sim::MediaKind media, int sources = 1, const char* password = sim::testing::kPassword) {
    sim::CameraSettings settings;
    settings.users = {{sim::testing::kUser, sim::testing::kPassword}};
    settings.media = media;
    settings.video_sources = sources;
    settings.worker_threads = 4;
    m_camera = std::make_unique<sim::SimulatedCamera>(settings);
    ASSERT_TRUE(m_camera->Start());
    m_link = std::make_unique<camera::CameraLink>(
        camera::LinkSettings{
            .host = kLoopback, .port = m_camera->Port(), .user = sim::testing::kUser, .password = password},
        [] { return false; });
    auto& addresses = m_link->Addresses();
    addresses.device = Local("device");
    addresses.media = Local("media");
    addresses.media2 = Local("media2");
    addresses.imaging = Local("imaging");
  }

  std::string Local(const char* service) {
    return FixServiceUrlHost(m_camera->ServiceUrl(service), kLoopback, m_camera->Port());
  }

  std::unique_ptr<sim::SimulatedCamera> m_camera;
  std::unique_ptr<camera::CameraLink> m_link;
};

TEST_F(MediaQuestionsTest, BothServicesDescribeTheSameProfilesAlike) {
  StartCamera(sim::MediaKind::kMedia2, 2);
  const camera::ProfilesAnswer media = camera::AskProfiles(*m_link, camera::MediaService::kMedia);
  const camera::ProfilesAnswer media2 = camera::AskProfiles(*m_link, camera::MediaService::kMedia2);
  ASSERT_TRUE(media.outcome.Ok()) << media.outcome.fault;
  ASSERT_TRUE(media2.outcome.Ok()) << media2.outcome.fault;
  ASSERT_EQ(media.profiles.size(), 4u);
  ASSERT_EQ(media2.profiles.size(), media.profiles.size());
  for (std::size_t i = 0; i < media.profiles.size(); ++i) {
    const camera::MediaProfile& one = media.profiles[i];
    const camera::MediaProfile& two = media2.profiles[i];
    EXPECT_EQ(one.token, two.token);
    EXPECT_EQ(one.name, two.name);
    ASSERT_TRUE(one.video_source && two.video_source);
    EXPECT_EQ(one.video_source->source_token, two.video_source->source_token);
    ASSERT_TRUE(one.video_encoder && two.video_encoder);
    EXPECT_EQ(one.video_encoder->token, two.video_encoder->token);
    EXPECT_EQ(one.video_encoder->encoding, two.video_encoder->encoding);
    EXPECT_EQ(one.video_encoder->resolution, two.video_encoder->resolution);
    ASSERT_TRUE(one.video_encoder->rate_control && two.video_encoder->rate_control);
    EXPECT_EQ(one.video_encoder->rate_control->bitrate_limit, two.video_encoder->rate_control->bitrate_limit);
    EXPECT_TRUE(one.video_encoder->rate_control->encoding_interval.has_value());
    EXPECT_EQ(one.video_encoder->gov_length, two.video_encoder->gov_length);
  }
  EXPECT_NE(media.profiles[0].video_source->source_token, media.profiles[2].video_source->source_token);
  EXPECT_EQ(media.profiles[0].video_encoder->resolution, (camera::Resolution{1920, 1080}));
}

TEST_F(MediaQuestionsTest, TheDeviceNamesItsServicesAndCapabilities) {
  StartCamera(sim::MediaKind::kMedia2, 2);
  const camera::ServicesAnswer services = camera::AskServices(*m_link);
  ASSERT_TRUE(services.outcome.Ok()) << services.outcome.fault;
  EXPECT_TRUE(std::any_of(services.services.begin(), services.services.end(), camera::IsMedia2Service));

  const camera::CapabilitiesAnswer capabilities = camera::AskCapabilities(*m_link);
  ASSERT_TRUE(capabilities.outcome.Ok()) << capabilities.outcome.fault;
  ASSERT_TRUE(capabilities.capabilities);
  EXPECT_TRUE(capabilities.capabilities->media_address.has_value());
  EXPECT_TRUE(capabilities.capabilities->has_io);
  EXPECT_EQ(capabilities.capabilities->relay_outputs, 1);
  ASSERT_TRUE(capabilities.capabilities->device_io);
  EXPECT_EQ(capabilities.capabilities->device_io->video_sources, 2);
}

TEST_F(MediaQuestionsTest, ImagingSettingsAndOptionsOfTheFirstSource) {
  StartCamera(sim::MediaKind::kMediaOnly);
  const camera::ProfilesAnswer profiles = camera::AskProfiles(*m_link, camera::MediaService::kMedia);
  ASSERT_FALSE(profiles.profiles.empty());
  const std::string source = profiles.profiles[0].video_source->source_token;
  const camera::ImagingSettingsAnswer settings = camera::AskImagingSettings(*m_link, source);
  const camera::ImagingOptionsAnswer options = camera::AskImagingOptions(*m_link, source);
  ASSERT_TRUE(settings.outcome.Ok()) << settings.outcome.fault;
  ASSERT_TRUE(options.outcome.Ok()) << options.outcome.fault;
  ASSERT_TRUE(settings.settings && options.options);
  EXPECT_TRUE(settings.settings->brightness.has_value());
  ASSERT_TRUE(options.options->brightness.has_value());
  EXPECT_LE(options.options->brightness->min, *settings.settings->brightness);
  EXPECT_GE(options.options->brightness->max, *settings.settings->brightness);
}

TEST_F(MediaQuestionsTest, ARefusalAnswersNothing) {
  StartCamera(sim::MediaKind::kMedia2, 1, "wrong");
  for (const camera::MediaService service : {camera::MediaService::kMedia, camera::MediaService::kMedia2}) {
    const camera::ProfilesAnswer answer = camera::AskProfiles(*m_link, service);
    EXPECT_FALSE(answer.outcome.OkOr200());
    EXPECT_FALSE(answer.outcome.fault.empty());
    EXPECT_TRUE(answer.profiles.empty());
  }
  EXPECT_FALSE(camera::AskCapabilities(*m_link).capabilities.has_value());
  EXPECT_FALSE(camera::AskImagingOptions(*m_link, "VideoSource_1").options.has_value());
}

TEST_F(MediaQuestionsTest, LastBlockOfFindsTheLastRepeatedEncoding) {
  camera::EncoderOptions options;
  options.blocks = {{.encoding = "H264", .resolutions = {{1, 1}}},
                    {.encoding = "JPEG", .resolutions = {{2, 2}}},
                    {.encoding = "H264", .resolutions = {{3, 3}}}};
  ASSERT_NE(options.LastBlockOf("H264"), nullptr);
  EXPECT_EQ(options.LastBlockOf("H264")->resolutions[0].width, 3);
  EXPECT_EQ(options.LastBlockOf("h264"), nullptr);
}

}  // namespace
}  // namespace quorix::media::settings
