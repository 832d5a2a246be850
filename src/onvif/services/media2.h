// Media2 service (tr2): profiles as configuration sets, encoder options, stream addresses.
//gsoap tr2 service name: Media2Binding
//gsoap tr2 service type: Media2
//gsoap tr2 service namespace: http://www.onvif.org/ver20/media/wsdl
//gsoap tr2 schema namespace: http://www.onvif.org/ver20/media/wsdl
//gsoap tr2 schema elementForm: qualified
//gsoap tr2 schema attributeForm: unqualified

class tr2__ConfigurationSet {
 public:
  tt__VideoSourceConfiguration* VideoSource 0;
  tt__AudioSourceConfiguration* AudioSource 0;
  tt__VideoEncoder2Configuration* VideoEncoder 0;
  tt__AudioEncoder2Configuration* AudioEncoder 0;
  tt__VideoAnalyticsConfiguration* Analytics 0;
  tt__PTZConfiguration* PTZ 0;
  tt__MetadataConfiguration* Metadata 0;
  tt__AudioDecoderConfiguration* AudioDecoder 0;
};

class tr2__MediaProfile {
 public:
  tt__Name Name 1;
  tr2__ConfigurationSet* Configurations 0;
  @ tt__ReferenceToken token 1;
  @ bool* fixed 0;
};

class tr2__ConfigurationRef {
 public:
  std::string Type 1;
  tt__ReferenceToken* Token 0;
};

// The request of every configuration and option query: both tokens optional.
class tr2__GetConfiguration {
 public:
  tt__ReferenceToken* ConfigurationToken 0;
  tt__ReferenceToken* ProfileToken 0;
};

class tr2__SetConfigurationResponse {};

class tt__VideoEncoder2ConfigurationOptions {
 public:
  std::string Encoding 1;
  tt__FloatRange* QualityRange 0;
  std::vector<tt__VideoResolution2*> ResolutionsAvailable 0;
  tt__IntRange* BitrateRange 0;
  @ tt__IntList* GovLengthRange 0;
  @ tt__FloatList* FrameRatesSupported 0;
  @ tt__StringAttrList* ProfilesSupported 0;
  @ bool* ConstantBitRateSupported 0;
};

// --- Messages.

class _tr2__GetProfiles {
 public:
  tt__ReferenceToken* Token 0;
  std::vector<std::string> Type 0;
};
class _tr2__GetProfilesResponse {
 public:
  std::vector<tr2__MediaProfile*> Profiles 0;
};

class _tr2__AddConfiguration {
 public:
  tt__ReferenceToken ProfileToken 1;
  tt__Name* Name 0;
  std::vector<tr2__ConfigurationRef*> Configuration 0;
};
class _tr2__AddConfigurationResponse {};

class _tr2__GetVideoSourceConfigurationsResponse {
 public:
  std::vector<tt__VideoSourceConfiguration*> Configurations 0;
};

class _tr2__GetVideoEncoderConfigurationsResponse {
 public:
  std::vector<tt__VideoEncoder2Configuration*> Configurations 0;
};

class _tr2__GetAudioSourceConfigurationsResponse {
 public:
  std::vector<tt__AudioSourceConfiguration*> Configurations 0;
};

class _tr2__GetAudioEncoderConfigurationsResponse {
 public:
  std::vector<tt__AudioEncoder2Configuration*> Configurations 0;
};

class _tr2__GetAnalyticsConfigurationsResponse {
 public:
  std::vector<tt__VideoAnalyticsConfiguration*> Configurations 0;
};

class _tr2__GetMetadataConfigurationsResponse {
 public:
  std::vector<tt__MetadataConfiguration*> Configurations 0;
};

class _tr2__SetVideoEncoderConfiguration {
 public:
  tt__VideoEncoder2Configuration* Configuration 0;
};

class _tr2__GetVideoEncoderConfigurationOptionsResponse {
 public:
  std::vector<tt__VideoEncoder2ConfigurationOptions*> Options 0;
};

// Protocol is a word: "RTSP", "RtspUnicast", "RtspMulticast", "RtspOverHttp", ...
class _tr2__GetStreamUri {
 public:
  std::string Protocol 1;
  tt__ReferenceToken ProfileToken 1;
};
class _tr2__GetStreamUriResponse {
 public:
  xsd__anyURI Uri 1;
};

class _tr2__SetSynchronizationPoint {
 public:
  tt__ReferenceToken ProfileToken 1;
};
class _tr2__SetSynchronizationPointResponse {};

class _tr2__GetSnapshotUri {
 public:
  tt__ReferenceToken ProfileToken 1;
};
class _tr2__GetSnapshotUriResponse {
 public:
  xsd__anyURI Uri 1;
};

// --- Operations.

