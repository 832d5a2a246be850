// The web-configuration dialog through QuorixSetInfo: the stand-in dialog library sends its script's numbered
// requests to a simulated camera's temporary object; what it heard back, what the camera received, and what
// the host's record holds afterwards. Also the other module commands of QuorixSetInfo.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/dynamic_library.h"
#include "platform/module_path.h"
#include "quorix/camera_setting.h"
#include "quorix/commands.h"
#include "quorix/exports.h"
#include "quorix/set_info_records.h"
#include "simulator/simulated_camera.h"
#include "standins/rtsp_client/scripted_control.h"
#include "standins/web_panel/web_panel_control.h"
#include "support/canary.h"
#include "support/staged_library.h"

namespace quorix {
namespace {

using namespace quorix::set_info;
using Search = platform::DynamicLibrary::Search;

constexpr char kUser[] = "admin";
constexpr auto& kPassword = ::quorix::test::kCanaryPassword;

// The path of a library in the staged build, with the platform's own suffix added to the file
// name.
std::string Stage(const char* folder, const std::string& file) {
  return (test::Stage() / folder / (file + std::string(platform::LibrarySuffix()))).string();
}

// The stand-in sits in QUORIX/Protocol of the build's windows folder.
void UseWindowsFolder(const std::filesystem::path& folder) {
  ::setenv("QUORIX_SYSTEM_DIR", folder.c_str(), 1);
}

// One call the dialog got back. The length is what the plug-in passed, which for some codes
// differs from the text's real size, so both are kept. The request member is the number of the
// script's request that was being served.
struct Answer {
  int32_t code;
  std::string text;
  int32_t length;
  int32_t request;
  bool zero_filled;
};

// Each test loads the plug-in afresh, so that its module loads the dialog library from the folder of then.
class WebConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseWindowsFolder(test::Stage() / "windows");
    m_plugin = platform::DynamicLibrary::Load(test::LibraryPath(), Search::kStandard);
    m_setInfo = reinterpret_cast<QuorixSetInfoFunc>(m_plugin.Symbol("QuorixSetInfo"));
    ASSERT_NE(m_setInfo, nullptr);
    // Loads the same file the plug-in will load. The loader gives both the same module, so a
    // script set here is the one that runs in the plug-in's dialog and its record can be read back
    // here.
    m_panelLibrary =
        platform::DynamicLibrary::Load(Stage("windows/QUORIX/Protocol", "WebCfgPanel"), Search::kStandard);
    m_panel = standins::FindWebPanelControl(m_panelLibrary);
    ASSERT_NE(m_panel, nullptr);
    m_panel->Reset();
  }

  // Can be called again within a test: a new camera on its own port then replaces the old one,
  // with its state back at the defaults.
  void StartCamera(sim::MediaKind media = sim::MediaKind::kMediaOnly, bool relays_at_deviceio = false) {
    sim::CameraSettings settings;
    settings.users = {{kUser, kPassword}};
    settings.media = media;
    settings.io_at_deviceio_only = relays_at_deviceio;
    settings.encoder_options.resize(1);
    // The video encoder filler takes the first H.264 profile of the first options answer.
    settings.encoder_options[0].h264_profiles = {"High", "Main"};
    m_camera = std::make_unique<sim::SimulatedCamera>(settings);
    ASSERT_TRUE(m_camera->Start());
  }

  // Zeroed first, so unused fields hold no leftovers and the copied strings end properly. Without
  // a camera the port is 1, where the tests expect nobody to listen.
  WebCfgDlgParam Record(int32_t stream_type = 0) const {
    WebCfgDlgParam record;
    std::memset(&record, 0, sizeof record);
    std::strcpy(record.host, "127.0.0.1");
    record.port = m_camera ? m_camera->Port() : 1;
    std::strcpy(record.user_name, kUser);
    std::strcpy(record.password, kPassword);
    record.stream_type = stream_type;
    return record;
  }

  // Runs the script through command 0x119; the record afterwards.
  WebCfgDlgParam Dialog(const std::vector<std::pair<int32_t, std::string>>& script, int32_t stream_type = 0) {
    for (const auto& [number, text] : script) m_panel->AddRequest(number, text.c_str());
    WebCfgDlgParam record = Record(stream_type);
    // Earlier traffic must not be mistaken for this dialog's. The probing before the dialog opens
    // is still recorded, and Received cuts that off by time.
    if (m_camera) m_camera->ClearRequests();
    EXPECT_EQ(m_setInfo(QUORI_WEB_CONFIG_DIALOG, &record), 0);
    return record;
  }

