// The profile configuration dialog against a simulated camera: the configuration lists it reads at start,
// the selected profile's configurations and encoder values, the picks that Apply adds to the profile (in
// its order, through either media service), the failure captions, and the encoder dialog it opens.
#include "ui/dialogs/profile_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "profile_encoder_camera.h"
#include "ui/dialogs/control_ids.h"
#include "ui/dialogs/encoder_dialog.h"

namespace quorix::ui::dialogs {
namespace {

using test::Click;
using test::MemoryWindow;
using test::Pick;
using test::ProfileEncoderCamera;

constexpr int kProfileList = IDC_PROFILE_LIST;
constexpr int kVideoSourceList = IDC_PROFILE_VIDEO_SOURCE_LIST,
              kVideoEncoderList = IDC_PROFILE_VIDEO_ENCODER_LIST;
constexpr int kAudioSourceList = IDC_PROFILE_AUDIO_SOURCE_LIST;
constexpr int kAudioEncoderList = IDC_PROFILE_AUDIO_ENCODER_LIST, kAnalyticsList = IDC_PROFILE_ANALYTICS_LIST;
constexpr int kPtzList = IDC_PROFILE_PTZ_LIST, kMetadataList = IDC_PROFILE_METADATA_LIST;
constexpr int kCodecText = IDC_PROFILE_CODEC, kResolutionText = IDC_PROFILE_RESOLUTION,
              kGovText = IDC_PROFILE_GOV;
constexpr int kQualityText = IDC_PROFILE_QUALITY;
constexpr int kFrameRateText = IDC_PROFILE_FRAME_RATE, kBitrateText = IDC_PROFILE_BITRATE;
constexpr int kAudioCodecText = IDC_PROFILE_AUDIO_CODEC, kAudioBitrateText = IDC_PROFILE_AUDIO_BITRATE;
constexpr int kSampleRateText = IDC_PROFILE_SAMPLE_RATE;

// Settings that differ from the simulator's defaults only in the media service.
sim::CameraSettings Camera(sim::MediaKind media) {
  sim::CameraSettings settings;
  settings.media = media;
  return settings;
}

// The first profile holds an audio encoder; the second encoder runs JPEG.
void ShapeProfiles(sim::CameraState& state) {
  // The values differ from one another, so a text placed in the wrong control shows up as a
  // mismatch.
  sim::VideoEncoder& first = state.profiles[0].encoder;
  first.encoding = "H264";
  first.width = 1920;
  first.height = 1080;
  first.quality = 3.5;
  first.frame_rate = 25;
  first.bitrate_kbps = 4096;
  first.gov_length = 50;
  // The profile refers to its audio configurations by token, so the tokens are taken from the
  // camera's own lists and are sure to exist there.
  state.profiles[0].audio_encoder = state.audio_encoders[0].token;
  state.profiles[0].audio_source = state.audio_sources[0].token;
  state.profiles[1].encoder.encoding = "JPEG";
}

// Holds a dialog with the camera and window it works on. The dialog is declared last and so
// destroyed first, while the camera it was built with still exists. LogIn clears the recorded
// requests, so a test sees only what the dialog sent from OnInit on.
struct Opened {
  explicit Opened(sim::MediaKind media) : camera(Camera(media)) {}
  bool Start() {
    // The profiles are shaped before the log-in because LogIn reads them into the stores; a later
    // change would not reach the dialog's first display.
    camera.Camera().WithState(ShapeProfiles);
    if (!camera.LogIn()) return false;
    // Built only after a successful log-in, because the camera link does not exist before that.
    dialog.emplace(camera);
    return dialog->OnInit(window);
  }
  ProfileEncoderCamera camera;
  MemoryWindow window;
  std::optional<ProfileDlg> dialog;
};

TEST(ProfileDialog, MediaCameraListsEveryKindAndShowsTheFirstProfile) {
  Opened opened(sim::MediaKind::kMediaOnly);
  ASSERT_TRUE(opened.Start());
  MemoryWindow& window = opened.window;
  EXPECT_EQ(window.caption, "Profile Setting");
  EXPECT_EQ(window.controls[1080].text, "Video Source");
  EXPECT_EQ(window.controls[1087].text, "Video Codec :");
  EXPECT_EQ(window.controls[1].text, "OK");
  // Six lists come from the media service and one from the ptz service, in this order. The last
  // request is the plus service's question about the shown profile's encoder.
  EXPECT_EQ(
      opened.camera.SentOperations(),
      (std::vector<std::string>{"media/GetVideoSourceConfigurations", "media/GetVideoEncoderConfigurations",
                                "media/GetAudioSourceConfigurations", "media/GetAudioEncoderConfigurations",
                                "media/GetMetadataConfigurations", "media/GetVideoAnalyticsConfigurations",
                                "ptz/GetConfigurations", "media/GetVideoEncoderConfiguration"}));
  EXPECT_EQ(window.controls[kProfileList].items, (std::vector<std::string>{"Profile_1", "Profile_2"}));
  EXPECT_EQ(window.Selection(kProfileList), 0);
  EXPECT_EQ(window.controls[kVideoEncoderList].items,
            (std::vector<std::string>{"VideoEncoderConfig_1", "VideoEncoderConfig_2"}));
  EXPECT_EQ(window.controls[kMetadataList].items, (std::vector<std::string>{"MetadataConfig_1"}));
  for (const int list : {kVideoSourceList, kVideoEncoderList, kPtzList, kMetadataList}) {
    EXPECT_TRUE(window.controls[list].enabled) << list;
    EXPECT_TRUE(window.controls[list].read_only_edit) << list;
  }
  // The profile's own configurations stand in the edit fields; a kind it lacks shows nothing.
  EXPECT_EQ(window.Text(kVideoEncoderList), "VideoEncoderConfig_1");
  // ShapeProfiles gave the first profile an audio source but no metadata configuration, so the
  // metadata field is empty although its list has an item.
  EXPECT_EQ(window.Text(kAudioSourceList), "AudioSourceConfig_1");
  EXPECT_EQ(window.Text(kMetadataList), "");
  // The video values are those set in ShapeProfiles, while the audio codec, bitrate and sample
  // rate come from the simulator's own first audio encoder.
  const std::vector<std::pair<int, std::string>> shown = {
      {kCodecText, "H264"},      {kResolutionText, "1920 * 1080"}, {kGovText, "50"},
      {kQualityText, "3.5"},     {kFrameRateText, "25"},           {kBitrateText, "4096"},
      {kAudioCodecText, "G711"}, {kAudioBitrateText, "64"},        {kSampleRateText, "8"}};
  for (const auto& [id, text] : shown) EXPECT_EQ(window.controls[id].text, text) << id;
}

TEST(ProfileDialog, PickedEncoderRewritesOnlyTheVideoTexts) {
  Opened opened(sim::MediaKind::kMediaOnly);
  ASSERT_TRUE(opened.Start());
  // The second encoder runs JPEG, for which the GOV text reads null. The audio texts still
  // describe the selected profile, since only the video encoder was picked.
  Pick(opened.window, *opened.dialog, kVideoEncoderList, "VideoEncoderConfig_2");
  EXPECT_EQ(opened.window.controls[kCodecText].text, "JPEG");
  EXPECT_EQ(opened.window.controls[kGovText].text, "null");
  EXPECT_EQ(opened.window.controls[kAudioCodecText].text, "G711");
}

TEST(ProfileDialog, PlusServiceNamesAnH265Encoder) {
  sim::CameraSettings settings = Camera(sim::MediaKind::kMediaOnly);
  settings.plus_service = true;
  // Set up by hand because Opened takes only the media kind and cannot switch on the plus service.
  ProfileEncoderCamera camera(settings);
  camera.Camera().WithState(
      [](sim::CameraState& state) { state.profiles[0].encoder.plus.encoding = "H265"; });
  ASSERT_TRUE(camera.LogIn());
  ProfileDlg dialog(camera);
  MemoryWindow window;
  dialog.OnInit(window);
  EXPECT_EQ(window.controls[kCodecText].text, "H265");
}

TEST(ProfileDialog, Media2CameraAsksOnlyMedia2AndDisablesTheListsItCannotRead) {
  Opened opened(sim::MediaKind::kMedia2);
  // Set before Start, because the dialog reads its lists in OnInit. The refused read must disable
  // that one list and leave the others usable.
  opened.camera.Camera().SetFault("GetAnalyticsConfigurations", {.kind = sim::FaultKind::kSoapFault});
  ASSERT_TRUE(opened.Start());
  // The slash matters: a bare "media" would also match the operations sent to media2.
  for (const std::string& operation : opened.camera.SentOperations())
    EXPECT_NE(operation.rfind("media/", 0), 0U) << operation;
  MemoryWindow& window = opened.window;
  EXPECT_FALSE(window.controls[kAnalyticsList].enabled);
  EXPECT_TRUE(window.controls[kVideoEncoderList].enabled);
  EXPECT_TRUE(window.controls[kPtzList].enabled);
  EXPECT_EQ(window.Text(kVideoEncoderList), "VideoEncoderConfig_1");
  // Media2 gives the rate as a decimal, where the media camera's text is 25.
  EXPECT_EQ(window.controls[kFrameRateText].text, "25.0");
  EXPECT_EQ(window.controls[kCodecText].text, "H264");
}

TEST(ProfileDialog, ApplySendsThePicksInOrderAndCaptionsEachFailure) {
  Opened opened(sim::MediaKind::kMediaOnly);
  ASSERT_TRUE(opened.Start());
  // The first request that Apply sends is refused, which shows that a failure does not stop the
  // ones after it or the reading of the profiles.
  opened.camera.Camera().SetFault("AddVideoSourceConfiguration", {.kind = sim::FaultKind::kSoapFault});
  // Drops the reads made by OnInit, so the list below holds only what the picks and Apply sent.
  opened.camera.Camera().ClearRequests();
  // PTZ is picked before the video source on purpose: the requests must come out in Apply's fixed
  // order, source first, and not in the order of the picks.
  Pick(opened.window, *opened.dialog, kPtzList, "PTZConfig_1");
  Pick(opened.window, *opened.dialog, kVideoSourceList, "VideoSourceConfig_1");
  Click(opened.window, *opened.dialog, 1);
  EXPECT_EQ(opened.camera.SentOperations(),
            (std::vector<std::string>{"media/AddVideoSourceConfiguration", "media/AddPTZConfiguration",
                                      "media/GetProfiles", "media/GetVideoEncoderConfiguration"}));
  const auto ptz = opened.camera.SentOf("AddPTZConfiguration");
  ASSERT_EQ(ptz.size(), 1U);
  // The angle brackets make the whole element text match, so a longer token such as Profile_10
  // would not pass.
  EXPECT_NE(ptz[0].body.find(">Profile_1<"), std::string::npos);
  EXPECT_NE(ptz[0].body.find(">PTZConfig_1<"), std::string::npos);
  // The one failure gives the one message; the PTZ configuration that was added is not announced.
  ASSERT_EQ(opened.window.messages.size(), 1U);
  EXPECT_EQ(opened.window.messages[0].caption, "VideoSource");
  EXPECT_EQ(opened.window.messages[0].text, "Error");
  // The selection dialog's lists are refilled once, with mode 2, although this camera's
  // StreamMode() returns 1.
  EXPECT_EQ(opened.camera.filled_stream_combos, std::vector<int>{2});
  // The dialog closes as accepted even though one configuration was refused.
  EXPECT_EQ(opened.window.result, 1);
}

TEST(ProfileDialog, AnotherProfileDropsThePicksAndApplyOnlyReadsAgain) {
  Opened opened(sim::MediaKind::kMediaOnly);
  ASSERT_TRUE(opened.Start());
  Pick(opened.window, *opened.dialog, kAudioEncoderList, "AudioEncoderConfig_1");
  // The list is changed by index and the handler told separately, since Select on the window is
  // not followed by an event here.
  opened.window.Select(kProfileList, 1);
  opened.dialog->OnControl(opened.window, kProfileList, platform::ControlEvent::kSelectionChanged);
  EXPECT_EQ(opened.window.Text(kVideoEncoderList), "VideoEncoderConfig_2");
  // Cleared after the switch, so that requests made while showing the second profile are not
  // counted as Apply's.
  opened.camera.Camera().ClearRequests();
  Click(opened.window, *opened.dialog, 1);
  // The plus service is asked again as the re-read profile is shown.
  EXPECT_EQ(opened.camera.SentOperations(),
            (std::vector<std::string>{"media/GetProfiles", "media/GetVideoEncoderConfiguration"}));
  // With no pick left nothing can fail, and the dialog reports a single success for the profile as
  // a whole.
  ASSERT_EQ(opened.window.messages.size(), 1U);
  EXPECT_EQ(opened.window.messages[0].caption, "Profile");
  EXPECT_EQ(opened.window.messages[0].text, "Success");
  // Reading the profiles again must not throw the selection back to the first one.
  EXPECT_EQ(opened.window.Selection(kProfileList), 1);
  EXPECT_EQ(opened.window.result, 1);
}

TEST(ProfileDialog, RefusedProfileReadLeavesTheDialogOpenWithoutAWord) {
  Opened opened(sim::MediaKind::kMediaOnly);
  ASSERT_TRUE(opened.Start());
  // Set only after Start, because the log-in itself needs GetProfiles and would fail with this
  // fault in place.
  opened.camera.Camera().SetFault("GetProfiles", {.kind = sim::FaultKind::kSoapFault});
  Pick(opened.window, *opened.dialog, kMetadataList, "MetadataConfig_1");
  Click(opened.window, *opened.dialog, 1);
  // The pick has already reached the camera when the read is refused. The dialog then stays open
  // with no message, and the selection dialog's lists are not refilled.
  EXPECT_EQ(opened.camera.SentOf("AddMetadataConfiguration").size(), 1U);
  EXPECT_TRUE(opened.window.messages.empty());
  EXPECT_TRUE(opened.camera.filled_stream_combos.empty());
  EXPECT_FALSE(opened.window.Ended());
}

TEST(ProfileDialog, Media2ApplyNamesTheKindByItsMedia2Type) {
  Opened opened(sim::MediaKind::kMedia2);
  ASSERT_TRUE(opened.Start());
  // Media2 adds every kind through this one operation, so a single fault refuses both picks. Each
  // of them is still sent and gets its own caption.
  opened.camera.Camera().SetFault("AddConfiguration", {.kind = sim::FaultKind::kSoapFault});
  opened.camera.Camera().ClearRequests();
  Pick(opened.window, *opened.dialog, kAudioSourceList, "AudioSourceConfig_1");
  Pick(opened.window, *opened.dialog, kAnalyticsList, "VideoAnalyticsConfig_1");
  Click(opened.window, *opened.dialog, 1);
  const auto adds = opened.camera.SentOf("AddConfiguration");
  ASSERT_EQ(adds.size(), 2U);
  // The type sent and the caption shown can differ: analytics goes out as Analytics but is
  // announced as VideoAnalytics.
  const std::pair<const char*, const char*> expected[] = {{"AudioSource", "AudioSourceConfig_1"},
                                                          {"Analytics", "VideoAnalyticsConfig_1"}};
  for (std::size_t i = 0; i < adds.size(); ++i) {
    EXPECT_EQ(adds[i].service, "media2");
    EXPECT_NE(adds[i].body.find(std::string(">") + expected[i].first + "<"), std::string::npos)
        << adds[i].body;
    EXPECT_NE(adds[i].body.find(std::string(">") + expected[i].second + "<"), std::string::npos);
    EXPECT_NE(adds[i].body.find(">Profile_1<"), std::string::npos);
    // The request names the configuration by type and token alone; no element ending in Name may
    // be sent.
    EXPECT_EQ(adds[i].body.find("Name>"), std::string::npos);
  }
  ASSERT_EQ(opened.window.messages.size(), 2U);
  EXPECT_EQ(opened.window.messages[0].caption, "AudioSource");
  EXPECT_EQ(opened.window.messages[1].caption, "VideoAnalytics");
  EXPECT_EQ(opened.window.result, 1);
}

TEST(ProfileDialog, EncoderButtonOpensTheEncoderDialogForThePickedConfiguration) {
  for (const sim::MediaKind media : {sim::MediaKind::kMediaOnly, sim::MediaKind::kMedia2}) {
    Opened opened(media);
    ASSERT_TRUE(opened.Start());
    // The profile in use holds the first encoder, which runs H264. Picking the second one lets the
    // JPEG text below prove that the dialog opens for the pick and not for the profile.
    Pick(opened.window, *opened.dialog, kVideoEncoderList, "VideoEncoderConfig_2");
    Click(opened.window, *opened.dialog, 1022);
    ASSERT_EQ(opened.camera.Children().opened, std::vector<int>{EncoderDlg::kTemplate});
    MemoryWindow& encoder = opened.camera.Children().windows.at(0);
    EXPECT_EQ(encoder.caption, "Video Setting");
    EXPECT_EQ(encoder.Text(1016), "JPEG");
    const auto options = opened.camera.SentOf("GetVideoEncoderConfigurationOptions");
    ASSERT_EQ(options.size(), 1U);
    EXPECT_NE(options[0].body.find(">VideoEncoderConfig_2<"), std::string::npos);
    // The options are asked for by the configuration's token alone, since the picked encoder need
    // not belong to the selected profile.
    EXPECT_EQ(options[0].body.find("ProfileToken"), std::string::npos);
    // Closing the encoder dialog must leave the profile dialog open.
    EXPECT_FALSE(opened.window.Ended());
  }
}

}  // namespace
}  // namespace quorix::ui::dialogs
