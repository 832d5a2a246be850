// Stream settings written through the library's exports: the host's record through the video interface's
// Extend, and what the simulated camera, or the maker's own page on it, holds afterwards.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "quorix/commands.h"
#include "quorix/interfaces.h"
#include "quorix/object.h"
#include "quorix/video_settings.h"
#include "simulator/makers/dome/dome_page.h"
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
constexpr uint8_t kMarker = 0xA5;

struct CameraShape {
  sim::MediaKind media = sim::MediaKind::kMedia2;
  std::string manufacturer = "SimCam";
  int video_sources = 1;
  std::string user = kUser;
  std::string password = kPassword;
};

// One simulated camera, connected through the exports.
class ConnectedCamera {
 public:
  explicit ConnectedCamera(const CameraShape& shape, std::shared_ptr<sim::MakerPage> page = nullptr) {
    sim::CameraSettings settings;
    settings.users = {{shape.user, shape.password}};
    settings.media = shape.media;
    settings.manufacturer = shape.manufacturer;
    settings.video_sources = shape.video_sources;
    settings.worker_threads = 16;
    m_camera = std::make_unique<sim::SimulatedCamera>(settings);
    if (page) m_camera->AddMakerPage(std::move(page));
    EXPECT_TRUE(m_camera->Start());
    EXPECT_TRUE(m_host.Loaded());
    m_object = m_host.Connect(m_camera->Port(), shape.user.c_str(), shape.password.c_str());
  }
  ~ConnectedCamera() {
    m_host.Disconnect();
    m_camera->Stop();
  }
  ConnectedCamera(const ConnectedCamera&) = delete;
  ConnectedCamera& operator=(const ConnectedCamera&) = delete;

  bool Connected() const { return m_object != nullptr; }
  // The host's command on its own copy of the record, which must come back as it went.
  template <class Record>
  bool Send(int32_t command, const Record& record) {
    Record sent = record;
    const bool result = m_object->interfaces.video->Extend(command, &sent, sizeof sent);
    EXPECT_EQ(std::memcmp(&sent, &record, sizeof record), 0) << "the host's record is only read";
    return result;
  }
  sim::VideoEncoder Encoder(std::size_t profile) {
    return m_camera->WithState([&](sim::CameraState& state) { return state.profiles.at(profile).encoder; });
  }
  std::size_t Sets(const std::string& service) {
    std::size_t count = 0;
    for (const auto& request : m_camera->Requests()) {
      count += request.service == service && request.operation == "SetVideoEncoderConfiguration" ? 1 : 0;
    }
    return count;
  }
  sim::SimulatedCamera& Camera() { return *m_camera; }

 private:
  std::unique_ptr<sim::SimulatedCamera> m_camera;
  test::OneCameraHost m_host;
  IQuorixObject* m_object = nullptr;
};

// The host's record with its unused bytes marked.
VS_SETTING3 MarkedRecord(int32_t streams) {
  VS_SETTING3 record;
  std::memset(&record, kMarker, sizeof record);
  record.camera_index = 0;
  record.stream_count = streams;
  for (VsStreamSetting& block : record.streams) {
    std::memset(&block, 0, offsetof(VsStreamSetting, reserved_54));
  }
  return record;
}

void SetVbr(VsStreamSetting& block, int32_t codec, int32_t width, int32_t height, int32_t fps,
            int32_t bitrate) {
  block.codec = codec;
  block.width = width;
  block.height = height;
  block.gov_length = fps * 2;
  block.rate_control = kVsRateVbr;
  block.vbr_frame_rate = fps;
  block.vbr_bitrate = bitrate;
  block.vbr_quality = 2;
}

