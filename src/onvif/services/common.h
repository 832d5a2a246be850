// Types of the ONVIF schema namespace (tt) that several services share. A type that one service alone uses
// is described with that service. Only the elements that the library reads, writes or sends back are listed:
// unknown elements are skipped on reading. Pointer elements are optional here even where the schema says
// otherwise, so that a request leaves out what the caller did not set and an answer may lack it. A word that
// no enumerator names (one a camera added) reads as the value -1: see the enumeration rule in ../CMakeLists.txt.
//gsoap tt schema namespace: http://www.onvif.org/ver10/schema
//gsoap tt schema elementForm: qualified
//gsoap tt schema attributeForm: unqualified

#import "xsd.h"

// ONVIF's fault subcodes read as ter:NotAuthorized, ... only while the namespace table knows the prefix, and a
// prefix enters the table with a type of its own.
//gsoap ter schema namespace: http://www.onvif.org/ver10/error
typedef std::string ter__Subcode;

// No length limits: a camera's over-long name or token must not fail a call.
typedef std::string tt__ReferenceToken;
typedef std::string tt__Name;
typedef xsd__token tt__IPv4Address;
typedef xsd__token tt__IPv6Address;
typedef xsd__token tt__HwAddress;
typedef xsd__token tt__DNSName;
// Attribute lists of numbers or words, separated by white space.
typedef std::string tt__IntList;
typedef std::string tt__FloatList;
typedef std::string tt__StringAttrList;

// Cameras answer H265 in the Media service although its schema stops at H264.
enum class tt__VideoEncoding { JPEG, MPEG4, H264, H265 };
enum class tt__AudioEncoding { G711, G726, AAC };
enum class tt__Mpeg4Profile { SP, ASP };
enum class tt__H264Profile { Baseline, Main, Extended, High };
enum class tt__IPType { IPv4, IPv6 };

class tt__DeviceEntity {
 public:
  @ tt__ReferenceToken token 1;
};

class tt__ConfigurationEntity {
 public:
  tt__Name Name 1;
  int UseCount 1;
  @ tt__ReferenceToken token 1;
};

class tt__IntRectangle {
 public:
  @ int x 1;
  @ int y 1;
  @ int width 1;
  @ int height 1;
};

class tt__IntRange {
 public:
  int Min 1;
  int Max 1;
};

class tt__FloatRange {
 public:
  float Min 1;
  float Max 1;
};

class tt__IntItems {
 public:
  std::vector<int> Items 0;
};

class tt__VideoResolution {
 public:
  int Width 1;
  int Height 1;
};

class tt__IPAddress {
 public:
  tt__IPType Type 1;
  tt__IPv4Address* IPv4Address 0;
  tt__IPv6Address* IPv6Address 0;
};

class tt__MulticastConfiguration {
 public:
  tt__IPAddress* Address 0;
  int Port 1;
  int TTL 1;
  bool AutoStart 1;
};

// --- Configurations of a media profile, in the Media and the Media2 service alike.

class tt__VideoSourceConfiguration : public tt__ConfigurationEntity {
 public:
  tt__ReferenceToken SourceToken 1;
  tt__IntRectangle* Bounds 0;
};

class tt__AudioSourceConfiguration : public tt__ConfigurationEntity {
 public:
  tt__ReferenceToken SourceToken 1;
};

class tt__VideoRateControl {
 public:
  int FrameRateLimit 1;
  int EncodingInterval 1;
  int BitrateLimit 1;
};

class tt__Mpeg4Configuration {
 public:
  int GovLength 1;
  tt__Mpeg4Profile Mpeg4Profile 1;
};

class tt__H264Configuration {
 public:
  int GovLength 1;
  tt__H264Profile H264Profile 1;
};

class tt__VideoEncoderConfiguration : public tt__ConfigurationEntity {
 public:
  tt__VideoEncoding Encoding 1;
  tt__VideoResolution* Resolution 0;
  float Quality 1;
  tt__VideoRateControl* RateControl 0;
  tt__Mpeg4Configuration* MPEG4 0;
  tt__H264Configuration* H264 0;
  tt__MulticastConfiguration* Multicast 0;
  xsd__duration SessionTimeout 1;
};

class tt__AudioEncoderConfiguration : public tt__ConfigurationEntity {
 public:
  tt__AudioEncoding Encoding 1;
  int Bitrate 1;
  int SampleRate 1;
  tt__MulticastConfiguration* Multicast 0;
  xsd__duration SessionTimeout 1;
};