  std::vector<Answer> Answers() const {
    std::vector<Answer> answers;
    for (int32_t i = 0; i < m_panel->AnswerCount(); ++i) {
      standins::WebPanelCall call{};
      m_panel->Answer(i, &call);
      // The first call has no buffer and only yields the size; the second fills a string of
      // exactly that size.
      std::string text(m_panel->AnswerText(i, nullptr, 0), '\0');
      m_panel->AnswerText(i, text.data(), static_cast<uint32_t>(text.size()));
      answers.push_back({call.code, text, call.length, call.request, call.zero_filled});
    }
    return answers;
  }
  std::vector<int32_t> Codes() const {
    std::vector<int32_t> codes;
    for (const Answer& answer : Answers()) codes.push_back(answer.code);
    return codes;
  }
  // What the plug-in returned for each request of the script, in the script's order. This is
  // separate from the answers: a request can succeed and answer nothing.
  std::vector<bool> Results() const {
    std::vector<bool> results;
    for (int32_t i = 0; i < m_panel->RequestCount(); ++i) {
      standins::WebPanelRequest request{};
      m_panel->Request(i, &request);
      results.push_back(request.result);
    }
    return results;
  }
  // What the camera received from the first request of the script on, the clock queries left out.
  std::vector<std::string> Received() const {
    standins::WebPanelRequest first{};
    if (!m_panel->Request(0, &first)) return {};
    const sim::TimePoint since{std::chrono::microseconds(first.sent_at_us)};
    std::vector<std::string> operations;
    for (const auto& request : m_camera->Requests())
      if (request.time >= since && request.operation != "GetSystemDateAndTime")
        operations.push_back(request.operation);
    return operations;
  }
  // The first matching request's body, or an empty text when the operation never arrived, so a
  // search in it then fails the test.
  std::string BodyOf(const std::string& operation) const {
    for (const auto& request : m_camera->Requests())
      if (request.operation == operation) return request.body;
    return {};
  }

  platform::DynamicLibrary m_plugin;
  QuorixSetInfoFunc m_setInfo = nullptr;
  platform::DynamicLibrary m_panelLibrary;
  // Points into the module held by m_panelLibrary and must not be used once that is unloaded.
  standins::WebPanelControl* m_panel = nullptr;
  std::unique_ptr<sim::SimulatedCamera> m_camera;
};

TEST_F(WebConfigTest, OpensTheDialogWithHelloAndWritesItsResultIntoTheRecord) {
  StartCamera();
  const WebCfgDlgParam record = Dialog({{13, R"({"result":"default"})"}});
  ASSERT_EQ(m_panel->OpeningCount(), 1);
  standins::WebPanelCall opening{};
  m_panel->Opening(0, &opening);
  char text[16] = {};
  EXPECT_EQ(m_panel->OpeningText(0, text, sizeof text), 5u);
  EXPECT_STREQ(text, "Hello");
  // The size passed is 50, not the 5 characters of the greeting, and the rest of that space must
  // be zeros.
  EXPECT_EQ(opening.length, 50);
  EXPECT_EQ(opening.code, 0);
  EXPECT_TRUE(opening.had_callback);
  EXPECT_TRUE(opening.zero_filled);
  EXPECT_EQ(record.stream_type, 0);
  EXPECT_TRUE(Answers().empty());
}

TEST_F(WebConfigTest, ResultFieldTakesTheLastResultGivenAndMinusOneWithoutOne) {
  StartCamera();
  struct Case {
    std::vector<std::pair<int32_t, std::string>> script;
    int32_t result;
  };
  // The result is -1 when the dialog gives none or when the last one is "cancel". The word is
  // compared with its case, so "Cancel" does not cancel and leaves 0. A stream type sets the
  // result by itself: 0 for single, 1 for dual.
  const Case cases[] = {
      {{}, -1},
      {{{13, R"({"result":"default"})"}, {13, R"({"result":"cancel"})"}}, -1},
      {{{13, R"({"result":"default"})"}, {13, R"({"result":"Cancel"})"}}, 0},
      {{{12, R"({"StreamType":"Single Stream"})"}}, 0},
      {{{12, R"({"StreamType":"Dual Stream"})"}}, 1},
  };
  for (const Case& c : cases) {
    m_panel->Reset();
    // The record starts with 7, which no case expects, so each result must have been written by
    // the command.
    EXPECT_EQ(Dialog(c.script, 7).stream_type, c.result) << c.script.size();
  }
}

