// Reading the current stream settings through the library's exports: the video interface's commands 0x148,
// "GET_RESO" and 0xae on Media2 and Media cameras, a device of several video sources and the makers' lines,
// with the bytes of the host's records that a reader leaves alone keeping what the host put there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "quorix/commands.h"
#include "quorix/interfaces.h"
#include "quorix/object.h"
#include "quorix/video_settings.h"
#include "simulator/makers/milesight/milesight_page.h"
#include "simulator/makers/raysharp/raysharp_page.h"
#include "simulator/makers/tvt/tvt_page.h"
#include "simulator/makers/uniview/uniview_page.h"
#include "simulator/simulated_camera.h"
#include "support/canary.h"
#include "support/one_camera_host.h"

namespace quorix {
namespace {

constexpr char kUser[] = "admin";
constexpr auto& kPassword = ::quorix::test::kCanaryPassword;
constexpr unsigned char kMarker = 0xC3;

template <class Record>
std::unique_ptr<Record> Marked() {
  auto record = std::make_unique<Record>();
  std::memset(record.get(), kMarker, sizeof *record);
  return record;
}

bool Marked16(uint16_t value) { return value == ((kMarker << 8) | kMarker); }

class StreamReadThroughExports : public ::testing::Test {
 protected:
  void Start(sim::CameraSettings settings, std::shared_ptr<sim::MakerPage> page = nullptr) {
    if (settings.users.empty()) settings.users = {{kUser, kPassword}};
    m_user = settings.users[0].name;
    m_password = settings.users[0].password;
    m_camera = std::make_unique<sim::SimulatedCamera>(std::move(settings));
    if (page) m_camera->AddMakerPage(std::move(page));
    ASSERT_TRUE(m_camera->Start());
  }

  // A host of its own for each connection, which hears that connection's first report.
  IQuorixVideo* Connect() {
    m_host = std::make_unique<test::OneCameraHost>();
    EXPECT_TRUE(m_host->Loaded());
    IQuorixObject* object = m_host->Connect(m_camera->Port(), m_user.c_str(), m_password.c_str());
    EXPECT_NE(object, nullptr) << m_host->LastCode();
    return object != nullptr ? object->interfaces.video : nullptr;
  }

  // The camera's second profile as the host would have set it: H.265 720p at a constant 3 Mbit/s, 20 fps.
  void SetSecondStream() {
    m_camera->WithState([](sim::CameraState& state) {
      sim::VideoEncoder& encoder = state.profiles[1].encoder;
      encoder.encoding = "H265";
      encoder.width = 1280;
      encoder.height = 720;
      encoder.constant_bitrate = true;
      encoder.encoding_interval = 1;
      encoder.bitrate_kbps = 3072;
      encoder.frame_rate = 20;
      encoder.quality = 7;
      encoder.gov_length = 40;
    });
  }

