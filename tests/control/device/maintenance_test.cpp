// Rebooting the camera and returning it to its factory settings, and the KESTRAVON_9 line that takes no
// factory default.
#include "control/device/device_fixture.h"

namespace quorix::control::testing {
namespace {

int Reboots(DeviceTest& test) {
  return test.State([](sim::CameraState& state) { return state.reboots; });
}

std::vector<std::string> FactoryDefaults(DeviceTest& test) {
  return test.State([](sim::CameraState& state) { return state.factory_defaults; });
}

TEST_F(DeviceTest, ARebootReachesTheCameraAndARefusalOrSilenceIsFalse) {
  Start();
  EXPECT_TRUE(m_device->Reboots().SystemReboot());
  EXPECT_TRUE(m_device->Reboots().SendSystemReboot());
  EXPECT_EQ(Reboots(*this), 2);
  EXPECT_TRUE(Logged("[ONVIF QRX] System reboot OK\n"));

  m_camera->SetFault("SystemReboot", {.kind = sim::FaultKind::kSoapFault, .reason = "no"});
  EXPECT_FALSE(m_device->Reboots().SystemReboot());
  EXPECT_TRUE(Logged("[ONVIF QRX] System reboot Fail\n"));
  m_camera->RefuseConnections();
  EXPECT_FALSE(m_device->Reboots().SystemReboot());
  EXPECT_FALSE(m_device->Reboots().SendSystemReboot());
}

TEST_F(DeviceTest, AFactoryDefaultIsHardAndARefusalIsFalse) {
  Start();
  EXPECT_TRUE(m_device->Reboots().FactoryReset());
  EXPECT_EQ(FactoryDefaults(*this), std::vector<std::string>{"Hard"});
  EXPECT_TRUE(Logged("[ONVIF QRX] SetSystemFactoryDefault OK\n"));

  m_camera->SetFault("SetSystemFactoryDefault", {.kind = sim::FaultKind::kHttpStatus, .value = 500});
  EXPECT_FALSE(m_device->Reboots().FactoryReset());
  EXPECT_TRUE(Logged("[ONVIF QRX] SetSystemFactoryDefault Fail\n"));
}

TEST_F(DeviceTest, AKestravon9CameraOnlyLogsInAndIsNotReset) {
  for (const char* manufacturer : {"KESTRAVON_9", "Kestravon_9"}) {
    Start({.manufacturer = manufacturer, .with_makers = true});
    m_makers.logins = 0;
    EXPECT_FALSE(m_device->Reboots().FactoryReset()) << manufacturer;
    EXPECT_EQ(m_makers.logins, 1) << manufacturer;
    EXPECT_EQ(m_camera->RequestCount(), 0u) << manufacturer;
    EXPECT_TRUE(Logged("<R_KVLine> FactoryReset 0 \n"));
  }
  Start({.manufacturer = "KESTRAVON_9X", .with_makers = true});
  EXPECT_TRUE(m_device->Reboots().FactoryReset()) << "only the exact line name counts";
  EXPECT_EQ(FactoryDefaults(*this), std::vector<std::string>{"Hard"});
}

TEST_F(DeviceTest, WithoutAConnectionRebootAndFactoryDefaultAreFalse) {
  Start();
  const auto device = Unconnected();
  EXPECT_FALSE(device->Reboots().SystemReboot());
  EXPECT_FALSE(device->Reboots().SendSystemReboot());
  EXPECT_FALSE(device->Reboots().FactoryReset());
  EXPECT_EQ(m_makers.logins, 0);
}

}  // namespace
}  // namespace quorix::control::testing
