// The imaging options follow the camera's settings, each range and group removable; what is set within them
// is told again by GetImagingSettings.
#include "simulator/camera_fixture.h"

namespace quorix::sim::testing {
namespace {

constexpr char kImaging[] = "/onvif/imaging";
constexpr char kSource[] = "<VideoSourceToken>VideoSource_1</VideoSourceToken>";

std::string SetSettings(const std::string& settings) {
  return Element("SetImagingSettings", kImagingNs,
                 std::string(kSource) + "<ImagingSettings>" + settings + "</ImagingSettings>");
}

TEST_F(CameraTest, ImagingOptionsTellTheSettingsRangesAndLeaveOutWhatTheCameraLacks) {
  CameraSettings settings = DefaultSettings();
  settings.imaging_options.brightness = FloatRange{-10, 10};
  settings.imaging_options.contrast.reset();
  settings.imaging_options.wide_dynamic_range.reset();
  settings.imaging_options.white_balance->yb_gain.reset();
  settings.imaging_options.backlight_compensation->level.reset();
  StartCamera(settings);

  const std::string body = Ask(kImaging, Element("GetOptions", kImagingNs, kSource)).body;
  EXPECT_NE(body.find("<tt:Brightness><tt:Min>-10</tt:Min><tt:Max>10</tt:Max></tt:Brightness>"),
            std::string::npos);
  EXPECT_NE(body.find("<tt:YrGain><tt:Min>0</tt:Min><tt:Max>255</tt:Max></tt:YrGain>"), std::string::npos);
  EXPECT_NE(body.find("<tt:Iris><tt:Min>0</tt:Min><tt:Max>12</tt:Max></tt:Iris>"), std::string::npos);
  for (const char* gone : {"Contrast", "WideDynamicRange", "YbGain", "Level"}) {
    EXPECT_EQ(CountOf(body, gone), 0u) << gone;
  }
  for (const char* kept :
       {"ColorSaturation", "Sharpness", "BacklightCompensation", "Exposure", "WhiteBalance"}) {
    EXPECT_EQ(CountOf(body, kept), 1u) << kept;
  }
  EXPECT_EQ(CountOf(body, "IrCutFilterModes"), 3u);

  // What the options lack, or hold outside their ranges, is refused as a whole; an unknown mode breaks the
  // schemas too.
  camera->WithState([](CameraState& s) { s.conforming = false; });
  for (const std::string refused :
       {"<tt:Contrast>5</tt:Contrast>", "<tt:Brightness>11</tt:Brightness>",
        "<tt:WideDynamicRange><tt:Mode>ON</tt:Mode></tt:WideDynamicRange>",
        "<tt:BacklightCompensation><tt:Mode>ON</tt:Mode><tt:Level>3</tt:Level></tt:BacklightCompensation>",
        "<tt:WhiteBalance><tt:Mode>MANUAL</tt:Mode><tt:CrGain>256</tt:CrGain></tt:WhiteBalance>",
        "<tt:Exposure><tt:Mode>MANUAL</tt:Mode><tt:MaxGain>101</tt:MaxGain></tt:Exposure>",
        "<tt:Brightness>1</tt:Brightness><tt:IrCutFilter>DAY</tt:IrCutFilter>"}) {
    EXPECT_EQ(Ask(kImaging, SetSettings(refused)).status, 400) << refused;
  }
  EXPECT_EQ(camera->WithState([](CameraState& s) { return s.imaging.at("VideoSource_1").brightness; }), 50);
}

TEST_F(CameraTest, ImagingSettingsThatAreSetAreToldAgainWhole) {
  StartCamera();
  ASSERT_EQ(Ask(kImaging, SetSettings("<tt:IrCutFilter>ON</tt:IrCutFilter>")).status, 200);
  ASSERT_EQ(
      Ask(kImaging,
          SetSettings(
              "<tt:BacklightCompensation><tt:Mode>ON</tt:Mode><tt:Level>20</tt:Level>"
              "</tt:BacklightCompensation><tt:Brightness>61</tt:Brightness><tt:Exposure><tt:Mode>"
              "MANUAL</tt:Mode><tt:Priority>FrameRate</tt:Priority><tt:Window bottom=\"0.75\" "
              "top=\"0.1\" right=\"0.5\" left=\"0.25\"/><tt:MinExposureTime>20</tt:MinExposureTime><tt:MaxIris>8</tt:MaxIris>"
              "<tt:Gain>30</tt:Gain></tt:Exposure><tt:WideDynamicRange><tt:Mode>ON</tt:Mode>"
              "<tt:Level>70</tt:Level></tt:WideDynamicRange><tt:WhiteBalance><tt:Mode>MANUAL"
              "</tt:Mode><tt:CrGain>100</tt:CrGain><tt:CbGain>90</tt:CbGain></tt:WhiteBalance>"))
          .status,
      200);

  const std::string body = Ask(kImaging, Element("GetImagingSettings", kImagingNs, kSource)).body;
  const std::pair<const char*, const char*> expected[] = {
      {"IrCutFilter", "ON"},
      {"Brightness", "61"},
      {"Priority", "FrameRate"},
      {"MinExposureTime", "20"},
      {"MaxExposureTime", "40000"},
      {"MaxIris", "8"},
      {"Gain", "30"},
      {"CrGain", "100"},
      {"CbGain", "90"},
      {"Sharpness", "50"},
  };
  for (const auto& [name, value] : expected) EXPECT_EQ(Find(body, name), value) << name;
  EXPECT_NE(body.find("<tt:BacklightCompensation><tt:Mode>ON</tt:Mode><tt:Level>20</tt:Level>"),
            std::string::npos);
  EXPECT_NE(body.find("<tt:WideDynamicRange><tt:Mode>ON</tt:Mode><tt:Level>70</tt:Level>"),
            std::string::npos);
  EXPECT_NE(body.find("<tt:Window bottom=\"0.75\" top=\"0.1\" right=\"0.5\" left=\"0.25\"/>"),
            std::string::npos);
}

}  // namespace
}  // namespace quorix::sim::testing
