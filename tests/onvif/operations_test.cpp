// Every operation on its proxy, the requests that the library sends held against the official schemas, and
// the captured answers of real cameras read back. The last two need the reference folder named by
// QUORIX_REFERENCE (its bin/validate-soap, onvif-schemas/ and captures/) and are skipped without it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "onvif/operations.h"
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

namespace fs = std::filesystem;

// Binary mode keeps line ends as they are in the file. A file that cannot be opened gives an empty
// string, just as an empty file does, so callers cannot tell the two apart.
std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Missing parent folders are created first, because opening a file does not create them. The
// temporary stream is closed at the end of its statement, so the text is on disk when another
// program is started afterwards.
void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// An unset variable and an empty one both give an empty path, which the tests take as the sign to
// skip.
fs::path Reference() {
  const char* folder = std::getenv("QUORIX_REFERENCE");
  return folder && *folder ? fs::path(folder) : fs::path();
}

// The first element inside the SOAP body of an envelope that gSOAP wrote.
std::string BodyElement(const std::string& envelope) {
  // The search is for the exact opening tag without attributes, and the added 1 steps over the
  // bracket that opens the next element, so nothing may stand between the two tags. From a body
  // that holds <tds:GetDNS/> the result is tds:GetDNS. Without such a body tag the result is
  // empty.
  const auto body = envelope.find("<SOAP-ENV:Body>");
  if (body == std::string::npos) return {};
  const auto start = body + std::string_view("<SOAP-ENV:Body>").size() + 1;
  // The name ends at a space if attributes follow, at a slash if the element is empty, and at the
  // closing bracket otherwise.
  return envelope.substr(start, envelope.find_first_of(" />", start) - start);
}

// Needs no reference folder, so it checks the whole table on every machine: the request element,
// the SOAP 1.2 namespace and the presence of an action.
TEST(Operations, EachSendsItsRequestElementAndReadsItsResponseElement) {
  for (const Operation& operation : Operations()) {
    SCOPED_TRACE(std::string(operation.service) + " " + std::string(operation.name));
    // For tds:GetDNS this is an empty tds:GetDNSResponse element. A call returns SOAP_OK only if
    // the proxy expects that very element, so the check also covers the response side of the row.
    const std::string answer = "<" + std::string(operation.element) + "Response/>";
    SentRequest sent;
    EXPECT_EQ(operation.send(HttpAnswer(Envelope(answer)), &sent), SOAP_OK);
    EXPECT_EQ(BodyElement(sent.envelope), operation.element);
    EXPECT_NE(sent.envelope.find("xmlns:SOAP-ENV=\"http://www.w3.org/2003/05/soap-envelope\""),
              std::string::npos);
    EXPECT_FALSE(sent.action.empty());
  }
}

// The soapAction of an operation in the official service description, found by text.
std::string OfficialAction(std::string_view service, std::string_view name) {
  // The plus service is left out, so for it, as for an unknown service, the function returns an
  // empty string. The map is built on the first call and then kept.
  static const std::map<std::string_view, std::string_view> kFiles = {
      {"device", "devicemgmt.wsdl"}, {"deviceio", "deviceio.wsdl"}, {"media", "media.wsdl"},
      {"media2", "media2.wsdl"},     {"imaging", "imaging.wsdl"},   {"ptz", "ptz.wsdl"},
      {"events", "event.wsdl"}};
  const auto file = kFiles.find(service);
  if (file == kFiles.end()) return {};
  // The file is read again for each operation. If it is missing, the text is empty and so is the
  // action, which makes the comparison in the test fail instead of skipping it.
  const std::string wsdl = ReadFile(Reference() / "onvif-schemas" / std::string(file->second));
  const std::string opening = "<wsdl:operation name=\"" + std::string(name) + "\">";
  // A WSDL names an operation more than once: in the port type, which has no soapAction, and again
  // in the binding, which has one. The loop therefore goes on to the next hit until an action is
  // found.
  for (auto at = wsdl.find(opening); at != std::string::npos; at = wsdl.find(opening, at + 1)) {
    const auto end = wsdl.find("</wsdl:operation>", at);
    const auto action = wsdl.find("soapAction=\"", at);
    // The next soapAction in the text may belong to a later operation, so it counts only if it
    // comes before the end tag of this one. If there is none at all, npos is not less than a found
    // end and the hit is passed over as well.
    if (action < end) {
      const auto start = action + std::string_view("soapAction=\"").size();
      return wsdl.substr(start, wsdl.find('"', start) - start);
    }
  }
  return {};
}

