// The requests that the fillers build from a client's JSON: what each member becomes, what stays as made,
// and where a member of the wrong kind stops the filling with what came before it still attached.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "onvif/request_arena.h"
#include "soapH.h"
#include "ui/json/common/json_value.h"
#include "ui/json/fillers/json_fillers.h"

namespace quorix::ui::json {
namespace {

// A text that does not parse is reported as a failure and then replaced by a null value, so the
// filler still runs and the test goes on.
Json::Value Tree(std::string_view text) {
  auto parsed = ParseObject(text);
  EXPECT_TRUE(parsed.has_value()) << text;
  return parsed.value_or(Json::Value());
}

// Wraps raw JSON in the two levels the video filler looks through, so a test states just the
// configuration. The argument must be a complete JSON value, braces included.
std::string Video(std::string_view configuration) {
  return R"({"VideoEncoder":{"Configuration":)" + std::string(configuration) + "}}";
}
std::string Audio(std::string_view configuration) {
  return R"({"AudioEncoder":{"Configuration":)" + std::string(configuration) + "}}";
}
// The token "src" is sent along each time; tests about the token itself write out the whole
// request instead.
std::string Image(std::string_view settings) {
  return R"({"Image":{"VideoSourceToken":"src", "ImagingSettings":)" + std::string(settings) + "}}";
}
std::string Relay(std::string_view properties) {
  return R"({"SetRelayOutputSettings":{"RelayOutputToken":"r1", "Properties":)" + std::string(properties) +
         "}}";
}

// Each helper parses a text, fills the matching request member and returns the element inside it.
// When a filler throws, the helper returns nothing, but the request member keeps what was attached
// so far, and the tests read it from there. The requests are reused between calls within one test,
// so a reference from an earlier call should not be taken for the latest result.
class FillerTest : public testing::Test {
 protected:
  // The dereference relies on the filler attaching a configuration even for an empty request. The
  // default options stand for a camera that gave no encoder options.
  tt__VideoEncoderConfiguration& FillVideo(std::string_view text, const EncoderOptionsAnswer& options = {}) {
    FillVideoEncoderFromJson(m_arena.Get(), Tree(text), m_video, options);
    return *m_video.Configuration;
  }
  tt__AudioEncoderConfiguration& FillAudio(std::string_view text) {
    FillAudioEncoderFromJson(m_arena.Get(), Tree(text), m_audio);
    return *m_audio.Configuration;
  }
  tt__ImagingSettings20& FillImage(std::string_view text) {
    FillImagingSettingsFromJson(m_arena.Get(), Tree(text), m_image);
    return *m_image.ImagingSettings;
  }
  tt__RelayOutputSettings& FillRelay(std::string_view text) {
    FillRelayOutputSettingsFromJson(m_arena.Get(), Tree(text), m_relay);
    return *m_relay.Properties;
  }

