// The picture attributes of a simulated camera: what the kept items answer and when they are read again,
// what goes to the imaging service, and the rotation of the LAPI line and of the speed dome.
#include "media/settings/imaging/picture_attributes.h"

#include <gtest/gtest.h>

#include <array>

#include <cstring>
#include <string>
#include <vector>

#include "media/settings/imaging/imaging_cache.h"
#include "media/settings/imaging/imaging_fixture.h"
#include "simulator/simulated_camera.h"

namespace quorix::media::settings {
namespace {

// The host's record as the bytes it holds, padding and all.
template <class Record>
bool SameBytes(const Record& one, const Record& other) {
  std::array<unsigned char, sizeof(Record)> first{};
  std::array<unsigned char, sizeof(Record)> second{};
  std::memcpy(first.data(), &one, sizeof(Record));
  std::memcpy(second.data(), &other, sizeof(Record));
  return first == second;
}

using test::CameraFixture;

class PictureAttributesTest : public CameraFixture {
 protected:
  // Starts the camera and sets the connection facts that match it. Attributes() reads those
  // members at each call, so a test that starts its own camera has to set them itself.
  void Start(sim::MediaKind media = sim::MediaKind::kMedia2, const std::string& manufacturer = "SimCam",
             int video_sources = 1) {
    sim::CameraSettings settings;
    settings.media = media;
    settings.manufacturer = manufacturer;
    settings.video_sources = video_sources;
    StartCamera(settings);
    m_manufacturer = manufacturer;
    m_media2 = media != sim::MediaKind::kMediaOnly;
    m_sources = {"", "VideoSource_2"};
  }

  // Makes a new object for each call over the one m_cache, so kept items outlast the object that
  // read them. The members are read at the call: change m_sharpnessRange or the sources before it.
  // The callbacks read m_makerAnswers only when they run.
  PictureAttributes Attributes() {
    const AttributeRange percent{.min = 0, .max = 100, .known = true};
    return PictureAttributes(ImagingConnection{.link = *m_link,
                                               .media2 = m_media2,
                                               .manufacturer = m_manufacturer,
                                               .model = "SC-1000",
                                               .video_source_token = "VideoSource_1",
                                               .source_tokens = m_sources,
                                               .ranges = {percent, percent, percent, m_sharpnessRange},
                                               .login = {},
                                               .lapi_command =
                                                   [this](int32_t command, int32_t value, int32_t* out) {
                                                     // The command is recorded before its outcome is
                                                     // decided, so a refused one is listed too. Each call
                                                     // answers 1, and one with a value other than 0 is
                                                     // refused.
                                                     m_lapi.push_back(command);
                                                     *out = 1;
                                                     return value == 0 && m_makerAnswers;
                                                   },
                                               .dome_command =
                                                   [this](int32_t command) {
                                                     // Recorded even when m_makerAnswers makes it fail,
                                                     // so the list counts attempts and not successes.
                                                     m_dome.push_back(command);
                                                     return m_makerAnswers;
                                                   }},
                             m_cache);
  }

  static VideoAttributeItem Item(int32_t kind, int32_t camera_index = 0) {
    VideoAttributeItem item{};
    item.kind = kind;
    item.camera_index = camera_index;
    return item;
  }

  bool SetNumber(int32_t kind, int32_t value, int32_t camera_index = 0) {
    VideoAttributeItem item = Item(kind, camera_index);
    item.range.current = value;
    return Attributes().SetVideoAttribute(&item);
  }

  int32_t Current(int32_t kind, int32_t camera_index = 0) {
    VideoAttributeItem item = Item(kind, camera_index);
    // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void. After a
    // failed read the test goes on with whatever the item holds.
    EXPECT_TRUE(Attributes().GetVideoAttribute(&item));
    return item.range.current;
  }