TEST(StreamWrite, BothMediaServicesTakeTheHostsStreamsAndHoldThem) {
  for (const sim::MediaKind media : {sim::MediaKind::kMedia2, sim::MediaKind::kMediaOnly}) {
    SCOPED_TRACE(media == sim::MediaKind::kMedia2 ? "media2" : "media");
    ConnectedCamera camera({.media = media});
    ASSERT_TRUE(camera.Connected());
    VS_SETTING3 record = MarkedRecord(2);
    SetVbr(record.streams[0], kVsCodecH264, 1280, 720, 20, 3000);
    SetVbr(record.streams[1], kVsCodecH264Alias, 640, 360, 10000, 512);  // thousandths
    record.streams[1].gov_length = 20;
    record.streams[1].rate_control = kVsRateCbr;
    record.streams[1].cbr_frame_rate = 10000;
    record.streams[1].cbr_bitrate = 512;
    ASSERT_TRUE(camera.Send(video_extend::SET_CUR_PROFILE, record));
    const bool media2 = media == sim::MediaKind::kMedia2;
    EXPECT_EQ(camera.Sets(media2 ? "media2" : "media"), 2u);
    const sim::VideoEncoder main = camera.Encoder(0);
    EXPECT_EQ(main.encoding, "H264");
    EXPECT_EQ(main.width, 1280);
    EXPECT_EQ(main.height, 720);
    EXPECT_EQ(main.gov_length, 40);
    EXPECT_DOUBLE_EQ(main.frame_rate, 20.0);
    EXPECT_EQ(main.bitrate_kbps, 3000);
    const sim::VideoEncoder sub = camera.Encoder(1);
    EXPECT_EQ(sub.width, 640);
    EXPECT_DOUBLE_EQ(sub.frame_rate, 10.0);
    EXPECT_EQ(sub.bitrate_kbps, 512);
    if (media2) {
      EXPECT_DOUBLE_EQ(main.quality, 7.0) << "host quality 2";
      EXPECT_TRUE(sub.constant_bitrate);
    } else {
      EXPECT_EQ(sub.encoding_interval, 1) << "CBR";
    }
  }
}

TEST(StreamWrite, OneStreamRequestLeavesTheStreamsBeforeItAsTheCameraHasThem) {
  ConnectedCamera camera({.media = sim::MediaKind::kMedia2});
  ASSERT_TRUE(camera.Connected());
  const sim::VideoEncoder main = camera.Encoder(0);
  RESO_SETTING reso;
  std::memset(&reso, kMarker, sizeof reso);
  reso.camera_index = 0;
  reso.codec = 3;
  reso.width = 320;
  reso.height = 180;
  reso.frame_rate = 15;
  reso.interval = 0;
  reso.mode = kResoModeVbr;
  reso.vbr_bitrate = 256;
  reso.quality = 1;
  reso.stream_index = 1;
  ASSERT_TRUE(camera.Send(video_extend::SET_RESO, reso));
  const sim::VideoEncoder sub = camera.Encoder(1);
  EXPECT_EQ(sub.width, 320);
  EXPECT_EQ(sub.gov_length, 60) << "interval 0";
  EXPECT_EQ(sub.bitrate_kbps, 256);
  EXPECT_DOUBLE_EQ(sub.quality, 9.0);
  const sim::VideoEncoder kept = camera.Encoder(0);
  EXPECT_EQ(kept.width, main.width);
  EXPECT_EQ(kept.bitrate_kbps, main.bitrate_kbps);
  EXPECT_DOUBLE_EQ(kept.frame_rate, main.frame_rate);

  camera.Camera().ClearRequests();
  reso.stream_index = -1;
  EXPECT_FALSE(camera.Send(video_extend::SET_RESO, reso));
  VS_SETTING3 record = MarkedRecord(9);
  EXPECT_FALSE(camera.Send(video_extend::SET_CUR_PROFILE, record));
  EXPECT_EQ(camera.Sets("media2"), 0u);
}

