// The settings questions against the simulated camera: what each answers as plain values, and that a
// refusal answers nothing.
#include "camera/questions/media_questions.h"
#include "camera/questions/device_questions.h"
#include "camera/questions/imaging_questions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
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
  void StartCamera(sim::MediaKind media, int sources = 1, const char* password = sim::testing::kPassword,
                   const std::filesystem::path& replay = {}) {
    sim::CameraSettings settings;
    settings.users = {{sim::testing::kUser, sim::testing::kPassword}};
    settings.media = media;
    settings.video_sources = sources;
    settings.worker_threads = 4;
    settings.replay_folder = replay;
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

// A Media answer whose first entry is nil, and whose second names its PTZ velocity spaces and an extension.
constexpr char kProfilesWithAnEmptyEntry[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<env:Envelope xmlns:env="http://www.w3.org/2003/05/soap-envelope"
 xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:trt="http://www.onvif.org/ver10/media/wsdl"
 xmlns:tt="http://www.onvif.org/ver10/schema"><env:Body><trt:GetProfilesResponse>
<trt:Profiles xsi:nil="true"/>
<trt:Profiles token="Profile_2"><tt:Name>second</tt:Name>
<tt:PTZConfiguration token="PTZConfig_1"><tt:Name>ptz</tt:Name><tt:UseCount>1</tt:UseCount>
<tt:NodeToken>Node_1</tt:NodeToken>
<tt:DefaultContinuousPanTiltVelocitySpace>pan-tilt-space</tt:DefaultContinuousPanTiltVelocitySpace>
<tt:DefaultContinuousZoomVelocitySpace>zoom-space</tt:DefaultContinuousZoomVelocitySpace>
</tt:PTZConfiguration>
<tt:Extension><tt:AudioDecoderConfiguration token="Decoder_1"><tt:Name>decoder</tt:Name>
<tt:UseCount>1</tt:UseCount></tt:AudioDecoderConfiguration></tt:Extension>
</trt:Profiles></trt:GetProfilesResponse></env:Body></env:Envelope>)";

TEST_F(MediaQuestionsTest, AnEmptyProfileEntryKeepsItsPlaceOnlyWhenAsked) {
  const std::filesystem::path folder =
      std::filesystem::path(::testing::TempDir()) / "profiles-with-an-empty-entry";
  std::filesystem::create_directories(folder / "media");
  std::ofstream(folder / "media" / "GetProfiles.xml") << kProfilesWithAnEmptyEntry;
  StartCamera(sim::MediaKind::kMediaOnly, 1, sim::testing::kPassword, folder);

  const camera::ProfilesAnswer kept =
      camera::AskProfiles(*m_link, camera::MediaService::kMedia, {}, camera::EmptyProfiles::kKeep);
  ASSERT_TRUE(kept.outcome.Ok()) << kept.outcome.fault;
  ASSERT_EQ(kept.profiles.size(), 2u);
  EXPECT_FALSE(kept.profiles[0].present);
  EXPECT_FALSE(kept.profiles[0].has_configurations);
  EXPECT_TRUE(kept.profiles[0].token.empty());
  const camera::MediaProfile& second = kept.profiles[1];
  EXPECT_TRUE(second.present);
  EXPECT_EQ(second.token, "Profile_2");
  EXPECT_TRUE(second.has_extension);
  EXPECT_EQ(second.audio_decoder_token, "Decoder_1");
  EXPECT_TRUE(second.has_ptz);
  EXPECT_EQ(second.ptz_token, "PTZConfig_1");
  EXPECT_EQ(second.pan_tilt_velocity_space, "pan-tilt-space");
  EXPECT_EQ(second.zoom_velocity_space, "zoom-space");

  const camera::ProfilesAnswer left = camera::AskProfiles(*m_link, camera::MediaService::kMedia);
  ASSERT_EQ(left.profiles.size(), 1u);
  EXPECT_EQ(left.profiles[0].token, "Profile_2");
  std::filesystem::remove_all(folder);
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
