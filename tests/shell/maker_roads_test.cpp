// Cameras of the makers' lines through the library's exports: what the maker's own page of the simulated
// camera received when the host connected, moved, reset or set the clock, and what the host got back.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "quorix/commands.h"
#include "quorix/device_records.h"
#include "quorix/extend_records.h"
#include "quorix/fish_eye.h"
#include "quorix/interfaces.h"
#include "quorix/object.h"
#include "quorix/profile_ini.h"
#include "quorix/profile_records.h"
#include "quorix/video_settings.h"
#include "simulator/makers/ability/ability_page.h"
#include "simulator/makers/dome/dome_page.h"
#include "simulator/makers/lapi/lapi_page.h"
#include "simulator/makers/milesight/milesight_page.h"
#include "simulator/makers/raysharp/raysharp_page.h"
#include "simulator/makers/tvt/tvt_page.h"
#include "simulator/makers/uniview/uniview_page.h"
#include "simulator/simulated_camera.h"
#include "support/held_page.h"
#include "support/one_camera_host.h"
#include "support/own_installation.h"
#include "support/staged_library.h"

namespace quorix {
namespace {

bool Reached(const sim::CallLog& calls, std::string_view path_part) {
  const auto all = calls.All();
  return std::any_of(all.begin(), all.end(), [&](const sim::MakerCall& call) {
    return call.target.find(path_part) != std::string::npos;
  });
}

using test::OwnInstallation;

std::string TestData(const std::string& name) {
  std::ifstream file(std::string(QUORIX_TEST_DATA) + "/" + name);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// One camera of a maker's line: an ONVIF camera named by the line, its maker page on the same port, both
// with the same login.
class MakerCamera {
 public:
  MakerCamera(const std::string& manufacturer, const std::string& user, const std::string& password,
              std::shared_ptr<sim::MakerPage> page) {
    sim::CameraSettings settings;
    settings.users = {{user, password}};
    settings.manufacturer = manufacturer;
    m_camera = std::make_unique<sim::SimulatedCamera>(settings);
    m_camera->AddMakerPage(std::move(page));
    EXPECT_TRUE(m_camera->Start());
  }
  ~MakerCamera() { m_camera->Stop(); }
  sim::SimulatedCamera& Camera() { return *m_camera; }
  int Port() const { return m_camera->Port(); }

 private:
  std::unique_ptr<sim::SimulatedCamera> m_camera;
};

TEST(MakerRoads, ACameraOfTheLineThatMustBeActivatedReportsAFirstLoginUntilItIs) {
  sim::MilesightPageSettings settings;
  settings.active_status_reply = "active_status=0";
  auto page = std::make_shared<sim::MilesightPage>(settings);
  MakerCamera camera("Kestravon_7", settings.user, settings.password, page);
  // A camera that is not activated refuses its profiles; only then is its own interface asked.
  camera.Camera().SetFault("GetProfiles", {.kind = sim::FaultKind::kSoapFault, .reason = "not activated"});
  test::OneCameraHost host;
  ASSERT_TRUE(host.Loaded());
  EXPECT_EQ(host.Connect(camera.Port(), settings.user.c_str(), settings.password.c_str()), nullptr);
  EXPECT_EQ(host.LastCode(), kConnectFirstLogin);

  // Activated, the same refusal is a failed probe.
  auto active = std::make_shared<sim::MilesightPage>(sim::MilesightPageSettings{});
  MakerCamera activated("Kestravon_7", settings.user, settings.password, active);
  activated.Camera().SetFault("GetProfiles", {.kind = sim::FaultKind::kSoapFault, .reason = "refused"});
  test::OneCameraHost second;
  EXPECT_EQ(second.Connect(activated.Port(), settings.user.c_str(), settings.password.c_str()), nullptr);
  EXPECT_EQ(second.LastCode(), kConnectFailed);
}

TEST(MakerRoads, TheLapiLineListsItsPresetsExportsItsSettingsAndRunsPatrolsOverItsOwnInterface) {
  sim::LapiPageSettings settings = sim::TypicalLapiCamera();
  settings.configuration = "configuration bytes\x01\x02";
  auto page = std::make_shared<sim::LapiPage>(settings);
  MakerCamera camera("Kestravon_2", settings.user, settings.password, page);
  test::OneCameraHost host;
  ASSERT_TRUE(host.Loaded());
  IQuorixObject* object = host.Connect(camera.Port(), settings.user.c_str(), settings.password.c_str());
  ASSERT_NE(object, nullptr);
  EXPECT_TRUE(Reached(page->Calls(), "/PTZ/Presets")) << "the presets come from the camera's own list";

  const auto target =
      std::filesystem::temp_directory_path() / ("maker-roads-export-" + std::to_string(::getpid()));
  LapiFileParam file{};
  std::strncpy(file.path, target.c_str(), sizeof file.path - 1);
  EXPECT_TRUE(
      object->interfaces.connection->Extend(connection_extend::EXPORT_CONFIGURATION, &file, sizeof file));
  std::ifstream in(target, std::ios::binary);
  std::stringstream exported;
  exported << in.rdbuf();
  EXPECT_EQ(exported.str(), settings.configuration);
  std::filesystem::remove(target);

  // Recorded patrol 2 starts through the PTZ interface's byte command.
  const std::size_t before = page->Calls().Count();
  const uint8_t patrol[] = {0, 42, 2};
  object->interfaces.ptz->SetPTZAction(0, patrol, sizeof patrol, nullptr);
  const auto calls = page->Calls().All();
  ASSERT_GT(calls.size(), before);
  EXPECT_NE(calls.back().target.find("Patrol"), std::string::npos) << calls.back().target;
}

// The LAPI line switches its streams and lists its video modes on port 80, whatever port the connection's
// own requests use: the camera is connected on another port, and a second interface listens on port 80.
TEST(MakerRoads, TheLapiLinesStreamSwitchAndVideoModesAreAskedOnPort80) {
  const sim::UniviewPageSettings login = sim::TypicalUniviewCamera();
  auto own = std::make_shared<sim::UniviewPage>(login);
  sim::CameraSettings settings;
  settings.users = {{login.user, login.password}};
  settings.manufacturer = "Kestravon_2";
  sim::SimulatedCamera camera(settings);
  camera.AddMakerPage(own);
  ASSERT_TRUE(camera.Start());
  ASSERT_NE(camera.Port(), 80);

  sim::LapiPageSettings fixed = sim::TypicalLapiCamera();
  fixed.user = login.user;
  fixed.password = login.password;
  const std::string capabilities = "/LAPI/V1.0/Channels/0/Media/Video/Capabilities";
  fixed.documents[capabilities] = Json::Value(Json::objectValue);
  Json::Value mode;
  mode["Resolution"]["Width"] = 1280;
  mode["Resolution"]["Height"] = 720;
  mode["FrameRate"] = 15;
  fixed.documents[capabilities]["VideoModeNum"] = 1;
  fixed.documents[capabilities]["VideoModeInfoList"].append(mode);
  auto on_80 = std::make_shared<sim::LapiPage>(fixed);
  sim::CameraSettings port_80;
  port_80.port = 80;
  sim::SimulatedCamera lapi(port_80);
  lapi.AddMakerPage(on_80);
  if (!lapi.Start()) GTEST_SKIP() << "port 80 is not free here";

  test::OneCameraHost host;
  ASSERT_TRUE(host.Loaded());
  IQuorixObject* object = host.Connect(camera.Port(), login.user.c_str(), login.password.c_str());
  ASSERT_NE(object, nullptr);
  const std::size_t own_calls = own->Calls().Count();

  // All streams on: the switch of stream 2 is edited on port 80's document.
  const std::string streams = "/LAPI/V1.0/Channels/0/Media/Video/Streams/DetailInfos";
  ASSERT_EQ(on_80->Document(streams)["VideoStreamInfos"][2]["Enabled"].asInt(), 0);
  LapiStreamsParam all{};
  all.enable = 2;
  EXPECT_TRUE(object->interfaces.video->Extend(video_extend::ENABLE_ALL_STREAMS, &all, sizeof all));
  EXPECT_EQ(on_80->Document(streams)["VideoStreamInfos"][2]["Enabled"].asInt(), 1);
  EXPECT_EQ(own->Calls().Count(), own_calls) << "nothing of it went to the connection's port";

  // A new size of stream 0: the capture mode is set on the connection's port, with the frame rate that port
  // 80 lists for that size.
  VS_SETTING3 record{};
  record.stream_count = 1;
  record.streams[0] = VsStreamSetting{};
  record.streams[0].codec = kVsCodecH264;
  record.streams[0].width = 1280;
  record.streams[0].height = 720;
  record.streams[0].rate_control = kVsRateVbr;
  record.streams[0].vbr_frame_rate = 25;
  record.streams[0].vbr_bitrate = 2048;
  EXPECT_TRUE(object->interfaces.video->Extend(video_extend::SET_CUR_PROFILE, &record, sizeof record));
  EXPECT_TRUE(Reached(on_80->Calls(), "/Media/Video/Capabilities"));
  EXPECT_EQ(own->Mode()["Resolution"]["Width"].asInt(), 1280);
  EXPECT_EQ(own->Mode()["FrameRate"].asInt(), 15) << "port 80's mode, not the connection port's (30)";
}

// A RaySharp sub stream that answers with no JSON, or without success, is a camera of one stream: the host
// gets the main stream's capability text and settings, and true.
TEST(MakerRoads, TheJsonLinesSubStreamThatTheCameraDoesNotDescribeLeavesTheMainStreamAlone) {
  const sim::RaySharpPageSettings login = sim::TypicalRaySharpCamera();
  for (const sim::RaySharpFault fault : {sim::RaySharpFault::kNotJson, sim::RaySharpFault::kRefused}) {
    SCOPED_TRACE(fault == sim::RaySharpFault::kNotJson ? "not JSON" : "no success");
    auto page = std::make_shared<sim::RaySharpPage>(login);
    page->SetFault("/API/StreamConfig/SubStream/Range", fault);
    page->SetFault("/API/StreamConfig/SubStream/Get", fault);
    MakerCamera camera("KESTRAVON_9", login.user, login.password, page);
    test::OneCameraHost host;
    ASSERT_TRUE(host.Loaded());
    IQuorixObject* object = host.Connect(camera.Port(), login.user.c_str(), login.password.c_str());
    ASSERT_NE(object, nullptr);

    std::vector<char> text(16384, '#');
    ProfileIniBuffer caps{};
    caps.text = text.data();
    caps.size = static_cast<uint32_t>(text.size());
    ASSERT_TRUE(object->interfaces.video->Extend(video_extend::GET_PROFILE_INI, &caps, sizeof caps));
    const std::string written(text.data());
    EXPECT_NE(written.find("StreamTotal=1\n"), std::string::npos) << written;
    EXPECT_NE(written.find("Stream00.CodecType="), std::string::npos);
    EXPECT_EQ(written.find("Stream01."), std::string::npos);

    auto query = std::make_unique<VsSetting3Query>();
    *query = {};
    ASSERT_TRUE(object->interfaces.video->Extend(video_extend::GET_CUR_PROFILE, query.get(), sizeof *query));
    EXPECT_EQ(query->settings.stream_count, 1);
    EXPECT_EQ(query->settings.streams[0].width, 2560);
  }
}

TEST(MakerRoads, ACruiseOfTheXmlLineStartsFromThePtzInterface) {
  sim::TvtPageSettings settings = sim::TypicalTvtCamera();
  auto page = std::make_shared<sim::TvtPage>(settings);
  MakerCamera camera("KESTRAVON_6", settings.user, settings.password, page);
  test::OneCameraHost host;
  IQuorixObject* object = host.Connect(camera.Port(), settings.user.c_str(), settings.password.c_str());
  ASSERT_NE(object, nullptr);
  const uint8_t start[] = {0, 40, 3};
  object->interfaces.ptz->SetPTZAction(0, start, sizeof start, nullptr);
  EXPECT_EQ(page->RunningCruise(), 3);
}

TEST(MakerRoads, AFactoryDefaultOfTheJsonLineLogsInToItsInterfaceInstead) {
  sim::RaySharpPageSettings settings = sim::TypicalRaySharpCamera();
  auto page = std::make_shared<sim::RaySharpPage>(settings);
  MakerCamera camera("KESTRAVON_9", settings.user, settings.password, page);
  test::OneCameraHost host;
  IQuorixObject* object = host.Connect(camera.Port(), settings.user.c_str(), settings.password.c_str());
  ASSERT_NE(object, nullptr);
  object->interfaces.video->Extend(video_extend::FACTORY_RESET, nullptr, 0);
  EXPECT_TRUE(Reached(page->Calls(), "Login"));
  EXPECT_EQ(camera.Camera().RequestCount("SetSystemFactoryDefault"), 0u);
}

TEST(MakerRoads, TheClockOfTheLapiLineIsSetAfterItsSyncModeIsSwitched) {
  sim::UniviewPageSettings settings = sim::TypicalUniviewCamera();
  settings.password = "Uni-View-9";
  auto page = std::make_shared<sim::UniviewPage>(settings);
  MakerCamera camera("KESTRAVON_2", settings.user, settings.password, page);
  test::OneCameraHost host;
  IQuorixObject* object = host.Connect(camera.Port(), settings.user.c_str(), settings.password.c_str());
  ASSERT_NE(object, nullptr);
  QuorixTimeInfo time{};
  time.time.year = 2026;
  time.time.month = 12;
  time.time.day = 29;
  time.time.hour = 14;
  object->interfaces.connection->Extend(connection_extend::TIME_SYNC, &time, sizeof time);
  EXPECT_NE(page->SyncMode(), settings.sync_mode) << "the camera's sync mode was switched";
  EXPECT_EQ(camera.Camera().RequestCount("SetSystemDateAndTime"), 1u);
}

TEST(MakerRoads, TheParameterLineIsAskedOverItsOwnInterfaceWithTheInstallationsLoginKey) {
  constexpr char kKey[] = "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4";
  constexpr char kIv[] = "000102030405060708090a0b0c0d0e0f";
  sim::AbilityPageSettings settings = sim::TypicalAbilityCamera();
  settings.key_hex = kKey;
  settings.iv_hex = kIv;
  auto page = std::make_shared<sim::AbilityPage>(settings);
  MakerCamera camera("KESTRAVON_8", settings.user, settings.password, page);
  const OwnInstallation installation("[ABILITY]\nLoginKey=" + std::string(kKey) + "\nLoginIV=" + kIv + "\n");
  test::OneCameraHost host(installation.LibraryPath());
  ASSERT_TRUE(host.Loaded());
  IQuorixObject* object = host.Connect(camera.Port(), settings.user.c_str(), settings.password.c_str());
  ASSERT_NE(object, nullptr);
  IQuorixVideo& video = *object->interfaces.video;
  camera.Camera().ClearRequests();

  // The camera has no TLS on this port: the line falls back to plain HTTP and logs in with its key.
  std::vector<char> text(8192, '#');
  ProfileIniBuffer caps{};
  caps.text = text.data();
  caps.size = static_cast<uint32_t>(text.size());
  ASSERT_TRUE(video.Extend(video_extend::GET_PROFILE_INI, &caps, sizeof caps));
  EXPECT_EQ(std::string(text.data()), TestData("makers/ability/capability_text.txt"));

  auto query = std::make_unique<VsSetting3Query>();
  *query = {};
  ASSERT_TRUE(video.Extend(video_extend::GET_CUR_PROFILE, query.get(), sizeof *query));
  EXPECT_EQ(query->settings.stream_count, 2);
  EXPECT_EQ(query->settings.streams[0].width, 1920);
  EXPECT_EQ(query->settings.streams[0].codec, kVsCodecH264);
  EXPECT_EQ(query->settings.streams[1].height, 576);

  VideoAttributeItem rotation{};
  rotation.kind = kAttributeRotation;
  rotation.value_form = 2;
  rotation.mode_index = 1;  // mirrored
  rotation.range.current = 1;
  EXPECT_TRUE(video.Extend(video_extend::SET_VIDEO_ATTRIBUTE, &rotation, sizeof rotation));
  EXPECT_EQ(page->Param("Image.I0.Appearance.FlipType"), "horizontal");
  for (const auto& request : camera.Camera().Requests()) EXPECT_EQ(request.operation, "") << request.path;
}

TEST(MakerRoads, TheFishEyeCommandReadsTheLensFromTheCamerasParameterListing) {
  sim::DomePageSettings settings;
  settings.listing =
      "root.Fisheye.F0.Location=Ceiling\nroot.Fisheye.F0.View=1\nroot.Fisheye.F0.View.1.Width=1920\nroot.Fisheye.F0.View.1.Height=1080\n"
      "root.Fisheye.F0.View.1.CenterX=960\nroot.Fisheye.F0.View.1.CenterY=541\nroot.Fisheye.F0.View.1.Diameter=1001";
  auto page = std::make_shared<sim::DomePage>(settings);
  MakerCamera camera("KESTRAVON_4", settings.user, settings.password, page);
  test::OneCameraHost host;
  IQuorixObject* object = host.Connect(camera.Port(), settings.user.c_str(), settings.password.c_str());
  ASSERT_NE(object, nullptr);
  QuorixFishEyeInfo fish_eye{};
  ASSERT_TRUE(object->interfaces.video->Extend(video_extend::CMD_VS_GET_FISH_EYES_SETTING, &fish_eye,
                                               sizeof fish_eye));
  EXPECT_EQ(fish_eye.view_width, 1920);
  EXPECT_EQ(fish_eye.view_height, 1080);
  EXPECT_EQ(fish_eye.centre_x, 960);
  EXPECT_EQ(fish_eye.centre_y, 541);
  EXPECT_EQ(fish_eye.radius, 500);
  EXPECT_EQ(fish_eye.fish_eye_type, 104);
}

TEST(MakerRoads, ADisconnectionEndsASpeedDomesParameterExchangeThatTheDomeHolds) {
  const sim::DomePageSettings settings;
  auto page = std::make_shared<test::HeldPage>(std::make_shared<sim::DomePage>(settings));
  // The line's rotation goes over the parameter socket only for the manufacturer's text as these domes send
  // it.
  MakerCamera camera("Kestravon_4", settings.user, settings.password, page);
  test::OneCameraHost host;
  IQuorixObject* object = host.Connect(camera.Port(), settings.user.c_str(), settings.password.c_str());
  ASSERT_NE(object, nullptr);
  page->Hold([](const sim::MakerCall&) { return true; });
  VideoAttributeItem rotation{};
  rotation.kind = kAttributeRotation;
  rotation.value_form = 2;
  rotation.mode_index = 1;
  auto turned = std::async(std::launch::async, [&] {
    return object->interfaces.video->Extend(video_extend::SET_VIDEO_ATTRIBUTE, &rotation, sizeof rotation);
  });
  const bool held = page->WaitHeld();
  const auto disconnected = std::chrono::steady_clock::now();
  host.Disconnect();
  const auto status = turned.wait_for(std::chrono::seconds(1));
  const auto took = std::chrono::steady_clock::now() - disconnected;
  page->Release();
  ASSERT_TRUE(held) << "the dome was asked over its parameter socket";
  EXPECT_EQ(status, std::future_status::ready);
  EXPECT_FALSE(turned.get());
  EXPECT_LT(took, std::chrono::seconds(1));
}

}  // namespace
}  // namespace quorix
