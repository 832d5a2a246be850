/*
 * Turns typed gSOAP proxy calls into a flat constant table that tests can walk or search by
 * service and name. Each row holds a plain function pointer to an instance of one template, which
 * fixes the proxy method at compile time and so hides its request and response types. Calling that
 * pointer builds a new proxy, queues the given HTTP answer on a Wire, sends a default request and
 * copies out what was sent. The table is read-only and calls share no proxy, so they can be made
 * in any order.
 */
#include "onvif/operations.h"

#include "onvif/wire.h"
#include "soapDeviceBindingProxy.h"
#include "soapDeviceIOBindingProxy.h"
#include "soapImagingBindingProxy.h"
#include "soapMedia2BindingProxy.h"
#include "soapMediaBindingProxy.h"
#include "soapPTZBindingProxy.h"
#include "soapPlusBindingProxy.h"
#include "soapPullPointSubscriptionBindingProxy.h"

namespace quorix::test {
namespace {

// Picks the two-argument form of an operation out of the proxy's overloads.
template <class Proxy, class Request, class Response>
constexpr auto Simple(int (Proxy::*operation)(Request*, Response&)) {
  // The work is done by the parameter type: given the address of an overloaded method, the
  // compiler can deduce the three types from just the overload that takes a Request pointer and a
  // Response reference. The pointer comes back unchanged. It has to be constexpr because the
  // result is used as a template argument, and if no overload or more than one fitted, the table
  // row would not compile.
  return operation;
}

// One body serves every row, because proxy, request and response types are all deduced from the
// method pointer. The gSOAP result is returned rather than checked, so that each test decides what
// counts as success.
template <class Proxy, class Request, class Response>
int SendDefault(int (Proxy::*operation)(Request*, Response&), const std::string& http_answer,
                SentRequest* sent) {
  // A new proxy for each call keeps headers, errors and parsed data of one operation away from the
  // next. The Wire is declared after the proxy and is therefore destroyed first, while the context
  // it was given still exists.
  Proxy proxy("http://192.0.2.10/onvif/service");
  Wire wire(proxy.soap);
  // The answer has to be in place before the call below, which sends the request and reads the
  // response in one go.
  wire.Answer(http_answer);
  Request request;
  Response response;
  const int result = (proxy.*operation)(&request, response);
  // A null sent means that the caller wants only the result. Otherwise the envelope and action are
  // recorded even if the call failed, and as strings of their own they outlive the proxy and the
  // Wire.
  if (sent) *sent = {wire.SentEnvelope(), wire.Action()};
  return result;
}

// The method is a template argument and not a parameter, so each instance is an ordinary function
// with exactly the signature that the send field of Operation asks for. Nothing has to be captured
// or stored beside the pointer. Two operations with the same request and response types still get
// separate instances.
template <auto kOperation>
int Send(const std::string& http_answer, SentRequest* sent) {
  return SendDefault(kOperation, http_answer, sent);
}

// Name is needed both as text and as a method name, which is why this is a macro. The values
// follow the order of the fields in Operation. The element is written out by hand because its
// prefix does not follow from the service: GetRelayOutputs under deviceio is a tds element, and
// Renew under events is a wsnt element.
#define QUORIX_OPERATION(service, Proxy, Name, element) \
  Operation { service, #Name, element, &Send<Simple(&Proxy::Name)> }

// Service and name together form the key of a row and must be unique, since a search returns the
// first match; the name alone is not enough, as GetProfiles exists in media and media2. The
// service text must also equal the folder name of the captured answers and, except for plus, a key
// of the map in OfficialAction. The tests append Response to the element to build an answer, so a
// wrong prefix makes a row fail there.
constexpr Operation kOperations[] = {
    QUORIX_OPERATION("device", DeviceBindingProxy, GetServices, "tds:GetServices"),
    QUORIX_OPERATION("device", DeviceBindingProxy, GetDeviceInformation, "tds:GetDeviceInformation"),
    QUORIX_OPERATION("device", DeviceBindingProxy, SetSystemDateAndTime, "tds:SetSystemDateAndTime"),
    QUORIX_OPERATION("device", DeviceBindingProxy, GetSystemDateAndTime, "tds:GetSystemDateAndTime"),
    QUORIX_OPERATION("device", DeviceBindingProxy, SetSystemFactoryDefault, "tds:SetSystemFactoryDefault"),
    QUORIX_OPERATION("device", DeviceBindingProxy, SystemReboot, "tds:SystemReboot"),
    QUORIX_OPERATION("device", DeviceBindingProxy, GetScopes, "tds:GetScopes"),
    QUORIX_OPERATION("device", DeviceBindingProxy, SetScopes, "tds:SetScopes"),
    QUORIX_OPERATION("device", DeviceBindingProxy, GetDiscoveryMode, "tds:GetDiscoveryMode"),
    QUORIX_OPERATION("device", DeviceBindingProxy, GetUsers, "tds:GetUsers"),
    QUORIX_OPERATION("device", DeviceBindingProxy, CreateUsers, "tds:CreateUsers"),
    QUORIX_OPERATION("device", DeviceBindingProxy, DeleteUsers, "tds:DeleteUsers"),
    QUORIX_OPERATION("device", DeviceBindingProxy, SetUser, "tds:SetUser"),
    QUORIX_OPERATION("device", DeviceBindingProxy, GetCapabilities, "tds:GetCapabilities"),
    QUORIX_OPERATION("device", DeviceBindingProxy, GetHostname, "tds:GetHostname"),
    QUORIX_OPERATION("device", DeviceBindingProxy, GetDNS, "tds:GetDNS"),
    QUORIX_OPERATION("device", DeviceBindingProxy, SetDNS, "tds:SetDNS"),
    QUORIX_OPERATION("device", DeviceBindingProxy, GetNTP, "tds:GetNTP"),
    QUORIX_OPERATION("device", DeviceBindingProxy, GetNetworkInterfaces, "tds:GetNetworkInterfaces"),
    QUORIX_OPERATION("device", DeviceBindingProxy, SetNetworkInterfaces, "tds:SetNetworkInterfaces"),
    QUORIX_OPERATION("device", DeviceBindingProxy, GetNetworkProtocols, "tds:GetNetworkProtocols"),
    QUORIX_OPERATION("device", DeviceBindingProxy, SetNetworkProtocols, "tds:SetNetworkProtocols"),
    QUORIX_OPERATION("device", DeviceBindingProxy, GetNetworkDefaultGateway, "tds:GetNetworkDefaultGateway"),
    QUORIX_OPERATION("device", DeviceBindingProxy, SetNetworkDefaultGateway, "tds:SetNetworkDefaultGateway"),
    QUORIX_OPERATION("device", DeviceBindingProxy, GetRelayOutputs, "tds:GetRelayOutputs"),
    QUORIX_OPERATION("device", DeviceBindingProxy, SetRelayOutputSettings, "tds:SetRelayOutputSettings"),
    QUORIX_OPERATION("device", DeviceBindingProxy, SetRelayOutputState, "tds:SetRelayOutputState"),
    QUORIX_OPERATION("device", DeviceBindingProxy, StartFirmwareUpgrade, "tds:StartFirmwareUpgrade"),
    QUORIX_OPERATION("deviceio", DeviceIOBindingProxy, GetRelayOutputs, "tds:GetRelayOutputs"),
    QUORIX_OPERATION("deviceio", DeviceIOBindingProxy, GetDigitalInputs, "tmd:GetDigitalInputs"),
    QUORIX_OPERATION("media", MediaBindingProxy, GetVideoSources, "trt:GetVideoSources"),
    QUORIX_OPERATION("media", MediaBindingProxy, CreateProfile, "trt:CreateProfile"),
    QUORIX_OPERATION("media", MediaBindingProxy, GetProfile, "trt:GetProfile"),
    QUORIX_OPERATION("media", MediaBindingProxy, GetProfiles, "trt:GetProfiles"),
    QUORIX_OPERATION("media", MediaBindingProxy, AddVideoEncoderConfiguration,
                     "trt:AddVideoEncoderConfiguration"),
    QUORIX_OPERATION("media", MediaBindingProxy, AddVideoSourceConfiguration,
                     "trt:AddVideoSourceConfiguration"),
    QUORIX_OPERATION("media", MediaBindingProxy, AddAudioEncoderConfiguration,
                     "trt:AddAudioEncoderConfiguration"),
    QUORIX_OPERATION("media", MediaBindingProxy, AddAudioSourceConfiguration,
                     "trt:AddAudioSourceConfiguration"),
    QUORIX_OPERATION("media", MediaBindingProxy, AddPTZConfiguration, "trt:AddPTZConfiguration"),
    QUORIX_OPERATION("media", MediaBindingProxy, AddVideoAnalyticsConfiguration,
                     "trt:AddVideoAnalyticsConfiguration"),
    QUORIX_OPERATION("media", MediaBindingProxy, AddMetadataConfiguration, "trt:AddMetadataConfiguration"),
    QUORIX_OPERATION("media", MediaBindingProxy, DeleteProfile, "trt:DeleteProfile"),
    QUORIX_OPERATION("media", MediaBindingProxy, GetVideoSourceConfigurations,
                     "trt:GetVideoSourceConfigurations"),
    QUORIX_OPERATION("media", MediaBindingProxy, GetVideoEncoderConfigurations,
                     "trt:GetVideoEncoderConfigurations"),
    QUORIX_OPERATION("media", MediaBindingProxy, GetAudioSourceConfigurations,
                     "trt:GetAudioSourceConfigurations"),
    QUORIX_OPERATION("media", MediaBindingProxy, GetAudioEncoderConfigurations,
                     "trt:GetAudioEncoderConfigurations"),
    QUORIX_OPERATION("media", MediaBindingProxy, GetVideoAnalyticsConfigurations,
                     "trt:GetVideoAnalyticsConfigurations"),
    QUORIX_OPERATION("media", MediaBindingProxy, GetMetadataConfigurations, "trt:GetMetadataConfigurations"),
    QUORIX_OPERATION("media", MediaBindingProxy, SetVideoEncoderConfiguration,
                     "trt:SetVideoEncoderConfiguration"),
    QUORIX_OPERATION("media", MediaBindingProxy, SetAudioEncoderConfiguration,
                     "trt:SetAudioEncoderConfiguration"),
    QUORIX_OPERATION("media", MediaBindingProxy, GetVideoEncoderConfigurationOptions,
                     "trt:GetVideoEncoderConfigurationOptions"),
    QUORIX_OPERATION("media", MediaBindingProxy, GetAudioEncoderConfigurationOptions,
                     "trt:GetAudioEncoderConfigurationOptions"),
    QUORIX_OPERATION("media", MediaBindingProxy, GetAudioDecoderConfigurationOptions,
                     "trt:GetAudioDecoderConfigurationOptions"),
    QUORIX_OPERATION("media", MediaBindingProxy, GetStreamUri, "trt:GetStreamUri"),
    QUORIX_OPERATION("media", MediaBindingProxy, SetSynchronizationPoint, "trt:SetSynchronizationPoint"),
    QUORIX_OPERATION("media", MediaBindingProxy, GetSnapshotUri, "trt:GetSnapshotUri"),
    QUORIX_OPERATION("media2", Media2BindingProxy, GetProfiles, "tr2:GetProfiles"),
    QUORIX_OPERATION("media2", Media2BindingProxy, AddConfiguration, "tr2:AddConfiguration"),
    QUORIX_OPERATION("media2", Media2BindingProxy, GetVideoSourceConfigurations,
                     "tr2:GetVideoSourceConfigurations"),
    QUORIX_OPERATION("media2", Media2BindingProxy, GetVideoEncoderConfigurations,
                     "tr2:GetVideoEncoderConfigurations"),
    QUORIX_OPERATION("media2", Media2BindingProxy, GetAudioSourceConfigurations,
                     "tr2:GetAudioSourceConfigurations"),
    QUORIX_OPERATION("media2", Media2BindingProxy, GetAudioEncoderConfigurations,
                     "tr2:GetAudioEncoderConfigurations"),
    QUORIX_OPERATION("media2", Media2BindingProxy, GetAnalyticsConfigurations,
                     "tr2:GetAnalyticsConfigurations"),
    QUORIX_OPERATION("media2", Media2BindingProxy, GetMetadataConfigurations,
                     "tr2:GetMetadataConfigurations"),
    QUORIX_OPERATION("media2", Media2BindingProxy, SetVideoEncoderConfiguration,
                     "tr2:SetVideoEncoderConfiguration"),
    QUORIX_OPERATION("media2", Media2BindingProxy, GetVideoEncoderConfigurationOptions,
                     "tr2:GetVideoEncoderConfigurationOptions"),
    QUORIX_OPERATION("media2", Media2BindingProxy, GetStreamUri, "tr2:GetStreamUri"),
    QUORIX_OPERATION("media2", Media2BindingProxy, SetSynchronizationPoint, "tr2:SetSynchronizationPoint"),
    QUORIX_OPERATION("media2", Media2BindingProxy, GetSnapshotUri, "tr2:GetSnapshotUri"),
    QUORIX_OPERATION("imaging", ImagingBindingProxy, GetImagingSettings, "timg:GetImagingSettings"),
    QUORIX_OPERATION("imaging", ImagingBindingProxy, SetImagingSettings, "timg:SetImagingSettings"),
    QUORIX_OPERATION("imaging", ImagingBindingProxy, GetOptions, "timg:GetOptions"),
    QUORIX_OPERATION("imaging", ImagingBindingProxy, Move, "timg:Move"),
    QUORIX_OPERATION("imaging", ImagingBindingProxy, Stop, "timg:Stop"),
    QUORIX_OPERATION("ptz", PTZBindingProxy, GetConfigurations, "tptz:GetConfigurations"),
    QUORIX_OPERATION("ptz", PTZBindingProxy, GetPresets, "tptz:GetPresets"),
    QUORIX_OPERATION("ptz", PTZBindingProxy, SetPreset, "tptz:SetPreset"),
    QUORIX_OPERATION("ptz", PTZBindingProxy, RemovePreset, "tptz:RemovePreset"),
    QUORIX_OPERATION("ptz", PTZBindingProxy, GotoPreset, "tptz:GotoPreset"),
    QUORIX_OPERATION("ptz", PTZBindingProxy, GetStatus, "tptz:GetStatus"),
    QUORIX_OPERATION("ptz", PTZBindingProxy, GetNodes, "tptz:GetNodes"),
    QUORIX_OPERATION("ptz", PTZBindingProxy, GetConfigurationOptions, "tptz:GetConfigurationOptions"),
    QUORIX_OPERATION("ptz", PTZBindingProxy, GotoHomePosition, "tptz:GotoHomePosition"),
    QUORIX_OPERATION("ptz", PTZBindingProxy, ContinuousMove, "tptz:ContinuousMove"),
    QUORIX_OPERATION("ptz", PTZBindingProxy, AbsoluteMove, "tptz:AbsoluteMove"),
    QUORIX_OPERATION("ptz", PTZBindingProxy, Stop, "tptz:Stop"),
    QUORIX_OPERATION("events", PullPointSubscriptionBindingProxy, PullMessages, "tev:PullMessages"),
    QUORIX_OPERATION("events", PullPointSubscriptionBindingProxy, SetSynchronizationPoint,
                     "tev:SetSynchronizationPoint"),
    QUORIX_OPERATION("events", PullPointSubscriptionBindingProxy, CreatePullPointSubscription,
                     "tev:CreatePullPointSubscription"),
    QUORIX_OPERATION("events", PullPointSubscriptionBindingProxy, Renew, "wsnt:Renew"),
    QUORIX_OPERATION("events", PullPointSubscriptionBindingProxy, Unsubscribe, "wsnt:Unsubscribe"),
    QUORIX_OPERATION("plus", PlusBindingProxy, GetVideoEncoderConfiguration,
                     "tpl:GetVideoEncoderConfiguration"),
    QUORIX_OPERATION("plus", PlusBindingProxy, SetVideoEncoderConfiguration,
                     "tpl:SetVideoEncoderConfiguration"),
};

#undef QUORIX_OPERATION

}  // namespace

// The span refers to the constant table itself, so it stays valid for the whole run and callers
// can keep pointers to its rows.
std::span<const Operation> Operations() { return kOperations; }

// Scans the rows in order and compares both texts exactly, including case. For ptz and Stop it
// passes the imaging row of the same name, because the service differs, and returns the ptz row.
// For plus and GetProfiles no row fits and the result is null.
const Operation* FindOperation(std::string_view service, std::string_view name) {
  for (const auto& operation : kOperations) {
    // The loop variable is a reference, so this is the address of the row in the table. With a
    // copy, the pointer would dangle as soon as the function returned.
    if (operation.service == service && operation.name == name) return &operation;
  }
  // Callers must test for null before they use send; the test over captured answers reports it as
  // a failure and goes on.
  return nullptr;
}

}  // namespace quorix::test
