// The module's queries through the exported ONVIFSetInfo, against simulated cameras that no camera object is
// connected to: what each command answers, what it writes into the host's record, and what reached the
// camera.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/dynamic_library.h"
#include "quorix/camera_setting.h"
#include "quorix/commands.h"
#include "quorix/exports.h"
#include "quorix/set_info_records.h"
#include "simulator/makers/lapi/lapi_page.h"
#include "simulator/makers/maker_page.h"
#include "simulator/simulated_camera.h"
#include "support/canary.h"
#include "support/log_capture.h"
#include "support/staged_library.h"

namespace quorix {
namespace {

using namespace quorix::onvif_set_info;

constexpr char kUser[] = "admin";
constexpr auto& kPassword = ::quorix::test::kCanaryPassword;
constexpr unsigned char kMarker = 0xA5;
constexpr int kConnectError = 28;  // the SOAP runtime's code for a camera it cannot reach

// The Windows folder of these tests, with a LAPI model list whose entry differs from the model in case. Made
// before the library loads, which takes the folder once.
const std::filesystem::path& SystemFolder() {
  static const std::filesystem::path folder = [] {
    auto path = std::filesystem::temp_directory_path() / ("quorix-set-info-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    std::ofstream(path / "KesQuorixList.ini") << "[LAPI_MODEL]\nNum=2\nMD0=kv-nvr-lapi\nMD1=\n";
    ::setenv("QUORIX_SYSTEM_DIR", path.c_str(), 1);
    return path;
  }();
  return folder;
}

class SetInfoLibrary {
 public:
  SetInfoLibrary() {
    SystemFolder();
    m_library =
        platform::DynamicLibrary::Load(test::LibraryPath(), platform::DynamicLibrary::Search::kStandard);
    m_call = reinterpret_cast<ONVIFSetInfoFunc>(m_library.Symbol("ONVIFSetInfo"));
    m_quorixCall = reinterpret_cast<QuorixSetInfoFunc>(m_library.Symbol("QuorixSetInfo"));
  }
  bool Loaded() const { return m_call != nullptr && m_quorixCall != nullptr; }
  int Call(int cmd, int value1, int value2, void* data1, WebCfgDlgParam* camera) {
    return m_call(cmd, value1, value2, data1, camera);
  }
  int QuorixCall(int cmd, void* data) { return m_quorixCall(cmd, data); }

 private:
  platform::DynamicLibrary m_library;
  ONVIFSetInfoFunc m_call = nullptr;
  QuorixSetInfoFunc m_quorixCall = nullptr;
};

WebCfgDlgParam Record(const std::string& host, int port) {
  WebCfgDlgParam record;
  std::memset(&record, 0, sizeof record);
  std::strncpy(record.host, host.c_str(), sizeof record.host - 1);
  record.port = port;
  std::strcpy(record.user_name, kUser);
  std::strcpy(record.password, kPassword);
  return record;
}

template <class T>
void Mark(T& record) {
  std::memset(&record, kMarker, sizeof record);
}

bool Marked(const void* begin, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(begin);
  for (std::size_t i = 0; i < size; ++i)
    if (bytes[i] != kMarker) return false;
  return true;
}

// The bytes of a text field after the text and its terminator.
bool TailMarked(const char* field, std::size_t width) {
  const std::size_t used = strnlen(field, width) + 1;
  return used >= width || Marked(field + used, width - used);
}

std::unique_ptr<sim::SimulatedCamera> StartCamera(sim::CameraSettings settings) {
  settings.users = {{kUser, kPassword}};
  auto camera = std::make_unique<sim::SimulatedCamera>(std::move(settings));
  EXPECT_TRUE(camera->Start());
  return camera;
}

sim::CameraSettings Kind(sim::MediaKind media, int sources) {
  sim::CameraSettings settings;
  settings.media = media;
  settings.video_sources = sources;
  return settings;
}

TEST(SetInfoExport, CommandsWithoutACameraAnswerFromTheCachesOrAConstantAndSendNothing) {
  SetInfoLibrary library;
  ASSERT_TRUE(library.Loaded());
  EXPECT_EQ(library.Call(ONVIF_GET_MODEL_NAME, 0, 0, nullptr, nullptr), 0);
  EXPECT_EQ(library.Call(ONVIF_GET_IMAGE_SETTING, 0, 0, nullptr, nullptr), 0);
  for (int cmd : {ONVIF_ANSWER_ONE_E, ONVIF_ANSWER_ONE_F, ONVIF_ANSWER_ONE_11})
    EXPECT_EQ(library.Call(cmd, 0, 0, nullptr, nullptr), 1) << cmd;
  EXPECT_EQ(library.Call(ONVIF_ENABLE_UNIVIEW_STREAMS, 0, 0, nullptr, nullptr), 0);

  // Without a camera record: 0, or -1 where 0 would say success.
  char names[2][32];
  OnvifDeviceInfo info;
  EXPECT_EQ(library.Call(ONVIF_GET_PROFILE_NAME, 2, 32, names, nullptr), 0);
  EXPECT_EQ(library.Call(ONVIF_GET_DEVICE_INFO, 0, 0, &info, nullptr), -1);
  EXPECT_EQ(library.Call(ONVIF_SYSTEM_REBOOT, 0, 0, nullptr, nullptr), -1);

  // A record, but nowhere to write to: nothing reaches the camera.
  auto camera = StartCamera({});
  auto record = Record("127.0.0.1", camera->Port());
  EXPECT_EQ(library.Call(ONVIF_GET_DEVICE_INFO, 0, 0, nullptr, &record), -1);
  EXPECT_EQ(library.Call(ONVIF_GET_PROFILE_NAME, 2, 32, nullptr, &record), 0);
  // A host text that would change the device address names no camera.
  for (const char* host : {"127.0.0.1/evil?", "[127.0.0.1", "u@[127.0.0.1"}) {
    auto crafted = Record(host, camera->Port());
    EXPECT_EQ(library.Call(ONVIF_GET_DEVICE_INFO, 0, 0, &info, &crafted), -1) << host;
  }
  // The Digest test without a configured test camera sends nothing beyond the common part.
  EXPECT_EQ(library.Call(ONVIF_TEST_DIGEST_LOGIN, 0, 0, nullptr, &record), 0);
  EXPECT_EQ(camera->RequestCount("GetDeviceInformation"), 1u);
}

struct KindCase {
  const char* name;
  sim::CameraSettings settings;
  int video_sources;
  std::vector<std::string> names;  // command 4 with four slots
  int specific_names;              // command 8 with four slots
  uint8_t media2;                  // command 10's flag
};

TEST(SetInfoExport, EveryCommandAnswersForAMediaAMedia2AndAMultiChannelCamera) {
  SetInfoLibrary library;
  ASSERT_TRUE(library.Loaded());
  const KindCase cases[] = {
      {"media", Kind(sim::MediaKind::kMediaOnly, 1), 1, {"MainStream", "SubStream"}, 0, 0},
      {"media2", Kind(sim::MediaKind::kMedia2, 1), 1, {"MainStream", "SubStream"}, 2, 1},
      {"four channels",
       Kind(sim::MediaKind::kMedia2, 4),
       4,
       {"Ch1_MainStream", "Ch1_SubStream", "Ch2_MainStream", "Ch2_SubStream"},
       4,
       1},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto camera = StartCamera(c.settings);
    camera->WithState([](sim::CameraState& state) {
      for (auto& [source, imaging] : state.imaging) imaging.brightness = 31;
    });
    auto record = Record("127.0.0.1", camera->Port());

    EXPECT_EQ(library.Call(ONVIF_GET_VIDEO_SOURCE_NUM, 0, 0, nullptr, &record), c.video_sources);

    char names[4][32];
    Mark(names);
    const int count = library.Call(ONVIF_GET_PROFILE_NAME, 4, 32, names, &record);
    EXPECT_EQ(count, c.media2 ? static_cast<int>(c.names.size()) : 2);
    for (std::size_t i = 0; i < c.names.size(); ++i) EXPECT_STREQ(names[i], c.names[i].c_str());
    EXPECT_TRUE(TailMarked(names[0], 32));
    Mark(names);
    EXPECT_EQ(library.Call(ONVIF_GET_SPECIFIC_PROFILE_NAME, 4, 32, names, &record), c.specific_names);
    if (!c.media2) {
      EXPECT_TRUE(Marked(names, sizeof names));
    }

    OnvifImageSetting image;
    Mark(image);
    EXPECT_EQ(library.Call(ONVIF_GET_IMAGE_SETTING_NODLG, 0, 0, &image, &record), 1);
    EXPECT_EQ(image.brightness_present, 1);
    EXPECT_FLOAT_EQ(image.brightness, 31);
    EXPECT_EQ(image.ir_cut_mode, 2);  // AUTO
    OnvifImageSetting cached;
    EXPECT_EQ(library.Call(ONVIF_GET_IMAGE_SETTING, 0, 0, &cached, nullptr), 0);
    EXPECT_FLOAT_EQ(cached.brightness, 31);

    OnvifProfileInfo profiles[3];
    Mark(profiles);
    EXPECT_EQ(library.Call(ONVIF_GET_PROFILE_AND_IMAGE, 2, 0, profiles, &record), 2);
    EXPECT_STREQ(profiles[0].token, "Profile_1");
    EXPECT_STREQ(profiles[0].codec, "H264");
    EXPECT_EQ(profiles[0].width, 1920);
    EXPECT_STREQ(profiles[0].maker_model, "SimCam_SC-1000");
    EXPECT_STREQ(profiles[1].maker_model, "SimCam_SC-1000");
    EXPECT_FLOAT_EQ(profiles[0].image.brightness, 31);
    EXPECT_TRUE(Marked(&profiles[1].image, sizeof profiles[1].image));
    EXPECT_TRUE(Marked(&profiles[2], sizeof profiles[2]));

    OnvifDeviceInfo info;
    Mark(info);
    EXPECT_EQ(library.Call(ONVIF_GET_DEVICE_INFO, 0, 0, &info, &record), 0);
    EXPECT_STREQ(info.model, "SC-1000");
    EXPECT_STREQ(info.manufacturer, "SimCam");
    EXPECT_STREQ(info.firmware_version, "1.0.0");
    EXPECT_TRUE(TailMarked(info.model, sizeof info.model));

    auto options = std::make_unique<OnvifEncoderOptionsList>();
    Mark(*options);
    EXPECT_EQ(library.Call(ONVIF_GET_ALL_ENCODER_OPTIONS, 0, 0, options.get(), &record), 0);
    EXPECT_EQ(options->media2, c.media2);
    EXPECT_EQ(options->entry_count, c.video_sources * 2);
    EXPECT_STREQ(options->entries[0].profile_token, "Profile_1");
    EXPECT_STREQ(options->entries[0].encoder_token, "VideoEncoderConfig_1");
    EXPECT_STREQ(options->entries[0].encoding, "H264");
    EXPECT_EQ(options->entries[0].resolution_count, 5);
    EXPECT_FLOAT_EQ(options->image.brightness, 31);
    EXPECT_TRUE(Marked(options->entries[0].reserved_fa0, sizeof options->entries[0].reserved_fa0));
    EXPECT_TRUE(Marked(&options->entries[options->entry_count], sizeof(OnvifEncoderOptions)));
    // Fields of the other media service keep the host's bytes.
    if (c.media2) {
      EXPECT_TRUE(Marked(&options->entries[0].frame_rate_max, 12));
    } else {
      EXPECT_TRUE(Marked(options->entries[0].frame_rates, sizeof options->entries[0].frame_rates));
    }

    EXPECT_EQ(library.Call(ONVIF_CHECK_DEVICE_B, 0, 0, nullptr, &record), 0);
    EXPECT_EQ(library.Call(0x77, 0, 0, nullptr, &record), 0);
    EXPECT_EQ(library.Call(ONVIF_SYSTEM_REBOOT, 0, 0, nullptr, &record), 0);
    EXPECT_EQ(camera->RequestCount("SystemReboot"), 1u);
    EXPECT_EQ(library.Call(ONVIF_SET_FACTORY_DEFAULT, 0, 0, nullptr, &record), 0);
    camera->WithState([](sim::CameraState& state) {
      EXPECT_EQ(state.factory_defaults, (std::vector<std::string>{"Hard"}));
    });
    camera->Stop();
  }
}

TEST(SetInfoExport, RecordsStayWithinTheirBoundsForACameraOfSixHundredProfiles) {
  SetInfoLibrary library;
  ASSERT_TRUE(library.Loaded());
  sim::CameraSettings settings;
  sim::EncoderOptions many;
  many.resolutions.clear();
  for (int i = 0; i < 300; ++i) many.resolutions.push_back({3840 - i * 8, 2160 - i * 4});
  settings.encoder_options = {many};
  auto camera = StartCamera(settings);
  const std::string long_part(300, 'x');
  camera->WithState([&](sim::CameraState& state) {
    state.conforming = false;  // tokens and names beyond the schemas' 64 characters
    const sim::Profile first = state.profiles.front();
    state.profiles.clear();
    for (int i = 0; i < 600; ++i) {
      sim::Profile profile = first;
      profile.token = "Profile_" + std::to_string(i) + long_part;
      profile.name = "Name_" + std::to_string(i) + long_part;
      profile.encoder.token = "Encoder_" + std::to_string(i) + long_part;
      state.profiles.push_back(profile);
    }
  });
  auto record = Record("127.0.0.1", camera->Port());

  char names[4][16];
  Mark(names);
  EXPECT_EQ(library.Call(ONVIF_GET_PROFILE_NAME, 3, 16, names, &record), 3);
  EXPECT_STREQ(names[2], "Name_2xxxxxxxxx");
  EXPECT_TRUE(Marked(names[3], 16));

  OnvifProfileInfo profiles[5];
  Mark(profiles);
  EXPECT_EQ(library.Call(ONVIF_GET_PROFILE_AND_IMAGE, 4, 0, profiles, &record), 4);
  EXPECT_EQ(std::strlen(profiles[3].token), 63u);
  EXPECT_TRUE(Marked(&profiles[4], sizeof profiles[4]));
  // A negative count is the host's five entries: the five are filled and the sixth byte on is not.
  OnvifProfileInfo six[6];
  Mark(six);
  EXPECT_EQ(library.Call(ONVIF_GET_PROFILE_AND_IMAGE, -1, 0, six, &record), 5);
  EXPECT_STREQ(six[4].token, ("Profile_4" + long_part).substr(0, 63).c_str());
  EXPECT_TRUE(Marked(&six[5], sizeof six[5]));

  auto options = std::make_unique<OnvifEncoderOptionsList>();
  Mark(*options);
  EXPECT_EQ(library.Call(ONVIF_GET_ALL_ENCODER_OPTIONS, 0, 0, options.get(), &record), 0);
  EXPECT_EQ(options->entry_count, kOnvifMaxEncoderOptions);
  EXPECT_EQ(camera->RequestCount("GetVideoEncoderConfigurationOptions"), 32u);
  const OnvifEncoderOptions& last = options->entries[kOnvifMaxEncoderOptions - 1];
  EXPECT_EQ(std::strlen(last.profile_token), 255u);
  EXPECT_EQ(std::strlen(last.encoder_token), 255u);
  EXPECT_EQ(last.resolution_count, kOnvifMaxOptionItems);
  EXPECT_EQ(last.resolutions[63].width, 3840 - 63 * 8);
  EXPECT_TRUE(Marked(last.reserved_fa0, sizeof last.reserved_fa0));
  EXPECT_TRUE(Marked(options->reserved_2053d, sizeof options->reserved_2053d));
}

// A negative count is the host's own convention: command 7 reads it as five entries, the name commands ask
// the camera with no slot to fill. A negative slot width is refused before anything is sent.
TEST(SetInfoExport, ANegativeCountIsTheHostsConventionAndANegativeWidthSendsNothing) {
  SetInfoLibrary library;
  ASSERT_TRUE(library.Loaded());
  struct Case {
    const char* name;
    sim::MediaKind media;
    int names;  // command 4 without a slot: Media counts the camera's profiles, Media2 the names written
  } const cases[] = {{"media", sim::MediaKind::kMediaOnly, 2}, {"media2", sim::MediaKind::kMedia2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto camera = StartCamera(Kind(c.media, 1));
    auto record = Record("127.0.0.1", camera->Port());

    OnvifProfileInfo profiles[5];
    Mark(profiles);
    EXPECT_EQ(library.Call(ONVIF_GET_PROFILE_AND_IMAGE, -1, 0, profiles, &record), 2);
    EXPECT_STREQ(profiles[0].token, "Profile_1");
    EXPECT_STREQ(profiles[1].token, "Profile_2");
    EXPECT_STREQ(profiles[1].codec, "H264");
    EXPECT_TRUE(Marked(&profiles[2], 3 * sizeof profiles[2]));

    char names[2][16];
    Mark(names);
    camera->ClearRequests();
    EXPECT_EQ(library.Call(ONVIF_GET_PROFILE_NAME, -1, 16, names, &record), c.names);
    EXPECT_EQ(library.Call(ONVIF_GET_SPECIFIC_PROFILE_NAME, -1, 16, names, &record), 0);
    EXPECT_GE(camera->RequestCount("GetProfiles") + camera->RequestCount("GetProfile"), 2u);
    EXPECT_TRUE(Marked(names, sizeof names));

    camera->ClearRequests();
    EXPECT_EQ(library.Call(ONVIF_GET_PROFILE_NAME, 2, -16, names, &record), 0);
    EXPECT_EQ(library.Call(ONVIF_GET_SPECIFIC_PROFILE_NAME, 2, -16, names, &record), 0);
    EXPECT_EQ(camera->RequestCount(), 0u);
    EXPECT_TRUE(Marked(names, sizeof names));
  }
}

TEST(SetInfoExport, AnIpv6CameraIsAddressedInBracketsWithoutAReachabilityTest) {
  SetInfoLibrary library;
  ASSERT_TRUE(library.Loaded());
  sim::CameraSettings settings;
  settings.bind_address = "::1";
  auto camera = StartCamera(settings);
  auto record = Record("::1", camera->Port());
  OnvifDeviceInfo info{};
  EXPECT_EQ(library.Call(ONVIF_GET_DEVICE_INFO, 0, 0, &info, &record), 0);
  EXPECT_STREQ(info.model, "SC-1000");
  const auto requests = camera->Requests();
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests.front().Header("Host"), "[::1]:" + std::to_string(camera->Port()));
}

TEST(SetInfoExport, AnUnreachableOrRefusingCameraGetsTheConnectFailureAndNoRequest) {
  SetInfoLibrary library;
  ASSERT_TRUE(library.Loaded());
  auto camera = StartCamera({});
  camera->RefuseConnections();
  auto refusing = Record("127.0.0.1", camera->Port());
  auto unknown = Record("camera.invalid", 80);
  OnvifDeviceInfo info{};
  char names[2][32];
  struct Logged {
    WebCfgDlgParam* record;
    const char* line;  // of the reachability test
  } const cases[] = {{&refusing, "<Quori>Connect Fail ErrorID("},
                     {&unknown, "<ONVIF > winsocket Connect Error  115\n"}};
  for (const Logged& c : cases) {
    WebCfgDlgParam* record = c.record;
    SCOPED_TRACE(record->host);
    test::LogCapture log;
    EXPECT_EQ(library.Call(ONVIF_GET_DEVICE_INFO, 0, 0, &info, record), kConnectError);
    EXPECT_NE(log.Text().find(c.line), std::string::npos) << log.Text();
    EXPECT_EQ(library.Call(ONVIF_SYSTEM_REBOOT, 0, 0, nullptr, record), kConnectError);
    EXPECT_EQ(library.Call(ONVIF_GET_PROFILE_NAME, 2, 32, names, record), 0);
    EXPECT_EQ(library.Call(ONVIF_GET_VIDEO_SOURCE_NUM, 0, 0, nullptr, record), 0);
  }
  EXPECT_EQ(camera->RequestCount(), 0u);
}

TEST(SetInfoExport, RefusedLoginsAndFailedRequestsGiveTheirCodes) {
  SetInfoLibrary library;
  ASSERT_TRUE(library.Loaded());
  struct Case {
    const char* reason;
    sim::MediaKind media;
    int names;  // command 4
  } const cases[] = {
      {"Sender not authorized", sim::MediaKind::kMediaOnly, -1},
      {"Sender not Authorized", sim::MediaKind::kMediaOnly, 0},  // compared as written
      {"FirstLogin required", sim::MediaKind::kMedia2, -2},
      {"FirstLogin required", sim::MediaKind::kMediaOnly, 0},  // only Media2 tells a first login
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    auto camera = StartCamera(Kind(c.media, 1));
    camera->SetFault("GetProfiles", {.kind = sim::FaultKind::kSoapFault, .reason = c.reason});
    auto record = Record("127.0.0.1", camera->Port());
    char names[2][32];
    EXPECT_EQ(library.Call(ONVIF_GET_PROFILE_NAME, 2, 32, names, &record), c.names);
  }
  // A camera that refuses the reboot: its code, not a success.
  auto camera = StartCamera({});
  camera->SetFault("SystemReboot", {.kind = sim::FaultKind::kHttpStatus, .value = 500});
  auto record = Record("127.0.0.1", camera->Port());
  EXPECT_NE(library.Call(ONVIF_SYSTEM_REBOOT, 0, 0, nullptr, &record), 0);
}

TEST(SetInfoExport, TheImageCacheServesOnlyTheCameraThatFilledIt) {
  SetInfoLibrary library;
  ASSERT_TRUE(library.Loaded());
  auto first = StartCamera({});
  auto first_record = Record("127.0.0.1", first->Port());
  OnvifImageSetting image{};
  ASSERT_EQ(library.Call(ONVIF_GET_IMAGE_SETTING_NODLG, 0, 0, &image, &first_record), 1);
  ASSERT_EQ(image.brightness_present, 1);

  // The second camera offers no brightness range: the first camera's brightness must not show through.
  sim::CameraSettings settings;
  settings.imaging_options.brightness.reset();
  auto second = StartCamera(settings);
  auto second_record = Record("127.0.0.1", second->Port());
  Mark(image);
  ASSERT_EQ(library.Call(ONVIF_GET_IMAGE_SETTING_NODLG, 0, 0, &image, &second_record), 1);
  EXPECT_EQ(image.brightness_present, 0);
  EXPECT_EQ(image.contrast_present, 1);
}

// Only the profile dialog and an image query that succeeds change what command 2 answers: another camera's
// query of anything else leaves it, and a camera's next call keeps what its own query left, an IPv6 camera's
// too.
TEST(SetInfoExport, TheImageCacheChangesOnlyWithAnImageQuery) {
  SetInfoLibrary library;
  ASSERT_TRUE(library.Loaded());
  auto first = StartCamera({});
  first->WithState([](sim::CameraState& state) {
    for (auto& [source, imaging] : state.imaging) imaging.brightness = 31;
  });
  auto other = StartCamera({});
  sim::CameraSettings ipv6;
  ipv6.bind_address = "::1";
  auto sixth = StartCamera(ipv6);
  sixth->WithState([](sim::CameraState& state) {
    for (auto& [source, imaging] : state.imaging) imaging.brightness = 62;
  });
  struct Case {
    const char* name;
    WebCfgDlgParam record;
    WebCfgDlgParam next;  // whose call comes between the query and command 2
    float brightness;
  } const cases[] = {
      {"another camera's call", Record("127.0.0.1", first->Port()), Record("127.0.0.1", other->Port()), 31},
      {"the IPv6 camera's own call", Record("::1", sixth->Port()), Record("::1", sixth->Port()), 62},
  };
  for (Case c : cases) {
    SCOPED_TRACE(c.name);
    OnvifImageSetting image{};
    ASSERT_EQ(library.Call(ONVIF_GET_IMAGE_SETTING_NODLG, 0, 0, &image, &c.record), 1);
    EXPECT_EQ(library.Call(ONVIF_GET_VIDEO_SOURCE_NUM, 0, 0, nullptr, &c.next), 1);
    OnvifImageSetting cached;
    Mark(cached);
    EXPECT_EQ(library.Call(ONVIF_GET_IMAGE_SETTING, 0, 0, &cached, nullptr), 0);
    EXPECT_EQ(cached.brightness_present, 1);
    EXPECT_FLOAT_EQ(cached.brightness, c.brightness);
  }
}

TEST(SetInfoExport, AModelOnTheLapiListNamesTheRecordersChannelStreams) {
  SetInfoLibrary library;
  ASSERT_TRUE(library.Loaded());
  const sim::LapiPageSettings lapi = sim::TypicalLapiCamera();
  sim::CameraSettings settings;
  settings.model = "KV-NVR-LAPI";
  settings.users = {{lapi.user, lapi.password}};
  auto camera = std::make_unique<sim::SimulatedCamera>(settings);
  auto page = std::make_shared<sim::LapiPage>(lapi);
  camera->AddMakerPage(page);
  ASSERT_TRUE(camera->Start());
  auto record = Record("127.0.0.1", camera->Port());
  std::strcpy(record.user_name, lapi.user.c_str());
  std::strcpy(record.password, lapi.password.c_str());

  char names[8][16];
  Mark(names);
  EXPECT_EQ(library.Call(ONVIF_GET_PROFILE_NAME, 5, 16, names, &record), 4);
  EXPECT_STREQ(names[0], "CH1_0");
  EXPECT_STREQ(names[1], "CH1_1");
  EXPECT_STREQ(names[2], "CH3_0");  // the recorder's second channel is left out
  EXPECT_STREQ(names[3], "CH3_1");
  EXPECT_TRUE(Marked(names[4], 16));
  EXPECT_EQ(camera->RequestCount("GetProfiles"), 0u);

  // Channels are counted to the stated number: one the list does not reach is present. The names stop at
  // the slots, however many channels the recorder states.
  const std::string channels = "//LAPI//V1.0//Channels//System//ChannelDetailInfos";
  struct Case {
    const char* name;
    int nums;
    int slots;
    std::vector<std::string> names;
  } const cases[] = {
      {"a channel beyond the list", 4, 8, {"CH1_0", "CH1_1", "CH3_0", "CH3_1", "CH4_0", "CH4_1"}},
      {"three slots", 4, 3, {"CH1_0", "CH1_1", "CH3_0"}},
      {"a count far beyond what arrived",
       2000000000,
       8,
       {"CH1_0", "CH1_1", "CH3_0", "CH3_1", "CH4_0", "CH4_1", "CH5_0", "CH5_1"}},
      {"no slot", 4, -1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim::LapiPageSettings more = lapi;
    more.documents[channels]["Nums"] = c.nums;
    auto recorder = std::make_unique<sim::SimulatedCamera>(settings);
    recorder->AddMakerPage(std::make_shared<sim::LapiPage>(more));
    ASSERT_TRUE(recorder->Start());
    auto recorder_record = Record("127.0.0.1", recorder->Port());
    std::strcpy(recorder_record.user_name, lapi.user.c_str());
    std::strcpy(recorder_record.password, lapi.password.c_str());
    Mark(names);
    EXPECT_EQ(library.Call(ONVIF_GET_PROFILE_NAME, c.slots, 16, names, &recorder_record),
              static_cast<int>(c.names.size()));
    for (std::size_t i = 0; i < c.names.size(); ++i) EXPECT_STREQ(names[i], c.names[i].c_str());
    if (c.names.size() < std::size(names)) {
      EXPECT_TRUE(Marked(names[c.names.size()], 16));
    }
  }

  // A channel list that cannot be read names nothing: 0, which the host does not take for a refused login;
  // a list the camera refuses to send is -1.
  for (const sim::LapiFault fault : {sim::LapiFault::kNotJson, sim::LapiFault::kWrongKind}) {
    page->SetFault(channels, fault);
    Mark(names);
    EXPECT_EQ(library.Call(ONVIF_GET_PROFILE_NAME, 5, 16, names, &record), 0);
    EXPECT_TRUE(Marked(names, sizeof names));
  }
  page->SetFault(channels, sim::LapiFault::kRefused);
  EXPECT_EQ(library.Call(ONVIF_GET_PROFILE_NAME, 5, 16, names, &record), -1);
  page->SetFault(channels, sim::LapiFault::kNone);

  // The line's stream enabling, for the camera of a record that the command's own record points to.
  const std::string streams = "/LAPI/V1.0/Channels/0/Media/Video/Streams/DetailInfos";
  ASSERT_EQ(page->Document(streams)["VideoStreamInfos"][2]["Enabled"].asInt(), 0);
  EnableStreamsParam enable{.reserved_0 = 0, .camera = &record, .value = 2};
  EXPECT_EQ(library.Call(ONVIF_ENABLE_UNIVIEW_STREAMS, 0, 0, &enable, nullptr), 0);
  EXPECT_EQ(page->Document(streams)["VideoStreamInfos"][2]["Enabled"].asInt(), 1);
  // QuorixSetInfo's row reaches the same camera and passes on whether it took the document.
  const std::size_t before = page->Calls().Count();
  EXPECT_EQ(library.QuorixCall(set_info::QUORI_ENABLE_UNIVIEW_STREAMS, &enable), 1);
  EXPECT_GT(page->Calls().Count(), before);
  WebCfgDlgParam unreachable = Record("127.0.0.1", 1);
  EnableStreamsParam nowhere{.reserved_0 = 0, .camera = &unreachable, .value = 2};
  EXPECT_EQ(library.QuorixCall(set_info::QUORI_ENABLE_UNIVIEW_STREAMS, &nowhere), 0);
}

// Holds each camera's answer to the stream document's GET until the other camera has been asked too, so that
// the two commands edit their documents at the same moment.
class Rendezvous {
 public:
  void Arrive() {
    std::unique_lock lock(m_lock);
    const int round = m_round;
    if (++m_arrived == 2) {
      m_arrived = 0;
      ++m_round;
      m_met.notify_all();
      return;
    }
    // A partner that never comes (its command failed) lets the other go on after a moment.
    m_met.wait_for(lock, std::chrono::milliseconds(500), [&] { return m_round != round; });
    if (m_round == round) m_arrived = 0;
  }

 private:
  std::mutex m_lock;
  std::condition_variable m_met;
  int m_arrived = 0;
  int m_round = 0;
};

class MeetingPage final : public sim::MakerPage {
 public:
  MeetingPage(std::shared_ptr<sim::LapiPage> page, Rendezvous& rendezvous)
      : m_page(std::move(page)), m_rendezvous(rendezvous) {}
  std::optional<sim::MakerReply> Answer(const sim::MakerCall& call) override {
    auto reply = m_page->Answer(call);
    if (call.method == "GET" && call.HasHeader("Authorization")) m_rendezvous.Arrive();
    return reply;
  }

 private:
  std::shared_ptr<sim::LapiPage> m_page;
  Rendezvous& m_rendezvous;
};

TEST(SetInfoExport, TwoThreadsEnablingStreamsEachPutTheirOwnCamerasDocument) {
  SetInfoLibrary library;
  ASSERT_TRUE(library.Loaded());
  const std::string streams = "/LAPI/V1.0/Channels/0/Media/Video/Streams/DetailInfos";
  struct Camera {
    std::shared_ptr<sim::LapiPage> page;
    std::unique_ptr<sim::MakerServer> server;
    WebCfgDlgParam record;
  };
  Rendezvous rendezvous;
  Camera cameras[2];
  for (int i = 0; i < 2; ++i) {
    sim::LapiPageSettings lapi = sim::TypicalLapiCamera();
    lapi.password = "Lapi#Pass" + std::to_string(i);
    lapi.documents[streams]["Camera"] = "camera " + std::to_string(i);
    cameras[i].page = std::make_shared<sim::LapiPage>(lapi);
    cameras[i].server =
        std::make_unique<sim::MakerServer>(std::make_shared<MeetingPage>(cameras[i].page, rendezvous));
    ASSERT_TRUE(cameras[i].server->Start());
    cameras[i].record = Record("127.0.0.1", cameras[i].server->Port());
    std::strcpy(cameras[i].record.password, lapi.password.c_str());
  }
  constexpr int kRounds = 100;
  auto enable = [&](Camera& camera) {
    int taken = 0;
    for (int round = 0; round < kRounds; ++round) {
      EnableStreamsParam record{.reserved_0 = 0, .camera = &camera.record, .value = round % 3};
      taken += library.QuorixCall(set_info::QUORI_ENABLE_UNIVIEW_STREAMS, &record);
    }
    return taken;
  };
  auto first = std::async(std::launch::async, enable, std::ref(cameras[0]));
  auto second = std::async(std::launch::async, enable, std::ref(cameras[1]));
  EXPECT_EQ(first.get(), kRounds);
  EXPECT_EQ(second.get(), kRounds);

  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    int puts = 0;
    int foreign = 0;
    for (const sim::MakerCall& call : cameras[i].page->Calls().All()) {
      if (call.method != "PUT" || !call.HasHeader("Authorization")) continue;
      ++puts;
      if (call.body.find("\"camera " + std::to_string(i) + "\"") == std::string::npos) ++foreign;
    }
    EXPECT_EQ(puts, kRounds);
    EXPECT_EQ(foreign, 0) << "PUTs that carried the other camera's document";
    EXPECT_EQ(cameras[i].page->Document(streams)["Camera"].asString(), "camera " + std::to_string(i));
  }
}

TEST(SetInfoExport, TheQuestionsTokensFollowACameraClockThatIsHoursAhead) {
  SetInfoLibrary library;
  ASSERT_TRUE(library.Loaded());
  sim::CameraSettings settings;
  settings.clock_offset = std::chrono::hours(5);
  settings.token_window = std::chrono::seconds(30);
  auto camera = StartCamera(settings);
  auto record = Record("127.0.0.1", camera->Port());
  char names[2][32];
  EXPECT_EQ(library.Call(ONVIF_GET_PROFILE_NAME, 2, 32, names, &record), 2);
  EXPECT_EQ(library.Call(ONVIF_GET_VIDEO_SOURCE_NUM, 0, 0, nullptr, &record), 1);
  for (const auto& request : camera->Requests()) {
    EXPECT_TRUE(request.operation == "GetSystemDateAndTime" || request.authenticated) << request.operation;
  }
}

TEST(SetInfoExport, ACommandForOneCameraAnswersWhileAnotherCamerasCommandIsStalled) {
  SetInfoLibrary library;
  ASSERT_TRUE(library.Loaded());
  auto stalled = StartCamera({});
  auto other = StartCamera({});
  stalled->SetFault("GetProfiles", {.kind = sim::FaultKind::kStall});
  auto stalled_record = Record("127.0.0.1", stalled->Port());
  auto other_record = Record("127.0.0.1", other->Port());

  char stalled_names[2][32];
  std::future<int> waiting = std::async(std::launch::async, [&] {
    return library.Call(ONVIF_GET_PROFILE_NAME, 2, 32, stalled_names, &stalled_record);
  });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (stalled->RequestCount("GetProfiles") == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_EQ(stalled->RequestCount("GetProfiles"), 1u);

  char names[2][32];
  EXPECT_EQ(library.Call(ONVIF_GET_PROFILE_NAME, 2, 32, names, &other_record), 2);
  EXPECT_STREQ(names[0], "MainStream");
  // The same question through QuorixSetInfo, which writes the count into the record.
  OnvifSetInfoParam through{
      .reserved_00 = 0, .camera = &other_record, .output = names, .value1 = 2, .value2 = 32};
  EXPECT_EQ(library.QuorixCall(set_info::QUORI_ONVIF_GET_PROFILE_NAME, &through), 2);
  EXPECT_EQ(through.value1, 2);
  EXPECT_EQ(waiting.wait_for(std::chrono::seconds(0)), std::future_status::timeout)
      << "the stalled camera's command is still waiting";

  stalled->ReleaseStalled();
  EXPECT_EQ(waiting.get(), 2);
  EXPECT_STREQ(stalled_names[1], "SubStream");
}

}  // namespace
}  // namespace quorix