  std::unique_ptr<sim::SimulatedCamera> m_camera;
  std::unique_ptr<test::OneCameraHost> m_host;
  std::string m_user;
  std::string m_password;
};

void ExpectSecondStreamRead(IQuorixVideo& video) {
  auto query = Marked<VsSetting3Query>();
  query->camera_index = 4;
  ASSERT_TRUE(video.Extend(video_extend::GET_CUR_PROFILE, query.get(), sizeof *query));
  EXPECT_EQ(query->camera_index, 0);
  EXPECT_EQ(query->reserved_00[0], 0);  // the reader writes the whole query
  const VS_SETTING3& settings = query->settings;
  EXPECT_EQ(settings.stream_count, 2);
  const VsStreamSetting& block = settings.streams[1];
  EXPECT_EQ(block.codec, kVsCodecH265);
  EXPECT_EQ(block.width, 1280);
  EXPECT_EQ(block.height, 720);
  EXPECT_EQ(block.gov_length, 40);
  EXPECT_EQ(block.rate_control, kVsRateCbr);
  EXPECT_EQ(block.cbr_bitrate, 3072);
  EXPECT_EQ(block.cbr_frame_rate, 20);
  EXPECT_EQ(settings.streams[2].width, 0);

  auto reso = Marked<RESO_SETTING>();
  reso->stream_index = 1;
  ASSERT_TRUE(video.Extend(video_extend::GET_RESO, reso.get(), sizeof *reso));
  EXPECT_EQ(reso->codec, 4);
  EXPECT_EQ(reso->width, 1280);
  EXPECT_EQ(reso->height, 720);
  EXPECT_EQ(reso->mode, kResoModeCbr);
  EXPECT_EQ(reso->frame_rate, 20);
  EXPECT_EQ(reso->cbr_bitrate, 3072);
  EXPECT_EQ(reso->interval, 800);
  EXPECT_EQ(reso->reserved_03, 0);
  EXPECT_TRUE(Marked16(reso->camera_index));

  auto reso2 = Marked<RESO2_SETTING>();
  reso2->camera_index = 0;
  reso2->stream_index = 1;
  ASSERT_TRUE(video.Extend(video_extend::GET_RESO2, reso2.get(), sizeof *reso2));
  EXPECT_EQ(reso2->reso.interval, 40);
  EXPECT_EQ(reso2->reso.mode, kResoModeCbr);
  EXPECT_EQ(reso2->reso.stream_index, 1);
  EXPECT_TRUE(Marked16(reso2->reso.camera_index));

  // A stream the camera does not have leaves the records whole.
  auto beyond = Marked<RESO2_SETTING>();
  beyond->camera_index = 0;
  beyond->stream_index = 2;
  EXPECT_FALSE(video.Extend(video_extend::GET_RESO2, beyond.get(), sizeof *beyond));
  EXPECT_TRUE(Marked16(beyond->reso.width));
}

TEST_F(StreamReadThroughExports, AMedia2CameraReadsBackWhatItsSecondProfileHolds) {
  sim::CameraSettings settings;
  settings.media = sim::MediaKind::kMedia2;
  Start(settings);
  SetSecondStream();
  IQuorixVideo* video = Connect();
  ASSERT_NE(video, nullptr);
  ExpectSecondStreamRead(*video);
}

TEST_F(StreamReadThroughExports, AMediaCameraReadsBackWhatItsSecondProfileHolds) {
  sim::CameraSettings settings;
  settings.media = sim::MediaKind::kMediaOnly;
  Start(settings);
  SetSecondStream();
  IQuorixVideo* video = Connect();
  ASSERT_NE(video, nullptr);
  ExpectSecondStreamRead(*video);
}

TEST_F(StreamReadThroughExports, ADeviceOfSeveralSourcesReadsItsFirstTwoProfiles) {
  sim::CameraSettings settings;
  settings.video_sources = 3;
  settings.profiles_per_source = 2;
  Start(settings);
  SetSecondStream();
  IQuorixVideo* video = Connect();
  ASSERT_NE(video, nullptr);
  ExpectSecondStreamRead(*video);
}

TEST_F(StreamReadThroughExports, AFailedReadIsFalseAndLeavesTheQueryWhole) {
  Start(sim::CameraSettings{});
  IQuorixVideo* video = Connect();
  ASSERT_NE(video, nullptr);
  m_camera->SetFault("GetProfiles", {.kind = sim::FaultKind::kSoapFault, .value = 0, .reason = "busy"});
  auto query = Marked<VsSetting3Query>();
  EXPECT_FALSE(video->Extend(video_extend::GET_CUR_PROFILE, query.get(), sizeof *query));
  auto reso = Marked<RESO_SETTING>();
  reso->stream_index = 0;
  EXPECT_FALSE(video->Extend(video_extend::GET_RESO, reso.get(), sizeof *reso));
  const auto* bytes = reinterpret_cast<const unsigned char*>(query.get());
  EXPECT_EQ(std::count(bytes, bytes + sizeof *query, kMarker), static_cast<long>(sizeof *query));
  EXPECT_TRUE(Marked16(reso->width));
}

// Each maker's line answers from its own interface, as its page holds the streams.
struct MakerLineCase {
  const char* name;
  const char* manufacturer;
  int video_sources;
  int32_t camera_index;
  std::function<std::shared_ptr<sim::MakerPage>(std::string& user, std::string& password)> page;
  int32_t width, height, codec;
};

TEST_F(StreamReadThroughExports, EachMakersLineAnswersFromItsOwnInterface) {
  std::shared_ptr<sim::UniviewPage> recorder;
  const MakerLineCase cases[] = {
      {"TVT", "Kestravon_6", 1, 0,
       [](std::string& user, std::string& password) {
         const sim::TvtPageSettings page = sim::TypicalTvtCamera();
         user = page.user;
         password = page.password;
         return std::make_shared<sim::TvtPage>(page);
       },
       2592, 1944, kVsCodecH264},
      {"Milesight", "Kestravon_7", 1, 0,
       [](std::string& user, std::string& password) {
         const sim::MilesightPageSettings page;
         user = page.user;
         password = page.password;
         return std::make_shared<sim::MilesightPage>(page);
       },
       1920, 1080, kVsCodecH264},
      {"RaySharp", "KESTRAVON_9", 1, 0,
       [](std::string& user, std::string& password) {
         const sim::RaySharpPageSettings page = sim::TypicalRaySharpCamera();
         user = page.user;
         password = page.password;
         return std::make_shared<sim::RaySharpPage>(page);
       },
       2560, 1440, kVsCodecH265},
      {"LAPI recorder", "Kestravon_2", 2, 1,
       [&recorder](std::string& user, std::string& password) {
         const sim::UniviewPageSettings page = sim::TypicalUniviewCamera();
         user = page.user;
         password = page.password;
         recorder = std::make_shared<sim::UniviewPage>(page);
         return recorder;
       },
       1920, 1080, kVsCodecH265},
  };
  for (const MakerLineCase& c : cases) {
    SCOPED_TRACE(c.name);
    sim::CameraSettings settings;
    settings.manufacturer = c.manufacturer;
    settings.video_sources = c.video_sources;
    std::string user;
    std::string password;
    auto page = c.page(user, password);
    settings.users = {{user, password}};
    Start(settings, page);
    IQuorixVideo* video = Connect();
    ASSERT_NE(video, nullptr);
    m_camera->ClearRequests();
    auto query = Marked<VsSetting3Query>();
    query->camera_index = c.camera_index;
    ASSERT_TRUE(video->Extend(video_extend::GET_CUR_PROFILE, query.get(), sizeof *query));
    EXPECT_EQ(query->camera_index, c.camera_index);  // the makers' path answers the asked index back
    EXPECT_EQ(query->settings.camera_index, c.camera_index);
    EXPECT_GE(query->settings.stream_count, 1);
    EXPECT_EQ(query->settings.streams[0].width, c.width);
    EXPECT_EQ(query->settings.streams[0].height, c.height);
    EXPECT_EQ(query->settings.streams[0].codec, c.codec);
    EXPECT_EQ(m_camera->RequestCount("GetProfiles"), 0u);

    auto reso = Marked<RESO_SETTING>();
    reso->camera_index = static_cast<uint16_t>(c.camera_index);
    reso->stream_index = 0;
    ASSERT_TRUE(video->Extend(video_extend::GET_RESO, reso.get(), sizeof *reso));
    EXPECT_EQ(reso->width, c.width);
    m_host.reset();
    m_camera->Stop();
  }
  // The recorder's channels count from 1: camera index 1 is its channel 2.
  const auto calls = recorder->Calls().All();
  EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const sim::MakerCall& call) {
    return call.target.find("/Channels/2/Media/Video/Streams/DetailInfos") != std::string::npos;
  }));
}