TEST(Operations, ActionsAreThoseOfTheOfficialDescriptions) {
  if (Reference().empty()) GTEST_SKIP() << "QUORIX_REFERENCE names no reference folder";
  for (const Operation& operation : Operations()) {
    if (operation.service == "plus") continue;  // the maker's service has no official description
    SCOPED_TRACE(std::string(operation.service) + " " + std::string(operation.name));
    SentRequest sent;
    // The result is not checked here, because the earlier test does that and the action is
    // recorded either way.
    operation.send(HttpAnswer(Envelope("<" + std::string(operation.element) + "Response/>")), &sent);
    EXPECT_EQ(sent.action, OfficialAction(operation.service, operation.name));
  }
}

// --- Requests as the library fills them.

struct NamedRequest {
  // Also the stem of the file that the request is written to, so it must be unique over all four
  // lists; a repeated name would overwrite the earlier request.
  std::string name;
  SentRequest sent;
};

// The gSOAP types point to their optional and nested parts, and here those parts are locals of
// each block. SendRequest writes the envelope before it returns and hands back strings, so nothing
// in the result points to a local once its block ends. Keep each part declared in the same block
// as the request that uses it.
std::vector<NamedRequest> DeviceRequests() {
  std::vector<NamedRequest> out;
  {
    tt__Time time;
    time.Hour = 7;
    time.Minute = 8;
    time.Second = 9;
    tt__Date date;
    date.Year = 2024;
    date.Month = 3;
    date.Day = 5;
    tt__DateTime utc;
    utc.Time = &time;
    utc.Date = &date;
    tt__TimeZone zone;
    // In a POSIX time zone the number counts hours west of Greenwich, so CST-8 lies 8 hours ahead
    // of UTC: 07:08:09 UTC is 15:08:09 there.
    zone.TZ = "CST-8";
    _tds__SetSystemDateAndTime request;
    request.DateTimeType = tt__SetDateTimeType::Manual;
    request.TimeZone = &zone;
    request.UTCDateTime = &utc;
    out.push_back(
        {"device-SetSystemDateAndTime", SendRequest(&DeviceBindingProxy::SetSystemDateAndTime, request)});
  }
  {
    _tds__GetCapabilities request;
    request.Category.push_back(tt__CapabilityCategory::All);
    out.push_back({"device-GetCapabilities", SendRequest(&DeviceBindingProxy::GetCapabilities, request)});
  }
  {
    _tds__GetServices request;
    request.IncludeCapability = true;
    out.push_back({"device-GetServices", SendRequest(&DeviceBindingProxy::GetServices, request)});
  }
  {
    tt__PrefixedIPv4Address address;
    address.Address = "192.168.1.64";
    address.PrefixLength = 24;
    bool enabled = true;
    // Optional flags are pointers, so each needs a variable to point to. A pointer to false still
    // writes the element, whereas a null pointer leaves it out, and the camera would not be told
    // to turn DHCP off.
    bool dhcp = false;
    tt__IPv4NetworkInterfaceSetConfiguration ipv4;
    ipv4.Enabled = &enabled;
    ipv4.Manual.push_back(&address);
    ipv4.DHCP = &dhcp;
    tt__NetworkInterfaceSetConfiguration settings;
    // The same variable also serves the IPv4 part, so changing it switches both elements.
    settings.Enabled = &enabled;
    settings.IPv4 = &ipv4;
    _tds__SetNetworkInterfaces request;
    request.InterfaceToken = "eth0";
    request.NetworkInterface = &settings;
    out.push_back(
        {"device-SetNetworkInterfaces", SendRequest(&DeviceBindingProxy::SetNetworkInterfaces, request)});
  }
  {
    tt__IPv4Address text = "192.168.1.1";
    tt__IPAddress server;
    // Type has to agree with the address member that is set, since IPv4 and IPv6 addresses have a
    // pointer each.
    server.Type = tt__IPType::IPv4;
    server.IPv4Address = &text;
    _tds__SetDNS request;
    request.DNSManual.push_back(&server);
    out.push_back({"device-SetDNS", SendRequest(&DeviceBindingProxy::SetDNS, request)});
  }
  {
    tt__NetworkProtocol http;
    http.Name = tt__NetworkProtocolType::HTTP;
    http.Enabled = true;
    // Ports form a list, as one protocol may listen on several, so the single port is appended and
    // not assigned.
    http.Port.push_back(8080);
    _tds__SetNetworkProtocols request;
    request.NetworkProtocols.push_back(&http);
    out.push_back(
        {"device-SetNetworkProtocols", SendRequest(&DeviceBindingProxy::SetNetworkProtocols, request)});
  }
  {
    _tds__SetNetworkDefaultGateway request;
    request.IPv4Address.push_back("192.168.1.254");
    out.push_back({"device-SetNetworkDefaultGateway",
                   SendRequest(&DeviceBindingProxy::SetNetworkDefaultGateway, request)});
  }
  {
    // The password is optional and held by pointer, while the user name is a plain string. Both
    // requests below point to the same user, so a change to it shows in CreateUsers and SetUser
    // alike.
    std::string password = "Op3rator!";
    tt__User user;
    user.Username = "operator1";
    user.Password = &password;
    user.UserLevel = tt__UserLevel::Operator;
    _tds__CreateUsers create;
    create.User.push_back(&user);
    out.push_back({"device-CreateUsers", SendRequest(&DeviceBindingProxy::CreateUsers, create)});
    _tds__SetUser set;
    set.User.push_back(&user);
    out.push_back({"device-SetUser", SendRequest(&DeviceBindingProxy::SetUser, set)});
    _tds__DeleteUsers remove;
    // Deletion takes bare names and not user objects.
    remove.Username.push_back("operator1");
    out.push_back({"device-DeleteUsers", SendRequest(&DeviceBindingProxy::DeleteUsers, remove)});
  }
  {
    tt__RelayOutputSettings settings;
    // A monostable relay falls back to its idle state after the delay, so DelayTime has a meaning
    // only together with this mode.
    settings.Mode = tt__RelayMode::Monostable;
    settings.DelayTime = 5000;
    settings.IdleState = tt__RelayIdleState::open;
    _tds__SetRelayOutputSettings request;
    request.RelayOutputToken = "AlarmOut_0";
    request.Properties = &settings;
    out.push_back(
        {"device-SetRelayOutputSettings", SendRequest(&DeviceBindingProxy::SetRelayOutputSettings, request)});
    _tds__SetRelayOutputState state;
    state.RelayOutputToken = "AlarmOut_0";
    state.LogicalState = tt__RelayLogicalState::active;
    out.push_back(
        {"device-SetRelayOutputState", SendRequest(&DeviceBindingProxy::SetRelayOutputState, state)});
  }
  {
    _tds__SetSystemFactoryDefault request;
    // The reset and the reboot below go into the Wire of a temporary proxy, so no device acts on
    // them.
    request.FactoryDefault = tt__FactoryDefaultType::Hard;
    out.push_back({"device-SetSystemFactoryDefault",
                   SendRequest(&DeviceBindingProxy::SetSystemFactoryDefault, request)});
    _tds__SetScopes scopes;
    // A scope is a URI and cannot contain a space, so the name Gate North is sent with %20 in its
    // place.
    scopes.Scopes.push_back("onvif://www.onvif.org/name/Gate%20North");
    out.push_back({"device-SetScopes", SendRequest(&DeviceBindingProxy::SetScopes, scopes)});
    _tds__SystemReboot reboot;
    out.push_back({"device-SystemReboot", SendRequest(&DeviceBindingProxy::SystemReboot, reboot)});
  }
  {
    _tmd__GetDigitalInputs inputs;
    out.push_back(
        {"deviceio-GetDigitalInputs", SendRequest(&DeviceIOBindingProxy::GetDigitalInputs, inputs)});
    // The request type comes from the device namespace although the DeviceIO proxy sends it, which
    // agrees with the deviceio row for GetRelayOutputs in the table.
    _tds__GetRelayOutputs relays;
    out.push_back({"deviceio-GetRelayOutputs", SendRequest(&DeviceIOBindingProxy::GetRelayOutputs, relays)});
  }
  return out;
}