TEST_F(WebConfigTest, DataRequestsAnswerTheirDocumentsAndEndCodesInOrder) {
  StartCamera();
  // Requests 0 and 14 have no answers of their own but still return true. The stream type -1 is
  // chosen for the answer with code 12 checked below.
  Dialog({{1, "{}"}, {4, "{}"}, {2, "{}"}, {3, "{}"}, {5, "{}"}, {6, "{}"}, {0, "{}"}, {14, "{}"}}, -1);
  // Two encoders, so two options answers; request 4 after request 1 only ends.
  const std::vector<int32_t> expected = {5,  6,  7,  7,  8, 9, 10, 4,  15,  // request 1
                                         16,                                // request 4
                                         5,  6,  7,  7,  2, 1, 4,  13, 12,  // request 2
                                         3,  14,                            // request 3
                                         8,  9,  10, 17,                    // request 5
                                         18};                               // request 6
  EXPECT_EQ(Codes(), expected);
  EXPECT_EQ(Results(), std::vector<bool>(8, true));

  const std::vector<Answer> answers = Answers();
  for (const Answer& answer : answers) {
    // Up to code 10 the answers are documents and pass their true length. The codes 13 to 17 only
    // mark an end and have no text.
    if (answer.code <= 10) {
      EXPECT_EQ(answer.length, static_cast<int32_t>(answer.text.size())) << answer.code;
    }
    if (answer.code >= 13 && answer.code <= 17) {
      EXPECT_EQ(answer.text, "") << answer.code;
    }
  }
  // Request 1 gives 9 answers and request 4 gives one, so request 2 starts at index 10 and its
  // ninth and last answer, code 12, is at 18. A change to the expected list above moves this
  // index.
  const Answer& stream_type = answers[18];
  // The record's -1 is written as an unsigned 32-bit number, 4294967295. The length passed with it
  // is 0 although there is text.
  EXPECT_EQ(stream_type.text, R"({"SetStreamType":4294967295})");
  EXPECT_EQ(stream_type.length, 0);
  const Answer& menu = answers.back();
  EXPECT_EQ(menu.text, "{ShowMenu:0}");
  // A fixed size again rather than the text's 12 characters, with the remainder zero-filled.
  EXPECT_EQ(menu.length, 64);
  EXPECT_TRUE(menu.zero_filled);
  EXPECT_EQ(answers[1].text.rfind(R"({"Configurations":[)", 0), 0u) << answers[1].text;
}

TEST_F(WebConfigTest, FailedCallsInASenderLeaveOutTheirAnswersOnly) {
  StartCamera();
  m_camera->SetFault("GetVideoEncoderConfigurations", {.kind = sim::FaultKind::kSoapFault, .reason = "no"});
  m_camera->SetFault("GetAudioSourceConfigurations", {.kind = sim::FaultKind::kSoapFault, .reason = "no"});
  m_camera->SetFault("GetRelayOutputs", {.kind = sim::FaultKind::kSoapFault, .reason = "no"});
  Dialog({{1, "{}"}, {3, "{}"}});
  // Compared with the full sequence, the failed encoder list takes code 6 and both 7s with it, as
  // the options are asked for per encoder. The failed audio sources remove 8 and the failed relays
  // 3. The end codes 15 and 14 still come, so the dialog is not left waiting.
  EXPECT_EQ(Codes(), (std::vector<int32_t>{5, 9, 10, 4, 15, 14}));
}

