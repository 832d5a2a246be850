// What a client sets on a video encoder through either media service is checked against the encoder's
// options, kept, and told again by both; the options answers follow the encoder's description.
#include "simulator/camera_fixture.h"

namespace quorix::sim::testing {
namespace {

constexpr char kMedia[] = "/onvif/media";
constexpr char kMedia2[] = "/onvif/media2";

// A ver10 configuration of encoder VideoEncoderConfig_1 with the fields that a case changes.
struct MediaConfiguration {
  // The fields are text so that a case can send any value. The defaults together form a request
  // that H265Camera accepts, so a case that changes one field is refused for that field alone.
  std::string token = "VideoEncoderConfig_1", encoding = "H264", width = "1280", height = "720";
  std::string frame_rate = "20", interval = "2", bitrate = "1024", gov = "40", profile = "High";

  // The name, use count, quality, multicast address and session timeout are fixed, and the
  // read-back test compares most of them literally. The H264 block is sent whatever the encoding
  // field says.
  std::string Request() const {
    return "<Configuration token=\"" + token +
           "\"><tt:Name>Lobby</tt:Name><tt:UseCount>9</tt:UseCount><tt:Encoding>" + encoding +
           "</tt:Encoding><tt:Resolution><tt:Width>" + width + "</tt:Width><tt:Height>" + height +
           "</tt:Height></tt:Resolution><tt:Quality>7</tt:Quality><tt:RateControl><tt:FrameRateLimit>" +
           frame_rate + "</tt:FrameRateLimit><tt:EncodingInterval>" + interval +
           "</tt:EncodingInterval><tt:BitrateLimit>" + bitrate +
           "</tt:BitrateLimit></tt:RateControl><tt:H264>" + "<tt:GovLength>" + gov +
           "</tt:GovLength><tt:H264Profile>" + profile +
           "</tt:H264Profile></tt:H264><tt:Multicast><tt:Address><tt:Type>IPv4</tt:Type><tt:IPv4Address>"
           "239.1.2.3</tt:IPv4Address></tt:Address><tt:Port>6000</tt:Port><tt:TTL>3</tt:TTL><tt:AutoStart>"
           "true</tt:AutoStart></tt:Multicast><tt:SessionTimeout>PT90S</tt:SessionTimeout></Configuration>"
           "<ForcePersistence>true</ForcePersistence>";
  }
};

// A media2 configuration of encoder VideoEncoderConfig_1.
struct Media2Configuration {
  // The frame rate 12.5 is one of the rates H265Camera lists. A fractional default lets the tests
  // see how each service writes it.
  std::string token = "VideoEncoderConfig_1", encoding = "H265", width = "640", height = "360";
  std::string frame_rate = "12.5", bitrate = "700", constant = "true", gov = "24", quality = "3";

