// The media service's audio, analytics and metadata configurations, and the profiles that clients make and
// fill with configurations by token.
#include "simulator/camera_fixture.h"

namespace quorix::sim::testing {
namespace {

constexpr char kMedia[] = "/onvif/media";

std::string Tokens(const std::string& profile, const std::string& configuration) {
  return "<ProfileToken>" + profile + "</ProfileToken><ConfigurationToken>" + configuration +
         "</ConfigurationToken>";
}

// The body of a complete SetAudioEncoderConfiguration. The three parameters are the values that
// the camera checks against its options; name, multicast address and session timeout are fixed,
// and the test reads them back by value. The token is fixed too, so a request for another one is
// made by replacing it in the finished text. The tt: prefix is bound by the operation element that
// Element() writes around this.
std::string AudioEncoderRequest(const std::string& encoding, int bitrate, int sample_rate) {
  return "<Configuration token=\"AudioEncoderConfig_1\"><tt:Name>Voice</tt:Name><tt:UseCount>0</tt:UseCount>"
         "<tt:Encoding>" +
         encoding + "</tt:Encoding><tt:Bitrate>" + std::to_string(bitrate) + "</tt:Bitrate><tt:SampleRate>" +
         std::to_string(sample_rate) +
         "</tt:SampleRate><tt:Multicast><tt:Address><tt:Type>IPv4</tt:Type><tt:IPv4Address>239.0.0.7"
         "</tt:IPv4Address></tt:Address><tt:Port>5004</tt:Port><tt:TTL>4</tt:TTL><tt:AutoStart>false"
         "</tt:AutoStart></tt:Multicast><tt:SessionTimeout>PT20S</tt:SessionTimeout></Configuration>"
         "<ForcePersistence>false</ForcePersistence>";
}

TEST_F(CameraTest, EachVideoSourceHasAudioAnalyticsAndMetadataConfigurationsThatNoProfileHoldsAtFirst) {
  CameraSettings settings = DefaultSettings();
  settings.video_sources = 2;
  StartCamera(settings);

  const std::string sources = Ask(kMedia, Element("GetAudioSourceConfigurations", kMediaNs)).body;
  // Elements with exactly this name are counted: the outer GetAudioSourceConfigurationsResponse
  // contains the word too and is not among the 2.
  EXPECT_EQ(CountOf(sources, "Configurations"), 2u);
  EXPECT_EQ(Find(sources, "SourceToken"), "AudioSource_1");
  // Zero, as the count follows the profiles that hold the configuration; it becomes 1 in the
  // created-profile test once a profile takes it.
  EXPECT_EQ(Find(sources, "UseCount"), "0");
  const std::string encoders = Ask(kMedia, Element("GetAudioEncoderConfigurations", kMediaNs)).body;
  EXPECT_NE(encoders.find("token=\"AudioEncoderConfig_2\""), std::string::npos);
  EXPECT_EQ(Find(encoders, "Encoding"), "G711");
  EXPECT_EQ(Find(encoders, "Bitrate"), "64");
  EXPECT_EQ(Find(encoders, "SampleRate"), "8");
  const std::string metadata = Ask(kMedia, Element("GetMetadataConfigurations", kMediaNs)).body;
  EXPECT_EQ(CountOf(metadata, "Configurations"), 2u);
  EXPECT_EQ(Find(metadata, "Analytics"), "true");

  // An engine whose module carries simple items and an element item, and a rule engine with one rule.
  const std::string analytics = Ask(kMedia, Element("GetVideoAnalyticsConfigurations", kMediaNs)).body;
  EXPECT_EQ(CountOf(analytics, "Configurations"), 2u);
  EXPECT_EQ(CountOf(analytics, "AnalyticsModule"), 2u);
  EXPECT_EQ(CountOf(analytics, "Rule"), 2u);
  EXPECT_EQ(CountOf(analytics, "SimpleItem"), 2u * 5u);
  EXPECT_EQ(CountOf(analytics, "ElementItem"), 2u);
  EXPECT_NE(analytics.find("<tt:ElementItem Name=\"Layout\"><tt:CellLayout Columns=\"22\""),
            std::string::npos);
  EXPECT_NE(analytics.find("Type=\"tt:CellMotionDetector\""), std::string::npos);

  EXPECT_EQ(CountOf(Ask(kMedia, Element("GetProfiles", kMediaNs)).body, "AudioEncoderConfiguration"), 0u);
}

TEST_F(CameraTest, AnalyticsEnginesAndParametersThatACameraLeavesOutAreMissingFromItsAnswer) {
  StartCamera();
  // Absent is not the same as empty: a member that is reset must drop its whole element from the
  // answer. The engine loses its modules and the rule its parameters, while the rule itself stays.
  camera->WithState([](CameraState& s) {
    s.analytics[0].modules.reset();
    s.analytics[0].rules->front().parameters.reset();
    s.conforming = false;
  });
  const std::string analytics = Ask(kMedia, Element("GetVideoAnalyticsConfigurations", kMediaNs)).body;
  EXPECT_EQ(CountOf(analytics, "AnalyticsEngineConfiguration"), 0u);
  EXPECT_EQ(CountOf(analytics, "Rule"), 1u);
  EXPECT_EQ(CountOf(analytics, "Parameters"), 0u);
}

TEST_F(CameraTest, AudioEncoderOptionsAreThoseOfTheNamedOrTheFirstEncoder) {
  CameraSettings settings = DefaultSettings();
  settings.video_sources = 2;
  StartCamera(settings);
  // The second encoder gets a single option unlike the first encoder's two, so each answer shows
  // which encoder it came from. Profile_3 is profiles[2], the one profile here that is given an
  // audio encoder.
  camera->WithState([](CameraState& s) {
    s.audio_encoders[1].options = {{"G726", {16, 24}, {8}}};
    s.profiles[2].audio_encoder = "AudioEncoderConfig_2";
  });
  struct Case {
    const char* inner;
    size_t options;
    const char* first_encoding;
  };
  // A configuration token picks its encoder directly, a profile token picks the encoder which that
  // profile holds, and without either the first encoder answers. Profile_1 holds no audio encoder,
  // so it falls back to the first as well and gets the same 2 options.
  for (const Case& c :
       {Case{"", 2, "G711"}, Case{"<ConfigurationToken>AudioEncoderConfig_2</ConfigurationToken>", 1, "G726"},
        Case{"<ProfileToken>Profile_3</ProfileToken>", 1, "G726"},
        Case{"<ProfileToken>Profile_1</ProfileToken>", 2, "G711"}}) {
    const std::string body =
        Ask(kMedia, Element("GetAudioEncoderConfigurationOptions", kMediaNs, c.inner)).body;
    // The answer's outer element is itself named Options, hence the 1 added: the second encoder
    // with its one option gives 1 + 1 = 2, the first gives 1 + 2 = 3.
    EXPECT_EQ(CountOf(body, "Options"), 1u + c.options) << c.inner;
    EXPECT_EQ(Find(body, "Encoding"), c.first_encoding) << c.inner;
  }
  const std::string aac = Ask(kMedia, Element("GetAudioEncoderConfigurationOptions", kMediaNs)).body;
  EXPECT_NE(
      aac.find("<tt:BitrateList><tt:Items>32</tt:Items><tt:Items>64</tt:Items><tt:Items>128</tt:Items>"),
      std::string::npos);
  // An unknown token is refused; the fallback to the first encoder is for requests that name none,
  // or name a profile without one.
  EXPECT_EQ(Ask(kMedia, Element("GetAudioEncoderConfigurationOptions", kMediaNs,
                                "<ConfigurationToken>Nope</ConfigurationToken>"))
                .status,
            400);

  camera->WithState([](CameraState& s) { s.audio_encoders.clear(); });
  EXPECT_EQ(CountOf(Ask(kMedia, Element("GetAudioEncoderConfigurationOptions", kMediaNs)).body, "Options"),
            1u)
      << "a camera without audio encoders answers an empty option list";
}

// Encoding, bitrate and sample rate are judged as a set: 128 kbit/s passes with AAC and fails with
// G711. The refused requests come after an accepted one, so the end of the test can show that the
// bitrate is still 128 and that sets counted one change, not four.
TEST_F(CameraTest, AudioEncoderSettingsAreKeptWhenAnOptionOffersThemTogether) {
  StartCamera();
  ASSERT_EQ(
      Ask(kMedia, Element("SetAudioEncoderConfiguration", kMediaNs, AudioEncoderRequest("AAC", 128, 16)))
          .status,
      200);
  const std::string kept = Ask(kMedia, Element("GetAudioEncoderConfigurations", kMediaNs)).body;
  EXPECT_EQ(Find(kept, "Name"), "Voice");
  EXPECT_EQ(Find(kept, "Encoding"), "AAC");
  EXPECT_EQ(Find(kept, "Bitrate"), "128");
  EXPECT_EQ(Find(kept, "SampleRate"), "16");
  EXPECT_EQ(Find(kept, "IPv4Address"), "239.0.0.7");
  EXPECT_EQ(Find(kept, "SessionTimeout"), "PT20S");

  // G711 takes 64 kbit/s only; AAC offers no 44 kHz; an unknown token is no configuration at all.
  for (const auto& refused : {AudioEncoderRequest("G711", 128, 8), AudioEncoderRequest("AAC", 64, 44)}) {
    const HttpReply reply = Ask(kMedia, Element("SetAudioEncoderConfiguration", kMediaNs, refused));
    EXPECT_EQ(reply.status, 400);
    EXPECT_EQ(Find(reply.body, "Value"), "SOAP-ENV:Sender");
    EXPECT_NE(reply.body.find("ter:ConfigModify"), std::string::npos);
  }
  // Old and new token are both 20 characters long, so the replacement swaps the token and nothing
  // else. The subcode differs from that of unsupported settings, which tells a client whether the
  // token or the values were refused.
  std::string unknown = AudioEncoderRequest("AAC", 64, 8);
  unknown.replace(unknown.find("AudioEncoderConfig_1"), 20, "AudioEncoderConfig_9");
  EXPECT_NE(
      Ask(kMedia, Element("SetAudioEncoderConfiguration", kMediaNs, unknown)).body.find("ter:InvalidArgVal"),
      std::string::npos);
  EXPECT_EQ(camera->WithState([](CameraState& s) { return s.audio_encoders[0]; }).sets, 1);
  EXPECT_EQ(Find(Ask(kMedia, Element("GetAudioEncoderConfigurations", kMediaNs)).body, "Bitrate"), "128");
}

TEST_F(CameraTest, CreatedProfileHoldsWhatIsAddedToItInTheSchemasOrderAndCanBeDeleted) {
  StartCamera();
  const HttpReply created = Ask(kMedia, Element("CreateProfile", kMediaNs, "<Name>Operator view</Name>"));
  ASSERT_EQ(created.status, 200);
  // A new profile is empty: its element closes right after the name. When no token is asked for,
  // it continues the numbering of the two profiles that the camera starts with, and fixed is
  // false, so DeleteProfile can remove it later.
  EXPECT_NE(
      created.body.find("<trt:Profile token=\"Profile_3\" fixed=\"false\"><tt:Name>Operator view</tt:Name>"
                        "</trt:Profile>"),
      std::string::npos)
      << created.body;

  // Added in an order unlike the schema's: metadata goes in first and must come out last, the
  // video source the other way round. A camera that listed configurations in the order they were
  // added would fail the check below.
  const struct {
    const char* operation;
    const char* configuration;
  } adds[] = {
      {"AddMetadataConfiguration", "MetadataConfig_1"},
      {"AddVideoAnalyticsConfiguration", "VideoAnalyticsConfig_1"},
      {"AddAudioEncoderConfiguration", "AudioEncoderConfig_1"},
      {"AddAudioSourceConfiguration", "AudioSourceConfig_1"},
      {"AddVideoEncoderConfiguration", "VideoEncoderConfig_2"},
      {"AddVideoSourceConfiguration", "VideoSourceConfig_1"},
  };
  for (const auto& add : adds) {
    const HttpReply reply =
        Ask(kMedia, Element(add.operation, kMediaNs, Tokens("Profile_3", add.configuration)));
    EXPECT_EQ(reply.status, 200) << add.operation << reply.body;
    EXPECT_EQ(CountOf(reply.body, std::string(add.operation) + "Response"), 1u);
    // Unknown profile or configuration: refused, as the client's fault.
    for (const auto& wrong : {Tokens("Profile_9", add.configuration), Tokens("Profile_3", "Nope")}) {
      // Each wrong request has one bad token beside a good one, so the lookup of the profile and
      // that of the configuration must each refuse by itself.
      const HttpReply refused = Ask(kMedia, Element(add.operation, kMediaNs, wrong));
      EXPECT_EQ(refused.status, 400) << add.operation;
      EXPECT_NE(refused.body.find("ter:InvalidArgVal"), std::string::npos) << add.operation;
    }
  }

  const std::string profile =
      Ask(kMedia, Element("GetProfile", kMediaNs, "<ProfileToken>Profile_3</ProfileToken>")).body;
  const char* order[] = {"<tt:VideoSourceConfiguration token=\"VideoSourceConfig_1\"",
                         "<tt:AudioSourceConfiguration token=\"AudioSourceConfig_1\"",
                         "<tt:VideoEncoderConfiguration token=\"VideoEncoderConfig_2\"",
                         "<tt:AudioEncoderConfiguration token=\"AudioEncoderConfig_1\"",
                         "<tt:VideoAnalyticsConfiguration token=\"VideoAnalyticsConfig_1\"",
                         "<tt:MetadataConfiguration token=\"MetadataConfig_1\""};
  // Each search starts where the previous element was found, so an element that stands too early
  // counts as missing. Finding all six therefore proves their order as well as their presence.
  size_t at = 0;
  for (const char* element : order) {
    const size_t found = profile.find(element, at);
    ASSERT_NE(found, std::string::npos) << element << " in order in " << profile;
    at = found;
  }
  EXPECT_EQ(CountOf(Ask(kMedia, Element("GetProfiles", kMediaNs)).body, "Profiles"), 3u);
  const std::string sources = Ask(kMedia, Element("GetAudioSourceConfigurations", kMediaNs)).body;
  EXPECT_EQ(Find(sources, "UseCount"), "1") << "the profile now uses it";

  EXPECT_EQ(Ask(kMedia, Element("DeleteProfile", kMediaNs, "<ProfileToken>Profile_3</ProfileToken>")).status,
            200);
  EXPECT_EQ(Ask(kMedia, Element("GetProfile", kMediaNs, "<ProfileToken>Profile_3</ProfileToken>")).status,
            400);
  // Profile_1 is one of the camera's own profiles. Its token is known but the action is refused,
  // hence 500 and ter:Action, where an unknown token gets 400.
  const HttpReply fixed =
      Ask(kMedia, Element("DeleteProfile", kMediaNs, "<ProfileToken>Profile_1</ProfileToken>"));
  EXPECT_EQ(fixed.status, 500);
  EXPECT_NE(fixed.body.find("ter:Action"), std::string::npos);
  EXPECT_EQ(Ask(kMedia, Element("DeleteProfile", kMediaNs, "<ProfileToken>Profile_3</ProfileToken>")).status,
            400);
  EXPECT_EQ(camera->WithState([](CameraState& s) { return s.profiles.size(); }), 2u);
}

TEST_F(CameraTest, CreateProfileTakesTheTokenAskedForOnceAndANameOfTheSchemasLength) {
  StartCamera();
  EXPECT_EQ(Ask(kMedia, Element("CreateProfile", kMediaNs, "<Name>A</Name><Token>Mine</Token>")).status, 200);
  EXPECT_EQ(Ask(kMedia, Element("CreateProfile", kMediaNs, "<Name>B</Name><Token>Mine</Token>")).status, 400);
  EXPECT_EQ(Ask(kMedia, Element("CreateProfile", kMediaNs, "<Name></Name>")).status, 400);
  camera->WithState([](CameraState& s) { s.conforming = false; });  // a name beyond the schema's
  // One character more than the 64 that the schema allows for a name.
  EXPECT_EQ(
      Ask(kMedia, Element("CreateProfile", kMediaNs, "<Name>" + std::string(65, 'n') + "</Name>")).status,
      400);
}

TEST_F(CameraTest, VideoEncoderAddedToAnotherProfileIsSharedAndTheOneItReplacedStaysListed) {
  StartCamera();
  ASSERT_EQ(Ask(kMedia, Element("AddVideoEncoderConfiguration", kMediaNs,
                                Tokens("Profile_2", "VideoEncoderConfig_1")))
                .status,
            200);
  const std::string listed = Ask(kMedia, Element("GetVideoEncoderConfigurations", kMediaNs)).body;
  // Profile_2 now holds the same encoder as Profile_1. Listing by profile alone would give that
  // one twice and lose VideoEncoderConfig_2, which no profile holds any more.
  EXPECT_EQ(CountOf(listed, "Configurations"), 2u) << "each configuration once";
  EXPECT_NE(listed.find("token=\"VideoEncoderConfig_2\""), std::string::npos);

  // A setting of the shared configuration shows in both profiles.
  camera->WithState([](CameraState& s) {
    // A copy is edited, so nothing changes until StoreEncoder puts it back. Each profile has its
    // own encoder member, and the store must reach both that carry this token.
    VideoEncoder e = *s.FindEncoder("VideoEncoderConfig_1");
    e.name = "Shared";
    s.StoreEncoder(e);
  });
  const std::string profiles = Ask(kMedia, Element("GetProfiles", kMediaNs)).body;
  EXPECT_EQ(CountOf(profiles, "VideoEncoderConfiguration"), 2u);
  size_t shared = 0;
  for (size_t at = profiles.find("<tt:Name>Shared</tt:Name>"); at != std::string::npos;
       at = profiles.find("<tt:Name>Shared</tt:Name>", at + 1))
    ++shared;
  EXPECT_EQ(shared, 2u);

  // The spare one can be given back.
  EXPECT_EQ(Ask(kMedia, Element("AddVideoEncoderConfiguration", kMediaNs,
                                Tokens("Profile_2", "VideoEncoderConfig_2")))
                .status,
            200);
  // An encoder is spare while no profile holds it. Profile_1 has the first and Profile_2 the
  // second again, so the list must be empty and not keep an entry for an encoder in use.
  EXPECT_TRUE(camera->WithState([](CameraState& s) { return s.spare_encoders.empty(); }));
}

TEST_F(CameraTest, VideoEncoderOptionsWithoutAnyTokenAreThoseOfTheFirstEncoder) {
  StartCamera();
  camera->WithState([](CameraState& s) { s.profiles[0].encoder.options.quality = {2, 8}; });
  const HttpReply reply = Ask(kMedia, Element("GetVideoEncoderConfigurationOptions", kMediaNs));
  EXPECT_EQ(reply.status, 200);
  EXPECT_NE(reply.body.find("<tt:QualityRange><tt:Min>2</tt:Min><tt:Max>8</tt:Max>"), std::string::npos);
}

TEST_F(CameraTest, NewOperationsAreRefusedLikeAnyOtherWhenATestSaysSo) {
  StartCamera();
  // The fault is used up by the first request: the same question asked again gets 200.
  camera->SetFault("GetAudioEncoderConfigurations", {FaultKind::kNotAuthorized, 0, "", 1});
  const HttpReply refused = Ask(kMedia, Element("GetAudioEncoderConfigurations", kMediaNs));
  EXPECT_EQ(refused.status, 400);
  EXPECT_NE(refused.body.find("<SOAP-ENV:Subcode><SOAP-ENV:Value>ter:NotAuthorized</SOAP-ENV:Value>"),
            std::string::npos);
  EXPECT_EQ(Ask(kMedia, Element("GetAudioEncoderConfigurations", kMediaNs)).status, 200);
}

}  // namespace
}  // namespace quorix::sim::testing