// What the host writes with 0x147 the next reading gives back, within the period of the reading before.
void WriteThenRead(IQuorixVideo& video, const VsStreamSetting& written, int32_t stream, int32_t codec_read) {
  auto before = Marked<VsSetting3Query>();
  before->camera_index = 0;
  ASSERT_TRUE(video.Extend(video_extend::GET_CUR_PROFILE, before.get(), sizeof *before));
  auto record = std::make_unique<VS_SETTING3>();
  *record = {};
  record->stream_count = stream + 1;
  record->streams[stream] = written;
  ASSERT_TRUE(video.Extend(video_extend::SET_CUR_PROFILE, record.get(), sizeof *record));

  auto after = Marked<VsSetting3Query>();
  after->camera_index = 0;
  ASSERT_TRUE(video.Extend(video_extend::GET_CUR_PROFILE, after.get(), sizeof *after));
  const VsStreamSetting& read = after->settings.streams[stream];
  EXPECT_EQ(read.codec, codec_read);
  EXPECT_EQ(read.width, written.width);
  EXPECT_EQ(read.height, written.height);
  EXPECT_EQ(read.gov_length, written.gov_length);
  EXPECT_EQ(read.rate_control, written.rate_control);
  EXPECT_EQ(read.cbr_bitrate, written.cbr_bitrate);
  EXPECT_EQ(read.cbr_frame_rate, written.cbr_frame_rate);

  auto reso = Marked<RESO_SETTING>();
  reso->stream_index = stream;
  ASSERT_TRUE(video.Extend(video_extend::GET_RESO, reso.get(), sizeof *reso));
  EXPECT_EQ(reso->mode, kResoModeCbr);
  EXPECT_EQ(reso->cbr_bitrate, written.cbr_bitrate);
  EXPECT_EQ(reso->frame_rate, written.cbr_frame_rate);
  EXPECT_EQ(reso->interval, written.cbr_frame_rate * written.gov_length);
  auto reso2 = Marked<RESO2_SETTING>();
  reso2->camera_index = 0;
  reso2->stream_index = stream;
  ASSERT_TRUE(video.Extend(video_extend::GET_RESO2, reso2.get(), sizeof *reso2));
  EXPECT_EQ(reso2->reso.width, written.width);
  EXPECT_EQ(reso2->reso.interval, written.gov_length);
}