// What the host's record does not change goes back as the camera gave it.
TEST(StreamWrite, TheCamerasUseCountAndMulticastGoBackAsItGaveThem) {
  for (const sim::MediaKind media : {sim::MediaKind::kMedia2, sim::MediaKind::kMediaOnly}) {
    SCOPED_TRACE(media == sim::MediaKind::kMedia2 ? "media2" : "media");
    ConnectedCamera camera({.media = media});
    ASSERT_TRUE(camera.Connected());
    camera.Camera().WithState([](sim::CameraState& state) {
      sim::VideoEncoder& encoder = state.profiles.at(0).encoder;
      encoder.use_count = 3;
      encoder.multicast = {.address = "239.1.2.3", .port = 5004, .ttl = 7, .auto_start = false};
    });
    VS_SETTING3 record = MarkedRecord(1);
    SetVbr(record.streams[0], kVsCodecH264, 1280, 720, 20, 3000);
    ASSERT_TRUE(camera.Send(video_extend::SET_CUR_PROFILE, record));
    std::string body;
    for (const auto& request : camera.Camera().Requests())
      if (request.operation == "SetVideoEncoderConfiguration") body = request.body;
    pugi::xml_document sent;
    ASSERT_TRUE(sent.load_string(body.c_str())) << body;
    const auto text = [&](const char* element) {
      return std::string(sent.select_node((std::string("//*[local-name()='Configuration']/*[local-name()='") +
                                           element + "']")
                                              .c_str())
                             .node()
                             .child_value());
    };
    EXPECT_EQ(text("UseCount"), "3");
    const auto multicast = sent.select_node("//*[local-name()='Multicast']").node();
    ASSERT_TRUE(multicast) << body;
    EXPECT_EQ(std::string(multicast.select_node(".//*[local-name()='IPv4Address']").node().child_value()),
              "239.1.2.3");
    EXPECT_EQ(std::string(multicast.select_node("*[local-name()='Port']").node().child_value()), "5004");
    EXPECT_EQ(std::string(multicast.select_node("*[local-name()='TTL']").node().child_value()), "7");
  }
}

TEST(StreamWrite, AMultiChannelDeviceTakesItsBlocksInTheOrderOfItsProfiles) {
  ConnectedCamera camera({.media = sim::MediaKind::kMedia2, .video_sources = 2});
  ASSERT_TRUE(camera.Connected());
  VS_SETTING3 record = MarkedRecord(4);
  const int32_t widths[] = {1920, 640, 1280, 320};
  const int32_t heights[] = {1080, 360, 720, 180};
  for (int i = 0; i < 4; ++i)
    SetVbr(record.streams[i], kVsCodecH264, widths[i], heights[i], 10 + i, 1000 + i);
  ASSERT_TRUE(camera.Send(video_extend::SET_CUR_PROFILE, record));
  for (std::size_t i = 0; i < 4; ++i) {
    const sim::VideoEncoder encoder = camera.Encoder(i);
    EXPECT_EQ(encoder.width, widths[i]) << i;
    EXPECT_EQ(encoder.bitrate_kbps, 1000 + static_cast<int>(i)) << i;
  }
}

// Each maker's line: its page on the camera's port, the record written, and what the page holds then.
struct MakerLineCase {
  const char* manufacturer;
  int video_sources;
  std::shared_ptr<sim::MakerPage> page;
  std::string user, password;
  std::function<void(VS_SETTING3&)> fill;
  std::function<void()> check;
};