// Covers both media services. The blocks with trt types go through MediaBindingProxy and those
// with tr2 types through Media2BindingProxy, and the same names in both, such as GetStreamUri, are
// kept apart by the prefix of the request name.
std::vector<NamedRequest> MediaRequests() {
  std::vector<NamedRequest> out;
  {
    tt__Transport transport;
    transport.Protocol = tt__TransportProtocol::RTSP;
    tt__StreamSetup setup;
    setup.Stream = tt__StreamType::RTP_Unicast;
    setup.Transport = &transport;
    _trt__GetStreamUri request;
    request.StreamSetup = &setup;
    request.ProfileToken = "profile_1";
    out.push_back({"media-GetStreamUri", SendRequest(&MediaBindingProxy::GetStreamUri, request)});
  }
  {
    tt__VideoResolution resolution;
    resolution.Width = 1920;
    resolution.Height = 1080;
    tt__VideoRateControl rate;
    rate.FrameRateLimit = 25;
    rate.EncodingInterval = 1;
    rate.BitrateLimit = 4096;
    tt__H264Configuration h264;
    // Counted in frames: 50 frames at the limit of 25 per second give one key frame every 2
    // seconds.
    h264.GovLength = 50;
    h264.H264Profile = tt__H264Profile::High;
    tt__IPv4Address group = "0.0.0.0";
    tt__IPAddress address;
    // Just the address is set. Type, port and TTL keep the values that the constructors gave them,
    // unlike in the audio request below.
    address.IPv4Address = &group;
    tt__MulticastConfiguration multicast;
    multicast.Address = &address;
    tt__VideoEncoderConfiguration configuration;
    configuration.token = "vec_1";
    configuration.Name = "VideoEncoder_1";
    configuration.UseCount = 1;
    configuration.Encoding = tt__VideoEncoding::H264;
    configuration.Resolution = &resolution;
    configuration.Quality = 4.0f;
    configuration.RateControl = &rate;
    configuration.H264 = &h264;
    configuration.Multicast = &multicast;
    configuration.SessionTimeout = 60000;
    _trt__SetVideoEncoderConfiguration request;
    request.Configuration = &configuration;
    request.ForcePersistence = true;
    out.push_back({"media-SetVideoEncoderConfiguration",
                   SendRequest(&MediaBindingProxy::SetVideoEncoderConfiguration, request)});
  }
  {
    tt__IPv6Address group = "ff15::1";
    tt__IPAddress address;
    // Set by hand to go with IPv6Address, the pointer filled in on the next line.
    address.Type = tt__IPType::IPv6;
    address.IPv6Address = &group;
    tt__MulticastConfiguration multicast;
    multicast.Address = &address;
    multicast.Port = 5004;
    multicast.TTL = 1;
    tt__AudioEncoderConfiguration configuration;
    configuration.token = "aec_1";
    configuration.Name = "AudioEncoder_1";
    configuration.Encoding = tt__AudioEncoding::G711;
    // In kbit/s, with the sample rate below in kHz. The two belong together for G.711: 8000
    // samples a second of 8 bits each make 64 kbit/s.
    configuration.Bitrate = 64;
    configuration.SampleRate = 8;
    configuration.Multicast = &multicast;
    _trt__SetAudioEncoderConfiguration request;
    request.Configuration = &configuration;
    out.push_back({"media-SetAudioEncoderConfiguration",
                   SendRequest(&MediaBindingProxy::SetAudioEncoderConfiguration, request)});
  }
  {
    std::string token = "vec_1";
    _trt__GetVideoEncoderConfigurationOptions request;
    // The profile token is left unset here, while the audio request below sets both tokens, so the
    // optional element is covered in both states.
    request.ConfigurationToken = &token;
    out.push_back({"media-GetVideoEncoderConfigurationOptions",
                   SendRequest(&MediaBindingProxy::GetVideoEncoderConfigurationOptions, request)});
    std::string profile = "profile_1";
    std::string decoder = "adc_1";
    _trt__GetAudioDecoderConfigurationOptions audio;
    audio.ConfigurationToken = &decoder;
    audio.ProfileToken = &profile;
    out.push_back({"media-GetAudioDecoderConfigurationOptions",
                   SendRequest(&MediaBindingProxy::GetAudioDecoderConfigurationOptions, audio)});
  }
  {
    _trt__AddPTZConfiguration request;
    request.ProfileToken = "profile_1";
    request.ConfigurationToken = "ptz_1";
    out.push_back(
        {"media-AddPTZConfiguration", SendRequest(&MediaBindingProxy::AddPTZConfiguration, request)});
    _trt__CreateProfile create;
    create.Name = "ProfileName";
    out.push_back({"media-CreateProfile", SendRequest(&MediaBindingProxy::CreateProfile, create)});
    _trt__SetSynchronizationPoint key;
    key.ProfileToken = "profile_1";
    out.push_back(
        {"media-SetSynchronizationPoint", SendRequest(&MediaBindingProxy::SetSynchronizationPoint, key)});
    _trt__GetSnapshotUri snapshot;
    snapshot.ProfileToken = "profile_1";
    out.push_back({"media-GetSnapshotUri", SendRequest(&MediaBindingProxy::GetSnapshotUri, snapshot)});
  }
  {
    _tr2__GetProfiles request;
    // Media2 uses plain strings where the first media service has enumerations, here and for
    // Protocol and Encoding below. The compiler cannot catch a misspelt value.
    request.Type.push_back("All");
    out.push_back({"media2-GetProfiles", SendRequest(&Media2BindingProxy::GetProfiles, request)});
    _tr2__GetStreamUri uri;
    uri.Protocol = "RTSP";
    uri.ProfileToken = "profile_1";
    out.push_back({"media2-GetStreamUri", SendRequest(&Media2BindingProxy::GetStreamUri, uri)});
  }
  {
    tt__VideoResolution2 resolution;
    resolution.Width = 2592;
    resolution.Height = 1944;
    bool constant = true;
    tt__VideoRateControl2 rate;
    // The frame rate is a floating-point number in this version, where the H.264 request above
    // uses a whole number.
    rate.FrameRateLimit = 12.0f;
    rate.BitrateLimit = 6144;
    rate.ConstantBitRate = &constant;
    int gov = 50;
    std::string profile = "High";
    tt__VideoEncoder2Configuration configuration;
    configuration.token = "video_encoder_config";
    configuration.Name = "video_encoder_config";
    configuration.UseCount = 1;
    configuration.Encoding = "H265";
    configuration.Resolution = &resolution;
    configuration.RateControl = &rate;
    configuration.Quality = 5.0f;
    // The length sits in the configuration itself and is optional, not in a part for each codec.
    // At 12 frames per second, 50 frames last a little over 4 seconds.
    configuration.GovLength = &gov;
    configuration.Profile = &profile;
    _tr2__SetVideoEncoderConfiguration request;
    request.Configuration = &configuration;
    out.push_back({"media2-SetVideoEncoderConfiguration",
                   SendRequest(&Media2BindingProxy::SetVideoEncoderConfiguration, request)});
  }
  {
    std::string token = "AudioSourceToken_1";
    tr2__ConfigurationRef reference;
    reference.Type = "AudioSource";
    // The token of a reference is optional and held by pointer, unlike the Type above it.
    reference.Token = &token;
    _tr2__AddConfiguration request;
    request.ProfileToken = "profile_1";
    request.Configuration.push_back(&reference);
    out.push_back({"media2-AddConfiguration", SendRequest(&Media2BindingProxy::AddConfiguration, request)});
    std::string encoder = "video_encoder_config";
    std::string profile = "profile_1";
    tr2__GetConfiguration options;
    options.ConfigurationToken = &encoder;
    options.ProfileToken = &profile;
    out.push_back({"media2-GetVideoEncoderConfigurationOptions",
                   SendRequest(&Media2BindingProxy::GetVideoEncoderConfigurationOptions, options)});
    // The same request type serves several operations, so the method pointer alone decides what is
    // sent. Left untouched, it produces a request without either token.
    tr2__GetConfiguration sources;
    out.push_back({"media2-GetVideoSourceConfigurations",
                   SendRequest(&Media2BindingProxy::GetVideoSourceConfigurations, sources)});
  }
  return out;
}

