// Device management service (tds): identity, services and capabilities, network, clock, users, relays,
// reboot, factory default and firmware. Schema types that only this service uses come first.
//gsoap tds service name: DeviceBinding
//gsoap tds service type: Device
//gsoap tds service namespace: http://www.onvif.org/ver10/device/wsdl
//gsoap tds schema namespace: http://www.onvif.org/ver10/device/wsdl
//gsoap tds schema elementForm: qualified
//gsoap tds schema attributeForm: unqualified

// --- Clock.

enum class tt__SetDateTimeType { Manual, NTP };

class tt__Time {
 public:
  int Hour 1;
  int Minute 1;
  int Second 1;
};

class tt__Date {
 public:
  int Year 1;
  int Month 1;
  int Day 1;
};

class tt__DateTime {
 public:
  tt__Time* Time 0;
  tt__Date* Date 0;
};

class tt__TimeZone {
 public:
  xsd__token TZ 1;
};

class tt__SystemDateTime {
 public:
  tt__SetDateTimeType DateTimeType 1;
  bool DaylightSavings 1;
  tt__TimeZone* TimeZone 0;
  tt__DateTime* UTCDateTime 0;
  tt__DateTime* LocalDateTime 0;
};

// --- Services and capabilities.

class tt__OnvifVersion {
 public:
  int Major 1;
  int Minor 1;
};

class tds__Service {
 public:
  xsd__anyURI Namespace 1;
  xsd__anyURI XAddr 1;
  tt__OnvifVersion* Version 0;
};

enum class tt__CapabilityCategory { All, Analytics, Device, Events, Imaging, Media, PTZ };

class tt__AnalyticsCapabilities {
 public:
  xsd__anyURI XAddr 1;
  bool RuleSupport 1;
  bool AnalyticsModuleSupport 1;
};

class tt__IOCapabilities {
 public:
  int* InputConnectors 0;
  int* RelayOutputs 0;
};

class tt__DeviceCapabilities {
 public:
  xsd__anyURI XAddr 1;
  tt__IOCapabilities* IO 0;
};

class tt__EventCapabilities {
 public:
  xsd__anyURI XAddr 1;
  bool WSSubscriptionPolicySupport 1;
  bool WSPullPointSupport 1;
  bool WSPausableSubscriptionManagerInterfaceSupport 1;
};

class tt__ImagingCapabilities {
 public:
  xsd__anyURI XAddr 1;
};

class tt__ProfileCapabilities {
 public:
  int MaximumNumberOfProfiles 1;
};

class tt__MediaCapabilitiesExtension {
 public:
  tt__ProfileCapabilities* ProfileCapabilities 0;
};

class tt__MediaCapabilities {
 public:
  xsd__anyURI XAddr 1;
  tt__MediaCapabilitiesExtension* Extension 0;
};

class tt__PTZCapabilities {
 public:
  xsd__anyURI XAddr 1;
};

class tt__DeviceIOCapabilities {
 public:
  xsd__anyURI XAddr 1;
  int VideoSources 1;
  int VideoOutputs 1;
  int AudioSources 1;
  int AudioOutputs 1;
  int RelayOutputs 1;
};

// The makers' own capability elements (such as the plus service's) arrive first, kept as XML text.
class tt__CapabilitiesExtension {
 public:
  std::vector<_XML> __any 0;
  tt__DeviceIOCapabilities* DeviceIO 0;
};

class tt__Capabilities {
 public:
  tt__AnalyticsCapabilities* Analytics 0;
  tt__DeviceCapabilities* Device 0;
  tt__EventCapabilities* Events 0;
  tt__ImagingCapabilities* Imaging 0;
  tt__MediaCapabilities* Media 0;
  tt__PTZCapabilities* PTZ 0;
  tt__CapabilitiesExtension* Extension 0;
};

// --- Network.

class tt__NetworkInterfaceInfo {
 public:
  std::string* Name 0;
  tt__HwAddress HwAddress 1;
  int* MTU 0;
};

class tt__PrefixedIPv4Address {
 public:
  tt__IPv4Address Address 1;
  int PrefixLength 1;
};

class tt__PrefixedIPv6Address {
 public:
  tt__IPv6Address Address 1;
  int PrefixLength 1;
};

class tt__IPv4Configuration {
 public:
  std::vector<tt__PrefixedIPv4Address*> Manual 0;
  tt__PrefixedIPv4Address* LinkLocal 0;
  tt__PrefixedIPv4Address* FromDHCP 0;
  bool DHCP 1;
};

class tt__IPv4NetworkInterface {
 public:
  bool Enabled 1;
  tt__IPv4Configuration* Config 0;
};