TEST(StreamWrite, EachMakersLineIsWrittenThroughItsOwnInterface) {
  auto tvt = std::make_shared<sim::TvtPage>(sim::TypicalTvtCamera());
  auto milesight = std::make_shared<sim::MilesightPage>(sim::MilesightPageSettings{});
  auto raysharp = std::make_shared<sim::RaySharpPage>(sim::TypicalRaySharpCamera());
  auto uniview = std::make_shared<sim::UniviewPage>(sim::TypicalUniviewCamera());
  const sim::TvtPageSettings tvt_login = sim::TypicalTvtCamera();
  const sim::MilesightPageSettings milesight_login;
  const sim::RaySharpPageSettings raysharp_login = sim::TypicalRaySharpCamera();
  const sim::UniviewPageSettings uniview_login = sim::TypicalUniviewCamera();
  const MakerLineCase cases[] = {
      {"KESTRAVON_6", 1, tvt, tvt_login.user, tvt_login.password,
       [](VS_SETTING3& r) { SetVbr(r.streams[0], kVsCodecH264, 1920, 1080, 25, 4096); },
       [&] {
         EXPECT_EQ(tvt->StreamValue(0, "resolution"), "1920x1080");
         EXPECT_EQ(tvt->StreamValue(0, "frameRate"), "25");
         EXPECT_EQ(tvt->StreamValue(0, "GOP"), "50");
       }},
      {"Kestravon_7", 1, milesight, milesight_login.user, milesight_login.password,
       [](VS_SETTING3& r) { SetVbr(r.streams[0], kVsCodecH264, 1280, 720, 15000, 2048); },
       [&] {
         const sim::MilesightStream main = milesight->Stream(0);
         EXPECT_EQ(main.width, 1280);
         EXPECT_EQ(main.height, 720);
         EXPECT_EQ(main.frame_rate, 15);
         EXPECT_EQ(main.bitrate, 2048);
       }},
      {"KESTRAVON_9", 1, raysharp, raysharp_login.user, raysharp_login.password,
       [](VS_SETTING3& r) { SetVbr(r.streams[0], kVsCodecH264, 1920, 1080, 20, 4096); },
       [&] {
         const Json::Value main = raysharp->Config(0);
         EXPECT_EQ(main["resolution"].asString(), "1920 x 1080");
         EXPECT_EQ(main["video_encode_type"].asString(), "H.264");
         EXPECT_EQ(main["fps"].asInt(), 20);
       }},
      {"Kestravon_2", 2, uniview, uniview_login.user, uniview_login.password,
       [](VS_SETTING3& r) {
         SetVbr(r.streams[0], kVsCodecH264, 0, 0, 20, 6144);
         r.camera_index = 0;
       },
       [&] {
         const Json::Value info = uniview->Streams()["VideoStreamInfos"][0]["VideoEncodeInfo"];
         EXPECT_EQ(info["FrameRate"].asInt(), 20);
         EXPECT_EQ(info["BitRate"].asInt(), 6144);
         EXPECT_EQ(info["IFrameInterval"].asInt(), 40);
         EXPECT_EQ(info["Resolution"]["Width"].asInt(), 1920) << "no size from the host";
       }},
  };
  for (const MakerLineCase& c : cases) {
    SCOPED_TRACE(c.manufacturer);
    ConnectedCamera camera({.manufacturer = c.manufacturer,
                            .video_sources = c.video_sources,
                            .user = c.user,
                            .password = c.password},
                           c.page);
    ASSERT_TRUE(camera.Connected());
    VS_SETTING3 record = MarkedRecord(1);
    c.fill(record);
    EXPECT_TRUE(camera.Send(video_extend::SET_CUR_PROFILE, record));
    c.check();
    EXPECT_EQ(camera.Sets("media2") + camera.Sets("media"), 0u) << "nothing through ONVIF";
  }
}

TEST(StreamWrite, TheSpeedDomeGetsTheParameterTextByteForByte) {
  const sim::DomePageSettings login;
  auto dome = std::make_shared<sim::DomePage>(login);
  ConnectedCamera camera({.manufacturer = "Kestravon_4", .user = login.user, .password = login.password},
                         dome);
  ASSERT_TRUE(camera.Connected());
  VS_SETTING3 record = MarkedRecord(2);
  SetVbr(record.streams[0], kVsCodecH264, 1920, 1080, 25, 4096);
  record.streams[1].codec = kVsCodecH265Alias;
  record.streams[1].rate_control = kVsRateSmart;
  const std::size_t before = dome->Calls().Count();
  ASSERT_TRUE(camera.Send(video_extend::SET_CUR_PROFILE, record));
  const auto calls = dome->Calls().All();
  ASSERT_GT(calls.size(), before);
  EXPECT_EQ(
      calls.back().query,
      "action=update&Image.I0.Appearance.Stream.S0.EncodeType=h264"
      "&Image.I0.Appearance.Stream.S0.Resolution=1920x1080"
      "&Image.I0.Appearance.Stream.S0.VideoKeyFrameInterval=50&Image.I0.Appearance.Stream.S0.Framerate=25"
      "&Image.I0.Appearance.Stream.S0.Bitrate=4096&Image.I0.Appearance.Stream.S0.RateControl.Mode=vbr"
      "&Image.I0.Appearance.Stream.S1.Enabled=yes&Image.I0.Appearance.Stream.S1.EncodeType=h265"
      "&Image.I0.Appearance.Stream.S1.RateControl.Mode=lbr&");
  EXPECT_EQ(dome->Setting("Image.I0.Appearance.Stream.S0.Resolution"), "1920x1080");
  EXPECT_EQ(camera.Sets("media2"), 0u);
}

}  // namespace
}  // namespace quorix
