// Every operation answers from the state; with a conformance folder set, requests and ordinary answers land
// there one envelope per file.
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "simulator/camera_fixture.h"

namespace quorix::sim::testing {
namespace {

// A table of SOAP requests is sent in order to one simulated camera, and each must come back with
// status 200 and exactly one matching response element. The rows share that camera's state, so a
// row may depend on what an earlier one created or changed. A second test points an environment
// variable at a temporary folder and counts what the camera writes there: requests under
// "requests", ordinary answers under "answers". A guard object sets the variable before the camera
// starts, and afterwards restores it and deletes the folder.
struct Request {
  const char* path;
  // Kept apart from the path because one path can take operations of two namespaces:
  // /onvif/deviceio gets GetDigitalInputs in its own namespace, but GetRelayOutputs and
  // SetRelayOutputState in the device one.
  const char* ns;
  // Also gives the name of the expected answer, by adding "Response". It need not be unique in the
  // table: GetServices, for one, appears twice with different contents.
  const char* operation;
  // Raw XML placed inside the operation's element, or an empty string where the operation takes no
  // arguments. The rows use the tt: prefix without declaring it themselves.
  const char* inner;
};

// One ordinary request per operation of the first set, in an order where each finds what it needs.
const Request kRequests[] = {
    {"/onvif/device_service", kDeviceNs, "GetDeviceInformation", ""},
    {"/onvif/device_service", kDeviceNs, "GetSystemDateAndTime", ""},
    {"/onvif/device_service", kDeviceNs, "SetSystemDateAndTime",
     "<DateTimeType>NTP</DateTimeType><DaylightSavings>false</DaylightSavings><TimeZone><tt:TZ>CST-8</tt:TZ></TimeZone>"},
    {"/onvif/device_service", kDeviceNs, "GetHostname", ""},
    {"/onvif/device_service", kDeviceNs, "SetHostname", "<Name>lab-camera</Name>"},
    {"/onvif/device_service", kDeviceNs, "GetScopes", ""},
    {"/onvif/device_service", kDeviceNs, "SetScopes", "<Scopes>onvif://www.onvif.org/location/lab</Scopes>"},
    {"/onvif/device_service", kDeviceNs, "GetDiscoveryMode", ""},
    {"/onvif/device_service", kDeviceNs, "GetNTP", ""},
    {"/onvif/device_service", kDeviceNs, "GetNetworkInterfaces", ""},
    {"/onvif/device_service", kDeviceNs, "GetServices", "<IncludeCapability>true</IncludeCapability>"},
    {"/onvif/device_service", kDeviceNs, "GetServices", "<IncludeCapability>false</IncludeCapability>"},
    {"/onvif/device_service", kDeviceNs, "GetCapabilities", "<Category>All</Category>"},
    {"/onvif/device_service", kDeviceNs, "GetUsers", ""},
    {"/onvif/device_service", kDeviceNs, "CreateUsers",
     "<User><tt:Username>viewer</tt:Username><tt:Password>view-1</tt:Password><tt:UserLevel>User</tt:UserLevel></User>"},
    {"/onvif/device_service", kDeviceNs, "SetUser",
     "<User><tt:Username>viewer</tt:Username><tt:Password>view-2</tt:Password><tt:UserLevel>Operator</tt:UserLevel></User>"},
    {"/onvif/device_service", kDeviceNs, "DeleteUsers", "<Username>viewer</Username>"},
    {"/onvif/device_service", kDeviceNs, "GetRelayOutputs", ""},
    {"/onvif/device_service", kDeviceNs, "SetRelayOutputState",
     "<RelayOutputToken>RelayOutput_1</RelayOutputToken><LogicalState>active</LogicalState>"},
    {"/onvif/device_service", kDeviceNs, "SetRelayOutputSettings",
     "<RelayOutputToken>RelayOutput_1</RelayOutputToken><Properties><tt:Mode>Monostable</tt:Mode>"
     "<tt:DelayTime>PT2S</tt:DelayTime><tt:IdleState>closed</tt:IdleState></Properties>"},
    {"/onvif/device_service", kDeviceNs, "SystemReboot", ""},
    {"/onvif/media", kMediaNs, "GetProfiles", ""},
    {"/onvif/media", kMediaNs, "GetProfile", "<ProfileToken>Profile_2</ProfileToken>"},
    {"/onvif/media", kMediaNs, "GetVideoSources", ""},
    {"/onvif/media", kMediaNs, "GetVideoSourceConfigurations", ""},
    {"/onvif/media", kMediaNs, "GetStreamUri",
     "<StreamSetup><tt:Stream>RTP-Unicast</tt:Stream><tt:Transport><tt:Protocol>RTSP</tt:Protocol></tt:Transport>"
     "</StreamSetup><ProfileToken>Profile_1</ProfileToken>"},
    {"/onvif/media", kMediaNs, "GetSnapshotUri", "<ProfileToken>Profile_1</ProfileToken>"},
    {"/onvif/media", kMediaNs, "GetVideoEncoderConfigurationOptions",
     "<ConfigurationToken>VideoEncoderConfig_1</ConfigurationToken><ProfileToken>Profile_1</ProfileToken>"},
    {"/onvif/media", kMediaNs, "SetVideoEncoderConfiguration",
     "<Configuration token=\"VideoEncoderConfig_2\"><tt:Name>Sub</tt:Name><tt:UseCount>1</tt:UseCount>"
     "<tt:Encoding>H264</tt:Encoding><tt:Resolution><tt:Width>1280</tt:Width><tt:Height>720</tt:Height>"
     "</tt:Resolution><tt:Quality>7</tt:Quality><tt:RateControl><tt:FrameRateLimit>20</tt:FrameRateLimit>"
     "<tt:EncodingInterval>2</tt:EncodingInterval><tt:BitrateLimit>1024</tt:BitrateLimit></tt:RateControl>"
     "<tt:H264><tt:GovLength>40</tt:GovLength><tt:H264Profile>High</tt:H264Profile></tt:H264><tt:Multicast>"
     "<tt:Address><tt:Type>IPv4</tt:Type><tt:IPv4Address>239.0.0.2</tt:IPv4Address></tt:Address>"
     "<tt:Port>5000</tt:Port><tt:TTL>2</tt:TTL><tt:AutoStart>false</tt:AutoStart></tt:Multicast>"
     "<tt:SessionTimeout>PT30S</tt:SessionTimeout></Configuration><ForcePersistence>true</ForcePersistence>"},
    {"/onvif/media", kMediaNs, "GetVideoEncoderConfigurations", ""},
    {"/onvif/media", kMediaNs, "GetVideoEncoderConfiguration",
     "<ConfigurationToken>VideoEncoderConfig_2</ConfigurationToken>"},
    {"/onvif/media", kMediaNs, "GetVideoEncoderConfigurationOptions", ""},
    {"/onvif/media", kMediaNs, "GetAudioSourceConfigurations", ""},
    {"/onvif/media", kMediaNs, "GetAudioEncoderConfigurations", ""},
    {"/onvif/media", kMediaNs, "GetAudioEncoderConfigurationOptions", ""},
    {"/onvif/media", kMediaNs, "SetAudioEncoderConfiguration",
     "<Configuration token=\"AudioEncoderConfig_1\"><tt:Name>Voice</tt:Name><tt:UseCount>0</tt:UseCount>"
     "<tt:Encoding>AAC</tt:Encoding><tt:Bitrate>32</tt:Bitrate><tt:SampleRate>16</tt:SampleRate><tt:Multicast>"
     "<tt:Address><tt:Type>IPv4</tt:Type><tt:IPv4Address>239.0.0.3</tt:IPv4Address></tt:Address>"
     "<tt:Port>5002</tt:Port><tt:TTL>2</tt:TTL><tt:AutoStart>false</tt:AutoStart></tt:Multicast>"
     "<tt:SessionTimeout>PT30S</tt:SessionTimeout></Configuration><ForcePersistence>true</ForcePersistence>"},
    {"/onvif/media", kMediaNs, "GetVideoAnalyticsConfigurations", ""},
    {"/onvif/media", kMediaNs, "GetMetadataConfigurations", ""},
    {"/onvif/media", kMediaNs, "CreateProfile", "<Name>Extra</Name><Token>Extra_1</Token>"},
    {"/onvif/media", kMediaNs, "AddVideoSourceConfiguration",
     "<ProfileToken>Extra_1</ProfileToken><ConfigurationToken>VideoSourceConfig_1</ConfigurationToken>"},
    {"/onvif/media", kMediaNs, "AddVideoEncoderConfiguration",
     "<ProfileToken>Extra_1</ProfileToken><ConfigurationToken>VideoEncoderConfig_2</ConfigurationToken>"},
    {"/onvif/media", kMediaNs, "AddAudioSourceConfiguration",
     "<ProfileToken>Extra_1</ProfileToken><ConfigurationToken>AudioSourceConfig_1</ConfigurationToken>"},
    {"/onvif/media", kMediaNs, "AddAudioEncoderConfiguration",
     "<ProfileToken>Extra_1</ProfileToken><ConfigurationToken>AudioEncoderConfig_1</ConfigurationToken>"},
    {"/onvif/media", kMediaNs, "AddVideoAnalyticsConfiguration",
     "<ProfileToken>Extra_1</ProfileToken><ConfigurationToken>VideoAnalyticsConfig_1</ConfigurationToken>"},
    {"/onvif/media", kMediaNs, "AddMetadataConfiguration",
     "<ProfileToken>Extra_1</ProfileToken><ConfigurationToken>MetadataConfig_1</ConfigurationToken>"},
    {"/onvif/media", kMediaNs, "GetProfile", "<ProfileToken>Extra_1</ProfileToken>"},
    {"/onvif/media", kMediaNs, "DeleteProfile", "<ProfileToken>Extra_1</ProfileToken>"},
    {"/onvif/media2", kMedia2Ns, "GetProfiles", "<Type>All</Type>"},
    {"/onvif/media2", kMedia2Ns, "GetProfiles", "<Token>Profile_1</Token>"},
    {"/onvif/media2", kMedia2Ns, "GetVideoSourceConfigurations", ""},
    {"/onvif/media2", kMedia2Ns, "GetVideoSourceConfigurations", "<ProfileToken>Profile_2</ProfileToken>"},
    {"/onvif/media2", kMedia2Ns, "GetStreamUri",
     "<Protocol>RtspUnicast</Protocol><ProfileToken>Profile_1</ProfileToken>"},
    {"/onvif/media2", kMedia2Ns, "GetSnapshotUri", "<ProfileToken>Profile_1</ProfileToken>"},
    {"/onvif/media2", kMedia2Ns, "GetVideoEncoderConfigurationOptions",
     "<ConfigurationToken>VideoEncoderConfig_1</ConfigurationToken><ProfileToken>Profile_1</ProfileToken>"},
    {"/onvif/media2", kMedia2Ns, "SetVideoEncoderConfiguration",
     "<Configuration token=\"VideoEncoderConfig_1\" GovLength=\"30\" Profile=\"Main\"><tt:Name>Main</tt:Name>"
     "<tt:UseCount>1</tt:UseCount><tt:Encoding>H264</tt:Encoding><tt:Resolution><tt:Width>1920</tt:Width>"
     "<tt:Height>1080</tt:Height></tt:Resolution><tt:RateControl ConstantBitRate=\"true\">"
     "<tt:FrameRateLimit>12.5</tt:FrameRateLimit><tt:BitrateLimit>3000</tt:BitrateLimit></tt:RateControl>"
     "<tt:Quality>3</tt:Quality></Configuration>"},
    {"/onvif/media2", kMedia2Ns, "GetVideoEncoderConfigurations", "<ProfileToken>Profile_1</ProfileToken>"},
    {"/onvif/imaging", kImagingNs, "GetImagingSettings",
     "<VideoSourceToken>VideoSource_1</VideoSourceToken>"},
    {"/onvif/imaging", kImagingNs, "SetImagingSettings",
     "<VideoSourceToken>VideoSource_1</VideoSourceToken><ImagingSettings><tt:Brightness>60</tt:Brightness>"
     "<tt:IrCutFilter>OFF</tt:IrCutFilter></ImagingSettings>"},
    {"/onvif/imaging", kImagingNs, "GetOptions", "<VideoSourceToken>VideoSource_1</VideoSourceToken>"},
    {"/onvif/imaging", kImagingNs, "SetImagingSettings",
     "<VideoSourceToken>VideoSource_1</VideoSourceToken><ImagingSettings><tt:BacklightCompensation>"
     "<tt:Mode>ON</tt:Mode><tt:Level>20</tt:Level></tt:BacklightCompensation><tt:Exposure><tt:Mode>MANUAL</tt:Mode>"
     "<tt:Priority>FrameRate</tt:Priority><tt:Window bottom=\"0.5\" top=\"0.1\" right=\"0.9\" left=\"0.2\"/>"
     "<tt:MaxGain>80</tt:MaxGain><tt:ExposureTime>2000</tt:ExposureTime></tt:Exposure><tt:WideDynamicRange>"
     "<tt:Mode>ON</tt:Mode><tt:Level>70</tt:Level></tt:WideDynamicRange><tt:WhiteBalance><tt:Mode>MANUAL</tt:Mode>"
     "<tt:CrGain>100</tt:CrGain><tt:CbGain>90</tt:CbGain></tt:WhiteBalance></ImagingSettings>"},
    {"/onvif/imaging", kImagingNs, "GetImagingSettings",
     "<VideoSourceToken>VideoSource_1</VideoSourceToken>"},
    {"/onvif/ptz", kPtzNs, "GetNodes", ""},
    {"/onvif/ptz", kPtzNs, "GetNode", "<NodeToken>PTZNode_1</NodeToken>"},
    {"/onvif/ptz", kPtzNs, "GetConfigurations", ""},
    {"/onvif/ptz", kPtzNs, "AbsoluteMove",
     "<ProfileToken>Profile_1</ProfileToken><Position><tt:PanTilt x=\"0.5\" y=\"0.1\"/><tt:Zoom x=\"0.3\"/></Position>"},
    {"/onvif/ptz", kPtzNs, "SetPreset",
     "<ProfileToken>Profile_1</ProfileToken><PresetName>Gate</PresetName>"},
    {"/onvif/ptz", kPtzNs, "GetPresets", "<ProfileToken>Profile_1</ProfileToken>"},
    {"/onvif/ptz", kPtzNs, "GotoPreset",
     "<ProfileToken>Profile_1</ProfileToken><PresetToken>1</PresetToken>"},
    {"/onvif/ptz", kPtzNs, "ContinuousMove",
     "<ProfileToken>Profile_1</ProfileToken><Velocity><tt:PanTilt x=\"0.2\" y=\"0\"/></Velocity>"},
    {"/onvif/ptz", kPtzNs, "GetStatus", "<ProfileToken>Profile_1</ProfileToken>"},
    {"/onvif/ptz", kPtzNs, "Stop", "<ProfileToken>Profile_1</ProfileToken>"},
    {"/onvif/ptz", kPtzNs, "RemovePreset",
     "<ProfileToken>Profile_1</ProfileToken><PresetToken>1</PresetToken>"},
    {"/onvif/deviceio", kDeviceIoNs, "GetDigitalInputs", ""},
    {"/onvif/deviceio", kDeviceNs, "GetRelayOutputs", ""},
    {"/onvif/deviceio", kDeviceNs, "SetRelayOutputState",
     "<RelayOutputToken>RelayOutput_1</RelayOutputToken><LogicalState>inactive</LogicalState>"},
    {"/onvif/events", kEventsNs, "GetServiceCapabilities", ""},
};

// One camera serves the whole table, so a new row belongs after the rows that create what it names
// and before those that remove it. The user "viewer" is created, changed and then deleted; the
// profile Extra_1 is created, filled by the Add operations, read and deleted. GotoPreset and
// RemovePreset name token 1, which the SetPreset row before them has to have produced.
// SystemReboot stands in the middle, so the camera must go on answering after it.
TEST_F(CameraTest, EveryOperationAnswersFromItsState) {
  StartCamera();
  for (const Request& r : kRequests) {
    // Each request carries a token made by Ask, including those after the SetSystemDateAndTime
    // row. That row selects NTP and sets no manual time; a manual time far from the computer's
    // clock would make the later tokens fail.
    const HttpReply reply = Ask(r.path, Element(r.operation, r.ns, r.inner));
    // EXPECT rather than ASSERT lets the loop go on, so one run reports all the operations that
    // fail. As the rows build on each other, the first failure reported is the one to look at; the
    // body printed with it shows what the camera answered.
    EXPECT_EQ(reply.status, 200) << r.operation << ": " << reply.body;
    // Status 200 alone would also accept the answer to some other operation. The local name is
    // compared as a whole and without its prefix, so GetProfile expects one GetProfileResponse and
    // would not be satisfied by GetProfilesResponse.
    EXPECT_EQ(CountOf(reply.body, std::string(r.operation) + "Response"), 1u) << r.operation;
  }
}

// Points QUORIX_CONFORMANCE_DIR at a folder of its own while it lives, and puts the old value back.
class ConformanceFolder {
 public:
  // The old value is saved before the variable is overwritten. It is copied into a string because
  // the pointer from getenv may no longer be valid once setenv has run. When the variable was not
  // set, getenv returns null and m_old stays without a value.
  ConformanceFolder() {
    if (const char* old = std::getenv(kVariable)) m_old = old;
    // A writable array and not a pointer to a literal, because mkdtemp replaces the six X
    // characters in place. It returns a pointer to this same array, so the name has to be copied
    // into m_folder before the constructor ends.
    char pattern[] = "/tmp/quorix-conformance-XXXXXX";
    m_folder = mkdtemp(pattern);
    // The final 1 allows an existing value to be replaced; with 0 a folder set from outside would
    // stay in force and the test would count files there. The environment belongs to the whole
    // process, which is how the camera running inside the test sees the change.
    setenv(kVariable, m_folder.c_str(), 1);
  }
  ~ConformanceFolder() {
    // Asks whether there was a value, not whether it was empty: a variable that had been set to an
    // empty string gets the empty string back, while one that did not exist is removed again.
    if (m_old)
      setenv(kVariable, m_old->c_str(), 1);
    else
      unsetenv(kVariable);
    // Deletes the dumped files together with the folder, so anything worth reading after a failure
    // has to be looked at before the guard goes out of scope.
    std::filesystem::remove_all(m_folder);
  }
  // Counts the entries directly inside one subfolder, without going deeper. The kind is the
  // subfolder's name, "requests" or "answers".
  size_t Files(const char* kind) const {
    std::error_code error;
    const auto folder = m_folder / kind;
    // A subfolder that does not exist counts as zero files, so a test can ask about a kind of
    // which nothing has been written.
    if (!std::filesystem::exists(folder)) return 0;
    // The empty braces become a default-constructed directory_iterator, which is the end of any
    // listing, so the distance is the number of entries. With the error code passed in, a folder
    // that cannot be opened yields the end iterator, and so 0, instead of an exception.
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder, error), {}));
  }
  std::filesystem::path Path() const { return m_folder; }

 private:
  static constexpr char kVariable[] = "QUORIX_CONFORMANCE_DIR";
  std::filesystem::path m_folder;
  // No value means the variable was not set at all, which the destructor must tell apart from an
  // empty one.
  std::optional<std::string> m_old;
};