//gsoap tr2 service method-action: GetProfiles http://www.onvif.org/ver20/media/wsdl/GetProfiles
int __tr2__GetProfiles(_tr2__GetProfiles* tr2__GetProfiles, _tr2__GetProfilesResponse& tr2__GetProfilesResponse);

//gsoap tr2 service method-action: AddConfiguration http://www.onvif.org/ver20/media/wsdl/AddConfiguration
int __tr2__AddConfiguration(_tr2__AddConfiguration* tr2__AddConfiguration,
                            _tr2__AddConfigurationResponse& tr2__AddConfigurationResponse);

//gsoap tr2 service method-action: GetVideoSourceConfigurations http://www.onvif.org/ver20/media/wsdl/GetVideoSourceConfigurations
int __tr2__GetVideoSourceConfigurations(tr2__GetConfiguration* tr2__GetVideoSourceConfigurations,
                                        _tr2__GetVideoSourceConfigurationsResponse& tr2__GetVideoSourceConfigurationsResponse);

//gsoap tr2 service method-action: GetVideoEncoderConfigurations http://www.onvif.org/ver20/media/wsdl/GetVideoEncoderConfigurations
int __tr2__GetVideoEncoderConfigurations(
    tr2__GetConfiguration* tr2__GetVideoEncoderConfigurations,
    _tr2__GetVideoEncoderConfigurationsResponse& tr2__GetVideoEncoderConfigurationsResponse);

//gsoap tr2 service method-action: GetAudioSourceConfigurations http://www.onvif.org/ver20/media/wsdl/GetAudioSourceConfigurations/
int __tr2__GetAudioSourceConfigurations(tr2__GetConfiguration* tr2__GetAudioSourceConfigurations,
                                        _tr2__GetAudioSourceConfigurationsResponse& tr2__GetAudioSourceConfigurationsResponse);

//gsoap tr2 service method-action: GetAudioEncoderConfigurations http://www.onvif.org/ver20/media/wsdl/GetAudioEncoderConfigurations
int __tr2__GetAudioEncoderConfigurations(
    tr2__GetConfiguration* tr2__GetAudioEncoderConfigurations,
    _tr2__GetAudioEncoderConfigurationsResponse& tr2__GetAudioEncoderConfigurationsResponse);

//gsoap tr2 service method-action: GetAnalyticsConfigurations http://www.onvif.org/ver20/media/wsdl/GetAnalyticsConfigurations
int __tr2__GetAnalyticsConfigurations(tr2__GetConfiguration* tr2__GetAnalyticsConfigurations,
                                      _tr2__GetAnalyticsConfigurationsResponse& tr2__GetAnalyticsConfigurationsResponse);

//gsoap tr2 service method-action: GetMetadataConfigurations http://www.onvif.org/ver20/media/wsdl/GetMetadataConfigurations
int __tr2__GetMetadataConfigurations(tr2__GetConfiguration* tr2__GetMetadataConfigurations,
                                     _tr2__GetMetadataConfigurationsResponse& tr2__GetMetadataConfigurationsResponse);

//gsoap tr2 service method-action: SetVideoEncoderConfiguration http://www.onvif.org/ver20/media/wsdl/SetVideoEncoderConfiguration
int __tr2__SetVideoEncoderConfiguration(_tr2__SetVideoEncoderConfiguration* tr2__SetVideoEncoderConfiguration,
                                        tr2__SetConfigurationResponse& tr2__SetVideoEncoderConfigurationResponse);

//gsoap tr2 service method-action: GetVideoEncoderConfigurationOptions http://www.onvif.org/ver20/media/wsdl/GetVideoEncoderConfigurationOptions
int __tr2__GetVideoEncoderConfigurationOptions(
    tr2__GetConfiguration* tr2__GetVideoEncoderConfigurationOptions,
    _tr2__GetVideoEncoderConfigurationOptionsResponse& tr2__GetVideoEncoderConfigurationOptionsResponse);

//gsoap tr2 service method-action: GetStreamUri http://www.onvif.org/ver20/media/wsdl/GetStreamUri
int __tr2__GetStreamUri(_tr2__GetStreamUri* tr2__GetStreamUri, _tr2__GetStreamUriResponse& tr2__GetStreamUriResponse);

//gsoap tr2 service method-action: SetSynchronizationPoint http://www.onvif.org/ver20/media/wsdl/SetSynchronizationPoint
int __tr2__SetSynchronizationPoint(_tr2__SetSynchronizationPoint* tr2__SetSynchronizationPoint,
                                   _tr2__SetSynchronizationPointResponse& tr2__SetSynchronizationPointResponse);

//gsoap tr2 service method-action: GetSnapshotUri http://www.onvif.org/ver20/media/wsdl/GetSnapshotUri
int __tr2__GetSnapshotUri(_tr2__GetSnapshotUri* tr2__GetSnapshotUri, _tr2__GetSnapshotUriResponse& tr2__GetSnapshotUriResponse);