enum class tt__IPv6DHCPConfiguration { Auto, Stateful, Stateless, Off };

class tt__IPv6Configuration {
 public:
  bool* AcceptRouterAdvert 0;
  tt__IPv6DHCPConfiguration DHCP 1;
  std::vector<tt__PrefixedIPv6Address*> Manual 0;
  std::vector<tt__PrefixedIPv6Address*> LinkLocal 0;
  std::vector<tt__PrefixedIPv6Address*> FromDHCP 0;
  std::vector<tt__PrefixedIPv6Address*> FromRA 0;
};

class tt__IPv6NetworkInterface {
 public:
  bool Enabled 1;
  tt__IPv6Configuration* Config 0;
};

class tt__NetworkInterface : public tt__DeviceEntity {
 public:
  bool Enabled 1;
  tt__NetworkInterfaceInfo* Info 0;
  tt__IPv4NetworkInterface* IPv4 0;
  tt__IPv6NetworkInterface* IPv6 0;
};

class tt__IPv4NetworkInterfaceSetConfiguration {
 public:
  bool* Enabled 0;
  std::vector<tt__PrefixedIPv4Address*> Manual 0;
  bool* DHCP 0;
};

class tt__IPv6NetworkInterfaceSetConfiguration {
 public:
  bool* Enabled 0;
  bool* AcceptRouterAdvert 0;
  std::vector<tt__PrefixedIPv6Address*> Manual 0;
  tt__IPv6DHCPConfiguration* DHCP 0;
};

class tt__NetworkInterfaceSetConfiguration {
 public:
  bool* Enabled 0;
  int* MTU 0;
  tt__IPv4NetworkInterfaceSetConfiguration* IPv4 0;
  tt__IPv6NetworkInterfaceSetConfiguration* IPv6 0;
};

enum class tt__ScopeDefinition { Fixed, Configurable };

class tt__Scope {
 public:
  tt__ScopeDefinition ScopeDef 1;
  xsd__anyURI ScopeItem 1;
};

class tt__DNSInformation {
 public:
  bool FromDHCP 1;
  std::vector<xsd__token> SearchDomain 0;
  std::vector<tt__IPAddress*> DNSFromDHCP 0;
  std::vector<tt__IPAddress*> DNSManual 0;
};

enum class tt__NetworkHostType { IPv4, IPv6, DNS };

class tt__NetworkHost {
 public:
  tt__NetworkHostType Type 1;
  tt__IPv4Address* IPv4Address 0;
  tt__IPv6Address* IPv6Address 0;
  tt__DNSName* DNSname 0;
};

class tt__NTPInformation {
 public:
  bool FromDHCP 1;
  std::vector<tt__NetworkHost*> NTPFromDHCP 0;
  std::vector<tt__NetworkHost*> NTPManual 0;
};

class tt__HostnameInformation {
 public:
  bool FromDHCP 1;
  xsd__token* Name 0;
};

class tt__NetworkGateway {
 public:
  std::vector<tt__IPv4Address> IPv4Address 0;
  std::vector<tt__IPv6Address> IPv6Address 0;
};

enum class tt__NetworkProtocolType { HTTP, HTTPS, RTSP };

class tt__NetworkProtocol {
 public:
  tt__NetworkProtocolType Name 1;
  bool Enabled 1;
  std::vector<int> Port 0;
};

enum class tt__DiscoveryMode { Discoverable, NonDiscoverable };

// --- Users, relays, maintenance.

enum class tt__UserLevel { Administrator, Operator, User, Anonymous, Extended };

class tt__User {
 public:
  std::string Username 1;
  std::string* Password 0;
  tt__UserLevel UserLevel 1;
};

enum class tt__RelayMode { Monostable, Bistable };
enum class tt__RelayIdleState { closed, open };
enum class tt__RelayLogicalState { active, inactive };

class tt__RelayOutputSettings {
 public:
  tt__RelayMode Mode 1;
  xsd__duration DelayTime 1;
  tt__RelayIdleState IdleState 1;
};

class tt__RelayOutput : public tt__DeviceEntity {
 public:
  tt__RelayOutputSettings* Properties 0;
};

enum class tt__FactoryDefaultType { Hard, Soft };

// --- Messages.

class _tds__GetSystemDateAndTime {};
class _tds__GetSystemDateAndTimeResponse {
 public:
  tt__SystemDateTime* SystemDateAndTime 0;
};

class _tds__SetSystemDateAndTime {
 public:
  tt__SetDateTimeType DateTimeType 1;
  bool DaylightSavings 1;
  tt__TimeZone* TimeZone 0;
  tt__DateTime* UTCDateTime 0;
};
class _tds__SetSystemDateAndTimeResponse {};