TEST_F(WebConfigTest, SettingsReachTheCameraWithTheCachedH264ProfileAndAnswerNothing) {
  StartCamera();
  std::string source;
  std::string relay;
  m_camera->WithState([&](sim::CameraState& state) {
    source = state.video_sources.at(0).token;
    relay = state.relays.at(0).token;
  });
  Dialog(
      {{1, "{}"},
       {7, R"({"Profile":{"Name":"x","token":"y"}})"},
       {8, R"({"Image":{"VideoSourceToken":")" + source + R"(","ImagingSettings":{"Brightness":40}}})"},
       {9, R"({"SetRelayOutputSettings":{"RelayOutputToken":")" + relay +
               R"(","Properties":{"Mode":"Monostable","IdleState":"closed","DelayTime":2000}}})"},
       {10,
        R"({"VideoEncoder":{"Configuration":{"token":"VideoEncoderConfig_1","Name":"VideoEncoder_1",)"
        R"("UseCount":1,"SessionTimeout":60000,"Quality":4,"Resolution":"1280*720","Gov":25,)"
        R"("RateControl":{"FrameRateLimit":15,"EncodingInterval":1,"BitrateLimit":2048},)"
        R"("Multicast":{"Port":0,"TTL":1,"AutoStart":0,"Address":{"Type":0,"IPv4Address":"0.0.0.0"}},"Encoding":"H264"}}})"},
       {11,
        R"({"AudioEncoder":{"Configuration":{"token":"AudioEncoderConfig_1","Name":"a","UseCount":1,)"
        R"("SessionTimeout":60000,"Bitrate":"32","SampleRate":"16","Encoding":"AAC",)"
        R"("Multicast":{"Port":0,"TTL":1,"AutoStart":0,"Address":{"Type":0,"IPv4Address":"0.0.0.0"}}}}})"}});
  EXPECT_EQ(Results(), std::vector<bool>(6, true));
  EXPECT_EQ(Codes().size(), 9u);  // request 1 only
  const std::vector<std::string> received = Received();
  // The lists read by request 1 come before, so only the last four operations are compared. They
  // must be in the order of the script.
  const std::vector<std::string> settings(received.end() - 4, received.end());
  EXPECT_EQ(settings,
            (std::vector<std::string>{"SetImagingSettings", "SetRelayOutputSettings",
                                      "SetVideoEncoderConfiguration", "SetAudioEncoderConfiguration"}));
  EXPECT_NE(BodyOf("SetVideoEncoderConfiguration").find("High"), std::string::npos);
  // Checks what the camera kept, including the "1280*720" that has to be split into numbers on the
  // way.
  m_camera->WithState([&](sim::CameraState& state) {
    EXPECT_EQ(state.imaging[source].brightness, 40);
    EXPECT_EQ(state.relays[0].mode, "Monostable");
    EXPECT_EQ(state.profiles[0].encoder.width, 1280);
    EXPECT_EQ(state.profiles[0].encoder.profile, "High");
    EXPECT_EQ(state.audio_encoders.at(0).encoding, "AAC");
  });
}

TEST_F(WebConfigTest, RelaysListedOnlyAtTheDeviceIoServiceAreReadAndSetThere) {
  StartCamera(sim::MediaKind::kMediaOnly, true);
  Dialog({{3, "{}"},
          {9, R"({"SetRelayOutputSettings":{"RelayOutputToken":"RelayOutput_1",)"
              R"("Properties":{"Mode":"Monostable","IdleState":"closed","DelayTime":2000}}})"}});
  const std::vector<Answer> answers = Answers();
  // Codes 3 and 14 both belong to the listing; the setting that follows succeeds without an
  // answer.
  ASSERT_EQ(Codes(), (std::vector<int32_t>{3, 14}));
  EXPECT_NE(answers[0].text.find(R"("token":"RelayOutput_1")"), std::string::npos) << answers[0].text;
  EXPECT_EQ(Results(), (std::vector<bool>{true, true}));
  std::vector<std::string> settings_paths;
  for (const auto& request : m_camera->Requests())
    if (request.operation == "SetRelayOutputSettings") settings_paths.push_back(request.path);
  // Only one path: the listing before it found the relays at the device-IO service, so the device
  // service is not tried first.
  EXPECT_EQ(settings_paths, std::vector<std::string>{"/onvif/deviceio"});
  m_camera->WithState([](sim::CameraState& state) {
    EXPECT_EQ(state.relays.at(0).mode, "Monostable");
    EXPECT_EQ(state.relays.at(0).idle_state, "closed");
  });
}

