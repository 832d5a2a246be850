// Reading a camera's current stream settings: what Media2 and Media cameras and a maker's line answer, the
// period in which a reading answers again, and what fails.
#include "media/settings/stream_read/stream_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/url.h"
#include "camera/brand_rules.h"
#include "camera/camera_link.h"
#include "platform/clock.h"
#include "simulator/camera_fixture.h"
#include "simulator/simulated_camera.h"

namespace quorix::media::settings {
namespace {

constexpr char kLoopback[] = "127.0.0.1";
constexpr unsigned char kMarker = 0x5A;

class SteppedClock final : public platform::ClockSource {
 public:
  uint32_t TickCountMs() override { return ticks; }
  std::time_t UtcNow() override { return platform::SystemClock().UtcNow(); }
  void SleepMs(uint32_t) override {}
  uint32_t ticks = 0xFFFFF000;  // close to wrapping
};

// A maker's client that answers a fixed record and keeps the channel it was asked for.
class FakeMaker final : public makers::StreamMaker {
 public:
  FakeMaker(std::optional<makers::MakerStreamSettings> answer, std::vector<int32_t>& asked)
      : m_answer(answer), m_asked(asked) {}
  bool GetStreamCapsIni(ProfileIniBuffer*) override { return false; }
  bool GetStreamSettings(makers::MakerStreamSettings& settings) override {
    m_asked.push_back(settings.channel);
    if (!m_answer) return false;
    const int32_t channel = settings.channel;
    settings = *m_answer;
    settings.channel = channel;
    return true;
  }
  bool SetStreamSettings(const makers::MakerStreamSettings&) override { return false; }
  bool SetRotation(makers::ImageCode) override { return false; }

 private:
  std::optional<makers::MakerStreamSettings> m_answer;
  std::vector<int32_t>& m_asked;
};

class StreamReaderTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::SetClockForTesting(&m_clock); }
  void TearDown() override { platform::SetClockForTesting(nullptr); }

  void StartCamera(sim::MediaKind media, std::string manufacturer = "SimCam") {
    sim::CameraSettings settings;
    settings.users = {{sim::testing::kUser, sim::testing::kPassword}};
    settings.media = media;
    settings.manufacturer = manufacturer;
    settings.worker_threads = 4;
    m_camera = std::make_unique<sim::SimulatedCamera>(settings);
    ASSERT_TRUE(m_camera->Start());
    m_link = std::make_unique<camera::CameraLink>(camera::LinkSettings{.host = kLoopback,
                                                                       .port = m_camera->Port(),
                                                                       .user = sim::testing::kUser,
                                                                       .password = sim::testing::kPassword},
                                                  [] { return false; });
    auto& addresses = m_link->Addresses();
    addresses.device = Local("device");
    addresses.media = Local("media");
    addresses.media2 = Local("media2");
    m_rules = std::make_unique<camera::BrandRules>(manufacturer, "SC-1000", camera::RuleFolders{});
    m_manufacturer = std::move(manufacturer);
  }

  std::string Local(const char* service) {
    return FixServiceUrlHost(m_camera->ServiceUrl(service), kLoopback, m_camera->Port());
  }

  StreamReadCamera Camera(bool media2, int video_sources = 1) {
    return {.link = *m_link,
            .rules = *m_rules,
            .manufacturer = m_manufacturer,
            .media2 = media2,
            .h265 = false,
            .video_source_count = video_sources,
            .camera_address = kLoopback,
            .host_camera_number = 0,
            .roads = {.lapi_command = [](int32_t, int32_t) { return std::optional<int32_t>(); },
                      .dome_rate_control = [](int32_t) { return std::optional<int32_t>(); },
                      .make_maker = [this](makers::MakerLine line) -> std::unique_ptr<makers::StreamMaker> {
                        m_lines.push_back(line);
                        return std::make_unique<FakeMaker>(m_makerAnswer, m_channels);
                      }}};
  }

  // The camera's second profile as H.265 720p at a constant 3 Mbit/s, 20 fps, quality 7, GOV 40.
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

  static std::unique_ptr<VsSetting3Query> MarkedQuery(int32_t camera_index = 0) {
    auto query = std::make_unique<VsSetting3Query>();
    std::memset(query.get(), kMarker, sizeof *query);
    query->camera_index = camera_index;
    return query;
  }