class _tds__GetDeviceInformation {};
class _tds__GetDeviceInformationResponse {
 public:
  std::string Manufacturer 1;
  std::string Model 1;
  std::string FirmwareVersion 1;
  std::string SerialNumber 1;
  std::string HardwareId 1;
};

class _tds__GetServices {
 public:
  bool IncludeCapability 1;
};
class _tds__GetServicesResponse {
 public:
  std::vector<tds__Service*> Service 0;
};

class _tds__GetCapabilities {
 public:
  std::vector<tt__CapabilityCategory> Category 0;
};
class _tds__GetCapabilitiesResponse {
 public:
  tt__Capabilities* Capabilities 0;
};

class _tds__GetNetworkInterfaces {};
class _tds__GetNetworkInterfacesResponse {
 public:
  std::vector<tt__NetworkInterface*> NetworkInterfaces 0;
};

class _tds__SetNetworkInterfaces {
 public:
  tt__ReferenceToken InterfaceToken 1;
  tt__NetworkInterfaceSetConfiguration* NetworkInterface 0;
};
class _tds__SetNetworkInterfacesResponse {
 public:
  bool RebootNeeded 1;
};

class _tds__GetScopes {};
class _tds__GetScopesResponse {
 public:
  std::vector<tt__Scope*> Scopes 0;
};

class _tds__SetScopes {
 public:
  std::vector<xsd__anyURI> Scopes 0;
};
class _tds__SetScopesResponse {};

class _tds__GetDNS {};
class _tds__GetDNSResponse {
 public:
  tt__DNSInformation* DNSInformation 0;
};

class _tds__SetDNS {
 public:
  bool FromDHCP 1;
  std::vector<xsd__token> SearchDomain 0;
  std::vector<tt__IPAddress*> DNSManual 0;
};
class _tds__SetDNSResponse {};

class _tds__GetNTP {};
class _tds__GetNTPResponse {
 public:
  tt__NTPInformation* NTPInformation 0;
};

class _tds__GetHostname {};
class _tds__GetHostnameResponse {
 public:
  tt__HostnameInformation* HostnameInformation 0;
};

class _tds__GetNetworkDefaultGateway {};
class _tds__GetNetworkDefaultGatewayResponse {
 public:
  tt__NetworkGateway* NetworkGateway 0;
};

class _tds__SetNetworkDefaultGateway {
 public:
  std::vector<tt__IPv4Address> IPv4Address 0;
  std::vector<tt__IPv6Address> IPv6Address 0;
};
class _tds__SetNetworkDefaultGatewayResponse {};

class _tds__GetNetworkProtocols {};
class _tds__GetNetworkProtocolsResponse {
 public:
  std::vector<tt__NetworkProtocol*> NetworkProtocols 0;
};

class _tds__SetNetworkProtocols {
 public:
  std::vector<tt__NetworkProtocol*> NetworkProtocols 0;
};
class _tds__SetNetworkProtocolsResponse {};

class _tds__GetDiscoveryMode {};
class _tds__GetDiscoveryModeResponse {
 public:
  tt__DiscoveryMode DiscoveryMode 1;
};

class _tds__GetUsers {};
class _tds__GetUsersResponse {
 public:
  std::vector<tt__User*> User 0;
};

class _tds__CreateUsers {
 public:
  std::vector<tt__User*> User 0;
};
class _tds__CreateUsersResponse {};

class _tds__DeleteUsers {
 public:
  std::vector<std::string> Username 0;
};
class _tds__DeleteUsersResponse {};

class _tds__SetUser {
 public:
  std::vector<tt__User*> User 0;
};
class _tds__SetUserResponse {};

class _tds__GetRelayOutputs {};
class _tds__GetRelayOutputsResponse {
 public:
  std::vector<tt__RelayOutput*> RelayOutputs 0;
};

class _tds__SetRelayOutputSettings {
 public:
  tt__ReferenceToken RelayOutputToken 1;
  tt__RelayOutputSettings* Properties 0;
};
class _tds__SetRelayOutputSettingsResponse {};

class _tds__SetRelayOutputState {
 public:
  tt__ReferenceToken RelayOutputToken 1;
  tt__RelayLogicalState LogicalState 1;
};
class _tds__SetRelayOutputStateResponse {};

class _tds__SystemReboot {};
class _tds__SystemRebootResponse {
 public:
  std::string Message 1;
};

class _tds__SetSystemFactoryDefault {
 public:
  tt__FactoryDefaultType FactoryDefault 1;
};
class _tds__SetSystemFactoryDefaultResponse {};