  // Declared before the requests so that it is destroyed after them: they hold pointers to
  // elements made with this arena.
  onvif::RequestArena m_arena;
  _trt__SetVideoEncoderConfiguration m_video;
  _trt__SetAudioEncoderConfiguration m_audio;
  _timg__SetImagingSettings m_image;
  _tds__SetRelayOutputSettings m_relay;
};

// --- Video encoder.

TEST_F(FillerTest, VideoWithoutItsObjectIsAConfigurationAsMade) {
  // Three ways of giving nothing: no member at all, the text "null" in place of the object, and a
  // list where the configuration object belongs. None of them throws.
  for (const auto text :
       {R"({})", R"({"VideoEncoder":"null"})", R"({"VideoEncoder":{"Configuration":[]}})"}) {
    const auto& made = FillVideo(text);
    EXPECT_EQ(made.token, "");
    EXPECT_EQ(made.Name, "");
    EXPECT_EQ(made.UseCount, 0);
    EXPECT_EQ(made.SessionTimeout, 0);
    EXPECT_EQ(made.Quality, 0.0F);
    // JPEG is what remains when no encoding is named, and it comes without a codec part, hence the
    // null H264 and MPEG4 below.
    EXPECT_EQ(made.Encoding, tt__VideoEncoding::JPEG);
    EXPECT_EQ(made.Resolution, nullptr);
    EXPECT_EQ(made.RateControl, nullptr);
    EXPECT_EQ(made.H264, nullptr);
    EXPECT_EQ(made.MPEG4, nullptr);
    EXPECT_EQ(made.Multicast, nullptr) << text;
  }
}

TEST_F(FillerTest, VideoTakesEveryMemberInTheClientsForm) {
  // The profile list starts with 1, which is expected to become Main further down. The request has
  // no profile member, so that value can come just from these options.
  EncoderOptionsAnswer options{.has_options = true, .has_h264 = true, .h264_profiles = {1, 0}};
  const auto& made =
      FillVideo(Video(R"({"token":"ve1", "Name":"Main", "UseCount":2, "SessionTimeout":60000, "Quality":4.5,
                "Resolution":"704*576", "RateControl":{"FrameRateLimit":25, "BitrateLimit":4096},
                "Encoding":"H264", "Gov":50, "Multicast":{"Port":5000, "TTL":16, "AutoStart":5,
                "Address":{"IPv4Address":"239.0.0.1"}}})"),
                options);
  EXPECT_EQ(made.token, "ve1");
  EXPECT_EQ(made.Name, "Main");
  EXPECT_EQ(made.UseCount, 2);
  EXPECT_EQ(made.SessionTimeout, 60000);
  EXPECT_EQ(made.Quality, 4.5F);
  ASSERT_NE(made.Resolution, nullptr);
  EXPECT_EQ(made.Resolution->Width, 704);
  EXPECT_EQ(made.Resolution->Height, 576);
  ASSERT_NE(made.RateControl, nullptr);
  EXPECT_EQ(made.RateControl->FrameRateLimit, 25);
  // The request leaves this member out, so it stays 0 while its two neighbours are filled.
  EXPECT_EQ(made.RateControl->EncodingInterval, 0);
  EXPECT_EQ(made.RateControl->BitrateLimit, 4096);
  EXPECT_EQ(made.Encoding, tt__VideoEncoding::H264);
  ASSERT_NE(made.H264, nullptr);
  EXPECT_EQ(made.H264->GovLength, 50);
  EXPECT_EQ(made.H264->H264Profile, tt__H264Profile::Main);
  EXPECT_EQ(made.MPEG4, nullptr);
  ASSERT_NE(made.Multicast, nullptr);
  EXPECT_EQ(made.Multicast->Port, 5000);
  EXPECT_EQ(made.Multicast->TTL, 16);
  // The client sends the number 5 here; a nonzero number counts as true.
  EXPECT_TRUE(made.Multicast->AutoStart);
  ASSERT_NE(made.Multicast->Address, nullptr);
  // The request names no address type, yet IPv4 is expected together with the IPv4 text.
  EXPECT_EQ(made.Multicast->Address->Type, tt__IPType::IPv4);
  ASSERT_NE(made.Multicast->Address->IPv4Address, nullptr);
  EXPECT_EQ(*made.Multicast->Address->IPv4Address, "239.0.0.1");
  EXPECT_EQ(made.Multicast->Address->IPv6Address, nullptr);
}

TEST_F(FillerTest, VideoCodecPartFollowsTheEncodingWord) {
  struct Case {
    std::string_view configuration;
    tt__VideoEncoding encoding;
    bool h264, mpeg4;
    int gov;
  };
  // The part is made from the encoding word alone, and a missing or null Gov leaves its length at
  // 0. With JPEG there is no part to hold a length, so the 30 is dropped. The text "null" as
  // encoding acts like a missing one and gives JPEG.
  const Case cases[] = {
      {R"({"Encoding":"H264"})", tt__VideoEncoding::H264, true, false, 0},
      {R"({"Encoding":"H264", "Gov":null})", tt__VideoEncoding::H264, true, false, 0},
      {R"({"Encoding":"MPEG4", "Gov":30})", tt__VideoEncoding::MPEG4, false, true, 30},
      {R"({"Encoding":"JPEG", "Gov":30})", tt__VideoEncoding::JPEG, false, false, 0},
      {R"({"Encoding":"null", "Gov":30})", tt__VideoEncoding::JPEG, false, false, 0},
  };
  for (const auto& c : cases) {
    const auto& made = FillVideo(Video(c.configuration));
    EXPECT_EQ(made.Encoding, c.encoding) << c.configuration;
    // The assertion compares presence in both directions, so a part left over from the previous
    // case would fail here too: after the H264 rows, the MPEG4 row needs a null H264.
    ASSERT_EQ(made.H264 != nullptr, c.h264) << c.configuration;
    ASSERT_EQ(made.MPEG4 != nullptr, c.mpeg4) << c.configuration;
    if (made.H264 != nullptr) {
      EXPECT_EQ(made.H264->GovLength, c.gov);
    }
    if (made.MPEG4 != nullptr) {
      EXPECT_EQ(made.MPEG4->GovLength, c.gov);
      EXPECT_EQ(made.MPEG4->Mpeg4Profile, tt__Mpeg4Profile::SP);
    }
  }
}

TEST_F(FillerTest, H264ProfileIsTheFirstTheOldestOptionsAnswerOffers) {
  // Only the first list entry counts: {3, 1} gives High, and {-1, 1} falls back to Baseline
  // without trying the 1 behind it. An empty list, or an answer without options or H264, gives
  // Baseline as well.
  const std::pair<EncoderOptionsAnswer, tt__H264Profile> cases[] = {
      {{}, tt__H264Profile::Baseline},
      {{.has_options = true}, tt__H264Profile::Baseline},
      {{.has_options = true, .has_h264 = true}, tt__H264Profile::Baseline},
      {{.has_options = true, .has_h264 = true, .h264_profiles = {3, 1}}, tt__H264Profile::High},
      {{.has_options = true, .has_h264 = true, .h264_profiles = {-1, 1}}, tt__H264Profile::Baseline},
  };
  for (const auto& [options, profile] : cases) {
    EXPECT_EQ(FillVideo(Video(R"({"Encoding":"H264"})"), options).H264->H264Profile, profile);
  }
}

TEST_F(FillerTest, ResolutionIsASizeText) {
  // The text is split at '*' and each side is read by its leading number. Without a '*' the whole
  // text serves for both sides, so "1280x720" gives 1280 by 1280, not 720 high. An empty side
  // gives 0, a sign is kept, and a width too large for int32 sticks at 2147483647.
  const std::tuple<std::string_view, int, int> cases[] = {
      {"1280*720", 1280, 720},          {"1280", 1280, 1280}, {"*720", 0, 720},
      {"1280x720", 1280, 1280},         {"", 0, 0},           {" +64*-48px", 64, -48},
      {"99999999999*1", 2147483647, 1}, {"true", 0, 0},
  };
  for (const auto& [size, width, height] : cases) {
    // The size is put between quotes here, so the row "true" is sent as a text, not as a JSON
    // boolean.
    const auto& made = FillVideo(Video(R"({"Resolution":")" + std::string(size) + "\"}"));
    ASSERT_NE(made.Resolution, nullptr) << size;
    EXPECT_EQ(made.Resolution->Width, width) << size;
    EXPECT_EQ(made.Resolution->Height, height) << size;
  }
}