// Sends three requests with three different outcomes: one answered normally, one refused for lack
// of a token and one met with a fault set by the test. The counts below then show which of them
// leave a file of which kind.
TEST_F(CameraTest, ConformanceFolderGetsRequestsAndOrdinaryAnswersOnly) {
  // Declared ahead of StartCamera so that the variable is in place whether the camera reads it
  // when starting or when writing.
  ConformanceFolder folder;
  StartCamera();
  EXPECT_EQ(Ask("/onvif/device_service", Element("GetHostname", kDeviceNs)).status, 200);
  EXPECT_EQ(Ask("/onvif/device_service", Element("GetHostname", kDeviceNs), false).status, 400);
  // Makes the camera answer a valid request with a fault, so that the 500 comes from the setting
  // and not from anything wrong in the request.
  camera->SetFault("GetScopes", {FaultKind::kSoapFault, 0, "Busy"});
  EXPECT_EQ(Ask("/onvif/device_service", Element("GetScopes", kDeviceNs)).status, 500);

  // All three requests are kept, including the one without a token and the one that met the fault:
  // a request is recorded whatever becomes of it.
  EXPECT_EQ(folder.Files("requests"), 3u);
  // Of the answers with status 200, 400 and 500, just the first is kept. This is an ASSERT because
  // the next line dereferences the first directory entry, which must exist; and as a directory
  // listing has no promised order, that entry is sure to be the right one only when it is alone.
  ASSERT_EQ(folder.Files("answers"), 1u);
  const auto answer = *std::filesystem::directory_iterator(folder.Path() / "answers");
  // The end of the file name comes from the answer's element, GetHostnameResponse, so an answer
  // can be matched to its operation without opening the file.
  EXPECT_NE(answer.path().filename().string().find("-GetHostnameResponse.xml"), std::string::npos);
  // The camera runs inside the test's process, so its process id is the test's own. Having the id
  // in the name keeps files apart when several test processes write to one folder.
  EXPECT_NE(answer.path().filename().string().find(std::to_string(getpid()) + "-"), std::string::npos);
}

}  // namespace
}  // namespace quorix::sim::testing