class _tds__StartFirmwareUpgrade {};
class _tds__StartFirmwareUpgradeResponse {
 public:
  xsd__anyURI UploadUri 1;
  xsd__duration UploadDelay 1;
  xsd__duration ExpectedDownTime 1;
};

// --- Operations, in the order of the service description.

//gsoap tds service method-action: GetServices http://www.onvif.org/ver10/device/wsdl/GetServices
int __tds__GetServices(_tds__GetServices* tds__GetServices, _tds__GetServicesResponse& tds__GetServicesResponse);

//gsoap tds service method-action: GetDeviceInformation http://www.onvif.org/ver10/device/wsdl/GetDeviceInformation
int __tds__GetDeviceInformation(_tds__GetDeviceInformation* tds__GetDeviceInformation,
                                _tds__GetDeviceInformationResponse& tds__GetDeviceInformationResponse);

//gsoap tds service method-action: SetSystemDateAndTime http://www.onvif.org/ver10/device/wsdl/SetSystemDateAndTime
int __tds__SetSystemDateAndTime(_tds__SetSystemDateAndTime* tds__SetSystemDateAndTime,
                                _tds__SetSystemDateAndTimeResponse& tds__SetSystemDateAndTimeResponse);

//gsoap tds service method-action: GetSystemDateAndTime http://www.onvif.org/ver10/device/wsdl/GetSystemDateAndTime
int __tds__GetSystemDateAndTime(_tds__GetSystemDateAndTime* tds__GetSystemDateAndTime,
                                _tds__GetSystemDateAndTimeResponse& tds__GetSystemDateAndTimeResponse);

//gsoap tds service method-action: SetSystemFactoryDefault http://www.onvif.org/ver10/device/wsdl/SetSystemFactoryDefault
int __tds__SetSystemFactoryDefault(_tds__SetSystemFactoryDefault* tds__SetSystemFactoryDefault,
                                   _tds__SetSystemFactoryDefaultResponse& tds__SetSystemFactoryDefaultResponse);

//gsoap tds service method-action: SystemReboot http://www.onvif.org/ver10/device/wsdl/SystemReboot
int __tds__SystemReboot(_tds__SystemReboot* tds__SystemReboot, _tds__SystemRebootResponse& tds__SystemRebootResponse);

//gsoap tds service method-action: GetScopes http://www.onvif.org/ver10/device/wsdl/GetScopes
int __tds__GetScopes(_tds__GetScopes* tds__GetScopes, _tds__GetScopesResponse& tds__GetScopesResponse);

//gsoap tds service method-action: SetScopes http://www.onvif.org/ver10/device/wsdl/SetScopes
int __tds__SetScopes(_tds__SetScopes* tds__SetScopes, _tds__SetScopesResponse& tds__SetScopesResponse);

//gsoap tds service method-action: GetDiscoveryMode http://www.onvif.org/ver10/device/wsdl/GetDiscoveryMode
int __tds__GetDiscoveryMode(_tds__GetDiscoveryMode* tds__GetDiscoveryMode,
                            _tds__GetDiscoveryModeResponse& tds__GetDiscoveryModeResponse);

//gsoap tds service method-action: GetUsers http://www.onvif.org/ver10/device/wsdl/GetUsers
int __tds__GetUsers(_tds__GetUsers* tds__GetUsers, _tds__GetUsersResponse& tds__GetUsersResponse);

//gsoap tds service method-action: CreateUsers http://www.onvif.org/ver10/device/wsdl/CreateUsers
int __tds__CreateUsers(_tds__CreateUsers* tds__CreateUsers, _tds__CreateUsersResponse& tds__CreateUsersResponse);

//gsoap tds service method-action: DeleteUsers http://www.onvif.org/ver10/device/wsdl/DeleteUsers
int __tds__DeleteUsers(_tds__DeleteUsers* tds__DeleteUsers, _tds__DeleteUsersResponse& tds__DeleteUsersResponse);

//gsoap tds service method-action: SetUser http://www.onvif.org/ver10/device/wsdl/SetUser
int __tds__SetUser(_tds__SetUser* tds__SetUser, _tds__SetUserResponse& tds__SetUserResponse);

//gsoap tds service method-action: GetCapabilities http://www.onvif.org/ver10/device/wsdl/GetCapabilities
int __tds__GetCapabilities(_tds__GetCapabilities* tds__GetCapabilities,
                           _tds__GetCapabilitiesResponse& tds__GetCapabilitiesResponse);