  SteppedClock m_clock;
  std::unique_ptr<sim::SimulatedCamera> m_camera;
  std::unique_ptr<camera::CameraLink> m_link;
  std::unique_ptr<camera::BrandRules> m_rules;
  std::string m_manufacturer;
  StreamReadCache m_cache;
  std::optional<makers::MakerStreamSettings> m_makerAnswer;
  std::vector<int32_t> m_channels;
  std::vector<makers::MakerLine> m_lines;
};

TEST_F(StreamReaderTest, AMedia2CameraAnswersItsFirstTwoProfilesAndTheWholeQueryIsWritten) {
  StartCamera(sim::MediaKind::kMedia2);
  SetSecondStream();
  StreamReadCamera camera = Camera(true);
  auto query = MarkedQuery(5);
  ASSERT_TRUE(GetCurProfile(camera, m_cache, query.get()));
  EXPECT_EQ(query->camera_index, 0);
  const VS_SETTING3& s = query->settings;
  EXPECT_EQ(s.camera_index, 0);
  EXPECT_EQ(s.stream_count, 2);
  EXPECT_EQ(s.streams[0].codec, kVsCodecH264);
  const VsStreamSetting& b = s.streams[1];
  EXPECT_EQ(b.codec, kVsCodecH265);
  EXPECT_EQ(b.width, 1280);
  EXPECT_EQ(b.height, 720);
  EXPECT_EQ(b.gov_length, 40);
  EXPECT_EQ(b.rate_control, kVsRateCbr);
  EXPECT_EQ(b.cbr_bitrate, 3072);
  EXPECT_EQ(b.cbr_frame_rate, 20);
  EXPECT_EQ(b.vbr_quality, 7);
  EXPECT_EQ(s.streams[2].codec, 0);
  const auto* tail = reinterpret_cast<const unsigned char*>(&s.reserved_b5c);
  EXPECT_EQ(std::count(tail, tail + sizeof s.reserved_b5c, 0), static_cast<long>(sizeof s.reserved_b5c));
}

TEST_F(StreamReaderTest, AMediaCameraTellsCbrByItsEncodingInterval) {
  StartCamera(sim::MediaKind::kMediaOnly);
  SetSecondStream();
  StreamReadCamera camera = Camera(false);
  auto query = MarkedQuery();
  ASSERT_TRUE(GetCurProfile(camera, m_cache, query.get()));
  const VsStreamSetting& b = query->settings.streams[1];
  EXPECT_EQ(b.codec, kVsCodecH265);
  EXPECT_EQ(b.rate_control, kVsRateCbr);
  EXPECT_EQ(b.cbr_bitrate, 3072);
  EXPECT_EQ(b.cbr_frame_rate, 20);
  EXPECT_EQ(b.gov_length, 40);
  EXPECT_EQ(query->settings.stream_count, 2);
}

TEST_F(StreamReaderTest, AReadingAnswersAgainForItsCameraIndexUntilThePeriodOrAWriteEndsIt) {
  StartCamera(sim::MediaKind::kMedia2);
  StreamReadCamera camera = Camera(true);
  const auto profiles_asked = [this] { return m_camera->RequestCount("GetProfiles"); };
  auto query = MarkedQuery();
  ASSERT_TRUE(GetCurProfile(camera, m_cache, query.get()));
  ASSERT_EQ(profiles_asked(), 1u);

  // 4999 ms later, across the tick's wrap: the kept reading, also after the camera changed.
  SetSecondStream();
  m_clock.ticks += 4999;
  auto again = MarkedQuery();
  ASSERT_TRUE(GetCurProfile(camera, m_cache, again.get()));
  EXPECT_EQ(profiles_asked(), 1u);
  EXPECT_EQ(std::memcmp(query.get(), again.get(), sizeof *query), 0);

  // Another camera index is another reading.
  auto other = MarkedQuery(1);
  ASSERT_TRUE(GetCurProfile(camera, m_cache, other.get()));
  EXPECT_EQ(profiles_asked(), 2u);
  EXPECT_EQ(other->settings.streams[1].codec, kVsCodecH265);

  m_cache.EndPeriod();
  ASSERT_TRUE(GetCurProfile(camera, m_cache, other.get()));
  EXPECT_EQ(profiles_asked(), 3u);
  m_clock.ticks += 5000;
  ASSERT_TRUE(GetCurProfile(camera, m_cache, other.get()));
  EXPECT_EQ(profiles_asked(), 4u);
}