  ImagingCache m_cache;
  std::string m_manufacturer;
  bool m_media2 = true;
  std::vector<std::string> m_sources;
  AttributeRange m_sharpnessRange{.min = 0, .max = 100, .known = true};
  bool m_makerAnswers = true;
  std::vector<int32_t> m_lapi;
  std::vector<int32_t> m_dome;
};

TEST_F(PictureAttributesTest, KeptItemsAnswerWithinTheirPeriodForTheirCameraIndexUntilAWrite) {
  Start(sim::MediaKind::kMedia2, "SimCam", 2);
  EXPECT_EQ(Current(kAttributeBrightness), 50);
  ASSERT_EQ(Sent("GetOptions"), 1u);

  // One millisecond short of the end, the last moment at which the kept items may answer. One
  // GetOptions serves brightness, contrast and sharpness alike.
  m_clock.Advance(ImagingCache::kPeriodMs - 1);
  Current(kAttributeContrast);
  Current(kAttributeSharpness);
  EXPECT_EQ(Sent("GetOptions"), 1u) << "answered from what was kept";

  Current(kAttributeBrightness, 1);
  EXPECT_EQ(Sent("GetOptions"), 2u) << "another camera index reads its own source";
  // The full period has passed since index 1 was read, and that is already too late.
  m_clock.Advance(ImagingCache::kPeriodMs);
  Current(kAttributeBrightness, 1);
  EXPECT_EQ(Sent("GetOptions"), 3u) << "the period ran out";

  // The write and the read after it cost one GetOptions between them, although the clock stands
  // still.
  ASSERT_TRUE(SetNumber(kAttributeBrightness, 70, 1));
  EXPECT_EQ(Current(kAttributeBrightness, 1), 70) << "a write ends the period";
  EXPECT_EQ(Sent("GetOptions"), 4u);
  EXPECT_EQ(Current(kAttributeBrightness, 0), 50) << "the other source kept its value";
}

TEST_F(PictureAttributesTest, AFailedRefreshOpensNoPeriodAndWritesNothing) {
  Start();
  m_camera->SetFault("GetOptions", {.kind = sim::FaultKind::kSoapFault, .reason = "busy", .times = 1});
  VideoAttributeItem item;
  // Filling the padding as well lets SameBytes notice a write anywhere in the record.
  std::memset(&item, 0x5A, sizeof item);
  item.kind = kAttributeBrightness;
  item.camera_index = 0;
  const VideoAttributeItem before = item;
  EXPECT_FALSE(Attributes().GetVideoAttribute(&item));
  EXPECT_TRUE(SameBytes(item, before));
  EXPECT_EQ(Current(kAttributeBrightness), 50);
  // No time passed between the two reads, so a period opened by the failure would have left the
  // count at 1.
  EXPECT_EQ(Sent("GetOptions"), 2u) << "the failed refresh was asked again at once";

  // The items kept by the last read are still fresh, so these refusals come from the kind itself
  // and not from a failed refresh.
  for (int32_t kind : {3, 20}) {
    VideoAttributeItem none = Item(kind);
    EXPECT_FALSE(Attributes().GetVideoAttribute(&none));
  }
  EXPECT_FALSE(Attributes().GetVideoAttribute(nullptr));
  EXPECT_EQ(Sent("GetOptions"), 2u);
}

TEST_F(PictureAttributesTest, AnAttributeWithoutARangeIsNotSupportedAndNotSent) {
  // Start cannot take a range away, so the test builds its own camera. Sharpness is removed in
  // both places that describe it: the camera's options and the range handed to the connection.
  sim::CameraSettings settings;
  settings.imaging_options.sharpness.reset();
  StartCamera(settings);
  m_manufacturer = "SimCam";
  m_sharpnessRange = {};
  VideoAttributeItem sharpness = Item(kAttributeSharpness);
  // The call succeeds: lacking the attribute is an answer, given in the support field, and not a
  // failure.
  ASSERT_TRUE(Attributes().GetVideoAttribute(&sharpness));
  EXPECT_EQ(sharpness.support, 2);

  VIDEO_ATTRIBUTE attribute{};
  attribute.brightness = 255;
  // At the top of its scale, so it would show in the request if it were sent. Brightness 255 on 0
  // to 100 goes out as 100.
  attribute.sharpness = 255;
  ASSERT_TRUE(Attributes().SetCameraAttribute(&attribute));
  const std::string sent = LastBody("SetImagingSettings");
  EXPECT_NE(sent.find(">100<"), std::string::npos) << sent;
  EXPECT_EQ(sent.find("Sharpness"), std::string::npos) << sent;
  EXPECT_EQ(sent.find("ForcePersistence"), std::string::npos) << sent;
}

TEST_F(PictureAttributesTest, TheVideoInterfaceReadsTheFirstProfilesSourceUnscaled) {
  Start(sim::MediaKind::kMediaOnly);
  ASSERT_TRUE(SetNumber(kAttributeContrast, 80));
  VIDEO_ATTRIBUTE attribute{};
  FirstProfileTokens learnt;
  ASSERT_TRUE(Attributes().GetCameraAttribute(&attribute, &learnt));
  // Scaled to the signed byte, 80 of 100 would read 80 x 255 / 100 - 128 = 76. The value 80 shows
  // that the camera's number is passed on as it is.
  EXPECT_EQ(attribute.contrast, 80);
  EXPECT_EQ(attribute.brightness, 50);
  EXPECT_EQ(learnt.video_source_token, "VideoSource_1");
  EXPECT_EQ(Sent("GetProfiles"), 2u) << "the write and the read each ask for the profiles";
  EXPECT_FALSE(Attributes().GetCameraAttribute(nullptr, &learnt));
  EXPECT_FALSE(Attributes().SetCameraAttribute(nullptr));
}

TEST_F(PictureAttributesTest, TheLapiLineReadsAndTurnsItsRotationOverItsOwnInterface) {
  struct Case {
    sim::MediaKind media;
    bool named;
  };
  // The same manufacturer on both kinds of camera: the rotation works alike, but only the Media
  // camera's answer names its modes.
  for (const Case c : {Case{sim::MediaKind::kMediaOnly, true}, Case{sim::MediaKind::kMedia2, false}}) {
    Start(c.media, "KESTRAVON_2");
    m_lapi.clear();
    VideoAttributeItem rotation = Item(kAttributeRotation);
    ASSERT_TRUE(Attributes().GetVideoAttribute(&rotation));
    EXPECT_EQ(m_lapi, std::vector<int32_t>{60});
    EXPECT_EQ(rotation.value_form, 2);
    // The callback answers 1, and the line's 1 and 2 change places on the way to the host.
    EXPECT_EQ(rotation.mode_index, 2) << "the line's 1 is the host's VERTICAL";
    EXPECT_EQ(std::string(rotation.mode_names[3]), c.named ? "Rotate180" : "");

    // The item from the read is sent back with only the mode changed, so it still carries
    // value_form 2.
    rotation.mode_index = 3;
    ASSERT_TRUE(Attributes().SetVideoAttribute(&rotation));
    EXPECT_EQ(m_lapi.back(), 57);
    // The maker's command does not replace the ordinary write; the imaging service gets its
    // request as well.
    EXPECT_NE(LastBody("SetImagingSettings").find("ImagingSettings"), std::string::npos);
    // Stops this round's camera and releases the clock before Start replaces them. The framework
    // calls TearDown once more after the test, so it has to bear a second run. m_cache is not
    // reset between the rounds.
    TearDown();
  }
}

TEST_F(PictureAttributesTest, AFailedRotationCommandIsAFailureAndAModeOutsideTheListTurnsNothing) {
  // This manufacturer goes to the dome's command and the other test's to the LAPI line; m_lapi
  // stays empty to the end.
  Start(sim::MediaKind::kMedia2, "Kestravon_4");
  VideoAttributeItem rotation = Item(kAttributeRotation);
  rotation.value_form = 2;
  rotation.mode_index = 1;
  ASSERT_TRUE(Attributes().SetVideoAttribute(&rotation));
  EXPECT_EQ(m_dome, std::vector<int32_t>{56});

  m_makerAnswers = false;
  EXPECT_FALSE(Attributes().SetVideoAttribute(&rotation));
  // The one request belongs to the first, accepted turn. The maker's command therefore has to run
  // before the imaging write, or a refusal would leave the camera half changed.
  EXPECT_EQ(Sent("SetImagingSettings"), 1u) << "nothing goes to the imaging service after the refusal";

  rotation.mode_index = 9;
  // The maker still refuses here, yet the call succeeds: mode 9 is outside the six, so no command
  // is sent that could fail. The two recorded commands are the accepted and the refused one.
  EXPECT_TRUE(Attributes().SetVideoAttribute(&rotation));
  EXPECT_EQ(m_dome.size(), 2u);
  EXPECT_EQ(Sent("SetImagingSettings"), 2u) << "the imaging answer decides";
  EXPECT_TRUE(m_lapi.empty());
}

}  // namespace
}  // namespace quorix::media::settings
