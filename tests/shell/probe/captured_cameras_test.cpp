// The probe against the recorded answers of three real cameras, served as they stand. They need the
// reference folder named by QUORIX_REFERENCE (its captures/) and are skipped without it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "probe_harness.h"

namespace quorix::test {
namespace {

std::filesystem::path Captures() {
  const char* folder = std::getenv("QUORIX_REFERENCE");
  return folder && *folder ? std::filesystem::path(folder) / "captures" : std::filesystem::path();
}

struct CapturedCamera {
  const char* folder;
  const char* manufacturer;
  const char* model;
  bool media2;
  size_t profiles;
  const char* profile_token;
  size_t presets;
  const char* first_preset;
  bool ptz;
  bool h265;
  const char* camera_name;
};

const CapturedCamera kCameras[] = {
    {.folder = "axis-q6045",
     .manufacturer = "AXIS",
     .model = "AXIS Q6045-E",
     .media2 = false,
     .profiles = 2,
     .profile_token = "profile_1_h264",
     .presets = 21,
     .first_preset = "Living Room",
     .ptz = true,
     .h265 = false,
     .camera_name = "AXIS%20Q6045-E"},
    {.folder = "hikvision-ds-2df7276",
     .manufacturer = "HIKVISION",
     .model = "DS-2DF7276-AEL",
     .media2 = false,
     .profiles = 3,
     .profile_token = "Profile_1",
     .presets = 31,  // of 255, the others have no name
     .first_preset = "preset 1",
     .ptz = true,
     .h265 = false,
     .camera_name = "DS-2DF7276-AEL"},
    {.folder = "sunba",
     .manufacturer = "SUNBA",
     .model = "Performance-Series",
     .media2 = true,
     .profiles = 3,
     .profile_token = "media_profile1",
     .presets = 255,
     .first_preset = "1",
     .ptz = false,  // no PTZ node was recorded
     .h265 = true,
     .camera_name = ""},
};

TEST(CapturedCameras, ConnectWithTheirMakerProfilesPresetsAndCorrectedAddresses) {
  if (Captures().empty()) GTEST_SKIP() << "QUORIX_REFERENCE names no reference folder";
  for (const CapturedCamera& expected : kCameras) {
    SCOPED_TRACE(expected.folder);
    sim::CameraSettings settings;
    settings.replay_folder = Captures() / expected.folder;
    ASSERT_TRUE(std::filesystem::is_directory(settings.replay_folder));
    ProbeHarness harness(settings);
    const auto outcome = harness.Probe();
    ASSERT_EQ(outcome.result, probe::kProbeLoggedIn);

    const CameraFacts& facts = outcome.facts;
    EXPECT_EQ(facts.manufacturer, expected.manufacturer);
    EXPECT_EQ(facts.model, expected.model);
    EXPECT_EQ(facts.camera_name, expected.camera_name);
    EXPECT_EQ(facts.media2, expected.media2);
    EXPECT_EQ(facts.profiles_from_media2, expected.media2);
    EXPECT_EQ(facts.profiles.size(), expected.profiles);
    EXPECT_EQ(facts.profile_token, expected.profile_token);
    EXPECT_EQ(facts.ptz, expected.ptz);
    EXPECT_EQ(facts.h265, expected.h265);
    ASSERT_EQ(facts.presets.size(), expected.presets);
    EXPECT_STREQ(facts.presets.front().name, expected.first_preset);

    // The cameras name themselves 127.0.0.99; every address must reach the camera where it is.
    const std::string base = "http://127.0.0.1:" + std::to_string(harness.Camera().Port()) + "/";
    const camera::ServiceAddresses& addresses = harness.Link().Addresses();
    for (const std::string* address :
         {&addresses.media, &addresses.media2, &addresses.ptz, &addresses.events}) {
      EXPECT_EQ(address->rfind(base, 0), 0u) << *address;
    }
    EXPECT_TRUE(addresses.imaging.empty() || addresses.imaging.rfind(base, 0) == 0) << addresses.imaging;
    for (const auto& request : harness.Camera().Requests()) {
      if (request.operation != "GetSystemDateAndTime") {
        EXPECT_TRUE(request.authenticated) << request.operation;
      }
    }
  }
}

TEST(CapturedCameras, AudioAsTheRecordedProfilesTellIt) {
  if (Captures().empty()) GTEST_SKIP() << "QUORIX_REFERENCE names no reference folder";
  sim::CameraSettings settings;
  settings.replay_folder = Captures() / "hikvision-ds-2df7276";
  ProbeHarness harness(settings);
  const auto outcome = harness.Probe();
  ASSERT_EQ(outcome.result, probe::kProbeLoggedIn);
  EXPECT_TRUE(outcome.facts.audio);
  EXPECT_EQ(outcome.facts.audio_decoder_token, "AudioDecoderConfigToken");
  // The decoder options were asked for and not recorded: no two-way audio.
  EXPECT_EQ(harness.RequestsOf("GetAudioDecoderConfigurationOptions").size(), 1u);
  EXPECT_FALSE(outcome.facts.two_way_audio);
  EXPECT_EQ(outcome.facts.mac, (std::array<uint8_t, 6>{0x00, 0x00, 0x5e, 0x00, 0x53, 0x01}));
}

}  // namespace
}  // namespace quorix::test