  // Unlike the ver10 form, the GOV length, the profile and the constant bit rate flag travel as
  // attributes here, so answers are searched for attribute text and not for elements.
  std::string Request() const {
    return "<Configuration token=\"" + token + "\" GovLength=\"" + gov +
           "\" Profile=\"Main\"><tt:Name>Yard</tt:Name><tt:UseCount>4</tt:UseCount><tt:Encoding>" + encoding +
           "</tt:Encoding><tt:Resolution><tt:Width>" + width + "</tt:Width><tt:Height>" + height +
           "</tt:Height></tt:Resolution><tt:RateControl ConstantBitRate=\"" + constant +
           "\"><tt:FrameRateLimit>" + frame_rate + "</tt:FrameRateLimit><tt:BitrateLimit>" + bitrate +
           "</tt:BitrateLimit></tt:RateControl><tt:Multicast><tt:Address><tt:Type>IPv4</tt:Type>"
           "<tt:IPv4Address>239.9.9.9</tt:IPv4Address></tt:Address><tt:Port>7000</tt:Port><tt:TTL>5</tt:TTL>"
           "<tt:AutoStart>false</tt:AutoStart></tt:Multicast><tt:Quality>" +
           quality + "</tt:Quality></Configuration>";
  }
};

// A camera whose first encoder offers H.264, H.265 and JPEG.
CameraSettings H265Camera(CameraSettings settings) {
  // What isn't set here keeps the defaults of EncoderOptions, and the limits the refusal cases run
  // into, such as the GOV length, come from those defaults.
  EncoderOptions options;
  options.encodings = {"H264", "H265", "JPEG"};
  // This list is what media2 checks and reports. Media goes by the separate frame_rate range: it
  // accepts 20, which isn't in the list, and refuses 31.
  options.frame_rates = {25, 12.5, 1};
  // Entries belong to encoders by position, so a single one describes the first encoder only.
  settings.encoder_options = {options};
  return settings;
}

TEST_F(CameraTest, MediaEncoderSettingsAreKeptAndReadBackByBothServices) {
  StartCamera(H265Camera(DefaultSettings()));
  // Fatal on failure, since every later check reads back what this request stored.
  ASSERT_EQ(
      Ask(kMedia, Element("SetVideoEncoderConfiguration", kMediaNs, MediaConfiguration{}.Request())).status,
      200);

  const std::string one =
      Ask(kMedia, Element("GetVideoEncoderConfiguration", kMediaNs,
                          "<ConfigurationToken>VideoEncoderConfig_1</ConfigurationToken>"))
          .body;
  const std::string profiles = Ask(kMedia, Element("GetProfiles", kMediaNs)).body;
  EXPECT_EQ(Find(one, "Name"), "Lobby");
  // The request claimed 9 uses. The camera has to ignore that number and report its own count.
  EXPECT_EQ(Find(one, "UseCount"), "1") << "the camera counts its own uses";
  for (const std::string& body : {one, profiles}) {
    // Searched as raw text because in the profile list the first Name belongs to the profile, and
    // Find would return that one instead of the encoder's.
    EXPECT_NE(body.find("<tt:Name>Lobby</tt:Name>"), std::string::npos);
    // In the profile list Find stops at the first match, which is the encoder of the first
    // profile, the one that was set.
    EXPECT_EQ(Find(body, "Width"), "1280");
    EXPECT_EQ(Find(body, "Quality"), "7");
    EXPECT_EQ(Find(body, "FrameRateLimit"), "20");
    EXPECT_EQ(Find(body, "EncodingInterval"), "2");
    EXPECT_EQ(Find(body, "BitrateLimit"), "1024");
    EXPECT_EQ(Find(body, "GovLength"), "40");
    EXPECT_EQ(Find(body, "H264Profile"), "High");
    EXPECT_EQ(Find(body, "IPv4Address"), "239.1.2.3");
    EXPECT_EQ(Find(body, "TTL"), "3");
    EXPECT_EQ(Find(body, "SessionTimeout"), "PT90S");
  }
  // The read goes through the other service, so both must work on one stored encoder and not on a
  // copy each.
  const std::string media2 = Ask(kMedia2, Element("GetVideoEncoderConfigurations", kMedia2Ns,
                                                  "<ProfileToken>Profile_1</ProfileToken>"))
                                 .body;
  EXPECT_EQ(CountOf(media2, "Configurations"), 1u);
  EXPECT_EQ(Find(media2, "Width"), "1280");
  EXPECT_NE(media2.find("GovLength=\"40\""), std::string::npos);
}

TEST_F(CameraTest, Media2EncoderSettingsAreKeptAndReadBackThroughItsProfiles) {
  StartCamera(H265Camera(DefaultSettings()));
  ASSERT_EQ(Ask(kMedia2, Element("SetVideoEncoderConfiguration", kMedia2Ns, Media2Configuration{}.Request()))
                .status,
            200);

  // Media2 leaves configurations out of the profile list unless the request names their types, so
  // All is needed to see the encoder.
  const std::string profiles = Ask(kMedia2, Element("GetProfiles", kMedia2Ns, "<Type>All</Type>")).body;
  EXPECT_EQ(Find(profiles, "Encoding"), "H265");
  EXPECT_EQ(Find(profiles, "Name"), "MainStream") << "the profile's own name comes first";
  EXPECT_NE(profiles.find("<tt:Name>Yard</tt:Name>"), std::string::npos);
  EXPECT_EQ(Find(profiles, "Width"), "640");
  EXPECT_EQ(Find(profiles, "FrameRateLimit"), "12.5");
  EXPECT_EQ(Find(profiles, "BitrateLimit"), "700");
  EXPECT_NE(profiles.find("ConstantBitRate=\"true\""), std::string::npos);
  EXPECT_NE(profiles.find("GovLength=\"24\""), std::string::npos);
  EXPECT_EQ(Find(profiles, "IPv4Address"), "239.9.9.9");
  EXPECT_EQ(Find(profiles, "Quality"), "3");
  // Media tells the same encoder, named as cameras name H.265 there.
  const std::string media = Ask(kMedia, Element("GetProfiles", kMediaNs)).body;
  EXPECT_EQ(Find(media, "Encoding"), "H265");
  // The ver10 frame rate limit is an integer, so the stored 12.5 is told as 12, with the fraction
  // dropped and not rounded up.
  EXPECT_EQ(Find(media, "FrameRateLimit"), "12");
}

struct Refusal {
  const char* name;
  // Has to be kMedia or kMedia2 itself, because the test compares the pointer to choose the
  // namespace.
  const char* service;
  std::string request;
};

// Each lambda runs at once, takes the accepted defaults, spoils one field and leaves the finished
// request text in the row. A new row should change one field only, or its refusal no longer shows
// which check caught it.
const Refusal kRefusals[] = {
    {"media_unknown_token", kMedia,
     [] {
       MediaConfiguration c;
       c.token = "Nope";
       return c.Request();
     }()},
    {"media_resolution", kMedia,
     [] {
       MediaConfiguration c;
       // One pixel wider than the accepted 1280, so the width has to match an offered resolution
       // and not merely lie between two of them.
       c.width = "1281";
       return c.Request();
     }()},
    {"media_frame_rate", kMedia,
     [] {
       MediaConfiguration c;
       c.frame_rate = "31";
       return c.Request();
     }()},
    {"media_bitrate", kMedia,
     [] {
       MediaConfiguration c;
       c.bitrate = "9000";
       return c.Request();
     }()},
    {"media_interval", kMedia,
     [] {
       MediaConfiguration c;
       c.interval = "0";
       return c.Request();
     }()},
    {"media_gov", kMedia,
     [] {
       MediaConfiguration c;
       // One above the upper end of the default range of 1 to 150.
       c.gov = "151";
       return c.Request();
     }()},
    {"media_profile", kMedia,
     [] {
       MediaConfiguration c;
       c.profile = "Extended";
       return c.Request();
     }()},
    {"media_encoding", kMedia,
     [] {
       MediaConfiguration c;
       // H265Camera offers H264, H265 and JPEG, so a codec the service knows is still refused when
       // this encoder lacks it.
       c.encoding = "MPEG4";
       return c.Request();
     }()},
    {"media2_unknown_token", kMedia2,
     [] {
       Media2Configuration c;
       c.token = "";
       return c.Request();
     }()},
    {"media2_encoding", kMedia2,
     [] {
       Media2Configuration c;
       c.encoding = "MPEG4";
       return c.Request();
     }()},
    {"media2_resolution", kMedia2,
     [] {
       Media2Configuration c;
       // The width 640 stays valid, so the check has to take width and height as a pair.
       c.height = "361";
       return c.Request();
     }()},
    {"media2_frame_rate", kMedia2,
     [] {
       Media2Configuration c;
       // Not among the listed rates 25, 12.5 and 1.
       c.frame_rate = "0.5";
       return c.Request();
     }()},
    {"media2_quality", kMedia2,
     [] {
       Media2Configuration c;
       c.quality = "11";
       return c.Request();
     }()},
    {"media2_gov", kMedia2,
     [] {
       Media2Configuration c;
       // One below the lower end of the range; together with 151 above, both ends are covered.
       c.gov = "0";
       return c.Request();
     }()},
};

class EncoderRefusal : public CameraTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(EncoderRefusal, FaultsAndLeavesTheEncoderAsItWas) {
  StartCamera(H265Camera(DefaultSettings()));
  const Refusal& r = GetParam();
  // The encoder is copied out, so the later request can't change this snapshot.
  const VideoEncoder before = camera->WithState([](CameraState& s) { return s.profiles[0].encoder; });
  // This compares addresses, not characters. It works because the rows store the very arrays
  // kMedia and kMedia2; a row with the path spelled out as a literal could get the wrong
  // namespace.
  const HttpReply reply = Ask(r.service, Element("SetVideoEncoderConfiguration",
                                                 r.service == kMedia ? kMediaNs : kMedia2Ns, r.request));
  EXPECT_EQ(reply.status, 400);
  EXPECT_EQ(CountOf(reply.body, "Fault"), 1u);
  const VideoEncoder after = camera->WithState([](CameraState& s) { return s.profiles[0].encoder; });
  // Apart from the spoiled field, the refused request carries valid new values, such as the name
  // Lobby and the rate 20. A camera that stored fields while still checking later ones would be
  // caught here.
  EXPECT_EQ(after.name, before.name);
  EXPECT_EQ(after.width, before.width);
  EXPECT_EQ(after.frame_rate, before.frame_rate);
  EXPECT_EQ(after.encoding, before.encoding);
}

INSTANTIATE_TEST_SUITE_P(Requests, EncoderRefusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(CameraTest, MediaOptionsHaveABlockPerOfferedCodecWithTheExtensionsBitRates) {
  CameraSettings settings = DefaultSettings();
  EncoderOptions options;
  // H264 is left out on purpose for the checks below: they still expect H264 blocks, since Media
  // tells the options of an H265 encoder in those.
  options.encodings = {"H265", "MPEG4", "JPEG"};
  options.resolutions = {{2560, 1440}, {1280, 720}};
  options.frame_rate = {2, 20};
  options.gov_length = {5, 60};
  options.bitrate = {64, 6000};
  options.quality = {1, 9};
  // The first encoder keeps the defaults and the second gets the special ranges, so an answer
  // about the wrong encoder shows up in the numbers.
  settings.encoder_options = {EncoderOptions{}, options};
  StartCamera(settings);

  // The second encoder, named by its configuration alone and by its profile alone.
  for (const std::string inner : {"<ConfigurationToken>VideoEncoderConfig_2</ConfigurationToken>",
                                  "<ProfileToken>Profile_2</ProfileToken>"}) {
    const std::string body =
        Ask(kMedia, Element("GetVideoEncoderConfigurationOptions", kMediaNs, inner)).body;
    // Each codec appears twice, once in the main part of the answer and once in its extension.
    for (const char* codec : {"JPEG", "MPEG4", "H264"}) EXPECT_EQ(CountOf(body, codec), 2u) << codec << inner;
    // Two resolutions for each of three codecs, in both the main part and the extension, make 12.
    EXPECT_EQ(CountOf(body, "ResolutionsAvailable"), 2u * 3u * 2u);
    EXPECT_EQ(CountOf(body, "BitrateRange"), 3u) << "only the extension's blocks carry bit rates";
    // MPEG4 and H264 each have one in both parts, which makes four.
    EXPECT_EQ(CountOf(body, "GovLengthRange"), 4u) << "JPEG has none";
    EXPECT_EQ(CountOf(body, "Mpeg4ProfilesSupported"), 4u);
    // The first width in the answer is that of the first configured resolution, so the configured
    // order is kept.
    EXPECT_EQ(Find(body, "Width"), "2560");
    // Matching the whole element ties minimum and maximum to this range, which a search for a
    // single Min couldn't do.
    EXPECT_NE(body.find("<tt:FrameRateRange><tt:Min>2</tt:Min><tt:Max>20</tt:Max>"), std::string::npos);
    EXPECT_NE(body.find("<tt:QualityRange><tt:Min>1</tt:Min><tt:Max>9</tt:Max>"), std::string::npos);
  }
  const HttpReply missing = Ask(kMedia, Element("GetVideoEncoderConfigurationOptions", kMediaNs,
                                                "<ConfigurationToken>Nope</ConfigurationToken>"));
  EXPECT_EQ(missing.status, 400);
}

TEST_F(CameraTest, Media2OptionsAreOnePerEncodingTextWithTheRangesAsAttributes) {
  CameraSettings settings = H265Camera(DefaultSettings());
  // The lower-case h264 must come back exactly as configured and still count as a codec with a GOV
  // length, as the check on GovLengthRange below shows.
  settings.encoder_options[0].encodings = {"H265", "h264", "JPEG"};
  settings.encoder_options[0].constant_bitrate = false;
  StartCamera(settings);

  const std::string body =
      Ask(kMedia2, Element("GetVideoEncoderConfigurationOptions", kMedia2Ns,
                           "<ConfigurationToken>VideoEncoderConfig_1</ConfigurationToken>"
                           "<ProfileToken>Profile_1</ProfileToken>"))
          .body;
  // Parsed instead of searched as text, because each Options element has to be judged on its own.
  // The nodes taken below point into this document, so it must outlive them.
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(body.c_str()));
  // The XPath ignores the prefix of Options. The child lookups below can't, since pugixml doesn't
  // resolve namespaces and treats tt:Encoding as a plain name.
  const auto options = document.select_nodes("//*[local-name()='Options']");
  // Fatal, because the loop uses the index on an array of three expected names and a fourth option
  // would read past its end.
  ASSERT_EQ(options.size(), 3u);
  const char* encodings[] = {"H265", "h264", "JPEG"};
  for (size_t i = 0; i < options.size(); ++i) {
    const pugi::xml_node option = options[i].node();
    EXPECT_STREQ(option.child("tt:Encoding").text().as_string(), encodings[i]);
    // The rates stand in configured order with single spaces between them, and whole numbers carry
    // no decimal point.
    EXPECT_STREQ(option.attribute("FrameRatesSupported").value(), "25 12.5 1");
    EXPECT_STREQ(option.attribute("ConstantBitRateSupported").value(), "false");
    // The attribute has to be absent for JPEG, the entry at index 2, and present for the other
    // two.
    EXPECT_EQ(option.attribute("GovLengthRange").empty(), i == 2) << encodings[i];
    EXPECT_EQ(std::distance(option.children("tt:ResolutionsAvailable").begin(),
                            option.children("tt:ResolutionsAvailable").end()),
              5);
    // A missing child gives an empty node in pugixml, and looking further into that is allowed, so
    // a missing range fails the check and doesn't crash.
    EXPECT_TRUE(option.child("tt:BitrateRange").child("tt:Max"));
    EXPECT_TRUE(option.child("tt:QualityRange").child("tt:Min"));
  }
  // Minimum and maximum share one attribute, separated by a space.
  EXPECT_STREQ(options[0].node().attribute("GovLengthRange").value(), "1 150");
  // A camera that offers no constant bit rate refuses one.
  EXPECT_EQ(Ask(kMedia2, Element("SetVideoEncoderConfiguration", kMedia2Ns, Media2Configuration{}.Request()))
                .status,
            400);
}

// Cameras whose lists outgrow every record: many profiles, many resolutions, long tokens, odd encoders.
TEST_F(CameraTest, LargeAndOddCamerasAreListedWhole) {
  CameraSettings settings = DefaultSettings();
  settings.profiles_per_source = 600;
  EncoderOptions options;
  options.resolutions.clear();
  // Makes 300 distinct sizes, from 16x9 up to 4800x2700.
  for (int i = 1; i <= 300; ++i) options.resolutions.push_back({16 * i, 9 * i});
  settings.encoder_options = {options};
  StartCamera(settings);
  const std::string long_token(300, 't');
  // The odd values are written straight into the running camera's state, past the checks a
  // client's request would meet.
  camera->WithState([&](CameraState& s) {
    s.conforming = false;  // tokens and names beyond the schemas' 64 characters
    s.profiles[0].token = s.profiles[0].name = long_token;
    // Takes the encoder from the second profile, so 600 profiles list 599 encoders.
    s.profiles[1].has_encoder = false;
    s.profiles[2].encoder.encoding = "CLOSE";
    // The fourth profile keeps its encoder but loses its rate control, which leaves 598 of those
    // among 599 encoders.
    s.profiles[3].encoder.rate_control = false;
  });

  const std::string media = Ask(kMedia, Element("GetProfiles", kMediaNs)).body;
  EXPECT_EQ(CountOf(media, "Profiles"), 600u);
  EXPECT_EQ(CountOf(media, "VideoEncoderConfiguration"), 599u);
  EXPECT_EQ(CountOf(media, "RateControl"), 598u);
  const std::string media2 = Ask(kMedia2, Element("GetProfiles", kMedia2Ns, "<Type>All</Type>")).body;
  EXPECT_EQ(CountOf(media2, "VideoEncoder"), 599u);
  EXPECT_EQ(CountOf(media2, "RateControl"), 598u);
  // The 300-character token has to appear whole, closing quote included, so a cut-off token fails.
  EXPECT_NE(media2.find("token=\"" + long_token + "\""), std::string::npos);
  EXPECT_NE(media2.find("<tt:Encoding>CLOSE</tt:Encoding>"), std::string::npos);
  const std::string listed = Ask(kMedia2, Element("GetVideoEncoderConfigurationOptions", kMedia2Ns,
                                                  "<ProfileToken>" + long_token + "</ProfileToken>"))
                                 .body;
  // Media2 gives one Options element per encoding. The default options have two encodings, and
  // each repeats all 300 resolutions.
  EXPECT_EQ(CountOf(listed, "ResolutionsAvailable"), 2u * 300u);
  EXPECT_EQ(Ask(kMedia2, Element("GetVideoEncoderConfigurationOptions", kMedia2Ns,
                                 "<ProfileToken>Profile_2</ProfileToken>"))
                .status,
            400)
      << "a profile without an encoder has no options";
}

}  // namespace
}  // namespace quorix::sim::testing