TEST_F(FillerTest, EmptyObjectsStillMakeTheirElements) {
  // An empty object is enough for these elements, with their numbers left at 0. Imaging differs:
  // there an empty Exposure makes no element.
  const auto& made = FillVideo(Video(R"({"RateControl":{}, "Multicast":{"Address":{}}})"));
  ASSERT_NE(made.RateControl, nullptr);
  EXPECT_EQ(made.RateControl->FrameRateLimit, 0);
  ASSERT_NE(made.Multicast, nullptr);
  EXPECT_FALSE(made.Multicast->AutoStart);
  ASSERT_NE(made.Multicast->Address, nullptr);
  EXPECT_EQ(made.Multicast->Address->IPv4Address, nullptr);
}

// A member of the wrong kind stops the filling there: what came before is attached, nothing after is read.
TEST_F(FillerTest, WrongKindStopsTheVideoRequestAtThatMember) {
  struct Case {
    std::string_view configuration;
    bool named;  // "Name", which comes before it, was filled
  };
  // Most rows end with an empty Multicast, which would make an element if filling went on past the
  // bad member; its absence is the proof of the stop. Words must match in case, so "h264" fails
  // like "H265", and 2147483648 is one above int32. In the last row token fails before Name is
  // read, so Name stays empty.
  const Case cases[] = {
      {R"({"Name":"n", "Encoding":2, "Multicast":{}})", true},
      {R"({"Name":"n", "Encoding":"h264", "Multicast":{}})", true},
      {R"({"Name":"n", "Encoding":"H265", "Multicast":{}})", true},
      {R"({"Name":"n", "Resolution":{"Width":1, "Height":2}, "Multicast":{}})", true},
      {R"({"Name":"n", "Encoding":"H264", "Gov":"null", "Multicast":{}})", true},
      {R"({"Name":"n", "Quality":"5", "Multicast":{}})", true},
      {R"({"Name":"n", "UseCount":2147483648, "Multicast":{}})", true},
      {R"({"Name":"n", "RateControl":5, "Multicast":{}})", true},
      {R"({"Name":"n", "RateControl":{"BitrateLimit":1e10}, "Multicast":{}})", true},
      {R"({"token":7, "Name":"n"})", false},
  };
  for (const auto& c : cases) {
    // Cleared for each case, so that the non-null check below cannot be met by the configuration
    // of the case before.
    m_video.Configuration = nullptr;
    EXPECT_THROW(FillVideo(Video(c.configuration)), ConversionError) << c.configuration;
    ASSERT_NE(m_video.Configuration, nullptr);
    EXPECT_EQ(m_video.Configuration->Name, c.named ? "n" : "") << c.configuration;
    EXPECT_EQ(m_video.Configuration->Multicast, nullptr) << c.configuration;
  }
  // The codec part made before its GOV length failed stays with the request.
  m_video.Configuration = nullptr;
  EXPECT_THROW(FillVideo(Video(R"({"Encoding":"H264", "Gov":"null"})")), ConversionError);
  EXPECT_NE(m_video.Configuration->H264, nullptr);
  m_video.Configuration = nullptr;
  // TTL is valid and written first in the text, yet it stays 0: the filler reads Port before it,
  // so its own order decides, not the order in the client's JSON.
  EXPECT_THROW(FillVideo(Video(R"({"Multicast":{"TTL":2, "Port":"80"}})")), ConversionError);
  EXPECT_EQ(m_video.Configuration->Multicast->TTL, 0);
}