std::vector<NamedRequest> ImagingAndPtzRequests() {
  std::vector<NamedRequest> out;
  {
    // Each setting is optional and held by pointer, so each needs its own variable. The gain of 0
    // is therefore really sent as a value, which is different from leaving the element out.
    float brightness = 50.0f;
    float saturation = 40.0f;
    float contrast = 55.0f;
    float sharpness = 7.0f;
    float iris = -4.0f;
    float gain = 0.0f;
    tt__Exposure20 exposure;
    // Gain and iris are fixed values, which fit manual exposure and not the automatic mode.
    exposure.Mode = tt__ExposureMode::MANUAL;
    exposure.Gain = &gain;
    exposure.Iris = &iris;
    tt__IrCutFilterMode ircut = tt__IrCutFilterMode::AUTO;
    tt__ImagingSettings20 settings;
    settings.Brightness = &brightness;
    settings.ColorSaturation = &saturation;
    settings.Contrast = &contrast;
    settings.Exposure = &exposure;
    settings.IrCutFilter = &ircut;
    settings.Sharpness = &sharpness;
    _timg__SetImagingSettings request;
    request.VideoSourceToken = "video_source";
    request.ImagingSettings = &settings;
    out.push_back(
        {"imaging-SetImagingSettings", SendRequest(&ImagingBindingProxy::SetImagingSettings, request)});
  }
  {
    float speed = 100.0f;
    tt__RelativeFocus relative;
    relative.Distance = 2.0f;
    relative.Speed = &speed;
    tt__ContinuousFocus continuous;
    continuous.Speed = 0.25f;
    tt__FocusMove focus;
    // Relative and continuous movement are both filled in, so this one envelope has the schema
    // check both elements. The speed is optional in the first and required in the second, hence
    // the pointer in one and the plain value in the other.
    focus.Relative = &relative;
    focus.Continuous = &continuous;
    _timg__Move request;
    request.VideoSourceToken = "video_source";
    request.Focus = &focus;
    out.push_back({"imaging-Move", SendRequest(&ImagingBindingProxy::Move, request)});
    _timg__Stop stop;
    stop.VideoSourceToken = "video_source";
    out.push_back({"imaging-Stop", SendRequest(&ImagingBindingProxy::Stop, stop)});
    _timg__GetOptions options;
    options.VideoSourceToken = "video_source";
    out.push_back({"imaging-GetOptions", SendRequest(&ImagingBindingProxy::GetOptions, options)});
  }
  {
    // ContinuousMove takes speeds, so it needs the velocity spaces, while AbsoluteMove below takes
    // the position spaces. To the schema both are plain URIs, so a mix-up would pass the
    // validation.
    std::string pan_space = "http://www.onvif.org/ver10/tptz/PanTiltSpaces/VelocityGenericSpace";
    std::string zoom_space = "http://www.onvif.org/ver10/tptz/ZoomSpaces/VelocityGenericSpace";
    tt__Vector2D pan_tilt;
    // x is pan and y is tilt. With 0 and 1 the camera tilts at full speed without panning, and
    // zooms at a quarter of its speed.
    pan_tilt.x = 0.0f;
    pan_tilt.y = 1.0f;
    pan_tilt.space = &pan_space;
    tt__Vector1D zoom;
    zoom.x = 0.25f;
    zoom.space = &zoom_space;
    tt__PTZSpeed velocity;
    velocity.PanTilt = &pan_tilt;
    velocity.Zoom = &zoom;
    _tptz__ContinuousMove request;
    request.ProfileToken = "profile_1";
    request.Velocity = &velocity;
    out.push_back({"ptz-ContinuousMove", SendRequest(&PTZBindingProxy::ContinuousMove, request)});
  }
  {
    // Both flags are sent, and together they say that pan and tilt stop while the zoom runs on.
    bool pan_tilt = true;
    bool zoom = false;
    _tptz__Stop request;
    request.ProfileToken = "profile_1";
    request.PanTilt = &pan_tilt;
    request.Zoom = &zoom;
    out.push_back({"ptz-Stop", SendRequest(&PTZBindingProxy::Stop, request)});
  }
  {
    std::string pan_space = "http://www.onvif.org/ver10/tptz/PanTiltSpaces/PositionGenericSpace";
    std::string zoom_space = "http://www.onvif.org/ver10/tptz/ZoomSpaces/PositionGenericSpace";
    tt__Vector2D pan_tilt;
    // Generic pan and tilt positions run from -1 to 1, so -0.5 is a quarter of the way along the
    // pan range. Generic zoom positions run from 0 to 1.
    pan_tilt.x = -0.5f;
    pan_tilt.y = 0.25f;
    pan_tilt.space = &pan_space;
    tt__Vector1D zoom;
    zoom.x = 0.1f;
    zoom.space = &zoom_space;
    tt__PTZVector position;
    position.PanTilt = &pan_tilt;
    position.Zoom = &zoom;
    _tptz__AbsoluteMove request;
    request.ProfileToken = "profile_1";
    request.Position = &position;
    out.push_back({"ptz-AbsoluteMove", SendRequest(&PTZBindingProxy::AbsoluteMove, request)});
  }
  {
    // No space is given for either vector this time, so the request is also checked without that
    // attribute.
    tt__Vector2D pan_tilt;
    pan_tilt.x = 1.0f;
    pan_tilt.y = 1.0f;
    tt__Vector1D zoom;
    zoom.x = 1.0f;
    tt__PTZSpeed speed;
    speed.PanTilt = &pan_tilt;
    speed.Zoom = &zoom;
    _tptz__GotoPreset request;
    request.ProfileToken = "profile_1";
    request.PresetToken = "3";
    request.Speed = &speed;
    out.push_back({"ptz-GotoPreset", SendRequest(&PTZBindingProxy::GotoPreset, request)});
    std::string name = "3";
    _tptz__SetPreset set;
    set.ProfileToken = "profile_1";
    // This is the optional name of a preset. Its token stays unset, which asks the camera to
    // create a new preset, whereas GotoPreset and RemovePreset must name an existing one by its
    // token.
    set.PresetName = &name;
    out.push_back({"ptz-SetPreset", SendRequest(&PTZBindingProxy::SetPreset, set)});
    _tptz__RemovePreset remove;
    remove.ProfileToken = "profile_1";
    remove.PresetToken = "3";
    out.push_back({"ptz-RemovePreset", SendRequest(&PTZBindingProxy::RemovePreset, remove)});
    _tptz__GetConfigurationOptions options;
    options.ConfigurationToken = "ptz_1";
    out.push_back(
        {"ptz-GetConfigurationOptions", SendRequest(&PTZBindingProxy::GetConfigurationOptions, options)});
  }
  return out;
}

