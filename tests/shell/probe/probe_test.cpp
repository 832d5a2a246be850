// The probe against a simulated camera: what the camera received, and what the connection learnt.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "probe_harness.h"

namespace quorix::test {
namespace {

using probe::kProbeFailed;
using probe::kProbeFirstLogin;
using probe::kProbeLoggedIn;
using probe::kProbeNotAuthorised;

// Runs whole probes and compares the requests that the camera received, the facts in the outcome
// and the addresses kept in the link with what each test arranged. A test fixes the camera's
// settings first, then changes its state or sets faults, then probes. A second probe on the same
// harness meets the same camera, so recorded requests add up unless they are cleared; loops that
// count requests therefore build a new harness for each case. A count of zero for an operation
// shows where a probe ended or which question it left out.
std::vector<std::string> OperationsOf(const std::vector<sim::RecordedRequest>& requests) {
  std::vector<std::string> operations;
  for (const auto& request : requests) {
    // The clock request is left out, so the list shows the probe's own steps and does not depend
    // on how often the clock is asked.
    if (request.operation != "GetSystemDateAndTime") operations.push_back(request.operation);
  }
  return operations;
}

TEST(Probe, AMedia2CameraIsAskedInOrderAndItsFactsAreKept) {
  ProbeHarness harness;
  const auto outcome = harness.Probe();
  ASSERT_EQ(outcome.result, kProbeLoggedIn);
  sim::SimulatedCamera& camera = harness.Camera();

  // The comparison is exact, so an extra, repeated or moved question fails as well as a missing
  // one. The video sources are asked before GetCapabilities, which means that step has to work
  // with the addresses from GetServices.
  const std::vector<std::string> expected = {"GetDeviceInformation",
                                             "GetNetworkInterfaces",
                                             "GetScopes",
                                             "GetServices",
                                             "GetVideoSourceConfigurations",
                                             "GetCapabilities",
                                             "GetProfiles",
                                             "GetNodes",
                                             "GetPresets",
                                             "GetOptions",
                                             "GetImagingSettings"};
  const auto requests = camera.Requests();
  EXPECT_EQ(OperationsOf(requests), expected);
  for (const auto& request : requests) {
    // ONVIF lets GetSystemDateAndTime be asked without a login, since a client may need the
    // camera's time to make its login token. The other requests must carry the login.
    if (request.operation != "GetSystemDateAndTime") {
      EXPECT_TRUE(request.authenticated) << request.operation;
    }
  }
  EXPECT_EQ(requests.front().operation, "GetSystemDateAndTime") << "the camera's clock comes first";

  const CameraFacts& facts = outcome.facts;
  EXPECT_EQ(facts.manufacturer, "SimCam");
  EXPECT_EQ(facts.model, "SC-1000");
  EXPECT_EQ(facts.firmware, "1.0.0");
  EXPECT_EQ(facts.camera_name, "sim-camera");
  EXPECT_EQ(facts.mac, (std::array<uint8_t, 6>{0x02, 0x00, 0x5e, 0x00, 0x00, 0x01}));
  // The harness puts 5 in the record's Timeout, a value that NormaliseTimeout leaves as it is.
  EXPECT_EQ(facts.timeout_seconds, 5);
  EXPECT_TRUE(facts.media2);
  EXPECT_TRUE(facts.imaging);
  EXPECT_TRUE(facts.events);
  EXPECT_EQ(facts.video_source_count, 1);

  const camera::ServiceAddresses& addresses = harness.Link().Addresses();
  EXPECT_EQ(addresses.device, camera.DeviceServiceUrl());
  EXPECT_EQ(addresses.media, camera.ServiceUrl("media"));
  EXPECT_EQ(addresses.media2, camera.ServiceUrl("media2"));
  EXPECT_EQ(addresses.ptz, camera.ServiceUrl("ptz"));
  EXPECT_EQ(addresses.imaging, camera.ServiceUrl("imaging"));
  EXPECT_EQ(addresses.events, camera.ServiceUrl("events"));

  ASSERT_EQ(facts.profiles.size(), 2u);
  EXPECT_TRUE(facts.profiles_from_media2);
  EXPECT_EQ(facts.profile_token, "Profile_1");
  EXPECT_EQ(facts.video_source_token, "VideoSource_1");
  EXPECT_TRUE(facts.ptz);
  // The sixteen low bits are set in both masks; a camera whose PTZ is switched off has 0 in both.
  EXPECT_EQ(facts.ptz_mask, 0xFFFFu);
  EXPECT_EQ(facts.ptz_mask2, 0xFFFFu);
  EXPECT_EQ(facts.max_presets, 255);
  EXPECT_EQ(facts.ptz_configuration_token, "PTZConfig_1");
  EXPECT_EQ(ElementText(harness.RequestsOf("GetPresets").at(0).body, "ProfileToken"), "Profile_1");
  // This is the value without an ONVIF.ini in the folder; a later test writes one whose type=2
  // arrives here as 2.
  EXPECT_EQ(facts.forced_transport, -1);
  EXPECT_EQ(harness.io.details, 1);
  // Only the length is compared, so the test does not depend on the moment it runs. A date, a T, a
  // time and a Z take 10 + 1 + 8 + 1 = 20 characters.
  EXPECT_EQ(harness.io.times.at(0).size(), 20u) << "the I/O details are asked with the camera's time";
  ASSERT_TRUE(facts.profile_flags);
}

// One refused login: arrange changes a camera that already listens, password is what the probe
// then logs in with, and result is the code it must return.
struct LoginCase {
  const char* name;
  std::function<void(ProbeHarness&)> arrange;
  std::string password;
  int result;
};

TEST(Probe, ARefusedLoginGivesTheResultThatItsFaultTextNames) {
  // GetDeviceInformation is the first question after the clock, so its answer decides the login. A
  // reason in capitals still counts as a first login, while "Device busy" names neither case and
  // stays a plain failure.
  const LoginCase cases[] = {
      {"wrong password", [](ProbeHarness&) {}, "wrong", kProbeNotAuthorised},
      {"first login", [](ProbeHarness& h) { h.Camera().SetAuthMode(sim::AuthMode::kFirstLogin); }, kPassword,
       kProbeFirstLogin},
      {"HTTP 401", [](ProbeHarness& h) { h.Camera().SetAuthMode(sim::AuthMode::kHttp401); }, kPassword,
       kProbeNotAuthorised},
      {"authentication word",
       [](ProbeHarness& h) {
         h.Camera().SetFault("GetDeviceInformation", {.reason = "Authentication failed"});
       },
       kPassword, kProbeNotAuthorised},
      {"first login in capitals",
       [](ProbeHarness& h) { h.Camera().SetFault("GetDeviceInformation", {.reason = "FIRSTLOGIN needed"}); },
       kPassword, kProbeFirstLogin},
      {"another fault",
       [](ProbeHarness& h) { h.Camera().SetFault("GetDeviceInformation", {.reason = "Device busy"}); },
       kPassword, kProbeFailed},
      {"no camera", [](ProbeHarness& h) { h.Camera().Stop(); }, kPassword, kProbeFailed},
  };
  for (const LoginCase& c : cases) {
    SCOPED_TRACE(c.name);
    ProbeHarness harness;
    // The camera has to run before arrange, because the last case stops it. Start also marks it as
    // started; otherwise Probe would start the stopped camera again and that case would test
    // nothing.
    harness.Start();
    c.arrange(harness);
    const auto outcome = harness.Probe(c.password);
    EXPECT_EQ(outcome.result, c.result);
    // GetNetworkInterfaces is the question that follows GetDeviceInformation, so a count of zero
    // means the probe went no further.
    EXPECT_EQ(harness.RequestsOf("GetNetworkInterfaces").size(), 0u) << "the probe ends at the refusal";
    EXPECT_TRUE(outcome.facts.profile_flags) << "the flag table is made whatever the answer";
  }
}

// A camera that answers from files: its clock, its identity and a refused GetServices with a detail.
void WriteRefusingServicesCamera(const TempFolder& folder, const std::string& detail) {
  // The envelope declares the prefixes env, tds, tt and ter that the bodies below use, so each
  // answer has to stand between head and tail to be readable XML.
  const std::string head =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><env:Envelope "
      "xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\" xmlns:tds=\"http://www.onvif.org/ver10/device/wsdl\" "
      "xmlns:tt=\"http://www.onvif.org/ver10/schema\" xmlns:ter=\"http://www.onvif.org/ver10/error\"><env:Body>";
  const std::string tail = "</env:Body></env:Envelope>";
  folder.Write(
      "device/GetSystemDateAndTime.xml",
      head +
          "<tds:GetSystemDateAndTimeResponse><tds:SystemDateAndTime><tt:DateTimeType>Manual</tt:DateTimeType>"
          "<tt:DaylightSavings>false</tt:DaylightSavings><tt:UTCDateTime><tt:Time><tt:Hour>10</tt:Hour>"
          "<tt:Minute>0</tt:Minute><tt:Second>0</tt:Second></tt:Time><tt:Date><tt:Year>2026</tt:Year>"
          "<tt:Month>1</tt:Month><tt:Day>5</tt:Day></tt:Date></tt:UTCDateTime></tds:SystemDateAndTime>"
          "</tds:GetSystemDateAndTimeResponse>" +
          tail);
  // The identity is answered normally, because the probe must get past the login to reach
  // GetServices.
  folder.Write(
      "device/GetDeviceInformation.xml",
      head +
          "<tds:GetDeviceInformationResponse><tds:Manufacturer>Replay</tds:Manufacturer><tds:Model>R-1"
          "</tds:Model><tds:FirmwareVersion>1</tds:FirmwareVersion><tds:SerialNumber>1</tds:SerialNumber>"
          "<tds:HardwareId>1</tds:HardwareId></tds:GetDeviceInformationResponse>" +
          tail);
  // The subcode and the reason are the same for both cases, so only the detail can change the
  // result. The detail is put in without escaping and must not contain markup characters.
  folder.Write(
      "device/GetServices.xml",
      head +
          "<env:Fault><env:Code><env:Value>env:Sender</env:Value><env:Subcode><env:Value>ter:NotAuthorized"
          "</env:Value></env:Subcode></env:Code><env:Reason><env:Text xml:lang=\"en\">Refused</env:Text>"
          "</env:Reason><env:Detail><env:Text>" +
          detail + "</env:Text></env:Detail></env:Fault>" + tail);
}

TEST(Probe, AGetServicesDetailThatSaysNotAuthorizedInSmallLettersRefusesTheLogin) {
  struct Case {
    const char* detail;
    int result;
    // Zero shows that the probe ended at GetServices, one that it went on and failed a step later.
    // Without this count the two failures would differ only in their result code.
    size_t capabilities_asked;
  };
  // The detail is compared as it stands: in capitals the probe goes on, here to a camera whose capabilities
  // were not recorded.
  for (const Case& c :
       {Case{"not authorized", kProbeNotAuthorised, 0}, Case{"Not Authorized", kProbeFailed, 1}}) {
    SCOPED_TRACE(c.detail);
    // Declared before the harness so that the folder is still there for as long as the camera that
    // answers from it.
    TempFolder replay;
    WriteRefusingServicesCamera(replay, c.detail);
    sim::CameraSettings settings;
    settings.replay_folder = replay.Path();
    ProbeHarness harness(settings);
    const auto outcome = harness.Probe();
    EXPECT_EQ(outcome.result, c.result);
    EXPECT_EQ(harness.RequestsOf("GetCapabilities").size(), c.capabilities_asked);
  }
}

TEST(Probe, AGetServicesFaultWithoutDetailGoesOnWithoutMedia2) {
  ProbeHarness harness;
  harness.Start();
  // The words stand in the reason here and the fault carries no detail, so they do not refuse the
  // login; the test before this one shows the same kind of words refusing it from the detail.
  harness.Camera().SetFault("GetServices", {.reason = "Sender not Authorized"});
  const auto outcome = harness.Probe();
  EXPECT_EQ(outcome.result, kProbeLoggedIn);
  EXPECT_FALSE(outcome.facts.media2);
  // With no media2 address of its own to use, the probe takes the profiles from the media service.
  EXPECT_FALSE(outcome.facts.profiles_from_media2);
  EXPECT_EQ(harness.Link().Addresses().media2, harness.Camera().ServiceUrl("media"))
      << "without Media2 in the services, the media address serves as the media2 address";
}

TEST(Probe, ACameraThatNamesNoNetworkInterfaceConnectsWithoutMacBrandFirmwareOrName) {
  // An empty list and a refused request are two ways to end up without an interface, and both must
  // lead to the same facts.
  const std::function<void(ProbeHarness&)> arrangements[] = {
      [](ProbeHarness& h) {
        h.Camera().WithState([](sim::CameraState& s) {
          s.interfaces.clear();
          s.conforming = false;  // the schemas ask for at least one interface
        });
      },
      [](ProbeHarness& h) { h.Camera().SetFault("GetNetworkInterfaces", {.reason = "not now"}); },
  };
  for (const auto& arrange : arrangements) {
    sim::CameraSettings settings;
    settings.manufacturer = "KESTRAVON_2";
    ProbeHarness harness(settings);
    harness.Start();
    arrange(harness);
    const auto outcome = harness.Probe();
    EXPECT_EQ(outcome.result, kProbeLoggedIn);
    EXPECT_EQ(outcome.facts.mac, (std::array<uint8_t, 6>{}));
    EXPECT_EQ(outcome.facts.brand_id, 0);
    // The camera does answer GetDeviceInformation, yet the firmware stays empty: this fact depends
    // on an interface having been named, not on the identity alone.
    EXPECT_EQ(outcome.facts.firmware, "");
    EXPECT_EQ(outcome.facts.camera_name, "");
    // The camera's name comes from its scopes. They are not asked for without an interface, which
    // is why camera_name is empty above although the login succeeds.
    EXPECT_EQ(harness.RequestsOf("GetScopes").size(), 0u);
  }
}

TEST(Probe, TwoNetworkInterfacesGiveTwoHardwareAddressesAndTheBrandId) {
  sim::CameraSettings settings;
  settings.manufacturer = "Kestravon_2";
  ProbeHarness harness(settings);
  // The new interface is added behind the one the camera already has, so its address must arrive
  // in mac2. It is written with dashes, which must give the same bytes as colons would.
  harness.Camera().WithState([](sim::CameraState& s) {
    s.interfaces.push_back({"eth1", "eth1", "00-11-22-AA-BB-CC", "10.0.0.9", 24, false});
  });
  const auto outcome = harness.Probe();
  ASSERT_EQ(outcome.result, kProbeLoggedIn);
  EXPECT_EQ(outcome.facts.mac2, (std::array<uint8_t, 6>{0x00, 0x11, 0x22, 0xAA, 0xBB, 0xCC}));
  EXPECT_EQ(outcome.facts.brand_id, 202);
}

TEST(Probe, AddressesNamedBehindAddressTranslationPointAtTheConnectionsHost) {
  // 127.0.0.12 holds the connection's host 127.0.0.1 as text, but it is another host.
  for (const char* advertised : {"127.0.0.12", "10.9.8.7"}) {
    SCOPED_TRACE(advertised);
    sim::CameraSettings settings;
    settings.advertised_host = advertised;
    // The camera does not listen on this port, so the probe must replace the port as well as the
    // host and keep only the path, such as /onvif/media. With either one left as advertised the
    // later questions would not arrive.
    settings.advertised_port = 8899;
    ProbeHarness harness(settings);
    const auto outcome = harness.Probe();
    ASSERT_EQ(outcome.result, kProbeLoggedIn);
    const std::string base = "http://127.0.0.1:" + std::to_string(harness.Camera().Port());
    const camera::ServiceAddresses& addresses = harness.Link().Addresses();
    EXPECT_EQ(addresses.media, base + "/onvif/media");
    EXPECT_EQ(addresses.media2, base + "/onvif/media2");
    EXPECT_EQ(addresses.ptz, base + "/onvif/ptz");
    EXPECT_EQ(addresses.imaging, base + "/onvif/imaging");
    EXPECT_EQ(addresses.events, base + "/onvif/events");
    EXPECT_EQ(harness.RequestsOf("GetProfiles").size(), 1u)
        << "the profiles were asked at the corrected address";
  }
}

TEST(Probe, AMediaOnlyCameraIsProbedThroughMedia) {
  sim::CameraSettings settings;
  settings.media = sim::MediaKind::kMediaOnly;
  // Four sources with one profile each give four profiles, enough to tell the picked profile from
  // the first one.
  settings.video_sources = 4;
  settings.profiles_per_source = 1;
  ProbeHarness harness(settings);
  // Positions count from 0, so 2 picks the third profile, Profile_3. The source token is not moved
  // along with it.
  harness.record.SetIndex = 2;
  const auto outcome = harness.Probe();
  ASSERT_EQ(outcome.result, kProbeLoggedIn);
  const CameraFacts& facts = outcome.facts;
  EXPECT_FALSE(facts.media2);
  EXPECT_FALSE(facts.profiles_from_media2);
  EXPECT_EQ(facts.profiles.size(), 4u);
  // The sources are counted at the media address that GetServices named, the capabilities coming later.
  EXPECT_EQ(harness.RequestsOf("GetVideoSources").size(), 1u);
  EXPECT_EQ(facts.video_source_count, 4);
  EXPECT_EQ(facts.profile_token, "Profile_3") << "the host's set index picks the profile";
  EXPECT_EQ(facts.video_source_token, "VideoSource_1") << "the first profile's source";
  EXPECT_EQ(harness.Link().Addresses().media2, harness.Camera().ServiceUrl("media"));
  // The stream pre-test compares frames with the encoders of this answer.
  sim::VideoEncoder encoder;
  // The expected size is read from the camera's own state, so the test does not repeat the
  // simulator's default numbers.
  harness.Camera().WithState([&](sim::CameraState& s) { encoder = s.profiles[0].encoder; });
  // The lines below dereference the encoder, so a missing one must end the test here.
  ASSERT_TRUE(facts.profiles[0].video_encoder);
  const std::optional<camera::Resolution> resolution = facts.profiles[0].video_encoder->resolution;
  EXPECT_TRUE(resolution.has_value());
  EXPECT_EQ(camera::MediaEncodingNumber(facts.profiles[0].video_encoder->encoding), 2);  // H.264
  // EXPECT_TRUE above does not stop the test, and value_or keeps it from reading an empty
  // optional: a default resolution is compared instead.
  EXPECT_EQ(resolution.value_or(camera::Resolution{}).width, encoder.width);
  EXPECT_EQ(resolution.value_or(camera::Resolution{}).height, encoder.height);
}

TEST(Probe, ACameraWithoutTheMediaServiceIsProbedThroughMedia2Alone) {
  sim::CameraSettings settings;
  settings.media = sim::MediaKind::kMedia2Only;
  ProbeHarness harness(settings);
  const auto outcome = harness.Probe();
  ASSERT_EQ(outcome.result, kProbeLoggedIn);
  EXPECT_TRUE(outcome.facts.profiles_from_media2);
  // The substitution works in one direction only: a missing media2 address is filled with the
  // media address, but a missing media address stays empty.
  EXPECT_TRUE(harness.Link().Addresses().media.empty());
  EXPECT_EQ(harness.Link().Addresses().media2, harness.Camera().ServiceUrl("media2"));
  // Goes through the whole run, so a single question sent to the media service on the way would
  // fail the test.
  for (const auto& request : harness.Camera().Requests()) EXPECT_NE(request.service, "media");
}

TEST(Probe, AMedia2RecordersChannelFindsItsProfileBySourceToken) {
  sim::CameraSettings settings;
  settings.video_sources = 3;
  settings.profiles_per_source = 1;
  ProbeHarness harness(settings);
  // A recorder that names the profiles of a channel after the channel's source.
  harness.Camera().WithState([](sim::CameraState& s) { s.profiles[2].token = "VideoSource_3"; });
  // CamNum counts from 0, so 2 means the third source, VideoSource_3. Just one profile carries
  // that text as its token, and with SetIndex untouched the first match is taken.
  harness.record.CamNum = 2;
  auto outcome = harness.Probe();
  ASSERT_EQ(outcome.result, kProbeLoggedIn);
  EXPECT_EQ(outcome.facts.video_source_count, 3);
  EXPECT_EQ(outcome.facts.video_source_tokens[0], "VideoSource_1");
  EXPECT_EQ(outcome.facts.video_source_tokens[2], "VideoSource_3");
  EXPECT_EQ(outcome.facts.video_source_token, "VideoSource_3");
  EXPECT_EQ(outcome.facts.profile_token, "VideoSource_3");

  harness.record.SetIndex = 1;  // a second match is wanted; there is none, so position 1 is taken
  outcome = harness.Probe();
  // Positions count from 0 here as well, so position 1 of the whole list is Profile_2, a profile
  // of another channel.
  EXPECT_EQ(outcome.facts.profile_token, "Profile_2");
}

TEST(Probe, TheHostsProfileNameBecomesThatProfilesToken) {
  ProbeHarness harness;
  // The host gives a profile's name while the camera is asked by token, so the probe looks the
  // name up: SubStream is the second profile, whose token is Profile_2.
  harness.env.requested_profile = "SubStream";
  auto outcome = harness.Probe();
  ASSERT_EQ(outcome.result, kProbeLoggedIn);
  EXPECT_EQ(outcome.facts.profile_token, "Profile_2");
  // The camera has one video source, so the second profile shares VideoSource_1 with the first.
  EXPECT_EQ(outcome.facts.imaging_options_source_token, "VideoSource_1");
  EXPECT_FALSE(outcome.facts.pan_tilt_velocity_space.empty());

  harness.env.requested_profile = "NoSuchProfile";
  outcome = harness.Probe();
  EXPECT_EQ(outcome.facts.profile_token, "NoSuchProfile") << "an unknown name stays as the token";

  // The name is emptied so that the index decides which profile is taken.
  harness.env.requested_profile.clear();
  // The camera has profiles at positions 0 and 1. The values -1, 2 and 1000 lie below the list,
  // just behind it and far behind it, and each falls back to the first profile.
  for (const int set_index : {-1, 2, 1000}) {
    harness.record.SetIndex = set_index;
    EXPECT_EQ(harness.Probe().facts.profile_token, "Profile_1") << set_index;
  }
}

TEST(Probe, ImagingOptionsAreAskedForTheProfilesSourceAlsoWhenTheHostNamedNone) {
  ProbeHarness harness;
  harness.Camera().WithState([](sim::CameraState& s) {
    // Fractions are cut toward zero, not rounded: -0.5 becomes 0 and 100.9 becomes 100, where
    // rounding would give 101.
    s.imaging_options.brightness = {-0.5, 100.9};
    s.imaging_options.sharpness = {1, 7};
  });
  const auto outcome = harness.Probe();
  ASSERT_EQ(outcome.result, kProbeLoggedIn);
  // The request must name the source of the chosen profile, although the host asked for no profile
  // by name.
  EXPECT_EQ(ElementText(harness.RequestsOf("GetOptions").at(0).body, "VideoSourceToken"), "VideoSource_1");
  EXPECT_EQ(outcome.facts.brightness.min, 0);
  EXPECT_EQ(outcome.facts.brightness.max, 100);
  EXPECT_EQ(outcome.facts.sharpness.min, 1);
  EXPECT_EQ(outcome.facts.sharpness.max, 7);
  EXPECT_EQ(outcome.facts.contrast.max, 100);
}

TEST(Probe, HundredsOfProfilesAndPresetsStayWithinTheirTables) {
  sim::CameraSettings settings;
  // The maker decides how a profile's number is read from its token, so the tokens below only give
  // numbers together with this name.
  settings.manufacturer = "UNIVIEW";
  ProbeHarness harness(settings);
  harness.Camera().WithState([](sim::CameraState& s) {
    // Taken as a copy, because clear() on the next line destroys the profile that front() refers
    // to.
    const sim::Profile model = s.profiles.front();
    s.profiles.clear();
    for (int i = 1; i <= 600; ++i) {
      sim::Profile profile = model;
      // The fifth number less one is the profile's number: ".../512/x" gives 511. Profile i stands
      // at position i - 1, so number and position agree in the checks below.
      profile.token = "token:1/1/1/1/" + std::to_string(i) + "/x";
      profile.name = "P" + std::to_string(i);
      s.profiles.push_back(profile);
    }
    for (int i = 1; i <= 300; ++i) {
      // The name has 40 letters before its number, longer than a stored preset name can hold.
      s.ptz_nodes[0].presets.push_back({std::to_string(i), std::string(40, 'n') + std::to_string(i)});
    }
  });
  const auto outcome = harness.Probe();
  ASSERT_EQ(outcome.result, kProbeLoggedIn);
  const CameraFacts& facts = outcome.facts;
  // The list of profiles keeps all 600, whereas the flag table is read only up to position 511,
  // the place of the 512th profile.
  EXPECT_EQ(facts.profiles.size(), 600u);
  ASSERT_TRUE(facts.profile_flags);
  const auto entries = facts.profile_flags->Entries();
  EXPECT_EQ(entries[0].present, 1);
  EXPECT_EQ(entries[511].number, 511);
  EXPECT_EQ(entries[511].present, 1);
  EXPECT_EQ(entries[511].ptz, 1);
  EXPECT_EQ(facts.profile_flags->Header().count, 0) << "filled from the answer, counted later";
  ASSERT_EQ(facts.presets.size(), 300u);
  // Cut to 31 characters, so the number at the end of the name is lost; the token is short enough
  // to stay whole and still tells the presets apart.
  EXPECT_STREQ(facts.presets[299].name, std::string(31, 'n').c_str());
  EXPECT_STREQ(facts.presets[299].token, "300");
}

TEST(Probe, ACameraOfTheLineThatMustBeActivatedFirstSaysSoWhenItsProfilesAreRefused) {
  struct Case {
    std::optional<int> state;  // nothing: not known
    int result;
  };
  // Status 0 turns the refused profiles into kProbeFirstLogin. Status 1 leaves them a plain
  // failure, and so does the third case, where the status cannot be asked.
  for (const Case& c : {Case{0, kProbeFirstLogin}, Case{1, kProbeFailed}, Case{std::nullopt, kProbeFailed}}) {
    sim::CameraSettings settings;
    settings.manufacturer = "Kestravon_7";
    ProbeHarness harness(settings);
    harness.Start();
    harness.Camera().SetFault("GetProfiles", {.reason = "not ready"});
    int asked = 0;
    // For the unknown state maker_active_status keeps its default, so the probe has to manage
    // without it.
    if (c.state) {
      // The lambda refers to asked and c, which both live longer than the Probe call below. It
      // receives the settings of the connection, user name included.
      harness.env.maker_active_status = [&](const camera::LinkSettings& camera) {
        ++asked;
        EXPECT_EQ(camera.user, kUser);
        return *c.state;
      };
    }
    EXPECT_EQ(harness.Probe().result, c.result);
    // The status is asked exactly once where it can be asked, and not at all otherwise.
    EXPECT_EQ(asked, c.state ? 1 : 0);
  }
}

TEST(Probe, TheInstallationAddsThePtzConfigurationToProfilesThatLackIt) {
  sim::CameraSettings settings;
  settings.media = sim::MediaKind::kMediaOnly;
  ProbeHarness harness(settings);
  // Only the second profile lacks PTZ, so exactly one AddPTZConfiguration is to be expected once
  // the option is on.
  harness.Camera().WithState([](sim::CameraState& s) { s.profiles[1].ptz = false; });

  auto outcome = harness.Probe();
  EXPECT_EQ(harness.RequestsOf("GetConfigurations").size(), 0u) << "not without the option";

  // Written between two probes of the same harness, so the second one has to read the file anew.
  // It holds two settings: the one that adds the configuration, and the type that becomes
  // forced_transport.
  harness.Folder().Write("ONVIF.ini", "[PTZConfig]\nAutoAddPTZNode=1\n[PROTOCAL]\ntype=2\n");
  // Removes the first probe's requests, so the counts below belong to the second probe alone.
  harness.Camera().ClearRequests();
  outcome = harness.Probe();
  ASSERT_EQ(outcome.result, kProbeLoggedIn);
  const auto added = harness.RequestsOf("AddPTZConfiguration");
  ASSERT_EQ(added.size(), 1u);
  // The request names the profile that lacks PTZ together with the configuration token that the
  // camera already uses.
  EXPECT_EQ(ElementText(added[0].body, "ProfileToken"), "Profile_2");
  EXPECT_EQ(ElementText(added[0].body, "ConfigurationToken"), "PTZConfig_1");
  EXPECT_TRUE(outcome.facts.ptz);
  EXPECT_EQ(outcome.facts.forced_transport, 2);

  // The camera now refuses; a failure switches the camera's PTZ off for the host.
  harness.Camera().WithState([](sim::CameraState& s) { s.profiles[0].ptz = false; });
  // The fault has an effect only if something is left to add, which is why a profile was stripped
  // of its PTZ just before.
  harness.Camera().SetFault("AddPTZConfiguration", {.reason = "refused"});
  outcome = harness.Probe();
  EXPECT_FALSE(outcome.facts.ptz);
  // The camera still offers its PTZ service, but both masks go to 0 along with the flag, so the
  // host sees no PTZ function at all.
  EXPECT_EQ(outcome.facts.ptz_mask, 0u);
  EXPECT_EQ(outcome.facts.ptz_mask2, 0u);
}

// Each block has a harness of its own and changes the maker or model name, so a difference from
// the ordinary run comes from that name. The last block also supplies the function that its maker
// needs.
TEST(Probe, ModelQuirks) {
  {
    SCOPED_TRACE("a recorder counts one source without asking");
    sim::CameraSettings settings;
    settings.model = "KV-NVR8";
    ProbeHarness harness(settings);
    EXPECT_EQ(harness.Probe().facts.video_source_count, 1);
    // An ordinary camera is asked this after GetServices; here the count of 1 is assumed from the
    // model name.
    EXPECT_EQ(harness.RequestsOf("GetVideoSourceConfigurations").size(), 0u);
  }
  {
    SCOPED_TRACE("its I/O is answered empty without asking");
    sim::CameraSettings settings;
    settings.manufacturer = "Grandstream";
    ProbeHarness harness(settings);
    const auto outcome = harness.Probe();
    EXPECT_FALSE(outcome.facts.query_io);
    // The I/O component is not called at all, so the empty record comes from the probe itself and
    // not from an empty answer.
    EXPECT_EQ(harness.io.details, 0);
    EXPECT_EQ(outcome.facts.io_detail.mask_04, 0u);
  }
  {
    SCOPED_TRACE("its first profile gets a metadata configuration");
    sim::CameraSettings settings;
    settings.manufacturer = "Bosch";
    settings.model = "DINION IP 4000i IR";
    ProbeHarness harness(settings);
    EXPECT_EQ(harness.Probe().result, kProbeLoggedIn);
    const auto added = harness.RequestsOf("AddMetadataConfiguration");
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(ElementText(added[0].body, "ProfileToken"), "Profile_1");
    EXPECT_EQ(ElementText(added[0].body, "ConfigurationToken"), "VideoSourceConfig_1");
  }
  {
    SCOPED_TRACE("the mixed-case line lists its presets over its own interface");
    sim::CameraSettings settings;
    settings.manufacturer = "Kestravon_2";
    ProbeHarness harness(settings);
    // Takes the place of GetPresets. The count of zero below shows that it is used instead of the
    // ONVIF question and not in addition to it.
    harness.env.maker_presets = [](const camera::LinkSettings&) {
      return std::optional<std::vector<StoredPreset>>({MakeStoredPreset("Door", "7")});
    };
    const auto outcome = harness.Probe();
    EXPECT_EQ(harness.RequestsOf("GetPresets").size(), 0u);
    ASSERT_EQ(outcome.facts.presets.size(), 1u);
    EXPECT_STREQ(outcome.facts.presets[0].token, "7");
  }
}

TEST(Probe, ACameraWithoutPtzIsAskedNoPtzQuestion) {
  sim::CameraSettings settings;
  settings.ptz = false;
  ProbeHarness harness(settings);
  const auto outcome = harness.Probe();
  ASSERT_EQ(outcome.result, kProbeLoggedIn);
  // The services named no PTZ address, so the questions below would have nowhere to go.
  EXPECT_TRUE(harness.Link().Addresses().ptz.empty());
  EXPECT_FALSE(outcome.facts.ptz);
  // GetNodes and GetPresets belong to an ordinary probe; GetConfigurations is asked when the
  // installation adds PTZ configurations.
  for (const char* operation : {"GetNodes", "GetPresets", "GetConfigurations"}) {
    EXPECT_EQ(harness.RequestsOf(operation).size(), 0u) << operation;
  }
}

TEST(Probe, CapabilitiesThatCannotBeReadFailTheProbe) {
  ProbeHarness harness;
  harness.Start();
  // Unlike a GetServices fault without a detail, which the probe passes over, this one ends it.
  harness.Camera().SetFault("GetCapabilities", {.reason = "no"});
  LogLines log;
  EXPECT_EQ(harness.Probe().result, kProbeFailed);
  // Exactly one line, so the failure is neither passed over in silence nor reported twice.
  EXPECT_EQ(log.Count("<ONVIF>Get Capabilities info failure"), 1);
  EXPECT_EQ(harness.RequestsOf("GetProfiles").size(), 0u);
}

TEST(Probe, NoPasswordReachesTheLog) {
  // Created before the harness, so lines written while the camera is set up are caught too.
  LogLines log;
  ProbeHarness harness;
  harness.Probe();
  // The second run takes the refusal path, whose log lines differ from those of a successful
  // login.
  harness.Probe("wrong-Secret9");
  EXPECT_EQ(log.All().find(kPassword), std::string::npos);
  EXPECT_EQ(log.All().find("wrong-Secret9"), std::string::npos);
  // Shows that log lines really were caught. On an empty log the two searches above would find
  // nothing and pass without testing anything.
  EXPECT_GT(log.Count("<VIDEO_SOURCE> Video Source IP(127.0.0.1) Count(1)"), 0);
}

}  // namespace
}  // namespace quorix::test
