// The profile selection dialog's log-in: what a camera of either media service receives, every request
// dated by the camera's own clock, the message and end code of each failed log-in, and the host correction
// of the addresses the camera names.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "ui/dialogs/camera_clock_token.h"
#include "ui/dialogs/preview_fixture.h"

namespace quorix {
namespace {

using test::PreviewRun;
using test::SimCamera;
using ui::dialogs::PreviewDLG;

// A camera whose clock is far from the computer's and which takes only tokens dated near its own.
sim::CameraSettings OffClock(sim::MediaKind media) {
  sim::CameraSettings settings;
  settings.media = media;
  settings.clock_offset = std::chrono::hours(5);
  settings.token_window = std::chrono::seconds(60);
  settings.manufacturer = "Kestravon_2";
  settings.model = std::string(40, 'M');
  return settings;
}

class LogIn : public ::testing::TestWithParam<sim::MediaKind> {};

TEST_P(LogIn, DatesEveryRequestByTheCamerasClockAndListsItsProfiles) {
  SimCamera camera(OffClock(GetParam()));
  PreviewRun run(camera.Record(), [](test::MemoryWindow& window, platform::DialogHandler& dialog) {
    test::Click(window, dialog, 1);
  });
  ASSERT_EQ(run.Run(), PreviewDLG::kEndOk);

  const bool media2 = GetParam() == sim::MediaKind::kMedia2;
  const auto requests = camera.sim->Requests();
  std::vector<std::string> protected_operations;
  for (std::size_t i = 0; i < requests.size(); ++i) {
    if (requests[i].operation == "GetSystemDateAndTime") continue;
    protected_operations.push_back(requests[i].operation);
    EXPECT_TRUE(requests[i].authenticated) << requests[i].operation;
    ASSERT_GT(i, 0u);
    EXPECT_EQ(requests[i - 1].operation, "GetSystemDateAndTime") << "before " << requests[i].operation;
  }
  for (const auto& operation : {"GetDeviceInformation", "GetServices", "GetCapabilities", "GetVideoSources",
                                "GetProfiles", "GetVideoSourceConfigurations", "GetSnapshotUri"}) {
    EXPECT_NE(std::find(protected_operations.begin(), protected_operations.end(), operation),
              protected_operations.end())
        << operation;
  }
  for (const auto& request : requests) {
    if (request.operation == "GetProfiles" || request.operation == "GetVideoSourceConfigurations") {
      EXPECT_EQ(request.service, media2 ? "media2" : "media") << request.operation;
    }
    if (request.operation == "GetServices") {
      EXPECT_NE(request.body.find(">true<"), std::string::npos);
    }
    if (request.operation == "GetCapabilities") {
      EXPECT_NE(request.body.find(">All<"), std::string::npos);
    }
  }

  test::MemoryWindow& window = run.Window();
  EXPECT_EQ(window.caption, test::English("IDS_SELECT_PROFILE"));
  EXPECT_EQ(window.controls[1067].text, test::English("IDS_STREAM1") + " :");
  EXPECT_EQ(window.controls[1016].items.size(), 2u);
  EXPECT_EQ(run.dialog.Stream1Text(), window.controls[1016].items[0]);
  EXPECT_EQ(run.dialog.Stream2Text(), window.controls[1016].items[1]);
  EXPECT_EQ(run.dialog.StreamRadio(), 1);
  EXPECT_TRUE(run.dialog.MakerLine());
  EXPECT_EQ(run.dialog.Manufacturer(), "Kestravon_2");
  EXPECT_EQ(run.dialog.Model(), std::string(31, 'M'));
  const auto* bytes = reinterpret_cast<const unsigned char*>(&run.dialog.ImageSetting());
  EXPECT_TRUE(std::all_of(bytes, bytes + sizeof(OnvifImageSetting), [](unsigned char b) { return b == 0; }));
}

INSTANTIATE_TEST_SUITE_P(EitherMediaService, LogIn,
                         ::testing::Values(sim::MediaKind::kMediaOnly, sim::MediaKind::kMedia2));

struct FailedLogIn {
  const char* name;
  void (*prepare)(sim::CameraSettings& settings);
  const char* password;
  bool unreachable;
  const char* message_key;
};

const FailedLogIn kFailedLogIns[] = {
    {"WrongPassword", [](sim::CameraSettings&) {}, "not-the-password", false, "IDS_PASSWORD_ERROR"},
    {"FirstLogin", [](sim::CameraSettings& s) { s.auth = sim::AuthMode::kFirstLogin; }, test::kPassword,
     false, "IDS_CHANGE_DEFAULT_PWD"},
    {"Unreachable", [](sim::CameraSettings&) {}, test::kPassword, true, "IDS_CONNECT_FAIL"},
};

class FailedLogInShowsItsMessage : public ::testing::TestWithParam<FailedLogIn> {};

TEST_P(FailedLogInShowsItsMessage, AndEndsWithCodeZero) {
  sim::CameraSettings settings;
  GetParam().prepare(settings);
  SimCamera camera(settings);
  auto record = test::RecordFor(camera.sim->Port(), GetParam().password);
  if (GetParam().unreachable) camera.sim->RefuseConnections();
  PreviewRun run(record);
  EXPECT_EQ(run.Run(), PreviewDLG::kEndFailed);
  ASSERT_EQ(run.Window().messages.size(), 1u);
  EXPECT_EQ(run.Window().messages[0].text, test::English(GetParam().message_key));
  EXPECT_EQ(run.Window().messages[0].caption, test::English("IDS_ERROR"));
  EXPECT_EQ(camera.sim->RequestCount("GetProfiles"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedLogInShowsItsMessage, ::testing::ValuesIn(kFailedLogIns),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

TEST(LogIn, ARefusedClockQueryAndAFirstFailedCapabilityQueryStillLogIn) {
  SimCamera camera;
  camera.sim->SetFault("GetSystemDateAndTime", {.kind = sim::FaultKind::kSoapFault, .reason = "busy"});
  camera.sim->SetFault("GetCapabilities", {.kind = sim::FaultKind::kSoapFault, .reason = "busy", .times = 1});
  test::LogLines log;
  PreviewRun run(camera.Record(), [](test::MemoryWindow& window, platform::DialogHandler& dialog) {
    test::Click(window, dialog, 2);
  });
  EXPECT_EQ(run.Run(), PreviewDLG::kEndCancel);
  EXPECT_EQ(camera.sim->RequestCount("GetCapabilities"), 2u);
  EXPECT_TRUE(log.Has("[ONVIF PRE] Get system date fail\n"));
  EXPECT_TRUE(log.Has("[ONVIF PRE] GetCapabilities Err\n"));
  for (const auto& request : camera.sim->Requests()) {
    if (request.operation == "GetProfiles") {
      EXPECT_TRUE(request.authenticated);
    }
  }
}

bool InSoap11(const sim::RecordedRequest& request) {
  return request.body.find("http://schemas.xmlsoap.org/soap/envelope/") != std::string::npos;
}

// The dialog's device proxy speaks SOAP 1.1, on the wire too; the other requests speak SOAP 1.2. A camera
// that takes both lets the dialog in; one that speaks SOAP 1.1 alone answers the device requests and refuses
// the rest.
TEST(LogIn, TheDeviceRequestsGoOutInSoap11AndTheOthersInSoap12) {
  for (const bool soap11_only : {false, true}) {
    SCOPED_TRACE(soap11_only);
    sim::CameraSettings settings;
    settings.soap11_only = soap11_only;
    SimCamera camera(settings);
    PreviewRun run(camera.Record(), [](test::MemoryWindow& window, platform::DialogHandler& dialog) {
      test::Click(window, dialog, 2);
    });
    const int code = run.Run();
    std::vector<std::string> soap11, soap12;
    for (const auto& request : camera.sim->Requests()) {
      (InSoap11(request) ? soap11 : soap12).push_back(request.operation);
      if (InSoap11(request)) {
        EXPECT_EQ(request.Header("Content-Type").rfind("text/xml", 0), 0u) << request.operation;
        EXPECT_NE(request.Header("SOAPAction").find("/device/wsdl/" + request.operation), std::string::npos);
      }
    }
    EXPECT_EQ(soap11, (std::vector<std::string>{"GetDeviceInformation", "GetServices", "GetCapabilities"}));
    for (const char* operation : {"GetSystemDateAndTime", "GetVideoSources", "GetProfiles"})
      EXPECT_NE(std::find(soap12.begin(), soap12.end(), operation), soap12.end()) << operation;
    EXPECT_EQ(run.dialog.Model(), "SC-1000") << "from the SOAP 1.1 answer";
    if (soap11_only) {
      EXPECT_EQ(code, PreviewDLG::kEndFailed);
      EXPECT_EQ(run.Window().messages.at(0).text, test::English("IDS_CONNECT_FAIL"));
    } else {
      EXPECT_EQ(code, PreviewDLG::kEndCancel);
      EXPECT_EQ(run.Window().controls[1016].items.size(), 2u);
    }
  }
}

TEST(LogIn, AMakerTagThatOnlyBeginsOrDiffersInCaseIsNotTheMakersLine) {
  for (const char* manufacturer : {"Kestravon_2 Ltd", "KESTRAVON_2"}) {
    sim::CameraSettings settings;
    settings.manufacturer = manufacturer;
    SimCamera camera(settings);
    PreviewRun run(camera.Record());
    run.Run();
    EXPECT_FALSE(run.dialog.MakerLine()) << manufacturer;
    EXPECT_EQ(camera.sim->RequestCount("GetVideoEncoderConfiguration"), 0u);
  }
}

TEST(LogIn, RecordTextsThatRunPastTheirFieldsSendNothing) {
  SimCamera camera;
  auto record = camera.Record();
  std::memset(record.password, 'x', sizeof record.password);
  PreviewRun run(record);
  EXPECT_EQ(run.Run(), PreviewDLG::kEndFailed);
  EXPECT_EQ(camera.sim->RequestCount(), 0u);
  EXPECT_EQ(run.Window().messages.at(0).text, test::English("IDS_CONNECT_FAIL"));
}

TEST(LogIn, WithoutAWindowTheRunEndsAsAFailedLogIn) {
  SimCamera camera;
  ui::dialogs::PreviewDLG dialog(camera.Record(), test::LanguageFile(),
                                 [](int, platform::DialogHandler&, platform::DialogWindow*) { return -1; });
  EXPECT_EQ(dialog.DoModal(), PreviewDLG::kEndFailed);
  EXPECT_EQ(camera.sim->RequestCount(), 0u);
}

struct HostCase {
  const char* record_host;
  int record_port;
  const char* reported;
  const char* fixed;
};

TEST(FixUriHost, PointsTheCamerasAddressesAtTheTypedHostAndPort) {
  const HostCase cases[] = {
      {"10.1.1.5", 8080, "http://192.168.0.9:81/onvif/snapshot", "http://10.1.1.5:8080/onvif/snapshot"},
      {"10.1.1.5", 8000, "http://10.1.1.5/onvif/media", "http://10.1.1.5:8000/onvif/media"},
      {"10.1.1.5", 8000, "http://10.1.1.5:81/onvif/media", "http://10.1.1.5:81/onvif/media"},
      // A host that only begins with the typed one is another host.
      {"10.0.0.2", 80, "http://10.0.0.25:80/onvif/media", "http://10.0.0.2:80/onvif/media"},
      {"fe80::1", 8080, "http://[fe80::2]/onvif/media", "http://[fe80::1]:8080/onvif/media"},
      {"10.1.1.5", 80, "", ""},
  };
  for (const HostCase& c : cases) {
    const PreviewDLG dialog(test::RecordFor(c.record_port, test::kPassword, c.record_host), "",
                            platform::RunModalDialog, {});
    EXPECT_EQ(dialog.FixUriHost(c.reported), c.fixed) << c.reported;
  }
}

TEST(CameraClockToken, TakesTheCamerasClockOnlyWithinItsBounds) {
  struct Case {
    ui::dialogs::ClockReading reading;
    const char* created;  // null: the computer's clock
  };
  const Case cases[] = {
      {{2024, 3, 5, 7, 8, 9}, "2024-03-05T07:08:09Z"},
      {{3000, 12, 31, 24, 60, 60}, "3000-12-31T24:60:60Z"},
      {{1900, 1, 1, 0, 0, 0}, "1900-01-01T00:00:00Z"},
      {{2024, 2, 31, 0, 0, 0}, "2024-02-31T00:00:00Z"},
      {{1899, 1, 1, 0, 0, 0}, nullptr},
      {{3001, 1, 1, 0, 0, 0}, nullptr},
      {{2024, 0, 1, 0, 0, 0}, nullptr},
      {{2024, 13, 1, 0, 0, 0}, nullptr},
      {{2024, 1, 0, 0, 0, 0}, nullptr},
      {{2024, 1, 32, 0, 0, 0}, nullptr},
      {{2024, 1, 1, 25, 0, 0}, nullptr},
      {{2024, 1, 1, 0, 61, 0}, nullptr},
      {{2024, 1, 1, 0, 0, 61}, nullptr},
      {{2024, 1, 1, -1, 0, 0}, nullptr},
  };
  for (const Case& c : cases) {
    const auto created = ui::dialogs::CreatedOfCameraClock(c.reading);
    if (c.created == nullptr) {
      EXPECT_FALSE(created) << *created;
    } else {
      EXPECT_EQ(created.value_or("none"), c.created);
    }
  }
}

}  // namespace
}  // namespace quorix
