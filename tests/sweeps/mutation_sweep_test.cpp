// Every host command against answers spoilt element by element: for N = 0, 1, 2 ... the Nth element of every
// SOAP answer, and the Nth member, element or line of every maker's answer, is removed or emptied, until no
// answer of the command has an Nth one. Nothing may crash, leak (AddressSanitizer checks at exit) or
// misbehave (UndefinedBehaviorSanitizer), and the log never holds the password.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "quorix/connect.h"
#include "simulator/makers/ability/ability_page.h"
#include "simulator/makers/dome/dome_page.h"
#include "simulator/makers/lapi/lapi_page.h"
#include "simulator/makers/milesight/milesight_page.h"
#include "simulator/makers/raysharp/raysharp_page.h"
#include "simulator/makers/tvt/tvt_page.h"
#include "simulator/makers/uniview/uniview_page.h"
#include "simulator/request_log.h"
#include "support/log_capture.h"
#include "support/one_camera_host.h"
#include "support/own_installation.h"
#include "sweeps/sweep_host.h"

namespace quorix::sweeps {
namespace {

// More elements than any answer of the simulated camera holds: a walk that gets here does not end.
constexpr std::size_t kMostElements = 5000;

using Pages = std::vector<std::shared_ptr<sim::MakerPage>>;

template <typename Page, typename Settings>
std::shared_ptr<sim::MakerPage> PageWithCanary(Settings settings) {
  settings.user = kUser;
  settings.password = test::kCanaryPassword;
  return std::make_shared<Page>(settings);
}

// The parameter line's cipher, which its camera and the library's installation share.
constexpr char kAbilityKey[] = "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4";
constexpr char kAbilityIv[] = "000102030405060708090a0b0c0d0e0f";

std::shared_ptr<sim::MakerPage> AbilityPageWithKey() {
  sim::AbilityPageSettings settings = sim::TypicalAbilityCamera();
  settings.key_hex = kAbilityKey;
  settings.iv_hex = kAbilityIv;
  return PageWithCanary<sim::AbilityPage>(settings);
}

struct CameraCase {
  const char* name;
  const char* manufacturer;
  std::function<Pages()> pages;
  std::string onvif_ini{};  // the library's own ONVIF.ini, for a line that needs one
};

const CameraCase kCameraKinds[] = {
    {"onvif", "Simulated", [] { return Pages{}; }},
    {"lapi", "Kestravon_2",
     [] {
       return Pages{PageWithCanary<sim::LapiPage>(sim::TypicalLapiCamera()),
                    PageWithCanary<sim::UniviewPage>(sim::TypicalUniviewCamera())};
     }},
    {"tvt", "KESTRAVON_6", [] { return Pages{PageWithCanary<sim::TvtPage>(sim::TypicalTvtCamera())}; }},
    {"raysharp", "KESTRAVON_9",
     [] { return Pages{PageWithCanary<sim::RaySharpPage>(sim::TypicalRaySharpCamera())}; }},
    {"milesight", "Kestravon_7",
     [] { return Pages{PageWithCanary<sim::MilesightPage>(sim::MilesightPageSettings{})}; }},
    {"dome", "KESTRAVON_4", [] { return Pages{PageWithCanary<sim::DomePage>(sim::DomePageSettings{})}; }},
    {"ability", "KESTRAVON_8", [] { return Pages{AbilityPageWithKey()}; },
     "[ABILITY]\nLoginKey=" + std::string(kAbilityKey) + "\nLoginIV=" + kAbilityIv + "\n"},
};

struct MutationCase {
  std::string name;
  const CameraCase* camera;
  sim::MutationKind kind;
};

std::vector<MutationCase> AllCases() {
  std::vector<MutationCase> cases;
  for (const CameraCase& camera : kCameraKinds) {
    cases.push_back({std::string(camera.name) + "_removed", &camera, sim::MutationKind::kRemove});
    cases.push_back({std::string(camera.name) + "_emptied", &camera, sim::MutationKind::kEmpty});
  }
  return cases;
}

class MutationSweep : public testing::TestWithParam<MutationCase> {
 protected:
  void SetUp() override {
    const CameraCase& camera = *GetParam().camera;
    if (!camera.onvif_ini.empty()) m_installation = std::make_unique<test::OwnInstallation>(camera.onvif_ini);
    m_host = m_installation ? std::make_unique<SweepHost>(m_installation->LibraryPath())
                            : std::make_unique<SweepHost>();
    ASSERT_TRUE(m_host->Loaded());
    sim::CameraSettings settings = SweepCameraSettings();
    settings.manufacturer = camera.manufacturer;
    m_camera = std::make_unique<sim::SimulatedCamera>(settings);
    for (auto& page : camera.pages()) m_camera->AddMakerPage(page);
    ASSERT_TRUE(m_camera->Start());
  }
  void TearDown() override {
    if (m_host) m_host->Disconnect();
    if (m_camera) m_camera->Stop();
  }

