// The module's tokens for requests that name a camera by record.
#include "shell/module_security.h"

#include <gtest/gtest.h>

#include "onvif/soap_call.h"
#include "simulator/simulated_camera.h"
#include "soapDeviceBindingProxy.h"

namespace quorix {
namespace {

constexpr char kUser[] = "installer";
constexpr char kPassword[] = "dEfault-9";

class ModuleSecurityTest : public testing::Test {
 protected:
  void SetUp() override {
    sim::CameraSettings settings;
    settings.users = {{kUser, kPassword}};
    settings.clock_offset = std::chrono::hours(-3);
    settings.worker_threads = 4;
    m_camera = std::make_unique<sim::SimulatedCamera>(settings);
    ASSERT_TRUE(m_camera->Start());
  }

  // GetHostname with the token that `add` puts on the context; whether the camera took it.
  template <class Add>
  bool AskHostnameWith(Add&& add) {
    const std::string endpoint = m_camera->DeviceServiceUrl();
    DeviceBindingProxy proxy(endpoint.c_str());
    onvif::PrepareSoapContext(proxy.soap);
    const onvif::AnswerScope answer(proxy.soap);
    add(proxy.soap, endpoint);
    _tds__GetHostname request;
    _tds__GetHostnameResponse response;
    return proxy.GetHostname(endpoint.c_str(), nullptr, &request, response) == SOAP_OK;
  }

  std::unique_ptr<sim::SimulatedCamera> m_camera;
  bool m_clockOn = true;
  ModuleSecurity m_security{[this] { return m_clockOn; }, [this] { m_clockOn = false; }};
};

TEST_F(ModuleSecurityTest, TheTargetsTokenTakesTheCamerasClock) {
  EXPECT_TRUE(AskHostnameWith([&](soap* context, const std::string& endpoint) {
    m_security.wsse_security(context, {kUser, kPassword, "127.0.0.1", endpoint});
  }));
}

TEST_F(ModuleSecurityTest, TheDefaultCredentialWorksAndAMuteClockSwitchesTheCameraClockOff) {
  const DefaultCredential credential{kUser, kPassword};
  EXPECT_TRUE(AskHostnameWith([&](soap* context, const std::string& endpoint) {
    EXPECT_EQ(m_security.wsse_security_default(context, endpoint, credential), 0);
  }));
  EXPECT_TRUE(m_clockOn);
  m_camera->SetFault("GetSystemDateAndTime", {.kind = sim::FaultKind::kHttpStatus, .value = 500});
  EXPECT_FALSE(AskHostnameWith([&](soap* context, const std::string& endpoint) {
    EXPECT_EQ(m_security.wsse_security_default(context, endpoint, credential), 0)
        << "the token still goes out";
  })) << "a camera three hours off refuses the computer's clock";
  EXPECT_FALSE(m_clockOn);
}

}  // namespace
}  // namespace quorix