// These requests go out without the addressing and security headers, which have a test of their
// own. None of them points to a local part, so they need no separate blocks.
std::vector<NamedRequest> EventRequests() {
  std::vector<NamedRequest> out;
  _tev__CreatePullPointSubscription subscribe;
  out.push_back({"events-CreatePullPointSubscription",
                 SendRequest(&PullPointSubscriptionBindingProxy::CreatePullPointSubscription, subscribe)});
  _tev__PullMessages pull;
  pull.Timeout = 3000;
  pull.MessageLimit = 4;
  out.push_back({"events-PullMessages", SendRequest(&PullPointSubscriptionBindingProxy::PullMessages, pull)});
  _wsnt__Renew renew;
  // A string and not a number, because WS-Notification accepts either a duration or a point in
  // time here. PT60S is a duration of 60 seconds.
  renew.TerminationTime = "PT60S";
  out.push_back({"events-Renew", SendRequest(&PullPointSubscriptionBindingProxy::Renew, renew)});
  _wsnt__Unsubscribe unsubscribe;
  out.push_back(
      {"events-Unsubscribe", SendRequest(&PullPointSubscriptionBindingProxy::Unsubscribe, unsubscribe)});
  _tev__SetSynchronizationPoint sync;
  out.push_back({"events-SetSynchronizationPoint",
                 SendRequest(&PullPointSubscriptionBindingProxy::SetSynchronizationPoint, sync)});
  return out;
}