TEST_F(FillerTest, FillersRefuseAnArenaThatCannotAllocate) {
  // Called directly because the helper would pass the fixture's arena and then dereference the
  // configuration. The failure must come before anything is attached, so the request still holds a
  // null pointer.
  EXPECT_THROW(FillVideoEncoderFromJson(nullptr, Tree("{}"), m_video, {}), std::bad_alloc);
  EXPECT_EQ(m_video.Configuration, nullptr);
}

// --- Audio encoder.

TEST_F(FillerTest, AudioReadsItsNumbersFromTexts) {
  // Bitrate and SampleRate come as texts and go through the leading-number reading, so " 8000Hz"
  // gives 8000. UseCount is a plain number, and a SessionTimeout of "null" counts as not given and
  // stays 0.
  const auto& made = FillAudio(Audio(R"({"token":"ae", "Name":"G", "UseCount":1, "SessionTimeout":"null",
      "Bitrate":"64", "SampleRate":" 8000Hz", "Encoding":"AAC", "Multicast":{"TTL":3}})"));
  EXPECT_EQ(made.token, "ae");
  EXPECT_EQ(made.UseCount, 1);
  EXPECT_EQ(made.SessionTimeout, 0);
  EXPECT_EQ(made.Bitrate, 64);
  EXPECT_EQ(made.SampleRate, 8000);
  EXPECT_EQ(made.Encoding, tt__AudioEncoding::AAC);
  ASSERT_NE(made.Multicast, nullptr);
  EXPECT_EQ(made.Multicast->TTL, 3);
  EXPECT_EQ(FillAudio(Audio(R"({"Bitrate":"kbps", "Encoding":"G726"})")).Bitrate, 0);
  // Reads the encoding from the same fill as the line above, which returned a reference into this
  // request.
  EXPECT_EQ(m_audio.Configuration->Encoding, tt__AudioEncoding::G726);
  EXPECT_EQ(FillAudio("{}").Encoding, tt__AudioEncoding::G711);
  EXPECT_EQ(m_audio.Configuration->Multicast, nullptr);
}