  std::unique_ptr<test::OwnInstallation> m_installation;
  std::unique_ptr<SweepHost> m_host;
  std::unique_ptr<sim::SimulatedCamera> m_camera;
};

TEST_P(MutationSweep, NoHostCommandCrashesOrLeaksOnAnyAnswerWithAnElementMissingOrEmpty) {
  test::LogCapture log;
  std::size_t spoilt = 0;
  for (const HostCommand& row : HostCommands()) {
    SCOPED_TRACE(row.name);
    std::size_t index = 0;
    for (; index < kMostElements; ++index) {
      // A spoilt answer may leave the object without a connection; the next step connects it afresh.
      if (row.connected && m_host->Object() == nullptr) {
        ASSERT_TRUE(m_host->Connect(m_camera->Port(), test::kCanaryPassword));
      }
      m_camera->SetMutation(sim::FaultPlan::kAnyOperation, {.index = index, .kind = GetParam().kind});
      m_host->Run(row);
      const std::size_t hits = m_camera->Mutations().Hits();
      m_camera->ClearMutations();
      if (hits == 0) break;
      spoilt += hits;
    }
    EXPECT_LT(index, kMostElements);
  }
  m_host->Disconnect();
  RecordProperty("spoilt_answers", std::to_string(spoilt));
  EXPECT_GT(spoilt, 0u);
  EXPECT_EQ(log.Text().find(test::kCanary), std::string::npos) << "the log shows the password";
}

// A camera whose answers name its services on a host with an unclosed bracket, an address that the SOAP
// runtime's own reader would read past the end of: such an address is no address. The set-up ends with its
// one failure report, every command without a connection ends, and no SOAP request reaches the camera but
// at the device service whose address the host gave.
TEST(AnswerSweep, ServiceAddressesWithAnUnclosedBracketAreNoAddresses) {
  test::LogCapture log;
  sim::CameraSettings settings = SweepCameraSettings();
  settings.advertised_host = "[0.0.0.5";
  sim::SimulatedCamera camera(settings);
  ASSERT_TRUE(camera.Start());
  {
    test::OneCameraHost one;
    EXPECT_EQ(one.Connect(camera.Port(), kUser, test::kCanaryPassword), nullptr);
    EXPECT_EQ(one.LastCode(), kConnectFailed) << "a camera without a service to call";
  }
  SweepHost host;
  ASSERT_TRUE(host.Loaded());
  for (const HostCommand& row : HostCommands()) {
    SCOPED_TRACE(row.name);
    if (!row.connected) host.Run(row);
  }
  const std::string device = camera.DeviceServiceUrl();
  const std::string device_path = device.substr(device.find("/onvif/"));
  std::size_t soap_requests = 0;
  for (const sim::RecordedRequest& request : camera.Requests()) {
    if (request.path.rfind("/onvif/", 0) != 0) continue;
    ++soap_requests;
    EXPECT_EQ(request.path, device_path);
  }
  EXPECT_GT(soap_requests, 0u);
  EXPECT_EQ(log.Text().find(test::kCanary), std::string::npos) << "the log shows the password";
}

INSTANTIATE_TEST_SUITE_P(Cameras, MutationSweep, testing::ValuesIn(AllCases()),
                         [](const auto& param_info) { return param_info.param.name; });

}  // namespace
}  // namespace quorix::sweeps