// Media2 names its encodings by text ("H264", "H265", "JPEG", ...).
class tt__VideoResolution2 {
 public:
  int Width 1;
  int Height 1;
};

class tt__VideoRateControl2 {
 public:
  float FrameRateLimit 1;
  int BitrateLimit 1;
  @ bool* ConstantBitRate 0;
};

class tt__VideoEncoder2Configuration : public tt__ConfigurationEntity {
 public:
  std::string Encoding 1;
  tt__VideoResolution2* Resolution 0;
  tt__VideoRateControl2* RateControl 0;
  tt__MulticastConfiguration* Multicast 0;
  float Quality 1;
  @ int* GovLength 0;
  @ std::string* Profile 0;
};

class tt__AudioEncoder2Configuration : public tt__ConfigurationEntity {
 public:
  std::string Encoding 1;
  tt__MulticastConfiguration* Multicast 0;
  int Bitrate 1;
  int SampleRate 1;
};

// An element item holds any XML element: kept as its text.
class _tt__ItemList_SimpleItem {
 public:
  @ std::string Name 1;
  @ xsd__anySimpleType Value 1;
};

class _tt__ItemList_ElementItem {
 public:
  _XML __any 0;
  @ std::string Name 1;
};

class tt__ItemList {
 public:
  std::vector<_tt__ItemList_SimpleItem> SimpleItem 0;
  std::vector<_tt__ItemList_ElementItem> ElementItem 0;
};

// Type is a QName, kept as the camera wrote it.
class tt__Config {
 public:
  tt__ItemList* Parameters 0;
  @ std::string Name 1;
  @ std::string Type 1;
};

class tt__AnalyticsEngineConfiguration {
 public:
  std::vector<tt__Config*> AnalyticsModule 0;
};

class tt__RuleEngineConfiguration {
 public:
  std::vector<tt__Config*> Rule 0;
};

class tt__VideoAnalyticsConfiguration : public tt__ConfigurationEntity {
 public:
  tt__AnalyticsEngineConfiguration* AnalyticsEngineConfiguration 0;
  tt__RuleEngineConfiguration* RuleEngineConfiguration 0;
};

class tt__Vector2D {
 public:
  @ float x 1;
  @ float y 1;
  @ xsd__anyURI* space 0;
};

class tt__Vector1D {
 public:
  @ float x 1;
  @ xsd__anyURI* space 0;
};

class tt__PTZSpeed {
 public:
  tt__Vector2D* PanTilt 0;
  tt__Vector1D* Zoom 0;
};

class tt__PTZVector {
 public:
  tt__Vector2D* PanTilt 0;
  tt__Vector1D* Zoom 0;
};

class tt__Space2DDescription {
 public:
  xsd__anyURI URI 1;
  tt__FloatRange* XRange 0;
  tt__FloatRange* YRange 0;
};

class tt__Space1DDescription {
 public:
  xsd__anyURI URI 1;
  tt__FloatRange* XRange 0;
};

class tt__PanTiltLimits {
 public:
  tt__Space2DDescription* Range 0;
};

class tt__ZoomLimits {
 public:
  tt__Space1DDescription* Range 0;
};

// The schema spells the first space "PantTilt".
class tt__PTZConfiguration : public tt__ConfigurationEntity {
 public:
  tt__ReferenceToken NodeToken 1;
  xsd__anyURI* DefaultAbsolutePantTiltPositionSpace 0;
  xsd__anyURI* DefaultAbsoluteZoomPositionSpace 0;
  xsd__anyURI* DefaultRelativePanTiltTranslationSpace 0;
  xsd__anyURI* DefaultRelativeZoomTranslationSpace 0;
  xsd__anyURI* DefaultContinuousPanTiltVelocitySpace 0;
  xsd__anyURI* DefaultContinuousZoomVelocitySpace 0;
  tt__PTZSpeed* DefaultPTZSpeed 0;
  xsd__duration* DefaultPTZTimeout 0;
  tt__PanTiltLimits* PanTiltLimits 0;
  tt__ZoomLimits* ZoomLimits 0;
};

class tt__MetadataConfiguration : public tt__ConfigurationEntity {
 public:
  bool* Analytics 0;
  tt__MulticastConfiguration* Multicast 0;
  xsd__duration SessionTimeout 1;
};

class tt__AudioDecoderConfiguration : public tt__ConfigurationEntity {
 public:
};