TEST_F(WebConfigTest, RefusedSettingsAreFalseAndOnlyTheVideoEncoderAnswersItsFault) {
  StartCamera();
  // The dialog's requests leave out what the schemas require; the camera refuses them anyway.
  m_camera->WithState([](sim::CameraState& state) { state.conforming = false; });
  // All four settings are refused with the same reason, so any difference in the answers comes
  // from the plug-in and not from the camera.
  for (const char* operation : {"SetImagingSettings", "SetRelayOutputSettings",
                                "SetVideoEncoderConfiguration", "SetAudioEncoderConfiguration"})
    m_camera->SetFault(operation, {.kind = sim::FaultKind::kSoapFault, .reason = "Refused here"});
  Dialog({{8, R"({"Image":{}})"},
          {9, R"({"SetRelayOutputSettings":{}})"},
          {10, R"({"VideoEncoder":{"Configuration":{"Encoding":"JPEG"}}})"},
          {11, R"({"AudioEncoder":{}})"}});
  EXPECT_EQ(Results(), (std::vector<bool>{false, false, false, false}));
  const std::vector<Answer> answers = Answers();
  ASSERT_EQ(answers.size(), 1u);
  // All four requests return false, but only number 10 also sends the reason. Its answer uses code
  // 11, which is not the number of the request.
  EXPECT_EQ(answers[0].code, 11);
  EXPECT_EQ(answers[0].text, "Refused here");
  EXPECT_EQ(answers[0].request, 10);
}

TEST_F(WebConfigTest, VideoEncoderRefusedWithoutFaultTextAnswersTheFixedText) {
  StartCamera();
  m_camera->WithState([](sim::CameraState& state) { state.conforming = false; });
  // A bare HTTP status brings no fault text to pass on, so the plug-in's own sentence of 35
  // characters is expected in its place.
  m_camera->SetFault("SetVideoEncoderConfiguration", {.kind = sim::FaultKind::kHttpStatus, .value = 500});
  Dialog({{10, R"({"VideoEncoder":{"Configuration":{"Encoding":"JPEG"}}})"}});
  const std::vector<Answer> answers = Answers();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].text, "SetVideoEncoderConfiguration Error.");
  EXPECT_EQ(answers[0].length, 35);
}

// The encoder list is matched to the profiles by position. With the first profile's encoder taken
// away, the list is VideoEncoderConfig_2, then VideoEncoderConfig_1. A single stream gives the
// first profile VideoEncoderConfig_2, one add. A dual stream also gives the second profile
// VideoEncoderConfig_1 in place of the one it had, two adds.
TEST_F(WebConfigTest, StreamTypeAddsTheListsEncodersToTheStreamsProfilesThatLackThem) {
  struct Case {
    const char* stream_type;
    bool first_profile_lost_its_encoder;  // still listed, after the second profile's
    int adds;
  };
  const Case cases[] = {{"Single Stream", false, 0}, {"Single Stream", true, 1}, {"Dual Stream", true, 2}};
  for (const Case& c : cases) {
    // A new camera for each case, because the adds and the removed encoder change its state.
    StartCamera();
    m_panel->Reset();
    if (c.first_profile_lost_its_encoder) {
      m_camera->WithState([](sim::CameraState& state) {
        // Copied to the spare encoders before the profile gives it up, so that the camera still
        // lists it, now behind the one still in use.
        state.spare_encoders.push_back(state.profiles[0].encoder);
        state.profiles[0].has_encoder = false;
      });
    }
    const WebCfgDlgParam record =
        Dialog({{12, std::string(R"({"StreamType":")") + c.stream_type + R"(","PreTestCheck":0})"}});
    std::vector<std::string> expected = {"GetProfiles", "GetVideoEncoderConfigurations"};
    // Appends the add operation as many times as the case expects, possibly not at all, so the
    // comparison also catches an add too many.
    expected.insert(expected.end(), static_cast<std::size_t>(c.adds), "AddVideoEncoderConfiguration");
    EXPECT_EQ(Received(), expected) << c.stream_type << c.adds;
    const std::vector<Answer> answers = Answers();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].code, 11);
    EXPECT_EQ(answers[0].text, "Success!");
    EXPECT_EQ(answers[0].length, 8);
    EXPECT_EQ(record.stream_type, c.adds == 2 ? 1 : 0);
    m_camera->WithState([&](sim::CameraState& state) {
      const std::string first = c.adds >= 1 ? "VideoEncoderConfig_2" : "VideoEncoderConfig_1";
      // Only a dual stream touches the second profile; otherwise it keeps the encoder it started
      // with.
      const std::string second = c.adds == 2 ? "VideoEncoderConfig_1" : "VideoEncoderConfig_2";
      EXPECT_EQ(state.profiles[0].has_encoder ? state.profiles[0].encoder.token : "", first);
      EXPECT_EQ(state.profiles[1].encoder.token, second);
    });
  }
}