TEST_F(StreamReaderTest, AFailedGetProfilesIsFalseLeavesTheQueryAndOpensNoPeriod) {
  StartCamera(sim::MediaKind::kMedia2);
  for (const bool media2 : {true, false}) {
    StreamReadCamera camera = Camera(media2);
    m_camera->SetFault("GetProfiles",
                       {.kind = sim::FaultKind::kSoapFault, .value = 0, .reason = "busy", .times = 1});
    auto query = MarkedQuery(3);
    const auto before = *query;
    EXPECT_FALSE(GetCurProfile(camera, m_cache, query.get()));
    EXPECT_EQ(std::memcmp(query.get(), &before, sizeof before), 0);
    ASSERT_TRUE(GetCurProfile(camera, m_cache, query.get()));
    m_cache.EndPeriod();
  }
  EXPECT_EQ(m_camera->RequestCount("GetProfiles"), 4u);
}

TEST_F(StreamReaderTest, TheLapiLineOfSeveralChannelsIsReadPerChannelFromOne) {
  StartCamera(sim::MediaKind::kMedia2, "KESTRAVON_2 Systems");
  makers::MakerStreamSettings answer{};
  answer.stream_count = 1;
  answer.streams[0].width = 704;
  answer.streams[0].codec = makers::kMakerMjpeg;
  m_makerAnswer = answer;
  StreamReadCamera camera = Camera(true, 4);
  auto query = MarkedQuery(2);
  ASSERT_TRUE(GetCurProfile(camera, m_cache, query.get()));
  EXPECT_EQ(m_lines, std::vector<makers::MakerLine>{makers::MakerLine::kUniview});
  EXPECT_EQ(m_channels, std::vector<int32_t>{3});
  EXPECT_EQ(query->camera_index, 2);
  EXPECT_EQ(query->settings.camera_index, 2);
  EXPECT_EQ(query->settings.stream_count, 1);
  EXPECT_EQ(query->settings.streams[0].codec, kVsCodecMotionJpeg);
  EXPECT_EQ(m_camera->RequestCount("GetProfiles"), 0u);

  // No channel below 0; a failed read is false; one channel of the line speaks ONVIF.
  auto negative = MarkedQuery(-1);
  EXPECT_FALSE(GetCurProfile(camera, m_cache, negative.get()));
  m_makerAnswer.reset();
  auto failed = MarkedQuery(4);
  EXPECT_FALSE(GetCurProfile(camera, m_cache, failed.get()));
  EXPECT_EQ(m_channels, (std::vector<int32_t>{3, 5}));
  StreamReadCamera single = Camera(true, 1);
  ASSERT_TRUE(GetCurProfile(single, m_cache, failed.get()));
  EXPECT_EQ(m_camera->RequestCount("GetProfiles"), 1u);
}

TEST_F(StreamReaderTest, TheOneStreamCommandsAskForTheirCameraIndex) {
  std::vector<int32_t> asked;
  const StreamReading read = [&asked](VsSetting3Query& query) {
    asked.push_back(query.camera_index);
    query.settings.stream_count = 1;
    query.settings.streams[0].rate_control = kVsRateVbr;
    query.settings.streams[0].vbr_frame_rate = 25;
    query.settings.streams[0].gov_length = 50;
    return true;
  };
  RESO_SETTING reso{};
  reso.camera_index = 3;
  ASSERT_TRUE(GetReso(read, kLoopback, &reso));
  EXPECT_EQ(reso.interval, 1250);
  RESO2_SETTING reso2{};
  reso2.camera_index = 1500;
  ASSERT_TRUE(GetReso2(read, "device", &reso2));
  EXPECT_EQ(reso2.reso.interval, 50);
  reso2.camera_index = 9;
  reso2.stream_index = -1;
  EXPECT_FALSE(GetReso2(read, "device", &reso2));
  EXPECT_EQ(asked, (std::vector<int32_t>{3, 0, 9}));
  EXPECT_FALSE(GetReso(read, kLoopback, nullptr));
  EXPECT_FALSE(GetReso2(read, "device", nullptr));
  const StreamReading fails = [](VsSetting3Query&) { return false; };
  reso2.stream_index = 0;
  EXPECT_FALSE(GetReso2(fails, "device", &reso2));
}

}  // namespace
}  // namespace quorix::media::settings