TEST_F(FillerTest, WrongKindStopsTheAudioRequest) {
  // The first two rows hold bare numbers, which are refused here although UseCount takes one. The
  // rest show that an encoding must be a known word in exact case. Name is read before all of
  // these members, so it is filled each time.
  for (const auto configuration : {R"({"Name":"n", "Bitrate":64})", R"({"Name":"n", "SampleRate":8000})",
                                   R"({"Name":"n", "Encoding":0})", R"({"Name":"n", "Encoding":"g711"})",
                                   R"({"Name":"n", "Encoding":"PCM"})"}) {
    EXPECT_THROW(FillAudio(Audio(configuration)), ConversionError) << configuration;
    EXPECT_EQ(m_audio.Configuration->Name, "n");
  }
}

// --- Imaging settings.

TEST_F(FillerTest, ImagingMakesOnlyWhatIsGiven) {
  // Mixes the forms of "not given": the text "null", a JSON null, an empty object and an empty
  // list all leave a null pointer, as does WhiteBalance, which is missing altogether.
  const auto& made = FillImage(Image(R"({"Brightness":50, "Contrast":30, "ColorSaturation":"null",
      "Sharpness":null, "IrCutFilter":2, "IrCutFilterMode":1, "Exposure":{}, "Focus":[],
      "WideDynamicRange":"null", "BacklightCompensation":{"Level":2}})"));
  EXPECT_EQ(m_image.VideoSourceToken, "src");
  ASSERT_NE(made.Brightness, nullptr);
  EXPECT_EQ(*made.Brightness, 50.0F);
  ASSERT_NE(made.Contrast, nullptr);
  EXPECT_EQ(*made.Contrast, 30.0F);
  EXPECT_EQ(made.ColorSaturation, nullptr);
  EXPECT_EQ(made.Sharpness, nullptr);
  ASSERT_NE(made.IrCutFilter, nullptr);
  // IrCutFilter takes a number, and 2 means AUTO. The IrCutFilterMode of 1 sent beside it does not
  // change the result.
  EXPECT_EQ(*made.IrCutFilter, tt__IrCutFilterMode::AUTO);
  EXPECT_EQ(made.Exposure, nullptr);
  EXPECT_EQ(made.Focus, nullptr);
  EXPECT_EQ(made.WideDynamicRange, nullptr);
  EXPECT_EQ(made.WhiteBalance, nullptr);
  ASSERT_NE(made.BacklightCompensation, nullptr);
  // Only Level was sent; a missing mode leaves OFF even though the element itself is made.
  EXPECT_EQ(made.BacklightCompensation->Mode, tt__BacklightCompensationMode::OFF);
  ASSERT_NE(made.BacklightCompensation->Level, nullptr);
  EXPECT_EQ(*made.BacklightCompensation->Level, 2.0F);
}