TEST_F(WebConfigTest, StreamTypeFailuresAnswerTheFaultAndAreFalse) {
  StartCamera();
  struct Case {
    const char* name;
    const char* fault_on;  // nullptr: none
    const char* text;
    std::vector<std::string> received;
  };
  const Case cases[] = {
      {"ProfilesRefused", "GetProfiles", "No profiles", {"GetProfiles"}},
      {"EncodersRefused",
       "GetVideoEncoderConfigurations",
       "No encoders",
       {"GetProfiles", "GetVideoEncoderConfigurations"}},
  };
  for (const Case& c : cases) {
    m_panel->Reset();
    // The first case's fault on GetProfiles would otherwise end the second case before it got to
    // the encoders.
    m_camera->ClearFaults();
    m_camera->SetFault(c.fault_on, {.kind = sim::FaultKind::kSoapFault, .reason = c.text});
    const WebCfgDlgParam record = Dialog({{12, R"({"StreamType":"Single Stream"})"}});
    EXPECT_EQ(Results(), std::vector<bool>{false}) << c.name;
    ASSERT_EQ(Answers().size(), 1u) << c.name;
    EXPECT_EQ(Answers()[0].text, c.text) << c.name;
    // The work stops at the call that failed: refused profiles mean that the encoders are never
    // asked for.
    EXPECT_EQ(Received(), c.received) << c.name;
    // The choice is recorded although it could not be carried out. Had it not been, the field
    // would hold -1, as it does after an empty script.
    EXPECT_EQ(record.stream_type, 0) << c.name;
  }
}

TEST_F(WebConfigTest, DualStreamOnACameraWithOneProfileAnswersAnEmptyFaultAndKeepsTheChoice) {
  StartCamera();
  // A dual stream needs a second profile. No call fails here, so there is no fault to quote, and
  // the answer comes with an empty text and length 0.
  m_camera->WithState([](sim::CameraState& state) { state.profiles.resize(1); });
  const WebCfgDlgParam record = Dialog({{12, R"({"StreamType":"Dual Stream"})"}});
  EXPECT_EQ(Results(), std::vector<bool>{false});
  ASSERT_EQ(Answers().size(), 1u);
  EXPECT_EQ(Answers()[0].code, 11);
  EXPECT_EQ(Answers()[0].text, "");
  EXPECT_EQ(Answers()[0].length, 0);
  EXPECT_EQ(record.stream_type, 1);
}