//gsoap tds service method-action: GetHostname http://www.onvif.org/ver10/device/wsdl/GetHostname
int __tds__GetHostname(_tds__GetHostname* tds__GetHostname, _tds__GetHostnameResponse& tds__GetHostnameResponse);

//gsoap tds service method-action: GetDNS http://www.onvif.org/ver10/device/wsdl/GetDNS
int __tds__GetDNS(_tds__GetDNS* tds__GetDNS, _tds__GetDNSResponse& tds__GetDNSResponse);

//gsoap tds service method-action: SetDNS http://www.onvif.org/ver10/device/wsdl/SetDNS
int __tds__SetDNS(_tds__SetDNS* tds__SetDNS, _tds__SetDNSResponse& tds__SetDNSResponse);

//gsoap tds service method-action: GetNTP http://www.onvif.org/ver10/device/wsdl/GetNTP
int __tds__GetNTP(_tds__GetNTP* tds__GetNTP, _tds__GetNTPResponse& tds__GetNTPResponse);

//gsoap tds service method-action: GetNetworkInterfaces http://www.onvif.org/ver10/device/wsdl/GetNetworkInterfaces
int __tds__GetNetworkInterfaces(_tds__GetNetworkInterfaces* tds__GetNetworkInterfaces,
                                _tds__GetNetworkInterfacesResponse& tds__GetNetworkInterfacesResponse);

//gsoap tds service method-action: SetNetworkInterfaces http://www.onvif.org/ver10/device/wsdl/SetNetworkInterfaces
int __tds__SetNetworkInterfaces(_tds__SetNetworkInterfaces* tds__SetNetworkInterfaces,
                                _tds__SetNetworkInterfacesResponse& tds__SetNetworkInterfacesResponse);

//gsoap tds service method-action: GetNetworkProtocols http://www.onvif.org/ver10/device/wsdl/GetNetworkProtocols
int __tds__GetNetworkProtocols(_tds__GetNetworkProtocols* tds__GetNetworkProtocols,
                               _tds__GetNetworkProtocolsResponse& tds__GetNetworkProtocolsResponse);

//gsoap tds service method-action: SetNetworkProtocols http://www.onvif.org/ver10/device/wsdl/SetNetworkProtocols
int __tds__SetNetworkProtocols(_tds__SetNetworkProtocols* tds__SetNetworkProtocols,
                               _tds__SetNetworkProtocolsResponse& tds__SetNetworkProtocolsResponse);

//gsoap tds service method-action: GetNetworkDefaultGateway http://www.onvif.org/ver10/device/wsdl/GetNetworkDefaultGateway
int __tds__GetNetworkDefaultGateway(_tds__GetNetworkDefaultGateway* tds__GetNetworkDefaultGateway,
                                    _tds__GetNetworkDefaultGatewayResponse& tds__GetNetworkDefaultGatewayResponse);

//gsoap tds service method-action: SetNetworkDefaultGateway http://www.onvif.org/ver10/device/wsdl/SetNetworkDefaultGateway
int __tds__SetNetworkDefaultGateway(_tds__SetNetworkDefaultGateway* tds__SetNetworkDefaultGateway,
                                    _tds__SetNetworkDefaultGatewayResponse& tds__SetNetworkDefaultGatewayResponse);

//gsoap tds service method-action: GetRelayOutputs http://www.onvif.org/ver10/device/wsdl/GetRelayOutputs
int __tds__GetRelayOutputs(_tds__GetRelayOutputs* tds__GetRelayOutputs,
                           _tds__GetRelayOutputsResponse& tds__GetRelayOutputsResponse);

//gsoap tds service method-action: SetRelayOutputSettings http://www.onvif.org/ver10/device/wsdl/SetRelayOutputSettings
int __tds__SetRelayOutputSettings(_tds__SetRelayOutputSettings* tds__SetRelayOutputSettings,
                                  _tds__SetRelayOutputSettingsResponse& tds__SetRelayOutputSettingsResponse);

//gsoap tds service method-action: SetRelayOutputState http://www.onvif.org/ver10/device/wsdl/SetRelayOutputState
int __tds__SetRelayOutputState(_tds__SetRelayOutputState* tds__SetRelayOutputState,
                               _tds__SetRelayOutputStateResponse& tds__SetRelayOutputStateResponse);

//gsoap tds service method-action: StartFirmwareUpgrade http://www.onvif.org/ver10/device/wsdl/StartFirmwareUpgrade
int __tds__StartFirmwareUpgrade(_tds__StartFirmwareUpgrade* tds__StartFirmwareUpgrade,
                                _tds__StartFirmwareUpgradeResponse& tds__StartFirmwareUpgradeResponse);