TEST_F(FillerTest, ImagingSubElementsTakeTheirModesAndValues) {
  const auto& made = FillImage(Image(R"({
      "Exposure":{"Window":{"top":1, "left":0.5}, "Priority":1, "Gain":3, "Iris":"null"},
      "Focus":{"AutoFocusMode":"Manual", "NearLimit":1.5},
      "WideDynamicRange":{"Mode":"ON", "Level":7},
      "WhiteBalance":{"Mode":"Auto", "CrGain":10, "CbGain":20}})"));
  ASSERT_NE(made.Exposure, nullptr);
  // The request gives Exposure no mode, so this is the value it has when none is named.
  EXPECT_EQ(made.Exposure->Mode, tt__ExposureMode::AUTO);
  ASSERT_NE(made.Exposure->Priority, nullptr);
  EXPECT_EQ(*made.Exposure->Priority, tt__ExposurePriority::FrameRate);
  ASSERT_NE(made.Exposure->Gain, nullptr);
  EXPECT_EQ(*made.Exposure->Gain, 3.0F);
  EXPECT_EQ(made.Exposure->Iris, nullptr);
  EXPECT_EQ(made.Exposure->MinGain, nullptr);
  ASSERT_NE(made.Exposure->Window, nullptr);
  ASSERT_NE(made.Exposure->Window->top, nullptr);
  EXPECT_EQ(*made.Exposure->Window->top, 1.0F);
  ASSERT_NE(made.Exposure->Window->left, nullptr);
  EXPECT_EQ(*made.Exposure->Window->left, 0.5F);
  // Window sides are optional one by one: a side that was not sent stays a null pointer, which is
  // distinct from a side sent as 0.
  EXPECT_EQ(made.Exposure->Window->bottom, nullptr);
  ASSERT_NE(made.Focus, nullptr);
  EXPECT_EQ(made.Focus->AutoFocusMode, tt__AutoFocusMode::MANUAL);
  ASSERT_NE(made.Focus->NearLimit, nullptr);
  EXPECT_EQ(*made.Focus->NearLimit, 1.5F);
  ASSERT_NE(made.WideDynamicRange, nullptr);
  EXPECT_EQ(made.WideDynamicRange->Mode, tt__WideDynamicMode::ON);
  ASSERT_NE(made.WhiteBalance, nullptr);
  EXPECT_EQ(made.WhiteBalance->Mode, tt__WhiteBalanceMode::AUTO);
  ASSERT_NE(made.WhiteBalance->CbGain, nullptr);
  EXPECT_EQ(*made.WhiteBalance->CbGain, 20.0F);
}

// A mode word names one value exactly; every other word, in any case, names the other.
TEST_F(FillerTest, ModeWordsAreComparedWhole) {
  // Just the exact word "OFF" turns it off, so "Off" gives ON. A missing mode and the text "null"
  // do not count as other words; they leave OFF. Each row has at least one member, so the element
  // is made and can be dereferenced below.
  const std::pair<std::string_view, tt__BacklightCompensationMode> backlight[] = {
      {R"({"Mode":"OFF"})", tt__BacklightCompensationMode::OFF},
      {R"({"Mode":"Off"})", tt__BacklightCompensationMode::ON},
      {R"({"Mode":"null", "Level":1})", tt__BacklightCompensationMode::OFF},
      {R"({"Level":1})", tt__BacklightCompensationMode::OFF},
  };
  for (const auto& [element, mode] : backlight) {
    EXPECT_EQ(FillImage(Image(R"({"BacklightCompensation":)" + std::string(element) + "}"))
                  .BacklightCompensation->Mode,
              mode)
        << element;
  }
  // Without members the result is Monostable and closed. A word differing in case falls to the
  // other value, so "monostable" becomes Bistable and "Closed" becomes open.
  const std::tuple<std::string_view, tt__RelayMode, tt__RelayIdleState> relays[] = {
      {R"({})", tt__RelayMode::Monostable, tt__RelayIdleState::closed},
      {R"({"Mode":"Monostable", "IdleState":"closed"})", tt__RelayMode::Monostable,
       tt__RelayIdleState::closed},
      {R"({"Mode":"monostable", "IdleState":"Closed"})", tt__RelayMode::Bistable, tt__RelayIdleState::open},
      {R"({"Mode":"Bistable", "IdleState":"open"})", tt__RelayMode::Bistable, tt__RelayIdleState::open},
  };
  for (const auto& [properties, mode, idle] : relays) {
    const auto& made = FillRelay(Relay(properties));
    EXPECT_EQ(made.Mode, mode) << properties;
    EXPECT_EQ(made.IdleState, idle) << properties;
  }
}

