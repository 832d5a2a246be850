// The maker's plus service: listed and marked in the capabilities when the camera has it, answering at the
// media and the device address, and keeping what is set.
#include "simulator/camera_fixture.h"

namespace quorix::sim::testing {
namespace {

constexpr char kPlusNs[] = "http://www.onvif.org/ver10/plus/wsdl";
constexpr char kPlusTypes[] = " xmlns:tplt=\"http://www.onvif.org/ver10/plus/schema\"";

std::string GetPlus(const std::string& token) {
  return Element("GetVideoEncoderConfiguration", kPlusNs,
                 "<ConfigurationToken>" + token + "</ConfigurationToken>");
}

std::string SetPlus(const std::string& token, const std::string& encoding, const std::string& type) {
  return Element("SetVideoEncoderConfiguration", kPlusNs,
                 "<Configuration token=\"" + token + "\"" + kPlusTypes + "><tt:Name>" + token +
                     "</tt:Name><tt:UseCount>1</tt:UseCount><tplt:Encoding>" + encoding +
                     "</tplt:Encoding><tplt:Smoothy>5</tplt:Smoothy><tplt:Bitratetype>" + type +
                     "</tplt:Bitratetype><tplt:ExtendEncodeMode><tplt:ExtendEncodeModeType>NORMAL"
                     "</tplt:ExtendEncodeModeType></tplt:ExtendEncodeMode></Configuration>");
}

CameraSettings PlusCamera(CameraSettings settings, bool plus) {
  settings.plus_service = plus;
  EncoderOptions h265;
  h265.encodings = {"H264", "H265"};
  settings.encoder_options = {h265,
                              EncoderOptions{}};  // the main stream can encode H.265, the sub stream not
  return settings;
}

TEST_F(CameraTest, PlusServiceIsListedAndMarkedOnlyWhenTheCameraHasIt) {
  for (const bool plus : {false, true}) {
    StartCamera(PlusCamera(DefaultSettings(), plus));
    const std::string services =
        Ask("/onvif/device_service",
            Element("GetServices", kDeviceNs, "<IncludeCapability>false</IncludeCapability>"))
            .body;
    EXPECT_EQ(services.find(std::string("<tds:Namespace>") + kPlusNs + "</tds:Namespace><tds:XAddr>" +
                            camera->ServiceUrl("media") + "<") != std::string::npos,
              plus);
    // The maker's element is the extension's first, where clients look for its H.265 mark.
    const std::string capabilities =
        Ask("/onvif/device_service", Element("GetCapabilities", kDeviceNs, "<Category>All</Category>")).body;
    EXPECT_EQ(capabilities.find("<tt:Extension><tplt:Plus><tplt:XAddr>") != std::string::npos, plus);
    EXPECT_EQ(capabilities.find("<tplt:H265>true</tplt:H265>") != std::string::npos, plus);
    EXPECT_EQ(Ask("/onvif/media", GetPlus("VideoEncoderConfig_1")).status, plus ? 200 : 500);
    camera->Stop();
  }
}

TEST_F(CameraTest, PlusAnswersAnEncodingForAnH265EncoderAtBothAddresses) {
  StartCamera(PlusCamera(DefaultSettings(), true));
  for (const char* path : {"/onvif/media", "/onvif/device_service"}) {
    const std::string main = Ask(path, GetPlus("VideoEncoderConfig_1")).body;
    EXPECT_EQ(Find(main, "Encoding"), "H265") << path;
    EXPECT_EQ(Find(main, "Bitratetype"), "vbr") << path;
    EXPECT_EQ(CountOf(Ask(path, GetPlus("VideoEncoderConfig_2")).body, "Encoding"), 0u) << path;
  }
  EXPECT_EQ(Ask("/onvif/media", GetPlus("Nope")).status, 400);
}

TEST_F(CameraTest, PlusSettingsAreKeptAndChooseTheEncoding) {
  StartCamera(PlusCamera(DefaultSettings(), true));
  ASSERT_EQ(Ask("/onvif/media", SetPlus("VideoEncoderConfig_1", "H265", "cbr")).status, 200);
  const VideoEncoder main = camera->WithState([](CameraState& s) { return s.profiles[0].encoder; });
  EXPECT_EQ(main.encoding, "H265");
  EXPECT_EQ(main.plus.bitrate_type, "cbr");
  EXPECT_EQ(main.plus.extend_encode_mode, "NORMAL");
  EXPECT_EQ(main.plus.smoothy, 5);
  EXPECT_EQ(main.plus.sets, 1);
  const std::string read = Ask("/onvif/device_service", GetPlus("VideoEncoderConfig_1")).body;
  EXPECT_EQ(Find(read, "Bitratetype"), "cbr");
  EXPECT_EQ(Find(read, "ExtendEncodeModeType"), "NORMAL");

  // SVAC turns the encoder back to H.264; the sub stream cannot take H.265 at all.
  ASSERT_EQ(Ask("/onvif/device_service", SetPlus("VideoEncoderConfig_1", "SVAC", "vbr")).status, 200);
  EXPECT_EQ(camera->WithState([](CameraState& s) { return s.profiles[0].encoder.encoding; }), "H264");
  EXPECT_EQ(Ask("/onvif/media", SetPlus("VideoEncoderConfig_2", "H265", "vbr")).status, 400);
  EXPECT_EQ(Ask("/onvif/media", SetPlus("VideoEncoderConfig_2", "H264", "vbr")).status, 400);
  EXPECT_EQ(Ask("/onvif/media", SetPlus("VideoEncoderConfig_2", "SVAC", "fast")).status, 400);
  EXPECT_EQ(camera->WithState([](CameraState& s) { return s.profiles[1].encoder.plus.sets; }), 0);
}

}  // namespace
}  // namespace quorix::sim::testing
