// The capability text through the library's exports: the video interface's command 0x14f on a connected
// camera, what the camera was asked, what the host's buffer holds, and what the log says.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "quorix/commands.h"
#include "quorix/interfaces.h"
#include "quorix/object.h"
#include "quorix/profile_ini.h"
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
constexpr char kMarker = '#';

std::string Golden(const std::string& path) {
  std::ifstream file(std::string(QUORIX_TEST_DATA) + "/" + path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The library's log lines while it lives: its sink is standard error once QUORIX_LOG is set.
class LogLines {
 public:
  LogLines() {
    setenv("QUORIX_LOG", "1", 1);
    std::fflush(stderr);
    m_file = std::tmpfile();
    m_saved = dup(STDERR_FILENO);
    dup2(fileno(m_file), STDERR_FILENO);
  }
  ~LogLines() {
    dup2(m_saved, STDERR_FILENO);
    close(m_saved);
    std::fclose(m_file);
    unsetenv("QUORIX_LOG");
  }
  std::string Text() const {
    std::string text;
    char buffer[4096];
    for (off_t at = 0;; at += static_cast<off_t>(sizeof buffer)) {
      const ssize_t n = pread(fileno(m_file), buffer, sizeof buffer, at);
      if (n <= 0) break;
      text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
  }

 private:
  std::FILE* m_file = nullptr;
  int m_saved = -1;
};

// The host's record over a buffer that starts as markers; `needed` starts as markers too.
struct HostBuffer {
  explicit HostBuffer(std::size_t size, int32_t camera_index = 0) : bytes(size + 1, kMarker) {
    record.camera_index = camera_index;
    record.text = bytes.data();
    record.size = static_cast<uint32_t>(size);
    record.needed = 0x23232323;
  }
  std::string Text(std::size_t length) const { return std::string(bytes.data(), length); }
  bool Untouched() const { return bytes == std::vector<char>(bytes.size(), kMarker); }

  std::vector<char> bytes;  // one more than the host offers, to see that nothing runs past it
  ProfileIniBuffer record{};
};

class ConnectedCamera {
 public:
  explicit ConnectedCamera(sim::CameraSettings settings, std::shared_ptr<sim::MakerPage> page = nullptr,
                           const std::string& user = kUser, const std::string& password = kPassword) {
    settings.users = {{user, password}};
    m_camera = std::make_unique<sim::SimulatedCamera>(std::move(settings));
    if (page) m_camera->AddMakerPage(std::move(page));
    EXPECT_TRUE(m_camera->Start());
    m_object = m_host.Connect(m_camera->Port(), user.c_str(), password.c_str());
    m_camera->ClearRequests();
  }
  ~ConnectedCamera() {
    m_host.Disconnect();
    m_camera->Stop();
  }
  bool Connected() const { return m_object != nullptr; }
  sim::SimulatedCamera& Camera() { return *m_camera; }
  bool GetProfileIni(HostBuffer& buffer) {
    return m_object->interfaces.video->Extend(video_extend::GET_PROFILE_INI, &buffer.record,
                                              sizeof buffer.record);
  }
  std::vector<std::string> Operations() const {
    std::vector<std::string> operations;
    for (const auto& request : m_camera->Requests())
      operations.push_back(request.service + ":" + request.operation);
    return operations;
  }

 private:
  test::OneCameraHost m_host;
  std::unique_ptr<sim::SimulatedCamera> m_camera;
  IQuorixObject* m_object = nullptr;
};

// One H.264 profile at 1920 x 1080 and 1280 x 720, 1 to 30 frames, GOP 1 to 150, 32 to 8192 kbit/s.
sim::CameraSettings MediaCamera() {
  sim::CameraSettings settings;
  settings.media = sim::MediaKind::kMediaOnly;
  settings.profiles_per_source = 1;
  sim::EncoderOptions options;
  options.encodings = {"H264"};
  options.resolutions = {{1920, 1080}, {1280, 720}};
  options.frame_rate = {1, 30};
  options.gov_length = {1, 150};
  options.bitrate = {32, 8192};
  settings.encoder_options = {options};
  return settings;
}

sim::CameraSettings MediaCameraWithPlusH265() {
  sim::CameraSettings settings;
  settings.media = sim::MediaKind::kMediaOnly;
  settings.plus_service = true;
  sim::EncoderOptions options;
  options.encodings = {"H264", "H265", "JPEG"};
  settings.encoder_options = {options};
  return settings;
}

sim::CameraSettings Media2Camera() {
  sim::CameraSettings settings;
  sim::EncoderOptions main;
  main.encodings = {"H264", "H265", "JPEG"};
  main.resolutions = {{2592, 1944}, {1920, 1080}, {1280, 720}};
  main.frame_rates = {25, 20, 12.5, 1};
  sim::EncoderOptions sub;
  sub.encodings = {"H264", "h264", "MPEG4"};
  sub.resolutions = {{704, 576}, {640, 480}, {352, 288}};
  settings.encoder_options = {main, sub};
  return settings;
}

sim::CameraSettings MultiChannelDevice() {
  sim::CameraSettings settings;
  settings.video_sources = 4;
  settings.relay_outputs = 20;
  settings.digital_inputs = 0;
  settings.ptz = false;
  return settings;
}

TEST(CapabilityText, OfEachKindOfOnvifCameraEqualsItsGoldenTextWithoutAZero) {
  const struct {
    const char* golden;
    sim::CameraSettings (*settings)();
    std::vector<std::string> asked;
  } cases[] = {
      {"media_camera.txt",
       MediaCamera,
       {"media:GetProfiles", "imaging:GetOptions", "device:GetCapabilities",
        "media:GetVideoEncoderConfiguration", "media:GetVideoEncoderConfigurationOptions"}},
      {"media_plus_h265.txt", MediaCameraWithPlusH265, {}},
      {"media2_camera.txt", Media2Camera, {}},
      {"multi_channel_device.txt", MultiChannelDevice, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.golden);
    ConnectedCamera camera(c.settings());
    ASSERT_TRUE(camera.Connected());
    const std::string golden = Golden(std::string("settings/capability/") + c.golden);
    ASSERT_FALSE(golden.empty());
    HostBuffer buffer(64 * 1024);
    ASSERT_TRUE(camera.GetProfileIni(buffer));
    EXPECT_EQ(buffer.record.needed, golden.size());
    EXPECT_EQ(buffer.Text(golden.size()), golden);
    EXPECT_EQ(buffer.bytes[golden.size()], kMarker) << "no terminating zero";
    if (!c.asked.empty()) {
      std::vector<std::string> asked;
      for (const std::string& operation : camera.Operations())
        if (operation != "device:GetSystemDateAndTime") asked.push_back(operation);
      EXPECT_EQ(asked, c.asked);
    }
  }
}

// The imaging service is optional: a camera without one gets the text with its picture lines at 0. Either
// camera is asked for the capabilities of every category by name.
TEST(CapabilityText, OfACameraWithoutImagingHasItsPictureLinesAtZero) {
  for (const bool no_imaging : {false, true}) {
    SCOPED_TRACE(no_imaging);
    sim::CameraSettings settings = MediaCamera();
    settings.no_imaging = no_imaging;
    ConnectedCamera camera(settings);
    ASSERT_TRUE(camera.Connected());
    std::string expected = Golden("settings/capability/media_camera.txt");
    if (no_imaging) {
      for (const char* key : {"bBrightness", "bContrast", "bSharpness", "bSaturation"}) {
        const std::string line = std::string("\r\n") + key + "=";
        expected.replace(expected.find(line + "1\r\n"), line.size() + 1, line + "0");
      }
    }
    HostBuffer buffer(64 * 1024);
    ASSERT_TRUE(camera.GetProfileIni(buffer));
    EXPECT_EQ(buffer.Text(buffer.record.needed), expected);
    std::vector<std::string> asked;
    for (const std::string& operation : camera.Operations())
      if (operation != "device:GetSystemDateAndTime") asked.push_back(operation);
    std::vector<std::string> expected_asked = {"media:GetProfiles", "imaging:GetOptions",
                                               "device:GetCapabilities", "media:GetVideoEncoderConfiguration",
                                               "media:GetVideoEncoderConfigurationOptions"};
    if (no_imaging) expected_asked.erase(expected_asked.begin() + 1);
    EXPECT_EQ(asked, expected_asked);
    for (const auto& request : camera.Camera().Requests()) {
      if (request.operation == "GetCapabilities") {
        EXPECT_NE(request.body.find(":Category>All</"), std::string::npos) << request.body;
      }
    }
  }
}

TEST(CapabilityText, GoesIntoABufferOfExactlyItsLengthAndNotIntoOneByteShorter) {
  ConnectedCamera camera(MediaCamera());
  ASSERT_TRUE(camera.Connected());
  const std::string golden = Golden("settings/capability/media_camera.txt");
  HostBuffer short_by_one(golden.size() - 1);
  EXPECT_FALSE(camera.GetProfileIni(short_by_one));
  EXPECT_EQ(short_by_one.record.needed, golden.size());
  short_by_one.record.needed = 0x23232323;
  EXPECT_TRUE(short_by_one.Untouched());

  HostBuffer exact(golden.size());
  EXPECT_TRUE(camera.GetProfileIni(exact));
  EXPECT_EQ(exact.Text(golden.size()), golden);
  EXPECT_EQ(exact.bytes.back(), kMarker);
}

TEST(CapabilityText, ARefusedRequestGivesFalseLeavesTheRecordAndSaysWhichInTheLog) {
  const struct {
    sim::MediaKind media;
    const char* operation;
    std::vector<std::string> lines;
  } cases[] = {
      {sim::MediaKind::kMedia2,
       "GetProfiles",
       {"<ONVIF>GetProfiles FAil\n", "<GET_INI> MBP2->GetProfiles Error IP(127.0.0.1)\n"}},
      {sim::MediaKind::kMedia2,
       "GetOptions",
       {"<ONVIF>Image GetOptions FAil\n", "<GET_INI> IBP->GetOptions Error IP(127.0.0.1)\n"}},
      {sim::MediaKind::kMediaOnly, "GetOptions", {"<ONVIF>Image GetOptions FAil\n"}},
      {sim::MediaKind::kMedia2, "GetCapabilities", {"<GET_INI>  DBP->GetCapabilities Error IP(127.0.0.1)\n"}},
      {sim::MediaKind::kMediaOnly,
       "GetVideoEncoderConfigurationOptions",
       {"<GET_INI> GetVideoEncoderConfigurationOptions Error IP(127.0.0.1)\n"}},
      {sim::MediaKind::kMedia2,
       "GetVideoEncoderConfigurationOptions",
       {"not today\n", "<GET_INI>  MBP2->GetVideoEncoderConfigurationOptions  Error IP(127.0.0.1)\n"}},
      {sim::MediaKind::kMediaOnly, "GetProfiles", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.operation);
    sim::CameraSettings settings;
    settings.media = c.media;
    ConnectedCamera camera(settings);
    ASSERT_TRUE(camera.Connected());
    camera.Camera().SetFault(c.operation, {.kind = sim::FaultKind::kSoapFault, .reason = "not today"});
    const LogLines log;
    HostBuffer buffer(64 * 1024);
    EXPECT_FALSE(camera.GetProfileIni(buffer));
    EXPECT_TRUE(buffer.Untouched());
    EXPECT_EQ(buffer.record.needed, 0x23232323u);
    const std::string text = log.Text();
    std::string expected = "<GET_INI> BF Get ProfileINI IP(127.0.0.1) \n";
    for (const std::string& line : c.lines) expected += line;
    expected += "<GET_INI> AF Get ProfileINI IP(127.0.0.1) Ret(0) InputLength(65536) NeedLength(589505315)\n";
    const std::size_t start = text.find("<GET_INI> BF");
    ASSERT_NE(start, std::string::npos) << text;
    std::string ours;
    std::istringstream lines(text.substr(start));
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("<GET_INI>", 0) == 0 || line.rfind("<ONVIF>", 0) == 0 || line == "not today")
        ours += line + "\n";
    }
    EXPECT_EQ(ours, expected);
  }
}

TEST(CapabilityText, OfACameraWithSixHundredProfilesAndThreeHundredSizesNamesTwoStreamsAndEverySize) {
  sim::CameraSettings settings;
  settings.video_sources = 150;
  settings.profiles_per_source = 4;
  sim::EncoderOptions options;
  options.encodings = {"H264"};
  options.resolutions.clear();
  for (int n = 1; n <= 300; ++n) options.resolutions.push_back({16 * n, 9 * n});
  settings.encoder_options = {options};
  ConnectedCamera camera(settings);
  ASSERT_TRUE(camera.Connected());
  HostBuffer buffer(256 * 1024);
  ASSERT_TRUE(camera.GetProfileIni(buffer));
  const std::string text = buffer.Text(buffer.record.needed);
  EXPECT_EQ(buffer.bytes[buffer.record.needed], kMarker);
  EXPECT_NE(text.find("\r\nnCam=150\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nStreamTotal=2\r\n"), std::string::npos);
  const std::string key = "\r\nStream01.H264.Resolution=";
  const std::size_t line = text.find(key);
  ASSERT_NE(line, std::string::npos);
  const std::string sizes = text.substr(line + key.size(), text.find("\r\n", line + 2) - line - key.size());
  EXPECT_EQ(std::count(sizes.begin(), sizes.end(), ','), 299);
  EXPECT_EQ(sizes.substr(sizes.rfind(',') + 1), "4800x2700");
}

// Two streams, the main one with all three codecs, the sub one without MJPEG.
constexpr char kMilesightFrameRates[] = R"({
  "stream_0": {
    "h264": {"resolution": [{"width": 1920, "height": 1080, "frame_rate": 30},
                            {"width": 1280, "height": 720, "frame_rate": 3}]},
    "h265": {"resolution": [{"width": 2560, "height": 1280, "frame_rate": 25}]},
    "mjpeg": {"resolution": [{"width": 1024, "height": 1024, "frame_rate": 2}]}
  },
  "stream_1": {
    "h264": {"resolution": [{"width": 704, "height": 576, "frame_rate": 2},
                            {"width": 3840, "height": 960, "frame_rate": 0}]},
    "h265": {"resolution": [{"width": 3840, "height": 960, "frame_rate": 1}]},
    "mjpeg": "null"
  }
})";

