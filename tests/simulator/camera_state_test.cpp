// What a client sets, the camera keeps and tells again; what it plays follows its settings.
#include <vector>

#include "simulator/camera_fixture.h"

namespace quorix::sim::testing {
namespace {

// These tests drive a simulated camera through its SOAP services and check that what a client
// writes is what later requests read, while refused writes leave the state as it was. Every test
// starts its own camera, so no state passes from one test to another and settings have to be
// filled in before StartCamera. Requests go out through Ask, or through Post where the token or
// the envelope must differ from the usual one. Answers are examined by local element name with
// Find and CountOf, or by a plain text search where a prefix, an attribute or the end of a value
// matters.
constexpr char kDevice[] = "/onvif/device_service";
// Starts with a space because it is pasted straight after an element name inside a start tag that
// is still open, as in "<UTCDateTime" + kTt + ">".
constexpr char kTt[] = " xmlns:tt=\"http://www.onvif.org/ver10/schema\"";

TEST_F(CameraTest, HostnameThatIsSetIsReadBack) {
  StartCamera();
  EXPECT_EQ(Ask(kDevice, Element("SetHostname", kDeviceNs, "<Name>gate-4</Name>")).status, 200);
  EXPECT_EQ(Find(Ask(kDevice, Element("GetHostname", kDeviceNs)).body, "Name"), "gate-4");
  EXPECT_EQ(Ask(kDevice, Element("SetHostname", kDeviceNs, "<Name>bad name;rm</Name>")).status, 400);
  // Looks into the camera's state directly rather than through another request, to show that the
  // name refused with 400 did not replace the earlier one.
  EXPECT_EQ(camera->WithState([](CameraState& s) { return s.hostname; }), "gate-4");
}

TEST_F(CameraTest, ManualTimeMovesTheClockThatTokensAreCheckedAgainst) {
  StartCamera();
  // The UTCDateTime start tag is left unclosed in the first literal so that the tt namespace can
  // be added to it; the literal after kTt begins with the missing ">".
  const std::string set =
      "<DateTimeType>Manual</DateTimeType><DaylightSavings>false</DaylightSavings><UTCDateTime" +
      std::string(kTt) +
      "><tt:Time><tt:Hour>10</tt:Hour><tt:Minute>20</tt:Minute><tt:Second>30</tt:Second></tt:Time><tt:Date>"
      "<tt:Year>2031</tt:Year><tt:Month>5</tt:Month><tt:Day>6</tt:Day></tt:Date></UTCDateTime>";
  ASSERT_EQ(Ask(kDevice, Element("SetSystemDateAndTime", kDeviceNs, set)).status, 200);

  // Asked without a token, so that reading the clock back does not depend on which clock a token
  // was made by.
  const HttpReply time = Ask(kDevice, Element("GetSystemDateAndTime", kDeviceNs), false);
  EXPECT_EQ(Find(time.body, "Year"), "2031");
  EXPECT_EQ(Find(time.body, "Hour"), "10");
  // A token on the computer's clock is now years off; one on the camera's clock is fresh.
  EXPECT_EQ(Ask(kDevice, Element("GetHostname", kDeviceNs)).status, 400);
  // The token's time is one second after the 10:20:30 that was set, close enough to the camera's
  // clock to be accepted.
  const std::string on_camera_clock = SecurityHeader({kUser, kPassword, "2031-05-06T10:20:31Z"});
  EXPECT_EQ(
      Post(camera->Port(), kDevice, Envelope(Element("GetHostname", kDeviceNs), on_camera_clock)).status,
      200);
}

// Follows one preset through its whole life: move, store, list, remove, and then a recall that
// must fail. Each step needs the state left by the one before, hence the ASSERTs on the statuses
// in between.
TEST_F(CameraTest, PresetKeepsThePositionItWasSetAt) {
  StartCamera();
  const std::string profile = "<ProfileToken>Profile_1</ProfileToken>";
  const std::string move =
      profile +
      "<Position><PanTilt x=\"0.25\" y=\"-0.5\" xmlns=\"http://www.onvif.org/ver10/schema\"/></Position>";
  ASSERT_EQ(Ask("/onvif/ptz", Element("AbsoluteMove", kPtzNs, move)).status, 200);
  const HttpReply set =
      Ask("/onvif/ptz", Element("SetPreset", kPtzNs, profile + "<PresetName>Door</PresetName>"));
  ASSERT_EQ(set.status, 200);
  // The token is taken from the camera's answer and reused below, so the test does not depend on
  // how this camera names its presets.
  const std::string token = Find(set.body, "PresetToken");

  const HttpReply presets = Ask("/onvif/ptz", Element("GetPresets", kPtzNs, profile));
  EXPECT_EQ(Find(presets.body, "Name"), "Door");
  // A literal text match: it holds only if the camera writes x before y and prints the numbers in
  // the same short form in which the move sent them.
  EXPECT_NE(presets.body.find("x=\"0.25\" y=\"-0.5\""), std::string::npos);
  ASSERT_EQ(
      Ask("/onvif/ptz", Element("RemovePreset", kPtzNs, profile + "<PresetToken>" + token + "</PresetToken>"))
          .status,
      200);
  // CountOf compares whole local names, so neither GetPresetsResponse nor PresetToken is counted
  // as a Preset.
  EXPECT_EQ(CountOf(Ask("/onvif/ptz", Element("GetPresets", kPtzNs, profile)).body, "Preset"), 0u);
  EXPECT_EQ(
      Ask("/onvif/ptz", Element("GotoPreset", kPtzNs, profile + "<PresetToken>" + token + "</PresetToken>"))
          .status,
      400);
}

TEST_F(CameraTest, ACameraOfItsOwnTokensNamesPresetsItselfAndRefusesAnEmptyToken) {
  CameraSettings settings = DefaultSettings();
  settings.own_preset_tokens = true;
  StartCamera(settings);
  const std::string profile = "<ProfileToken>Profile_1</ProfileToken>";
  const HttpReply set =
      Ask("/onvif/ptz", Element("SetPreset", kPtzNs, profile + "<PresetName>7</PresetName>"));
  ASSERT_EQ(set.status, 200);
  // The token comes from the camera's own numbering and not from the preset name, which is why the
  // name is a different number, 7.
  EXPECT_EQ(Find(set.body, "PresetToken"), "PresetToken_1");
  const HttpReply empty =
      Ask("/onvif/ptz",
          Element("SetPreset", kPtzNs, profile + "<PresetName>8</PresetName><PresetToken></PresetToken>"));
  EXPECT_EQ(empty.status, 400);
  // Still one preset: the request with the empty token was refused before it could add "8" to the
  // list.
  EXPECT_EQ(CountOf(Ask("/onvif/ptz", Element("GetPresets", kPtzNs, profile)).body, "Preset"), 1u);
}

// The missing service has to be consistent wherever a client could learn of it: the service list,
// the full capabilities, the single capability category and the service path itself.
TEST_F(CameraTest, ACameraWithoutImagingNamesNoneAndServesNone) {
  CameraSettings settings = DefaultSettings();
  settings.no_imaging = true;
  StartCamera(settings);
  const std::string services =
      Ask(kDevice, Element("GetServices", kDeviceNs, "<IncludeCapability>false</IncludeCapability>")).body;
  // The ">" and "<" around the namespace make it match as the whole text of an element, so an
  // xmlns declaration in an attribute would not count.
  EXPECT_EQ(services.find(std::string(">") + kImagingNs + "<"), std::string::npos);
  // Shows that the list does name other services, so the check above cannot pass merely because
  // the answer is empty.
  EXPECT_NE(services.find(std::string(">") + kMedia2Ns + "<"), std::string::npos);
  const HttpReply all = Ask(kDevice, Element("GetCapabilities", kDeviceNs, "<Category>All</Category>"));
  EXPECT_EQ(all.status, 200);
  EXPECT_EQ(CountOf(all.body, "Imaging"), 0u);
  EXPECT_EQ(Ask(kDevice, Element("GetCapabilities", kDeviceNs, "<Category>Imaging</Category>")).status, 500);
  EXPECT_EQ(Ask("/onvif/imaging",
                Element("GetOptions", kImagingNs, "<VideoSourceToken>VideoSource_1</VideoSourceToken>"))
                .status,
            404);
}

TEST_F(CameraTest, ASoap11CameraRefusesSoap12EnvelopesWithAVersionMismatch) {
  CameraSettings settings = DefaultSettings();
  settings.soap11_only = true;
  StartCamera(settings);
  const std::string hostname = Element("GetHostname", kDeviceNs);
  const HttpReply refused =
      Post(camera->Port(), kDevice, Envelope(hostname, SecurityHeader({kUser, kPassword})));
  EXPECT_EQ(refused.status, 500);
  EXPECT_EQ(Find(refused.body, "faultcode"), "SOAP-ENV:VersionMismatch");
  EXPECT_NE(refused.body.find("http://schemas.xmlsoap.org/soap/envelope/"), std::string::npos);
  // The same operation and credentials as before; the last argument of Envelope, false, is the one
  // difference and selects the older envelope.
  const HttpReply answered =
      Post(camera->Port(), kDevice, Envelope(hostname, SecurityHeader({kUser, kPassword}), false));
  EXPECT_EQ(answered.status, 200);
  EXPECT_EQ(Find(answered.body, "Name"), "sim-camera");
  EXPECT_EQ(camera->RequestCount("GetHostname"), 2u) << "both were received";
}

TEST_F(CameraTest, ImagingSettingOutsideItsRangeIsRefusedAndChangesNothing) {
  StartCamera();
  // Takes the brightness as text, so that the value reaches the camera exactly as written, whether
  // in range or not.
  auto set = [&](const std::string& brightness) {
    return Ask(
        "/onvif/imaging",
        Element("SetImagingSettings", kImagingNs,
                "<VideoSourceToken>VideoSource_1</VideoSourceToken><ImagingSettings" + std::string(kTt) +
                    "><tt:Brightness>" + brightness + "</tt:Brightness></ImagingSettings>"));
  };
  EXPECT_EQ(set("101").status, 400);
  EXPECT_EQ(set("72.5").status, 200);
  const HttpReply read = Ask("/onvif/imaging", Element("GetImagingSettings", kImagingNs,
                                                       "<VideoSourceToken>VideoSource_1</VideoSourceToken>"));
  EXPECT_EQ(Find(read.body, "Brightness"), "72.5");
}

struct KindCase {
  const char* name;
  MediaKind media;
  int sources;
  int profiles_per_source;
  bool media_path, media2_path;
  // Profile counts for the first sources, in order. Sources beyond the end of the list fall back
  // to profiles_per_source, so an empty list gives all of them the same number.
  std::vector<int> profiles_by_source{};
};

// The last row mixes both rules: three sources with the list {1, 5} and a default of 2 give 1 + 5
// + 2 = 8 profiles.
const KindCase kKinds[] = {
    {"media_only", MediaKind::kMediaOnly, 1, 2, true, false},
    {"media2", MediaKind::kMedia2, 1, 3, true, true},
    {"media2_only", MediaKind::kMedia2Only, 1, 1, false, true},
    {"four_channels", MediaKind::kMedia2, 4, 2, true, true},
    {"uneven_channels", MediaKind::kMedia2, 3, 2, true, true, {1, 5}},
};

// CameraTest already derives from ::testing::Test, so the parameter is added through
// WithParamInterface; TestWithParam would bring in a second Test base.
class CameraKind : public CameraTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(CameraKind, ServesTheServicesSourcesAndProfilesOfItsKind) {
  const KindCase& k = GetParam();
  CameraSettings settings = DefaultSettings();
  settings.media = k.media;
  settings.video_sources = k.sources;
  settings.profiles_per_source = k.profiles_per_source;
  settings.profiles_by_source = k.profiles_by_source;
  settings.manufacturer = "ACME";
  settings.model = "NVR-9";
  StartCamera(settings);