TEST_F(WebConfigTest, DualStreamPreTestOpensBothStreamsAndReportsTheCheck) {
  StartCamera();
  // The same module the plug-in uses for its streams, loaded here to reach the receivers'
  // controls, as SetUp does for the dialog.
  auto rtsp = platform::DynamicLibrary::Load(Stage("KesCodecLib", "KesRTSP_Client"), Search::kStandard);
  standins::ScriptedControl* receivers = standins::FindScriptedControl(rtsp);
  ASSERT_NE(receivers, nullptr);
  receivers->Reset();
  receivers->UseScripted(true);
  // Receiver 0 gets frames in the first profile's size and receiver 1 in the second's. Read before
  // the dialog starts, so the thread below does not touch the camera's state.
  std::vector<std::pair<int, int>> sizes;
  m_camera->WithState([&](sim::CameraState& state) {
    for (const auto& profile : state.profiles)
      sizes.emplace_back(profile.encoder.width, profile.encoder.height);
  });
  // The dialog holds the calling thread; the streams' first frames come from here once each has started.
  std::atomic<bool> done{false};
  // It has to be a second thread, since the dialog waits for the frames and the test's own thread
  // is inside that call.
  std::thread frames([&] {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool sent[2] = {false, false};
    while (!done && !(sent[0] && sent[1]) && std::chrono::steady_clock::now() < deadline) {
      for (int32_t i = 0; i < 2; ++i) {
        standins::ScriptedReceiverRecord record{};
        // Passes over a receiver that has had its frame, does not exist yet or has not been
        // started. The loop comes back to it 5 milliseconds later.
        if (sent[i] || !receivers->Receiver(i, &record) || record.start_calls == 0) continue;
        standins::ScriptedDelivery frame;
        frame.width = sizes.at(static_cast<std::size_t>(i)).first;
        frame.height = sizes.at(static_cast<std::size_t>(i)).second;
        // Marked as sent only when the delivery was accepted; otherwise the next round tries
        // again.
        sent[i] = receivers->Deliver(i, &frame);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  const WebCfgDlgParam record = Dialog({{12, R"({"StreamType":"Dual Stream","PreTestCheck":1})"}});
  // Ends the thread even if the dialog finished without starting both streams. The join must come
  // before the variables the thread uses go out of scope.
  done = true;
  frames.join();
  receivers->UseScripted(false);

  EXPECT_EQ(receivers->CreatedCount(), 2);
  const std::vector<Answer> answers = Answers();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].text, "Dual Stream Checked Ok!");
  EXPECT_EQ(answers[0].length, 23);
  EXPECT_EQ(Results(), std::vector<bool>{true});
  EXPECT_EQ(record.stream_type, 1);
}

TEST_F(WebConfigTest, MalformedTextsAndMembersOfTheWrongKindEndNothing) {
  StartCamera();
  // Valid JSON nested 100000 levels deep. A parser that calls itself for each level could run out
  // of stack, so this must be turned away without ending the process.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  Dialog({{1, "not json"},
          {2, deep},
          {12, R"({"StreamType":12})"},
          {12, R"({"StreamType":"Dual Stream","PreTestCheck":"yes"})"},
          {13, R"({"result":["cancel"]})"},
          {10, R"({"VideoEncoder":{"Configuration":{"Encoding":2}}})"},
          {11, R"({"AudioEncoder":{"Configuration":{"Bitrate":64}}})"},
          {8, R"({"Image":{"ImagingSettings":{"Brightness":"bright"}}})"},
          {0, "{}"},
          {99, "{}"},
          {-5, "{}"},
          {13, R"({"result":"default"})"}});
  // Texts that cannot be read and unknown numbers return true and do nothing. Texts that can be
  // read but hold a member of the wrong kind return false. The last request shows that the dialog
  // still works after all of them.
  EXPECT_EQ(Results(), (std::vector<bool>{true, true, false, false, false, false, false, false, true, true,
                                          true, true}));
  // Only the requests with members of the right kind reached the camera: the second request 12's lists.
  EXPECT_EQ(Received(), (std::vector<std::string>{"GetProfiles", "GetVideoEncoderConfigurations"}));
  EXPECT_TRUE(Answers().empty());
}

TEST_F(WebConfigTest, CameraThatCannotBeReachedStillShowsTheDialog) {
  // No camera was started, so the record points to port 1. Request 1 then has no documents to send
  // and answers only its end code 15, while its result stays true.
  Dialog({{1, "{}"}, {13, R"({"result":"default"})"}});
  EXPECT_EQ(m_panel->OpeningCount(), 1);
  EXPECT_EQ(Codes(), std::vector<int32_t>{15});
  EXPECT_EQ(Results(), (std::vector<bool>{true, true}));
}

TEST_F(WebConfigTest, MissingLibraryGivesMinusOneAndUnterminatedRecordsNothing) {
  // A fresh module without the dialog library in its Windows folder.
  m_plugin.Free();
  const auto empty =
      std::filesystem::temp_directory_path() / ("quorix-no-panel-" + std::to_string(::getpid()));
  std::filesystem::create_directories(empty);
  UseWindowsFolder(empty);
  m_plugin = platform::DynamicLibrary::Load(test::LibraryPath(), Search::kStandard);
  m_setInfo = reinterpret_cast<QuorixSetInfoFunc>(m_plugin.Symbol("QuorixSetInfo"));
  m_panel->AddRequest(13, R"({"result":"default"})");
  WebCfgDlgParam record = Record(1);
  // A missing library is not an error of the command: it returns 0 and reports through the field,
  // which changes from 1 to -1.
  EXPECT_EQ(m_setInfo(QUORI_WEB_CONFIG_DIALOG, &record), 0);
  EXPECT_EQ(record.stream_type, -1);
  EXPECT_EQ(m_panel->OpeningCount(), 0);

  // Back to the folder that has the library, before the record itself is made wrong.
  UseWindowsFolder(test::Stage() / "windows");
  record = Record(1);
  // Fills the whole password field and leaves no terminator. Such a record is refused with -1
  // before anything is written, so its stream type stays 1, unlike in the case above.
  std::memset(record.password, 'p', sizeof record.password);
  EXPECT_EQ(m_setInfo(QUORI_WEB_CONFIG_DIALOG, &record), -1);
  EXPECT_EQ(record.stream_type, 1);
  EXPECT_EQ(m_panel->OpeningCount(), 0);
  std::filesystem::remove_all(empty);
}