// Runs in three stages: each envelope must have a body element, then the envelopes are kept if a
// folder is asked for, and last they are validated. The first two work without the reference
// folder, so the skip has to stay below them.
TEST(Requests, PassTheOfficialSchemas) {
  std::vector<NamedRequest> requests;
  for (auto* make : {DeviceRequests, MediaRequests, ImagingAndPtzRequests, EventRequests}) {
    // The list returned by make() lives until the loop ends, so its entries can be moved out
    // instead of copied.
    for (auto& request : make()) requests.push_back(std::move(request));
  }
  for (const auto& request : requests) {
    // Stops at the first request without a body element, before anything is written, and names it.
    ASSERT_FALSE(BodyElement(request.sent.envelope).empty()) << request.name;
  }
  // The conformance run validates every request that the tests make the library send.
  if (const char* keep = std::getenv("QUORIX_CONFORMANCE_DIR"); keep && *keep) {
    for (const auto& request : requests) {
      WriteFile(fs::path(keep) / "requests" / "bindings" / (request.name + ".xml"), request.sent.envelope);
    }
  }
  if (Reference().empty()) GTEST_SKIP() << "QUORIX_REFERENCE names no reference folder";
  const fs::path folder = fs::temp_directory_path() / ("quorix-requests-" + std::to_string(std::rand()));
  // The validator is given a folder, so each request becomes a file of its own and a message can
  // refer to it by name.
  for (const auto& request : requests) WriteFile(folder / (request.name + ".xml"), request.sent.envelope);
  const fs::path report = folder / "report.txt";
  // The quotes keep paths with spaces in one piece. The redirection of errors has to come after
  // that of the output, or the error messages would miss the report.
  const std::string command = "\"" + (Reference() / "bin" / "validate-soap").string() + "\" \"" +
                              folder.string() + "\" > \"" + report.string() + "\" 2>&1";
  const int result = std::system(command.c_str());
  // The report is read only on failure and must be read before the folder is removed below. EXPECT
  // does not end the test, so the folder goes away after a failure too.
  EXPECT_EQ(result, 0) << ReadFile(report);
  fs::remove_all(folder);
}