  const HttpReply info = Ask(kDevice, Element("GetDeviceInformation", kDeviceNs));
  EXPECT_EQ(Find(info.body, "Manufacturer"), "ACME");
  EXPECT_EQ(Find(info.body, "Model"), "NVR-9");
  const HttpReply services =
      Ask(kDevice, Element("GetServices", kDeviceNs, "<IncludeCapability>true</IncludeCapability>"));
  EXPECT_EQ(services.body.find(std::string("<tds:Namespace>") + kMedia2Ns) != std::string::npos,
            k.media2_path);
  // The trailing "<" pins the end of the address; without it, the media address would also match
  // as the beginning of the media2 one.
  EXPECT_EQ(services.body.find(camera->ServiceUrl("media") + "<") != std::string::npos, k.media_path);

  size_t profiles = 0;
  for (int s = 0; s < k.sources; ++s) {
    const size_t source = static_cast<size_t>(s);
    profiles += static_cast<size_t>(source < k.profiles_by_source.size() ? k.profiles_by_source[source]
                                                                         : k.profiles_per_source);
  }
  const HttpReply media = Ask("/onvif/media", Element("GetProfiles", kMediaNs));
  const HttpReply media2 = Ask("/onvif/media2", Element("GetProfiles", kMedia2Ns, "<Type>All</Type>"));
  EXPECT_EQ(media.status, k.media_path ? 200 : 404);
  EXPECT_EQ(media2.status, k.media2_path ? 200 : 404);
  if (k.media_path) {
    EXPECT_EQ(CountOf(media.body, "Profiles"), profiles);
  }
  if (k.media2_path) {
    EXPECT_EQ(CountOf(media2.body, "Profiles"), profiles);
    // Sources are numbered from 1, so this is the highest one. Finding it in a profile shows that
    // the profiles reach the last channel and do not all sit on the first.
    const std::string last_source = "VideoSource_" + std::to_string(k.sources);
    EXPECT_NE(media2.body.find("<tt:SourceToken>" + last_source + "</tt:SourceToken>"), std::string::npos);
    const HttpReply configurations = Ask("/onvif/media2", Element("GetVideoSourceConfigurations", kMedia2Ns));
    // One configuration per source, however many profiles share it: three for uneven_channels,
    // although that camera has eight profiles.
    EXPECT_EQ(CountOf(configurations.body, "Configurations"), static_cast<size_t>(k.sources));
  }
  const HttpReply sources = Ask("/onvif/media", Element("GetVideoSources", kMediaNs));
  if (k.media_path) {
    EXPECT_EQ(CountOf(sources.body, "VideoSources"), static_cast<size_t>(k.sources));
  }
}

// The row's name becomes the test's suffix, so it must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, CameraKind, ::testing::ValuesIn(kKinds),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// The test still connects to the camera's real port; the advertised host and port appear just in
// the addresses inside the answers.
TEST_F(CameraTest, AddressesNameTheAdvertisedHostForClientsToCorrect) {
  CameraSettings settings = DefaultSettings();
  settings.advertised_host = "10.0.0.5";
  settings.advertised_port = 8000;
  StartCamera(settings);
  const HttpReply capabilities =
      Ask(kDevice, Element("GetCapabilities", kDeviceNs, "<Category>All</Category>"));
  EXPECT_NE(capabilities.body.find("<tt:XAddr>http://10.0.0.5:8000/onvif/ptz</tt:XAddr>"), std::string::npos);
  const HttpReply uri = Ask(
      "/onvif/media2",
      Element("GetStreamUri", kMedia2Ns, "<Protocol>RTSP</Protocol><ProfileToken>Profile_2</ProfileToken>"));
  // The stream address takes the advertised host but keeps port 554: advertised_port applies to
  // the HTTP addresses, not to RTSP.
  EXPECT_EQ(Find(uri.body, "Uri"), "rtsp://10.0.0.5:554/Streaming/Profile_2");
}

}  // namespace
}  // namespace quorix::sim::testing