TEST_F(FillerTest, TokensAreReadWithoutThePresenceRule) {
  // Elsewhere the text "null" means not given; a token keeps it as its literal value. A missing
  // token becomes empty text, which also clears the one left by the previous fill.
  FillImage(R"({"Image":{"VideoSourceToken":"null"}})");
  EXPECT_EQ(m_image.VideoSourceToken, "null");
  FillImage(R"({})");
  EXPECT_EQ(m_image.VideoSourceToken, "");
  // The settings element is attached even when the request has no Image object, and the helper's
  // dereference depends on that.
  EXPECT_NE(m_image.ImagingSettings, nullptr);
  FillRelay(R"({"SetRelayOutputSettings":{}})");
  EXPECT_EQ(m_relay.RelayOutputToken, "");
  EXPECT_EQ(FillRelay(Relay(R"({"DelayTime":2000})")).DelayTime, 2000);
  EXPECT_EQ(m_relay.RelayOutputToken, "r1");
}

TEST_F(FillerTest, WrongKindStopsTheImagingAndRelayRequests) {
  // Brightness is read before the bad Mode and must survive. The backlight element is attached
  // before its own members are read, so it stays on the request although its Mode failed.
  EXPECT_THROW(FillImage(Image(R"({"Brightness":50, "BacklightCompensation":{"Mode":0}})")), ConversionError);
  ASSERT_NE(m_image.ImagingSettings->Brightness, nullptr);
  EXPECT_NE(m_image.ImagingSettings->BacklightCompensation, nullptr);
  EXPECT_THROW(FillImage(Image(R"({"Sharpness":"5"})")), ConversionError);
  EXPECT_THROW(FillImage(Image(R"({"Exposure":{"Window":5}})")), ConversionError);
  EXPECT_THROW(FillImage(R"({"Image":{"VideoSourceToken":3}})"), ConversionError);
  EXPECT_THROW(FillRelay(Relay(R"({"Mode":0})")), ConversionError);
  // IdleState is read before DelayTime, so "open" is already stored when the text "2s" is refused
  // as a delay.
  EXPECT_THROW(FillRelay(Relay(R"({"IdleState":"open", "DelayTime":"2s"})")), ConversionError);
  EXPECT_EQ(m_relay.Properties->IdleState, tt__RelayIdleState::open);
}

TEST(FillProfileTest, OnlyAListOfElementsFails) {
  // The filler returns nothing to inspect, so throwing or not is the whole check. An object and an
  // empty list both pass; a list with one element, below, throws.
  for (const auto text : {R"({})", R"({"Profile":{"Name":"a", "token":"b"}})", R"({"Profile":[]})"}) {
    EXPECT_NO_THROW(FillProfileFromJson(Tree(text))) << text;
  }
  EXPECT_THROW(FillProfileFromJson(Tree(R"({"Profile":[1]})")), ConversionError);
}

}  // namespace
}  // namespace quorix::ui::json
