// The video encoder dialog against a simulated camera, in both forms: the controls filled from the camera's
// options, the codec change, the GOV length brought into its range, and Apply's writes as the camera took
// them (Media then the plus service; Media2), with the cases where Apply must send nothing.
#include "ui/dialogs/encoder_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "profile_encoder_camera.h"
#include "ui/dialogs/control_ids.h"

namespace quorix::ui::dialogs {
namespace {

using test::MemoryWindow;
using test::Pick;
using test::ProfileEncoderCamera;
using test::Slide;

constexpr int kCodecList = IDC_VIDEO_CODEC_LIST, kResolutionList = IDC_VIDEO_RESOLUTION_LIST;
constexpr int kFrameRateList = IDC_VIDEO_FRAME_RATE_LIST, kUnusedList = IDC_VIDEO_UNUSED_LIST;
constexpr int kQualitySlider = IDC_VIDEO_QUALITY_SLIDER, kBitrateEdit = IDC_VIDEO_BITRATE_EDIT;
constexpr int kFrameRateSlider = IDC_VIDEO_FRAME_RATE_SLIDER, kGovSlider = IDC_VIDEO_GOV_SLIDER;
constexpr int kFrameRateValue = IDC_VIDEO_FRAME_RATE_VALUE;

// One camera and one open encoder dialog over its first profile's encoder.
struct Opened {
  explicit Opened(sim::MediaKind media, bool plus = false) : camera(Settings(media, plus)) {}
  static sim::CameraSettings Settings(sim::MediaKind media, bool plus) {
    sim::CameraSettings settings;
    settings.media = media;
    settings.plus_service = plus;
    return settings;
  }
  template <class Edit>
  bool Start(Edit&& edit) {
    camera.Camera().WithState(edit);
    if (!camera.LogIn()) return false;
    if (camera.Media2()) {
      const camera::MediaProfile profile = camera.Stores().media2_profiles.at(0);
      dialog.emplace(camera, profile, profile.token);
    } else {
      dialog.emplace(camera, *camera.Stores().media_profiles.at(0).video_encoder, "");
    }
    return dialog->OnInit(window);
  }
  bool Start() {
    return Start([](sim::CameraState&) {});
  }
  sim::VideoEncoder Encoder() {
    return camera.Camera().WithState([](sim::CameraState& state) { return state.profiles[0].encoder; });
  }
  void Apply() { dialog->OnControl(window, 1, platform::ControlEvent::kClicked); }