TEST_F(WebConfigTest, OtherModuleCommands) {
  EXPECT_EQ(m_setInfo(QUORI_WEB_CONFIG_DIALOG, nullptr), -1);
  EXPECT_EQ(m_setInfo(0x177, nullptr), -1);
  int32_t anything[8] = {};
  // For this command only the pointer counts: null gives -1, any record gives 0.
  EXPECT_EQ(m_setInfo(0x177, anything), 0);
  EXPECT_EQ(m_setInfo(QUORI_PREVIEW_DIALOG, anything), 0);
  EnableStreamsParam streams{};
  EXPECT_EQ(m_setInfo(QUORI_ENABLE_UNIVIEW_STREAMS, &streams), 0);

  // The two queries answer as ONVIFSetInfo does; the profile names' result lands in value1 too.
  auto onvif_set_info = reinterpret_cast<ONVIFSetInfoFunc>(m_plugin.Symbol("ONVIFSetInfo"));
  ASSERT_NE(onvif_set_info, nullptr);
  OnvifSetInfoParam query{};
  // Goes in as the 5 that the direct call below passes as its own argument, and is then
  // overwritten with the result, here 0.
  query.value1 = 5;
  EXPECT_EQ(m_setInfo(QUORI_ONVIF_GET_PROFILE_NAME, &query),
            onvif_set_info(onvif_set_info::ONVIF_GET_PROFILE_NAME, 5, 0, nullptr, nullptr));
  EXPECT_EQ(query.value1, 0);
  OnvifSetInfoParam images{};
  EXPECT_EQ(m_setInfo(QUORI_ONVIF_GET_PROFILE_AND_IMAGE, &images),
            onvif_set_info(onvif_set_info::ONVIF_GET_PROFILE_AND_IMAGE, 0, 0, nullptr, nullptr));
}

TEST_F(WebConfigTest, AnotherCamerasQueryAnswersWhileTheDialogWaitsForItsCamera) {
  StartCamera();
  // Holds the dialog command in its probing, before the dialog opens, until the test lets go.
  m_camera->SetFault("GetDeviceInformation", {.kind = sim::FaultKind::kStall});
  sim::CameraSettings settings;
  settings.users = {{kUser, kPassword}};
  sim::SimulatedCamera other(settings);
  ASSERT_TRUE(other.Start());
  auto onvif_set_info = reinterpret_cast<ONVIFSetInfoFunc>(m_plugin.Symbol("ONVIFSetInfo"));
  ASSERT_NE(onvif_set_info, nullptr);

  WebCfgDlgParam record = Record();
  std::thread dialog([&] { EXPECT_EQ(m_setInfo(QUORI_WEB_CONFIG_DIALOG, &record), 0); });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Makes sure the command is really stuck before the other query starts; otherwise the query
  // might simply run first. The deadline keeps a failure from looping for ever.
  while (m_camera->RequestCount("GetDeviceInformation") == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(m_camera->RequestCount("GetDeviceInformation"), 1u);

  WebCfgDlgParam other_record = Record();
  other_record.port = other.Port();
  // Room for two names of 32 bytes, the same numbers that are passed to the query. The result 2 is
  // the count of names.
  char names[2][32];
  // Runs on the test's thread while the first command is still waiting. A lock held by the plug-in
  // across both cameras would block this call.
  EXPECT_EQ(onvif_set_info(onvif_set_info::ONVIF_GET_PROFILE_NAME, 2, 32, names, &other_record), 2);
  EXPECT_EQ(m_panel->OpeningCount(), 0) << "the dialog is still probing its stalled camera";

  // Must come before the join, which waits for the command and so for the stalled answer. The
  // dialog then opens as usual.
  m_camera->ReleaseStalled();
  dialog.join();
  EXPECT_EQ(m_panel->OpeningCount(), 1);
}

}  // namespace
}  // namespace quorix
