// A host asking a simulated camera for its profiles through the exports: the camera object's profile array
// with each profile's stream address and camera index, the two profile lists, the video source count, and
// an encoder written from an array entry and read back. Records are marked first, so that what a command
// leaves alone shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "quorix/commands.h"
#include "quorix/interfaces.h"
#include "quorix/object.h"
#include "quorix/profile_records.h"
#include "simulator/camera_state.h"
#include "simulator/simulated_camera.h"
#include "support/canary.h"
#include "support/one_camera_host.h"

namespace quorix {
namespace {

constexpr char kUser[] = "admin";
constexpr auto& kPassword = ::quorix::test::kCanaryPassword;
constexpr uint8_t kMarker = 0xA5;
constexpr int32_t kMarkerWord = static_cast<int32_t>(0xA5A5A5A5U);

// A host record on the heap, every byte marked.
template <class Record>
std::unique_ptr<Record> Marked() {
  auto record = std::make_unique<Record>();
  std::memset(record.get(), kMarker, sizeof(Record));
  return record;
}

template <std::size_t N>
bool AllMarked(const uint8_t (&bytes)[N]) {
  for (const uint8_t byte : bytes)
    if (byte != kMarker) return false;
  return true;
}

struct CameraProfile {
  std::string token;
  std::string encoder_token;
  std::string encoding;
  std::size_t source = 0;
  bool has_encoder = true;
};

struct CameraSources {
  std::vector<CameraProfile> profiles;
  std::vector<std::string> source_tokens;
};

// One simulated camera, connected through the exports.
class ConnectedCamera {
 public:
  explicit ConnectedCamera(sim::CameraSettings settings) {
    settings.users = {{kUser, kPassword}};
    m_camera = std::make_unique<sim::SimulatedCamera>(std::move(settings));
  }

  // Changes what the camera holds before the host connects.
  template <class Edit>
  void Change(Edit&& edit) {
    m_camera->WithState(edit);
  }

  bool Connect() {
    if (!m_camera->Start() || !m_host.Loaded()) return false;
    m_object = m_host.Connect(m_camera->Port(), kUser, kPassword);
    return m_object != nullptr;
  }

  bool Video(int32_t command, void* record, int32_t size) {
    return m_object->interfaces.video->Extend(command, record, size);
  }
  bool Connection(int32_t command, void* record, int32_t size) {
    return m_object->interfaces.connection->Extend(command, record, size);
  }

  CameraSources Sources() {
    return m_camera->WithState([](sim::CameraState& state) {
      CameraSources sources;
      for (const sim::Profile& profile : state.profiles)
        sources.profiles.push_back({profile.token, profile.encoder.token, profile.encoder.encoding,
                                    profile.source, profile.has_encoder});
      for (const sim::VideoSource& source : state.video_sources)
        sources.source_tokens.push_back(source.token);
      return sources;
    });
  }

  sim::SimulatedCamera& Camera() { return *m_camera; }

