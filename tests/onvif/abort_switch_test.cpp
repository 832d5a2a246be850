// A connection's abort switch ends a request that a stalled camera holds, at once.
#include "onvif/abort_switch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "onvif/soap_call.h"
#include "simulator/simulated_camera.h"
#include "soapDeviceBindingProxy.h"

namespace quorix::onvif {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

constexpr int kLongTimeoutSeconds = 30;

class AbortSwitchTest : public testing::Test {
 protected:
  void SetUp() override {
    sim::CameraSettings settings;
    settings.worker_threads = 4;
    settings.open_operations = {"GetHostname"};
    m_camera = std::make_unique<sim::SimulatedCamera>(settings);
    ASSERT_TRUE(m_camera->Start());
    m_endpoint = m_camera->DeviceServiceUrl();
  }

  SoapOutcome AskHostname() {
    DeviceBindingProxy proxy(m_endpoint.c_str());
    PrepareSoapContext(proxy.soap);
    _tds__GetHostname request;
    _tds__GetHostnameResponse response;
    const AnswerScope answer(proxy.soap);
    return Exchange(proxy.soap, m_endpoint, kLongTimeoutSeconds, &m_switch,
                    [&] { return proxy.GetHostname(&request, response); });
  }

  std::unique_ptr<sim::SimulatedCamera> m_camera;
  std::string m_endpoint;
  AbortSwitch m_switch;
};

TEST_F(AbortSwitchTest, AnswersNormallyUntilAborted) { EXPECT_TRUE(AskHostname().Ok()); }

TEST_F(AbortSwitchTest, AnExchangeWithoutAnAddressSendsNothingAndFails) {
  m_endpoint.clear();
  const auto outcome = AskHostname();
  EXPECT_EQ(outcome.code, SOAP_TCP_ERROR);
  EXPECT_EQ(m_camera->RequestCount(), 0u);
}

TEST_F(AbortSwitchTest, AbortEndsAStalledRequestAndRefusesTheNext) {
  m_camera->SetFault("GetHostname", {.kind = sim::FaultKind::kStall});
  const auto started = steady_clock::now();
  auto pending = std::async(std::launch::async, [this] { return AskHostname(); });
  ASSERT_TRUE(m_camera->WaitForRequests(1, milliseconds(5000)));
  m_switch.Abort();
  ASSERT_EQ(pending.wait_for(milliseconds(5000)), std::future_status::ready);
  EXPECT_FALSE(pending.get().Ok());
  EXPECT_LT(steady_clock::now() - started, std::chrono::seconds(5));

  m_camera->ClearFaults();
  EXPECT_FALSE(AskHostname().Ok());
  EXPECT_EQ(m_camera->RequestCount(), 1u) << "nothing more reaches the camera after the abort";
}

}  // namespace
}  // namespace quorix::onvif