VsStreamSetting ConstantRate(int32_t codec, int32_t width, int32_t height) {
  VsStreamSetting block{};
  block.codec = codec;
  block.width = width;
  block.height = height;
  block.gov_length = 30;
  block.rate_control = kVsRateCbr;
  block.cbr_bitrate = 2048;
  block.cbr_frame_rate = 15;
  return block;
}

TEST_F(StreamReadThroughExports, WhatTheHostWritesToEitherMediaServiceIsWhatItReadsBack) {
  for (const sim::MediaKind media : {sim::MediaKind::kMedia2, sim::MediaKind::kMediaOnly}) {
    SCOPED_TRACE(media == sim::MediaKind::kMedia2 ? "Media2" : "Media");
    sim::CameraSettings settings;
    settings.media = media;
    Start(settings);
    IQuorixVideo* video = Connect();
    ASSERT_NE(video, nullptr);
    WriteThenRead(*video, ConstantRate(kVsCodecH264, 1280, 720), 1, kVsCodecH264);
    m_host.reset();
    m_camera->Stop();
  }
}

TEST_F(StreamReadThroughExports, WhatTheHostWritesToAMakersLineIsWhatItReadsBack) {
  const sim::TvtPageSettings page = sim::TypicalTvtCamera();
  sim::CameraSettings settings;
  settings.manufacturer = "Kestravon_6";
  settings.users = {{page.user, page.password}};
  Start(settings, std::make_shared<sim::TvtPage>(page));
  IQuorixVideo* video = Connect();
  ASSERT_NE(video, nullptr);
  WriteThenRead(*video, ConstantRate(kVsCodecH265, 1920, 1080), 0, kVsCodecH265);
}

}  // namespace
}  // namespace quorix
