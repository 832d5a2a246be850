// The camera's network settings read into the host's record and set from it, as the camera receives and
// keeps them, and the netmask and hardware-address texts.
#include <cstring>

#include "control/device/device_fixture.h"

namespace quorix::control::testing {
namespace {

using Mac = std::array<uint8_t, 6>;

TEST(NetworkTexts, HardwareAddressesInEachFormGiveTheirSixBytes) {
  const Mac expected{0x00, 0x11, 0x22, 0xAA, 0xBB, 0xCC};
  for (const char* text : {"00:11:22:AA:BB:CC", "00-11-22-aa-bb-cc", "001122AABBCC"}) {
    EXPECT_EQ(ParseHardwareAddress(text), expected) << text;
  }
  EXPECT_EQ(ParseHardwareAddress("1:2:3:4:5:1ff"), (Mac{1, 2, 3, 4, 5, 0xFF})) << "the low eight bits";
  EXPECT_EQ(ParseHardwareAddress(""), std::nullopt);
  EXPECT_EQ(ParseHardwareAddress("00:11:22"), std::nullopt);
}

TEST(NetworkTexts, NetmasksAndPrefixLengthsCorrespondForTheThirtyTwoOnly) {
  EXPECT_EQ(PrefixLengthToNetmask(1), "128.0.0.0");
  EXPECT_EQ(PrefixLengthToNetmask(24), "255.255.255.0");
  EXPECT_EQ(PrefixLengthToNetmask(32), "255.255.255.255");
  EXPECT_EQ(PrefixLengthToNetmask(0), "");
  EXPECT_EQ(PrefixLengthToNetmask(33), "");
  for (int length = 1; length <= 32; ++length)
    EXPECT_EQ(NetmaskToPrefixLength(PrefixLengthToNetmask(length)), length);
  EXPECT_EQ(NetmaskToPrefixLength("255.255.255.1"), 0);
  EXPECT_EQ(NetmaskToPrefixLength("255.255.255.000"), 0);
  EXPECT_EQ(NetmaskToPrefixLength(""), 0);
}

QuorixNetworkInfo Filled() {
  QuorixNetworkInfo record;
  std::memset(&record, 0x5A, sizeof record);
  return record;
}

TEST_F(DeviceTest, TheSettingsOfTheFirstInterfaceAndTheCamerasServicesFillTheRecord) {
  Start();
  State([](sim::CameraState& state) {
    state.interfaces[0].mac = "00-11-22-AA-BB-CC";
    state.interfaces[0].prefix_length = 20;
    state.network.gateways = {"10.1.0.1", "10.1.0.2"};
    state.network.dns = {"10.1.0.53"};
    state.network.protocols = {{"RTSP", true, {554}}, {"HTTP", false, {8080, 80}}};
    state.hostname = std::string(100, 'h');
  });
  QuorixNetworkInfo record = Filled();
  ASSERT_TRUE(m_device->Network().GetNetworkSettings(&record));
  EXPECT_EQ(Mac(std::to_array(record.mac)), (Mac{0x00, 0x11, 0x22, 0xAA, 0xBB, 0xCC}));
  EXPECT_STREQ(record.ip_address, "127.0.0.1") << "the connection's host";
  EXPECT_STREQ(record.netmask, "255.255.240.0");
  EXPECT_STREQ(record.gateway, "10.1.0.1");
  EXPECT_STREQ(record.dns, "10.1.0.53");
  EXPECT_EQ(record.http_port, 8080u) << "HTTP's first port, enabled or not, over RTSP's";
  EXPECT_EQ(record.connection_port, static_cast<uint32_t>(m_camera->Port()));
  EXPECT_EQ(std::string(record.host_name), std::string(63, 'h'));
  EXPECT_EQ(record.dhcp, 0u);
  EXPECT_EQ(record.ipv6, 0u);
  EXPECT_EQ(Operations(), (std::vector<std::string>{"GetNetworkInterfaces", "GetNetworkProtocols",
                                                    "GetNetworkDefaultGateway", "GetHostname", "GetDNS"}));
}

TEST_F(DeviceTest, TheHttpPortFieldFallsBackToRtspAndThenToZero) {
  Start();
  struct Case {
    std::vector<sim::NetworkProtocol> protocols;
    uint32_t port;
  };
  for (const Case& c : {Case{{{"RTSP", true, {554}}}, 554}, Case{{{"HTTPS", true, {443}}}, 0}, Case{{}, 0}}) {
    State([&](sim::CameraState& state) { state.network.protocols = c.protocols; });
    QuorixNetworkInfo record = Filled();
    ASSERT_TRUE(m_device->Network().GetNetworkSettings(&record));
    EXPECT_EQ(record.http_port, c.port);
  }
}

TEST_F(DeviceTest, DhcpAndIpv6InterfacesReportTheirFlags) {
  Start();
  State([](sim::CameraState& state) {
    state.interfaces[0].dhcp = true;
    state.interfaces[0].prefix_length = 16;
  });
  QuorixNetworkInfo record = Filled();
  ASSERT_TRUE(m_device->Network().GetNetworkSettings(&record));
  EXPECT_STREQ(record.netmask, "255.255.0.0") << "from the address that DHCP gave";
  EXPECT_EQ(record.dhcp, 1u);

  State([](sim::CameraState& state) {
    state.interfaces[0].ipv6_enabled = true;
    state.interfaces[0].ipv6_dhcp = "Stateless";
    state.network.dns = {"fd00::53"};
  });
  record = Filled();
  ASSERT_TRUE(m_device->Network().GetNetworkSettings(&record));
  EXPECT_EQ(record.ipv6, 1u);
  EXPECT_EQ(record.dhcp, 1u);
  EXPECT_EQ(record.netmask[0], 0x5A) << "an IPv6 interface leaves the netmask alone";
  EXPECT_STREQ(record.dns, "fd00::53");
}

// Interfaces that cannot be read leave the interface's fields; the connection's own fields are written and
// the other four queries still asked. Only a camera that answers none of them makes the reading false.
TEST_F(DeviceTest, InterfacesThatCannotBeReadLeaveTheirFieldsAndTheRestIsStillAsked) {
  Start();
  State([](sim::CameraState& state) { state.network.gateways = {"10.1.0.1"}; });
  m_camera->SetFault("GetNetworkInterfaces", {.kind = sim::FaultKind::kSoapFault, .reason = "busy"});
  QuorixNetworkInfo record = Filled();
  EXPECT_TRUE(m_device->Network().GetNetworkSettings(&record));
  const QuorixNetworkInfo untouched = Filled();
  EXPECT_EQ(std::memcmp(record.mac, untouched.mac, sizeof record.mac), 0);
  EXPECT_EQ(std::memcmp(record.netmask, untouched.netmask, sizeof record.netmask), 0);
  EXPECT_EQ(record.dhcp, untouched.dhcp);
  EXPECT_STREQ(record.ip_address, "127.0.0.1");
  EXPECT_EQ(record.connection_port, static_cast<uint32_t>(m_camera->Port()));
  EXPECT_EQ(record.ipv6, 0u);
  EXPECT_STREQ(record.gateway, "10.1.0.1");
  EXPECT_EQ(Operations(), (std::vector<std::string>{"GetNetworkInterfaces", "GetNetworkProtocols",
                                                    "GetNetworkDefaultGateway", "GetHostname", "GetDNS"}));

  for (const char* operation : {"GetNetworkProtocols", "GetNetworkDefaultGateway", "GetHostname", "GetDNS"})
    m_camera->SetFault(operation, {.kind = sim::FaultKind::kSoapFault, .reason = "busy"});
  record = Filled();
  EXPECT_FALSE(m_device->Network().GetNetworkSettings(&record));
  EXPECT_STREQ(record.ip_address, "127.0.0.1");
  EXPECT_EQ(record.http_port, 0u);
  EXPECT_EQ(std::memcmp(record.gateway, untouched.gateway, sizeof record.gateway), 0);
}

QuorixNetworkInfo Setting(const char* address, const char* netmask, const char* gateway, uint32_t http_port) {
  QuorixNetworkInfo record{};
  std::strcpy(record.ip_address, address);
  std::strcpy(record.netmask, netmask);
  std::strcpy(record.gateway, gateway);
  std::strcpy(record.dns, "10.9.9.9");
  record.http_port = http_port;
  return record;
}

TEST_F(DeviceTest, AStaticAddressWithAGatewayIsSetInOrderAndTheCameraReboots) {
  Start();
  const QuorixNetworkInfo record = Setting("10.2.3.4", "255.255.255.128", "10.2.3.1", 8000);
  ASSERT_TRUE(m_device->Network().setIPAddress(&record));
  EXPECT_EQ(Operations(),
            (std::vector<std::string>{"GetNetworkInterfaces", "SetDNS", "SetNetworkProtocols",
                                      "SetNetworkDefaultGateway", "SetNetworkInterfaces", "SystemReboot"}));
  State([](sim::CameraState& state) {
    EXPECT_EQ(state.interfaces[0].ipv4, "10.2.3.4");
    EXPECT_EQ(state.interfaces[0].prefix_length, 25);
    EXPECT_FALSE(state.interfaces[0].dhcp);
    EXPECT_EQ(state.network.gateways, std::vector<std::string>{"10.2.3.1"});
    EXPECT_EQ(state.network.dns, std::vector<std::string>{"10.9.9.9"});
    ASSERT_FALSE(state.network.protocols.empty());
    EXPECT_EQ(state.network.protocols[0].ports, std::vector<int>{8000});
    EXPECT_EQ(state.reboots, 1);
  });
  EXPECT_TRUE(Logged("[ONVIF] SetNetworkInterfaces Success\n"));

  // What was set reads back.
  QuorixNetworkInfo read = Filled();
  ASSERT_TRUE(m_device->Network().GetNetworkSettings(&read));
  EXPECT_STREQ(read.netmask, "255.255.255.128");
  EXPECT_STREQ(read.gateway, "10.2.3.1");
  EXPECT_STREQ(read.dns, "10.9.9.9");
  EXPECT_EQ(read.http_port, 8000u);
}

TEST_F(DeviceTest, WithoutGatewayOrPortOnlyTheInterfaceIsSetAndNothingReboots) {
  Start();
  const QuorixNetworkInfo record = Setting("10.2.3.4", "255.255.255.0", "0.0.0.0", 0);
  ASSERT_TRUE(m_device->Network().setIPAddress(&record));
  EXPECT_EQ(Operations(), (std::vector<std::string>{"GetNetworkInterfaces", "SetNetworkInterfaces"}));
  EXPECT_EQ(State([](sim::CameraState& state) { return state.reboots; }), 0);
}

TEST_F(DeviceTest, AStaticNetmaskThatIsNoneOfTheThirtyTwoIsRefusedBeforeAnythingIsSent) {
  Start();
  for (const char* netmask : {"255.255.255.1", "", "0.0.0.0", "255.255.255.0 "}) {
    const QuorixNetworkInfo record = Setting("10.2.3.4", netmask, "10.2.3.1", 80);
    EXPECT_FALSE(m_device->Network().setIPAddress(&record)) << netmask;
  }
  QuorixNetworkInfo unterminated = Setting("10.2.3.4", "255.255.255.0", "10.2.3.1", 80);
  std::memset(unterminated.gateway, '1', sizeof unterminated.gateway);
  EXPECT_FALSE(m_device->Network().setIPAddress(&unterminated));
  EXPECT_FALSE(m_device->Network().setIPAddress(nullptr));
  EXPECT_EQ(m_camera->RequestCount(), 0u);
  EXPECT_EQ(State([](sim::CameraState& state) { return state.interfaces[0].prefix_length; }), 24);
}

TEST_F(DeviceTest, Ipv6WithDhcpAndCamerasWithoutAnEnabledInterfaceSetNothing) {
  Start();
  QuorixNetworkInfo record = Setting("fd00::4", "", "0.0.0.0", 80);
  record.ipv6 = 1;
  record.dhcp = 1;
  EXPECT_FALSE(m_device->Network().setIPAddress(&record));
  EXPECT_EQ(Operations(),
            (std::vector<std::string>{"GetNetworkInterfaces", "SetDNS", "SetNetworkProtocols"}));

  m_camera->ClearRequests();
  State([](sim::CameraState& state) { state.interfaces[0].enabled = false; });
  const QuorixNetworkInfo v4 = Setting("10.2.3.4", "255.255.255.0", "10.2.3.1", 80);
  EXPECT_FALSE(m_device->Network().setIPAddress(&v4));
  EXPECT_EQ(Operations(), std::vector<std::string>{"GetNetworkInterfaces"});
}

TEST_F(DeviceTest, AStaticIpv6AddressIsSetWithoutGatewayOrReboot) {
  Start();
  QuorixNetworkInfo record = Setting("fd00::4", "255.255.255.0", "fd00::1", 0);
  record.ipv6 = 1;
  ASSERT_TRUE(m_device->Network().setIPAddress(&record));
  EXPECT_EQ(Operations(), (std::vector<std::string>{"GetNetworkInterfaces", "SetNetworkInterfaces"}));
  State([](sim::CameraState& state) {
    EXPECT_TRUE(state.interfaces[0].ipv6_enabled);
    EXPECT_EQ(state.interfaces[0].ipv6, "fd00::4");
    EXPECT_EQ(state.interfaces[0].ipv6_dhcp, "Off");
    EXPECT_EQ(state.reboots, 0);
  });
}

TEST_F(DeviceTest, WithoutAConnectionTheNetworkOperationsAreFalse) {
  Start();
  const auto device = Unconnected();
  QuorixNetworkInfo record = Filled();
  EXPECT_FALSE(device->Network().GetNetworkSettings(&record));
  const QuorixNetworkInfo setting = Setting("10.2.3.4", "255.255.255.0", "0.0.0.0", 0);
  EXPECT_FALSE(device->Network().setIPAddress(&setting));
}

}  // namespace
}  // namespace quorix::control::testing