struct MakerLineCase {
  const char* manufacturer;
  std::shared_ptr<sim::MakerPage> page;
  std::string user, password;
  const char* golden;
  std::string log_line;  // up to its NeedLength
  int video_sources = 1;
  int32_t camera_index = 0;
};

template <class Page, class Settings>
MakerLineCase LineCase(const char* manufacturer, Settings settings, const char* golden,
                       std::string log_line) {
  return {manufacturer,       std::make_shared<Page>(settings), settings.user, settings.password, golden,
          std::move(log_line)};
}

TEST(CapabilityText, OfAMakersLineComesFromItsOwnInterfaceWithoutAnOnvifRequest) {
  sim::MilesightPageSettings milesight;
  milesight.frame_rate_table = kMilesightFrameRates;
  std::vector<MakerLineCase> cases = {
      LineCase<sim::TvtPage>("KESTRAVON_6", sim::TypicalTvtCamera(), "makers/tvt/typical_caps.txt",
                             "<GET_INI> AF TSerises Get ProfileINI IP(127.0.0.1) Ret(1) InputLength(65536)"),
      LineCase<sim::MilesightPage>(
          "Kestravon_7", milesight, "makers/milesight/capability_text.txt",
          "<GET_INI> AF MSerises Get ProfileINI IP(127.0.0.1) Ret(1) InputLength(65536)"),
      LineCase<sim::RaySharpPage>(
          "KESTRAVON_9", sim::TypicalRaySharpCamera(), "makers/raysharp/typical_caps.txt",
          "<GET_INI> AF KV_R Series Get ProfileINI IP(127.0.0.1) Ret(1) InputLength(65536)"),
      LineCase<sim::UniviewPage>(
          "KESTRAVON_2", sim::TypicalUniviewCamera(), "makers/uniview/capabilities.txt",
          "<GET_INI> AF USeries Get ProfileINI IP(127.0.0.1) iCam(1) Ret(1) InputLength(65536)"),
      // A device of several cameras: the host's index 0 is the line's channel 1, and stays 0 in the record.
      LineCase<sim::UniviewPage>(
          "KESTRAVON_2", sim::TypicalUniviewCamera(), "makers/uniview/capabilities.txt",
          "<GET_INI> AF USeries Get ProfileINI IP(127.0.0.1) iCam(1) Ret(1) InputLength(65536)"),
  };
  cases[3].camera_index = 1;
  cases[4].video_sources = 2;
  for (const MakerLineCase& c : cases) {
    SCOPED_TRACE(c.golden);
    sim::CameraSettings settings;
    settings.manufacturer = c.manufacturer;
    settings.video_sources = c.video_sources;
    ConnectedCamera camera(settings, c.page, c.user, c.password);
    ASSERT_TRUE(camera.Connected());
    const std::string golden = Golden(c.golden);
    ASSERT_FALSE(golden.empty());
    const LogLines log;
    HostBuffer buffer(64 * 1024, c.camera_index);
    ASSERT_TRUE(camera.GetProfileIni(buffer));
    EXPECT_EQ(buffer.Text(golden.size() + 1), golden + std::string(1, '\0'));
    EXPECT_EQ(buffer.record.needed, golden.size() + 1);
    EXPECT_EQ(buffer.record.camera_index, c.camera_index);
    for (const auto& request : camera.Camera().Requests()) EXPECT_EQ(request.operation, "") << request.path;
    EXPECT_NE(log.Text().find(c.log_line + " NeedLength(" + std::to_string(golden.size() + 1) + ")"),
              std::string::npos)
        << log.Text();
  }
}

}  // namespace
}  // namespace quorix