TEST(Requests, CapturedAnswersOfRealCamerasAreRead) {
  if (Reference().empty()) GTEST_SKIP() << "QUORIX_REFERENCE names no reference folder";
  const fs::path captures = Reference() / "captures";
  int read = 0;
  for (const auto& entry : fs::recursive_directory_iterator(captures)) {
    if (entry.path().extension() != ".xml") continue;
    // The folder directly above the file gives the service and the file name gives the operation,
    // however deep the folders are nested: ptz/GetStatus.xml is looked up as ptz and GetStatus.
    const std::string service = entry.path().parent_path().filename().string();
    const std::string name = entry.path().stem().string();
    SCOPED_TRACE(fs::relative(entry.path(), captures).string());
    const Operation* operation = FindOperation(service, name);
    if (!operation) {
      // An answer without a row in the table is a failure and not a skip, but the loop goes on, so
      // one run reports all of them.
      ADD_FAILURE() << "no operation for this answer";
      continue;
    }
    // The request is of no interest here, hence the null. What counts is that the proxy can parse
    // the whole captured answer.
    EXPECT_EQ(operation->send(HttpAnswer(ReadFile(entry.path())), nullptr), SOAP_OK);
    ++read;
  }
  // Without this check, a captures folder that holds no XML files would pass without testing
  // anything.
  EXPECT_GT(read, 0);
}

}  // namespace
}  // namespace quorix::test