  ProfileEncoderCamera camera;
  MemoryWindow window{{kCodecList}};
  std::optional<EncoderDlg> dialog;
};

TEST(EncoderDialog, MediaFormFillsTheControlsFromTheOptions) {
  Opened opened(sim::MediaKind::kMediaOnly);
  ASSERT_TRUE(opened.Start());
  MemoryWindow& window = opened.window;
  EXPECT_EQ(window.caption, "Video Setting");
  EXPECT_EQ(window.controls[1075].text, "Codec :");
  EXPECT_EQ(
      opened.camera.SentOperations(),
      (std::vector<std::string>{"media/GetVideoEncoderConfigurationOptions", "device/GetCapabilities"}));
  EXPECT_EQ(window.controls[kCodecList].items, (std::vector<std::string>{"H264", "JPEG"}));
  EXPECT_EQ(window.Text(kCodecList), "H264");
  EXPECT_EQ(window.controls[kResolutionList].items.front(), "1920 x 1080");
  EXPECT_EQ(window.Text(kResolutionList), "1920 x 1080");
  EXPECT_TRUE(window.controls[kCodecList].read_only_edit);
  EXPECT_FALSE(window.controls[kFrameRateList].shown);
  EXPECT_FALSE(window.controls[kUnusedList].shown);
  const test::MemoryControl& gov = window.controls[kGovSlider];
  EXPECT_EQ(std::vector<int>({gov.slider_min, gov.slider_max, gov.slider_position}),
            std::vector<int>({1, 150, 50}));
  EXPECT_EQ(window.controls[kFrameRateSlider].slider_position, 25);
  EXPECT_EQ(window.controls[kQualitySlider].slider_max, 10);
  EXPECT_EQ(window.Text(kBitrateEdit), "4096");
}

TEST(EncoderDialog, GovLengthOutsideTheRangeStartsAtThirtyBroughtIntoIt) {
  struct Case {
    int gov, min, max, shown;
  };
  for (const Case c :
       {Case{100, 1, 60, 30}, Case{100, 1, 25, 25}, Case{10, 40, 100, 40}, Case{45, 1, 60, 45}}) {
    Opened opened(sim::MediaKind::kMediaOnly);
    ASSERT_TRUE(opened.Start([&](sim::CameraState& state) {
      state.profiles[0].encoder.gov_length = c.gov;
      state.profiles[0].encoder.options.gov_length = {c.min, c.max};
    }));
    EXPECT_EQ(opened.window.controls[kGovSlider].slider_position, c.shown) << c.gov << " " << c.min;
  }
}

TEST(EncoderDialog, JpegDisablesTheGovSlider) {
  Opened opened(sim::MediaKind::kMediaOnly);
  ASSERT_TRUE(opened.Start([](sim::CameraState& state) { state.profiles[0].encoder.encoding = "JPEG"; }));
  EXPECT_EQ(opened.window.Text(kCodecList), "JPEG");
  EXPECT_FALSE(opened.window.controls[kGovSlider].enabled);
}

TEST(EncoderDialog, MediaApplyWritesTheChangesThenThePlusCodec) {
  struct Case {
    const char* codec;
    const char* media_encoding;
    const char* plus_encoding;
  };
  for (const Case c :
       {Case{"H265", "H264", "H265"}, Case{"H264", "H264", "SVAC"}, Case{"JPEG", "JPEG", "SVAC"}}) {
    Opened opened(sim::MediaKind::kMediaOnly, true);
    ASSERT_TRUE(opened.Start([](sim::CameraState& state) {
      state.profiles[0].encoder.options.encodings = {"H264", "H265", "JPEG"};
    }));
    MemoryWindow& window = opened.window;
    ASSERT_EQ(window.controls[kCodecList].items, (std::vector<std::string>{"H264", "H265", "JPEG"}));
    Pick(window, *opened.dialog, kCodecList, c.codec);
    Pick(window, *opened.dialog, kResolutionList, "1280 x 720");
    Slide(window, *opened.dialog, kQualitySlider, 7);
    Slide(window, *opened.dialog, kFrameRateSlider, 12);
    if (std::string(c.codec) != "JPEG") Slide(window, *opened.dialog, kGovSlider, 40);
    window.SetText(kBitrateEdit, "2000");
    opened.camera.Camera().ClearRequests();
    opened.Apply();
    EXPECT_EQ(opened.camera.SentOperations(),
              (std::vector<std::string>{"media/SetVideoEncoderConfiguration",
                                        "media/SetVideoEncoderConfiguration", "media/GetProfiles"}));
    const sim::VideoEncoder encoder = opened.Encoder();
    EXPECT_EQ(std::vector<int>({encoder.width, encoder.height, encoder.bitrate_kbps}),
              std::vector<int>({1280, 720, 2000}));
    EXPECT_EQ(encoder.quality, 7);
    EXPECT_EQ(encoder.frame_rate, 12);
    const std::string body = opened.camera.SentOf("SetVideoEncoderConfiguration").at(0).body;
    EXPECT_NE(body.find(std::string("Encoding>") + c.media_encoding + "<"), std::string::npos) << c.codec;
    if (std::string(c.codec) == "JPEG") {
      EXPECT_EQ(body.find("H264>"), std::string::npos);
    } else {
      EXPECT_EQ(encoder.gov_length, 40);
      EXPECT_NE(body.find(">Baseline<"), std::string::npos);  // the first profile the options offer
    }
    EXPECT_EQ(encoder.plus.encoding, c.plus_encoding);
    EXPECT_EQ(encoder.plus.extend_encode_mode, "NORMAL");
    EXPECT_EQ(window.messages.at(0).text, "Success");
    EXPECT_EQ(window.messages.at(0).caption, "Video Encoder");
    EXPECT_EQ(opened.camera.filled_stream_combos, std::vector<int>{1});
    EXPECT_EQ(window.result, 1);
  }
}

TEST(EncoderDialog, RefusedMediaSetSkipsThePlusSetAndStillReadsAgain) {
  Opened opened(sim::MediaKind::kMediaOnly, true);
  ASSERT_TRUE(opened.Start());
  opened.camera.Camera().SetFault("SetVideoEncoderConfiguration", {.kind = sim::FaultKind::kSoapFault});
  opened.camera.Camera().ClearRequests();
  opened.Apply();
  EXPECT_EQ(opened.camera.SentOperations(),
            (std::vector<std::string>{"media/SetVideoEncoderConfiguration", "media/GetProfiles"}));
  EXPECT_EQ(opened.window.messages.at(0).text, "Error");
  EXPECT_EQ(opened.window.result, 1);
}

TEST(EncoderDialog, Media2FormOffersTheFrameRateListAndWritesThroughMedia2) {
  Opened opened(sim::MediaKind::kMedia2);
  ASSERT_TRUE(opened.Start());
  MemoryWindow& window = opened.window;
  EXPECT_EQ(opened.camera.SentOperations(),
            std::vector<std::string>{"media2/GetVideoEncoderConfigurationOptions"});
  EXPECT_NE(opened.camera.Sent().at(0).body.find(">Profile_1<"), std::string::npos);
  EXPECT_TRUE(window.controls[kFrameRateList].shown);
  EXPECT_FALSE(window.controls[kFrameRateSlider].shown);
  EXPECT_FALSE(window.controls[kFrameRateValue].shown);
  EXPECT_EQ(window.controls[kFrameRateList].items.size(), 7U);
  EXPECT_EQ(window.Text(kFrameRateList), "25");
  EXPECT_EQ(window.controls[kGovSlider].slider_position, 50);

  Pick(window, *opened.dialog, kResolutionList, "640 x 360");
  Pick(window, *opened.dialog, kFrameRateList, "10");
  Slide(window, *opened.dialog, kGovSlider, 20);
  window.SetText(kBitrateEdit, "1500");
  opened.camera.Camera().ClearRequests();
  opened.Apply();
  EXPECT_EQ(opened.camera.SentOperations(),
            (std::vector<std::string>{"media2/SetVideoEncoderConfiguration", "media2/GetProfiles"}));
  EXPECT_EQ(opened.camera.SentOf("SetVideoEncoderConfiguration").at(0).body.find("Profile="),
            std::string::npos);
  const sim::VideoEncoder encoder = opened.Encoder();
  EXPECT_EQ(std::vector<int>({encoder.width, encoder.height, encoder.bitrate_kbps, encoder.gov_length}),
            std::vector<int>({640, 360, 1500, 20}));
  EXPECT_EQ(encoder.frame_rate, 10);
  EXPECT_EQ(window.result, 1);
}

TEST(EncoderDialog, ApplySendsTheUseCountAndMulticastAsTheCameraGaveThem) {
  for (const sim::MediaKind media : {sim::MediaKind::kMedia2, sim::MediaKind::kMediaOnly}) {
    SCOPED_TRACE(media == sim::MediaKind::kMedia2 ? "media2" : "media");
    Opened opened(media);
    ASSERT_TRUE(opened.Start([](sim::CameraState& state) {
      state.profiles[0].encoder.use_count = 2;
      state.profiles[0].encoder.multicast = {.address = "239.1.2.3", .port = 5004, .ttl = 7};
    }));
    opened.Apply();
    const auto sets = opened.camera.SentOf("SetVideoEncoderConfiguration");
    ASSERT_FALSE(sets.empty());
    const std::string& body = sets[0].body;  // the plus service's set follows on the Media form
    EXPECT_NE(body.find("UseCount>2</"), std::string::npos) << body;
    EXPECT_NE(body.find("IPv4Address>239.1.2.3</"), std::string::npos) << body;
    EXPECT_NE(body.find("Port>5004</"), std::string::npos) << body;
    EXPECT_NE(body.find("TTL>7</"), std::string::npos) << body;
    EXPECT_EQ(opened.window.result, 1);
  }
}

TEST(EncoderDialog, Media2WithoutFrameRatesKeepsTheCamerasOwn) {
  Opened opened(sim::MediaKind::kMedia2);
  ASSERT_TRUE(
      opened.Start([](sim::CameraState& state) { state.profiles[0].encoder.options.frame_rates.clear(); }));
  EXPECT_FALSE(opened.window.controls[kFrameRateList].enabled);
  opened.Apply();
  EXPECT_EQ(opened.Encoder().frame_rate, 25);
  EXPECT_EQ(opened.window.result, 1);
}

TEST(EncoderDialog, ApplySendsNothingWithoutOptionsOrAResolution) {
  struct Case {
    const char* name;
    bool refuse_options;
    int width;
  };
  for (const Case c : {Case{"options refused", true, 1920}, Case{"size not offered", false, 1000}}) {
    for (const sim::MediaKind media : {sim::MediaKind::kMediaOnly, sim::MediaKind::kMedia2}) {
      Opened opened(media);
      if (c.refuse_options)
        opened.camera.Camera().SetFault("GetVideoEncoderConfigurationOptions",
                                        {.kind = sim::FaultKind::kSoapFault});
      ASSERT_TRUE(opened.Start([&](sim::CameraState& state) { state.profiles[0].encoder.width = c.width; }));
      opened.camera.Camera().ClearRequests();
      opened.Apply();
      EXPECT_TRUE(opened.camera.SentOperations().empty()) << c.name;
      EXPECT_EQ(opened.window.messages.at(0).text, "Error") << c.name;
      EXPECT_FALSE(opened.window.Ended()) << c.name;
    }
  }
}

TEST(EncoderDialog, BitrateIsCheckedBeforeAnythingIsSent) {
  struct Case {
    const char* typed;
    const char* prompt;
  };
  for (const Case c :
       {Case{"10000000", "Enter an integer between 0 and 9999999."}, Case{"-5", "Enter a positive integer."},
        Case{"", "Enter a positive integer."}, Case{"9999999", nullptr}}) {
    Opened opened(sim::MediaKind::kMedia2);
    ASSERT_TRUE(opened.Start());
    opened.window.SetText(kBitrateEdit, c.typed);
    opened.camera.Camera().ClearRequests();
    opened.Apply();
    if (c.prompt == nullptr) {
      EXPECT_NE(opened.camera.SentOf("SetVideoEncoderConfiguration").at(0).body.find(">9999999<"),
                std::string::npos);
      continue;
    }
    EXPECT_EQ(opened.window.messages.at(0).text, c.prompt);
    EXPECT_TRUE(opened.camera.SentOperations().empty()) << c.typed;
  }
}

TEST(EncoderDialog, MovingASliderPutsTheStoredBitrateBack) {
  Opened opened(sim::MediaKind::kMediaOnly);
  ASSERT_TRUE(opened.Start());
  opened.window.SetText(kBitrateEdit, "777");
  Slide(opened.window, *opened.dialog, kQualitySlider, 6);
  EXPECT_EQ(opened.window.Text(kBitrateEdit), "4096");
  EXPECT_EQ(opened.window.controls[1065].text, "6");
}

}  // namespace
}  // namespace quorix::ui::dialogs