 private:
  std::unique_ptr<sim::SimulatedCamera> m_camera;
  test::OneCameraHost m_host;
  IQuorixObject* m_object = nullptr;
};

sim::CameraSettings CameraOf(sim::MediaKind media, int sources, int profiles_per_source) {
  sim::CameraSettings settings;
  settings.media = media;
  settings.video_sources = sources;
  settings.profiles_per_source = profiles_per_source;
  settings.worker_threads = 8;
  return settings;
}

struct CameraCase {
  const char* name;
  sim::MediaKind media;
  int sources;
  bool media2;
};

constexpr CameraCase kCameras[] = {
    {"media camera", sim::MediaKind::kMediaOnly, 1, false},
    {"media2 camera", sim::MediaKind::kMedia2, 1, true},
    {"multi-channel device", sim::MediaKind::kMedia2, 3, true},
};

TEST(ProfileCommands, EachCameraListsItsProfilesSourcesAndCounts) {
  for (const CameraCase& c : kCameras) {
    SCOPED_TRACE(c.name);
    ConnectedCamera camera(CameraOf(c.media, c.sources, 2));
    ASSERT_TRUE(camera.Connect());
    const CameraSources expected = camera.Sources();
    const std::size_t total = expected.profiles.size();

    // The profile array: the host reads the camera object's own entries.
    ProfileArrayHolder array{};
    ASSERT_TRUE(camera.Video(video_extend::CMD_VS_GET_ONVIF_PROFILE, &array, sizeof array));
    ASSERT_EQ(array.count, static_cast<int32_t>(total));
    ASSERT_NE(array.entries, nullptr);
    for (std::size_t i = 0; i < total; ++i) {
      const ProfileEntry& entry = array.entries[i];
      EXPECT_EQ(entry.token, expected.profiles[i].token);
      EXPECT_EQ(entry.codec, expected.profiles[i].encoding);
      EXPECT_EQ(entry.camera_index, static_cast<int32_t>(expected.profiles[i].source));
      EXPECT_EQ(std::string(entry.rtsp_address).rfind("rtsp://", 0), 0u) << entry.rtsp_address;
      EXPECT_GT(entry.width, 0);
    }

    // The short list: the array's values, no camera index and no address.
    auto list = Marked<ProfileList>();
    ASSERT_TRUE(camera.Video(video_extend::GET_PROFILE_LIST, list.get(), sizeof *list));
    ASSERT_EQ(list->count, total);
    for (std::size_t i = 0; i < total; ++i) {
      const ProfileEntry& entry = list->entries[i];
      EXPECT_STREQ(entry.token, array.entries[i].token);
      EXPECT_EQ(entry.quality_bits, array.entries[i].quality_bits);
      EXPECT_EQ(entry.gov_length, array.entries[i].gov_length);
      EXPECT_EQ(entry.camera_index, 0);
      EXPECT_EQ(static_cast<uint8_t>(entry.rtsp_address[0]), kMarker);
    }
    EXPECT_EQ(static_cast<uint8_t>(list->entries[total].token[0]), kMarker);

    // The list with each profile's encoder options.
    auto videos = Marked<ProfileVideoList>();
    ASSERT_TRUE(camera.Video(video_extend::GET_PROFILE_VIDEO_LIST, videos.get(), sizeof *videos));
    ASSERT_EQ(videos->count, static_cast<int32_t>(total));
    EXPECT_EQ(videos->media2, c.media2 ? 1 : 0);
    for (std::size_t i = 0; i < total; ++i) {
      const ProfileVideoEntry& entry = videos->entries[i];
      EXPECT_EQ(entry.profile_token, expected.profiles[i].token);
      EXPECT_EQ(entry.encoder_token, expected.profiles[i].encoder_token);
      EXPECT_EQ(entry.encoding, expected.profiles[i].encoding);
      EXPECT_EQ(entry.encoding_count, 2);  // H264 and JPEG
      EXPECT_GT(entry.resolution_count, 0);
      EXPECT_EQ(entry.resolutions[0].width, 1920);
      // Each service leaves the other's fields as the host gave them.
      EXPECT_EQ(c.media2 ? entry.frame_rate_max : entry.frame_rate_count, kMarkerWord);
      EXPECT_TRUE(AllMarked(entry.reserved_fa0));
    }
    EXPECT_EQ(static_cast<uint8_t>(videos->entries[total].profile_token[0]), kMarker);

    // The count, and on a Media2 device with more than one source the tokens by source index.
    auto count = Marked<VideoSourceCountInfo>();
    count->tokens = nullptr;
    ASSERT_TRUE(camera.Connection(connection_extend::GET_VIDEO_SOURCE_COUNT, count.get(), sizeof *count));
    EXPECT_EQ(count->count, c.sources);
    EXPECT_EQ(count->reserved_00, 0xA5A5A5A5U);
    EXPECT_TRUE(AllMarked(count->reserved_0c));
    if (c.media2 && c.sources > 1) {
      ASSERT_NE(count->tokens, nullptr);
      for (int s = 0; s < c.sources; ++s) EXPECT_EQ(count->tokens[s], expected.source_tokens[s]);
    } else {
      EXPECT_EQ(count->tokens, nullptr);
    }
  }
}

// 600 profiles on 300 sources, encoders that offer 300 resolutions, and tokens longer than the host's
// fields: every record stops at its bounds, and the tokens of the first 256 sources are kept.
TEST(ProfileCommands, ACameraWithMoreThanTheRecordsHoldIsListedWithinTheirBounds) {
  constexpr int kSources = 300;
  constexpr int kProfiles = 600;
  sim::CameraSettings settings = CameraOf(sim::MediaKind::kMedia2, kSources, kProfiles / kSources);
  sim::EncoderOptions wide;
  wide.resolutions.clear();
  for (int i = 0; i < 300; ++i) wide.resolutions.push_back({1920 - i * 4, 1080 - i * 2});
  settings.encoder_options = {wide};
  ConnectedCamera camera(settings);
  // The array takes a Media2 profile token only while it is shorter than 128 characters.
  const std::string long_token(120, 'p');
  camera.Change([&](sim::CameraState& state) {
    state.profiles[0].token = long_token;
    state.profiles[1].encoder.token = std::string(300, 'e');
    state.conforming = false;  // tokens beyond the schemas' 64 characters
  });
  ASSERT_TRUE(camera.Connect());

  ProfileArrayHolder array{};
  ASSERT_TRUE(camera.Video(video_extend::CMD_VS_GET_ONVIF_PROFILE, &array, sizeof array));
  ASSERT_EQ(array.count, kProfiles);
  EXPECT_EQ(array.entries[0].token, long_token);
  EXPECT_EQ(array.entries[kProfiles - 1].camera_index, kSources - 1);
  EXPECT_NE(array.entries[kProfiles - 1].rtsp_address[0], '\0');

  auto list = Marked<ProfileList>();
  ASSERT_TRUE(camera.Video(video_extend::GET_PROFILE_LIST, list.get(), sizeof *list));
  EXPECT_EQ(list->count, static_cast<uint32_t>(kProfileListEntries));

  auto videos = Marked<ProfileVideoList>();
  ASSERT_TRUE(camera.Video(video_extend::GET_PROFILE_VIDEO_LIST, videos.get(), sizeof *videos));
  EXPECT_EQ(videos->count, kProfileVideoEntries);
  EXPECT_EQ(std::strlen(videos->entries[1].encoder_token), sizeof videos->entries[1].encoder_token - 1);
  EXPECT_EQ(videos->entries[2].resolution_count, 64);
  EXPECT_EQ(videos->entries[2].resolutions[63].width, 1920 - 63 * 4);
  for (const ProfileVideoEntry& entry : videos->entries) EXPECT_TRUE(AllMarked(entry.reserved_fa0));
  EXPECT_TRUE(AllMarked(videos->reserved_20405));

  auto count = Marked<VideoSourceCountInfo>();
  count->tokens = nullptr;
  ASSERT_TRUE(camera.Connection(connection_extend::GET_VIDEO_SOURCE_COUNT, count.get(), sizeof *count));
  EXPECT_EQ(count->count, kSources);
  EXPECT_TRUE(AllMarked(count->reserved_0c));
  ASSERT_NE(count->tokens, nullptr);
  EXPECT_EQ(count->tokens[kVideoSourceTokenCount - 1],
            camera.Sources().source_tokens[kVideoSourceTokenCount - 1]);
}

// A Media profile's token is taken whatever its length, cut to each record's field.
TEST(ProfileCommands, AMediaTokenLongerThanTheFieldsIsCutToThem) {
  ConnectedCamera camera(CameraOf(sim::MediaKind::kMediaOnly, 1, 1));
  const std::string long_token(300, 'p');
  camera.Change([&](sim::CameraState& state) {
    state.profiles[0].token = long_token;
    state.conforming = false;  // a token beyond the schemas' 64 characters
  });
  ASSERT_TRUE(camera.Connect());
  const std::string cut = long_token.substr(0, 255);

  ProfileArrayHolder array{};
  ASSERT_TRUE(camera.Video(video_extend::CMD_VS_GET_ONVIF_PROFILE, &array, sizeof array));
  ASSERT_EQ(array.count, 1);
  EXPECT_EQ(array.entries[0].token, cut);
  auto list = Marked<ProfileList>();
  ASSERT_TRUE(camera.Video(video_extend::GET_PROFILE_LIST, list.get(), sizeof *list));
  EXPECT_EQ(list->entries[0].token, cut);
  auto videos = Marked<ProfileVideoList>();
  ASSERT_TRUE(camera.Video(video_extend::GET_PROFILE_VIDEO_LIST, videos.get(), sizeof *videos));
  EXPECT_EQ(videos->entries[0].profile_token, cut);
}

// A profile without an encoder ends the short list: on a Media2 camera the profiles before it are the list,
// on a Media camera its first entry alone, as such cameras have always been listed.
TEST(ProfileCommands, AProfileWithoutAnEncoderEndsTheShortList) {
  struct Case {
    sim::MediaKind media;
    uint32_t count;
  };
  for (const Case c : {Case{sim::MediaKind::kMediaOnly, 1}, Case{sim::MediaKind::kMedia2, 2}}) {
    SCOPED_TRACE(c.media == sim::MediaKind::kMedia2 ? "media2" : "media");
    ConnectedCamera camera(CameraOf(c.media, 1, 4));
    camera.Change([](sim::CameraState& state) { state.profiles[2].has_encoder = false; });
    ASSERT_TRUE(camera.Connect());
    auto list = Marked<ProfileList>();
    ASSERT_TRUE(camera.Video(video_extend::GET_PROFILE_LIST, list.get(), sizeof *list));
    EXPECT_EQ(list->count, c.count);
    EXPECT_STREQ(list->entries[1].token, camera.Sources().profiles[1].token.c_str()) << "filled all the same";
    EXPECT_EQ(static_cast<uint8_t>(list->entries[2].codec[0]), kMarker);
  }
}

// The Media2 video list counts only the entries it filled: a profile without an encoder ends it there.
TEST(ProfileCommands, TheMedia2VideoListNeverCountsAnEntryItDidNotFill) {
  ConnectedCamera camera(CameraOf(sim::MediaKind::kMedia2, 1, 4));
  camera.Change([](sim::CameraState& state) { state.profiles[1].has_encoder = false; });
  ASSERT_TRUE(camera.Connect());
  auto videos = Marked<ProfileVideoList>();
  ASSERT_TRUE(camera.Video(video_extend::GET_PROFILE_VIDEO_LIST, videos.get(), sizeof *videos));
  EXPECT_EQ(videos->count, 1);
  EXPECT_EQ(static_cast<uint8_t>(videos->entries[1].profile_token[0]), kMarker);
}

// The profile array's entries keep, within what they serve of one camera, every field that a later fill
// does not write: a stream address the camera no longer gives, a codec name that is none of the four.
TEST(ProfileCommands, AnArrayEntryKeepsWhatALaterFillDoesNotWrite) {
  ConnectedCamera camera(CameraOf(sim::MediaKind::kMedia2, 1, 2));
  ASSERT_TRUE(camera.Connect());
  ProfileArrayHolder array{};
  ASSERT_TRUE(camera.Video(video_extend::CMD_VS_GET_ONVIF_PROFILE, &array, sizeof array));
  ASSERT_EQ(array.count, 2);
  const std::string address = array.entries[0].rtsp_address;
  ASSERT_EQ(address.rfind("rtsp://", 0), 0u);
  ASSERT_STREQ(array.entries[1].codec, "H264");

  camera.Camera().SetFault("GetStreamUri", {.kind = sim::FaultKind::kSoapFault, .reason = "busy"});
  camera.Change([](sim::CameraState& state) {
    state.conforming = false;
    state.profiles[1].encoder.encoding = "h264";  // not one of the four names
  });
  ProfileArrayHolder again{};
  ASSERT_TRUE(camera.Video(video_extend::CMD_VS_GET_ONVIF_PROFILE, &again, sizeof again));
  ASSERT_EQ(again.count, 2);
  EXPECT_EQ(again.entries[0].rtsp_address, address);
  EXPECT_STREQ(again.entries[1].codec, "H264");
}

// The host changes an array entry and writes it back; the camera's encoder then holds it, and the next
// listing shows it.
TEST(ProfileCommands, AnEncoderWrittenFromAnEntryReadsBack) {
  for (const sim::MediaKind media : {sim::MediaKind::kMediaOnly, sim::MediaKind::kMedia2}) {
    SCOPED_TRACE(media == sim::MediaKind::kMedia2 ? "media2" : "media");
    ConnectedCamera camera(CameraOf(media, 1, 2));
    ASSERT_TRUE(camera.Connect());
    ProfileArrayHolder array{};
    ASSERT_TRUE(camera.Video(video_extend::CMD_VS_GET_ONVIF_PROFILE, &array, sizeof array));
    ProfileEntry written = array.entries[1];
    std::strcpy(written.codec, "JPEG");
    written.width = 640;
    written.height = 360;
    written.frame_rate_limit = 15;
    written.bitrate_limit = 2048;
    const float quality = 7;
    std::memcpy(&written.quality_bits, &quality, sizeof quality);
    camera.Camera().ClearRequests();

    ASSERT_TRUE(camera.Video(video_extend::GET_ENCODER_OPTIONS, &written, sizeof written));
    const std::string body = [&] {
      for (const auto& request : camera.Camera().Requests())
        if (request.operation == "SetVideoEncoderConfiguration") return request.body;
      return std::string();
    }();
    EXPECT_NE(body.find(">JPEG<"), std::string::npos) << body;

    ASSERT_TRUE(camera.Video(video_extend::CMD_VS_GET_ONVIF_PROFILE, &array, sizeof array));
    const ProfileEntry& read = array.entries[1];
    EXPECT_STREQ(read.codec, "JPEG");
    EXPECT_EQ(read.width, 640);
    EXPECT_EQ(read.height, 360);
    EXPECT_EQ(read.frame_rate_limit, 15);
    EXPECT_EQ(read.bitrate_limit, 2048);
    EXPECT_EQ(read.quality_bits, written.quality_bits);
    EXPECT_EQ(read.gov_length, -1);
  }
}

// A camera that offers an H.264 profile the schema does not know gets the first one the schema has, never a
// word no camera reads.
TEST(ProfileCommands, AnEntryWrittenWithAProfileTheSchemaDoesNotKnowNamesBaseline) {
  sim::CameraSettings settings = CameraOf(sim::MediaKind::kMediaOnly, 1, 1);
  sim::EncoderOptions options;
  options.h264_profiles = {"High10"};
  settings.encoder_options = {options};
  ConnectedCamera camera(settings);
  camera.Change([](sim::CameraState& state) { state.conforming = false; });  // a profile the schema lacks
  ASSERT_TRUE(camera.Connect());
  ProfileArrayHolder array{};
  ASSERT_TRUE(camera.Video(video_extend::CMD_VS_GET_ONVIF_PROFILE, &array, sizeof array));
  ProfileEntry written = array.entries[0];
  std::strcpy(written.codec, "H264");
  camera.Camera().ClearRequests();

  camera.Video(video_extend::GET_ENCODER_OPTIONS, &written, sizeof written);
  std::string body;
  for (const auto& request : camera.Camera().Requests())
    if (request.operation == "SetVideoEncoderConfiguration") body = request.body;
  EXPECT_NE(body.find("H264Profile>Baseline<"), std::string::npos) << body;
}

TEST(ProfileCommands, AnUnterminatedEntryIsRefusedWithoutAskingTheCamera) {
  ConnectedCamera camera(CameraOf(sim::MediaKind::kMedia2, 1, 1));
  ASSERT_TRUE(camera.Connect());
  ProfileEntry entry{};
  std::memset(entry.token, 'x', sizeof entry.token);
  camera.Camera().ClearRequests();
  EXPECT_FALSE(camera.Video(video_extend::GET_ENCODER_OPTIONS, &entry, sizeof entry));
  EXPECT_EQ(camera.Camera().RequestCount(), 0u);
}

}  // namespace
}  // namespace quorix
