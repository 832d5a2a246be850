// The device service's discovery mode, NTP servers, host name, scopes, users and relay settings, as the
// camera's state holds them and as clients set them.
#include <algorithm>

#include "simulator/camera_fixture.h"

namespace quorix::sim::testing {
namespace {

constexpr char kDevice[] = "/onvif/device_service";

TEST_F(CameraTest, DiscoveryModeAndHostnameFollowTheState) {
  StartCamera();
  EXPECT_EQ(Find(Ask(kDevice, Element("GetDiscoveryMode", kDeviceNs)).body, "DiscoveryMode"), "Discoverable");
  camera->WithState([](CameraState& s) {
    s.discoverable = false;
    s.hostname_from_dhcp = true;
    s.hostname.clear();
  });
  EXPECT_EQ(Find(Ask(kDevice, Element("GetDiscoveryMode", kDeviceNs)).body, "DiscoveryMode"),
            "NonDiscoverable");
  const std::string hostname = Ask(kDevice, Element("GetHostname", kDeviceNs)).body;
  EXPECT_EQ(Find(hostname, "FromDHCP"), "true");
  EXPECT_EQ(CountOf(hostname, "Name"), 0u) << "a camera without a name leaves it out";
}

TEST_F(CameraTest, NtpHostsAreWrittenByTheirType) {
  StartCamera();
  const std::string ntp = Ask(kDevice, Element("GetNTP", kDeviceNs)).body;
  EXPECT_EQ(Find(ntp, "FromDHCP"), "false");
  EXPECT_EQ(CountOf(ntp, "NTPFromDHCP"), 1u);
  EXPECT_EQ(CountOf(ntp, "NTPManual"), 3u);
  EXPECT_NE(
      ntp.find("<tt:NTPManual><tt:Type>DNS</tt:Type><tt:DNSname>pool.ntp.org</tt:DNSname></tt:NTPManual>"),
      std::string::npos);
  EXPECT_NE(ntp.find("<tt:Type>IPv6</tt:Type><tt:IPv6Address>fd00::4</tt:IPv6Address>"), std::string::npos);
  EXPECT_NE(ntp.find("<tt:NTPFromDHCP><tt:Type>IPv4</tt:Type><tt:IPv4Address>192.168.1.3</tt:IPv4Address>"),
            std::string::npos);

  camera->WithState([](CameraState& s) { s.ntp = {true, {}, {}}; });
  const std::string none = Ask(kDevice, Element("GetNTP", kDeviceNs)).body;
  EXPECT_EQ(Find(none, "FromDHCP"), "true");
  EXPECT_EQ(CountOf(none, "NTPManual") + CountOf(none, "NTPFromDHCP"), 0u);
}

TEST_F(CameraTest, SetScopesReplacesTheConfigurableScopesWithExactlyThoseSent) {
  StartCamera();
  const size_t fixed = camera->WithState([](CameraState& s) {
    return static_cast<size_t>(
        std::count_if(s.scopes.begin(), s.scopes.end(), [](const Scope& c) { return c.fixed; }));
  });
  ASSERT_EQ(Ask(kDevice, Element("SetScopes", kDeviceNs,
                                 "<Scopes>onvif://www.onvif.org/name/gate</Scopes>"
                                 "<Scopes>onvif://www.onvif.org/location/yard</Scopes>"))
                .status,
            200);
  const std::string scopes = Ask(kDevice, Element("GetScopes", kDeviceNs)).body;
  EXPECT_EQ(CountOf(scopes, "Scopes"), fixed + 2);
  EXPECT_NE(
      scopes.find("<tt:ScopeDef>Configurable</tt:ScopeDef><tt:ScopeItem>onvif://www.onvif.org/name/gate"),
      std::string::npos);
  EXPECT_EQ(scopes.find("onvif://www.onvif.org/name/sim-camera"), std::string::npos)
      << "the old name is gone";
  // The schema wants at least one scope: an empty request is refused and changes nothing.
  camera->WithState([](CameraState& s) { s.conforming = false; });
  EXPECT_EQ(Ask(kDevice, Element("SetScopes", kDeviceNs)).status, 400);
  EXPECT_EQ(CountOf(Ask(kDevice, Element("GetScopes", kDeviceNs)).body, "Scopes"), fixed + 2);
}

TEST_F(CameraTest, UsersAndRelaySettingsAreReadBack) {
  CameraSettings settings = DefaultSettings();
  settings.users.push_back({"viewer", "view-1", "User"});
  StartCamera(settings);
  const std::string users = Ask(kDevice, Element("GetUsers", kDeviceNs)).body;
  EXPECT_EQ(CountOf(users, "User"), 2u);
  EXPECT_NE(users.find("<tt:Username>viewer</tt:Username><tt:UserLevel>User</tt:UserLevel>"),
            std::string::npos);
  EXPECT_EQ(users.find("view-1"), std::string::npos) << "passwords are never told";

  ASSERT_EQ(
      Ask(kDevice, Element("SetRelayOutputSettings", kDeviceNs,
                           "<RelayOutputToken>RelayOutput_1</RelayOutputToken><Properties><tt:Mode>Monostable"
                           "</tt:Mode><tt:DelayTime>PT7S</tt:DelayTime><tt:IdleState>closed</tt:IdleState>"
                           "</Properties>"))
          .status,
      200);
  const std::string relays = Ask(kDevice, Element("GetRelayOutputs", kDeviceNs)).body;
  EXPECT_EQ(Find(relays, "Mode"), "Monostable");
  EXPECT_EQ(Find(relays, "DelayTime"), "PT7S");
  EXPECT_EQ(Find(relays, "IdleState"), "closed");
  camera->WithState([](CameraState& s) { s.conforming = false; });  // a mode outside the schema's
  EXPECT_EQ(
      Ask(kDevice, Element("SetRelayOutputSettings", kDeviceNs,
                           "<RelayOutputToken>RelayOutput_1</RelayOutputToken><Properties><tt:Mode>Sometimes"
                           "</tt:Mode><tt:DelayTime>PT1S</tt:DelayTime><tt:IdleState>open</tt:IdleState>"
                           "</Properties>"))
          .status,
      400);
  EXPECT_EQ(Find(Ask(kDevice, Element("GetRelayOutputs", kDeviceNs)).body, "Mode"), "Monostable");
}

}  // namespace
}  // namespace quorix::sim::testing
