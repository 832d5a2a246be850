// Media service (trt): profiles and their configurations, encoder options, stream and snapshot addresses.
//gsoap trt service name: MediaBinding
//gsoap trt service type: Media
//gsoap trt service namespace: http://www.onvif.org/ver10/media/wsdl
//gsoap trt schema namespace: http://www.onvif.org/ver10/media/wsdl
//gsoap trt schema elementForm: qualified
//gsoap trt schema attributeForm: unqualified

class tt__VideoSource : public tt__DeviceEntity {
 public:
  float Framerate 1;
  tt__VideoResolution* Resolution 0;
};

class tt__ProfileExtension {
 public:
  tt__AudioDecoderConfiguration* AudioDecoderConfiguration 0;
};

class tt__Profile {
 public:
  tt__Name Name 1;
  tt__VideoSourceConfiguration* VideoSourceConfiguration 0;
  tt__AudioSourceConfiguration* AudioSourceConfiguration 0;
  tt__VideoEncoderConfiguration* VideoEncoderConfiguration 0;
  tt__AudioEncoderConfiguration* AudioEncoderConfiguration 0;
  tt__VideoAnalyticsConfiguration* VideoAnalyticsConfiguration 0;
  tt__PTZConfiguration* PTZConfiguration 0;
  tt__MetadataConfiguration* MetadataConfiguration 0;
  tt__ProfileExtension* Extension 0;
  @ tt__ReferenceToken token 1;
  @ bool* fixed 0;
};

// --- Encoder options.

class tt__JpegOptions {
 public:
  std::vector<tt__VideoResolution*> ResolutionsAvailable 0;
  tt__IntRange* FrameRateRange 0;
  tt__IntRange* EncodingIntervalRange 0;
};

class tt__Mpeg4Options {
 public:
  std::vector<tt__VideoResolution*> ResolutionsAvailable 0;
  tt__IntRange* GovLengthRange 0;
  tt__IntRange* FrameRateRange 0;
  tt__IntRange* EncodingIntervalRange 0;
  std::vector<tt__Mpeg4Profile> Mpeg4ProfilesSupported 0;
};

class tt__H264Options {
 public:
  std::vector<tt__VideoResolution*> ResolutionsAvailable 0;
  tt__IntRange* GovLengthRange 0;
  tt__IntRange* FrameRateRange 0;
  tt__IntRange* EncodingIntervalRange 0;
  std::vector<tt__H264Profile> H264ProfilesSupported 0;
};

class tt__JpegOptions2 : public tt__JpegOptions {
 public:
  tt__IntRange* BitrateRange 0;
};

class tt__Mpeg4Options2 : public tt__Mpeg4Options {
 public:
  tt__IntRange* BitrateRange 0;
};

class tt__H264Options2 : public tt__H264Options {
 public:
  tt__IntRange* BitrateRange 0;
};

class tt__VideoEncoderOptionsExtension {
 public:
  tt__JpegOptions2* JPEG 0;
  tt__Mpeg4Options2* MPEG4 0;
  tt__H264Options2* H264 0;
};

class tt__VideoEncoderConfigurationOptions {
 public:
  tt__IntRange* QualityRange 0;
  tt__JpegOptions* JPEG 0;
  tt__Mpeg4Options* MPEG4 0;
  tt__H264Options* H264 0;
  tt__VideoEncoderOptionsExtension* Extension 0;
};

class tt__AudioEncoderConfigurationOption {
 public:
  tt__AudioEncoding Encoding 1;
  tt__IntItems* BitrateList 0;
  tt__IntItems* SampleRateList 0;
};

class tt__AudioEncoderConfigurationOptions {
 public:
  std::vector<tt__AudioEncoderConfigurationOption*> Options 0;
};

class tt__G711DecOptions {
 public:
  tt__IntItems* Bitrate 0;
  tt__IntItems* SampleRateRange 0;
};

class tt__AudioDecoderConfigurationOptions {
 public:
  tt__G711DecOptions* G711DecOptions 0;
};

// --- Stream and snapshot addresses.

// RTP_Unicast is "RTP-Unicast" on the wire.
enum class tt__StreamType { RTP_Unicast, RTP_Multicast };
enum class tt__TransportProtocol { UDP, TCP, RTSP, HTTP };

class tt__Transport {
 public:
  tt__TransportProtocol Protocol 1;
  tt__Transport* Tunnel 0;
};

class tt__StreamSetup {
 public:
  tt__StreamType Stream 1;
  tt__Transport* Transport 0;
};

class tt__MediaUri {
 public:
  xsd__anyURI Uri 1;
  bool InvalidAfterConnect 1;
  bool InvalidAfterReboot 1;
  xsd__duration Timeout 1;
};

// --- Messages.

class _trt__GetVideoSources {};
class _trt__GetVideoSourcesResponse {
 public:
  std::vector<tt__VideoSource*> VideoSources 0;
};

class _trt__CreateProfile {
 public:
  tt__Name Name 1;
  tt__ReferenceToken* Token 0;
};
class _trt__CreateProfileResponse {
 public:
  tt__Profile* Profile 0;
};

class _trt__GetProfile {
 public:
  tt__ReferenceToken ProfileToken 1;
};
class _trt__GetProfileResponse {
 public:
  tt__Profile* Profile 0;
};

class _trt__GetProfiles {};
class _trt__GetProfilesResponse {
 public:
  std::vector<tt__Profile*> Profiles 0;
};

// The seven additions of a configuration to a profile carry the same two tokens.
class _trt__AddVideoEncoderConfiguration {
 public:
  tt__ReferenceToken ProfileToken 1;
  tt__ReferenceToken ConfigurationToken 1;
};
class _trt__AddVideoEncoderConfigurationResponse {};

class _trt__AddVideoSourceConfiguration {
 public:
  tt__ReferenceToken ProfileToken 1;
  tt__ReferenceToken ConfigurationToken 1;
};
class _trt__AddVideoSourceConfigurationResponse {};

class _trt__AddAudioEncoderConfiguration {
 public:
  tt__ReferenceToken ProfileToken 1;
  tt__ReferenceToken ConfigurationToken 1;
};
class _trt__AddAudioEncoderConfigurationResponse {};

class _trt__AddAudioSourceConfiguration {
 public:
  tt__ReferenceToken ProfileToken 1;
  tt__ReferenceToken ConfigurationToken 1;
};
class _trt__AddAudioSourceConfigurationResponse {};

class _trt__AddPTZConfiguration {
 public:
  tt__ReferenceToken ProfileToken 1;
  tt__ReferenceToken ConfigurationToken 1;
};
class _trt__AddPTZConfigurationResponse {};

class _trt__AddVideoAnalyticsConfiguration {
 public:
  tt__ReferenceToken ProfileToken 1;
  tt__ReferenceToken ConfigurationToken 1;
};
class _trt__AddVideoAnalyticsConfigurationResponse {};

class _trt__AddMetadataConfiguration {
 public:
  tt__ReferenceToken ProfileToken 1;
  tt__ReferenceToken ConfigurationToken 1;
};
class _trt__AddMetadataConfigurationResponse {};

class _trt__DeleteProfile {
 public:
  tt__ReferenceToken ProfileToken 1;
};
class _trt__DeleteProfileResponse {};

class _trt__GetVideoSourceConfigurations {};
class _trt__GetVideoSourceConfigurationsResponse {
 public:
  std::vector<tt__VideoSourceConfiguration*> Configurations 0;
};

class _trt__GetVideoEncoderConfigurations {};
class _trt__GetVideoEncoderConfigurationsResponse {
 public:
  std::vector<tt__VideoEncoderConfiguration*> Configurations 0;
};

class _trt__GetAudioSourceConfigurations {};
class _trt__GetAudioSourceConfigurationsResponse {
 public:
  std::vector<tt__AudioSourceConfiguration*> Configurations 0;
};

class _trt__GetAudioEncoderConfigurations {};
class _trt__GetAudioEncoderConfigurationsResponse {
 public:
  std::vector<tt__AudioEncoderConfiguration*> Configurations 0;
};

class _trt__GetVideoAnalyticsConfigurations {};
class _trt__GetVideoAnalyticsConfigurationsResponse {
 public:
  std::vector<tt__VideoAnalyticsConfiguration*> Configurations 0;
};

class _trt__GetMetadataConfigurations {};
class _trt__GetMetadataConfigurationsResponse {
 public:
  std::vector<tt__MetadataConfiguration*> Configurations 0;
};

class _trt__SetVideoEncoderConfiguration {
 public:
  tt__VideoEncoderConfiguration* Configuration 0;
  bool ForcePersistence 1;
};
class _trt__SetVideoEncoderConfigurationResponse {};

class _trt__SetAudioEncoderConfiguration {
 public:
  tt__AudioEncoderConfiguration* Configuration 0;
  bool ForcePersistence 1;
};
class _trt__SetAudioEncoderConfigurationResponse {};

class _trt__GetVideoEncoderConfigurationOptions {
 public:
  tt__ReferenceToken* ConfigurationToken 0;
  tt__ReferenceToken* ProfileToken 0;
};
class _trt__GetVideoEncoderConfigurationOptionsResponse {
 public:
  tt__VideoEncoderConfigurationOptions* Options 0;
};

class _trt__GetAudioEncoderConfigurationOptions {
 public:
  tt__ReferenceToken* ConfigurationToken 0;
  tt__ReferenceToken* ProfileToken 0;
};
class _trt__GetAudioEncoderConfigurationOptionsResponse {
 public:
  tt__AudioEncoderConfigurationOptions* Options 0;
};

class _trt__GetAudioDecoderConfigurationOptions {
 public:
  tt__ReferenceToken* ConfigurationToken 0;
  tt__ReferenceToken* ProfileToken 0;
};
class _trt__GetAudioDecoderConfigurationOptionsResponse {
 public:
  tt__AudioDecoderConfigurationOptions* Options 0;
};

class _trt__GetStreamUri {
 public:
  tt__StreamSetup* StreamSetup 0;
  tt__ReferenceToken ProfileToken 1;
};
class _trt__GetStreamUriResponse {
 public:
  tt__MediaUri* MediaUri 0;
};

class _trt__SetSynchronizationPoint {
 public:
  tt__ReferenceToken ProfileToken 1;
};
class _trt__SetSynchronizationPointResponse {};

class _trt__GetSnapshotUri {
 public:
  tt__ReferenceToken ProfileToken 1;
};
class _trt__GetSnapshotUriResponse {
 public:
  tt__MediaUri* MediaUri 0;
};

// --- Operations. A few of the service description's actions lack the slash before the name: kept so.

//gsoap trt service method-action: GetVideoSources http://www.onvif.org/ver10/media/wsdlGetVideoSources/
int __trt__GetVideoSources(_trt__GetVideoSources* trt__GetVideoSources,
                           _trt__GetVideoSourcesResponse& trt__GetVideoSourcesResponse);

//gsoap trt service method-action: CreateProfile http://www.onvif.org/ver10/media/wsdl/CreateProfile
int __trt__CreateProfile(_trt__CreateProfile* trt__CreateProfile, _trt__CreateProfileResponse& trt__CreateProfileResponse);

//gsoap trt service method-action: GetProfile http://www.onvif.org/ver10/media/wsdlGetProfile/
int __trt__GetProfile(_trt__GetProfile* trt__GetProfile, _trt__GetProfileResponse& trt__GetProfileResponse);

//gsoap trt service method-action: GetProfiles http://www.onvif.org/ver10/media/wsdl/GetProfiles
int __trt__GetProfiles(_trt__GetProfiles* trt__GetProfiles, _trt__GetProfilesResponse& trt__GetProfilesResponse);

//gsoap trt service method-action: AddVideoEncoderConfiguration http://www.onvif.org/ver10/media/wsdl/AddVideoEncoderConfiguration
int __trt__AddVideoEncoderConfiguration(_trt__AddVideoEncoderConfiguration* trt__AddVideoEncoderConfiguration,
                                        _trt__AddVideoEncoderConfigurationResponse& trt__AddVideoEncoderConfigurationResponse);

//gsoap trt service method-action: AddVideoSourceConfiguration http://www.onvif.org/ver10/media/wsdl/AddVideoSourceConfiguration
int __trt__AddVideoSourceConfiguration(_trt__AddVideoSourceConfiguration* trt__AddVideoSourceConfiguration,
                                       _trt__AddVideoSourceConfigurationResponse& trt__AddVideoSourceConfigurationResponse);

//gsoap trt service method-action: AddAudioEncoderConfiguration http://www.onvif.org/ver10/media/wsdl/AddAudioEncoderConfiguration
int __trt__AddAudioEncoderConfiguration(_trt__AddAudioEncoderConfiguration* trt__AddAudioEncoderConfiguration,
                                        _trt__AddAudioEncoderConfigurationResponse& trt__AddAudioEncoderConfigurationResponse);

//gsoap trt service method-action: AddAudioSourceConfiguration http://www.onvif.org/ver10/media/wsdl/AddAudioSourceConfiguration
int __trt__AddAudioSourceConfiguration(_trt__AddAudioSourceConfiguration* trt__AddAudioSourceConfiguration,
                                       _trt__AddAudioSourceConfigurationResponse& trt__AddAudioSourceConfigurationResponse);

//gsoap trt service method-action: AddPTZConfiguration http://www.onvif.org/ver10/media/wsdl/AddPTZConfiguration
int __trt__AddPTZConfiguration(_trt__AddPTZConfiguration* trt__AddPTZConfiguration,
                               _trt__AddPTZConfigurationResponse& trt__AddPTZConfigurationResponse);

//gsoap trt service method-action: AddVideoAnalyticsConfiguration http://www.onvif.org/ver10/media/wsdl/AddVideoAnalyticsConfiguration
int __trt__AddVideoAnalyticsConfiguration(
    _trt__AddVideoAnalyticsConfiguration* trt__AddVideoAnalyticsConfiguration,
    _trt__AddVideoAnalyticsConfigurationResponse& trt__AddVideoAnalyticsConfigurationResponse);

//gsoap trt service method-action: AddMetadataConfiguration http://www.onvif.org/ver10/media/wsdl/AddMetadataConfiguration
int __trt__AddMetadataConfiguration(_trt__AddMetadataConfiguration* trt__AddMetadataConfiguration,
                                    _trt__AddMetadataConfigurationResponse& trt__AddMetadataConfigurationResponse);

//gsoap trt service method-action: DeleteProfile http://www.onvif.org/ver10/media/wsdl/DeleteProfile
int __trt__DeleteProfile(_trt__DeleteProfile* trt__DeleteProfile, _trt__DeleteProfileResponse& trt__DeleteProfileResponse);

//gsoap trt service method-action: GetVideoSourceConfigurations http://www.onvif.org/ver10/media/wsdl/GetVideoSourceConfigurations
int __trt__GetVideoSourceConfigurations(_trt__GetVideoSourceConfigurations* trt__GetVideoSourceConfigurations,
                                        _trt__GetVideoSourceConfigurationsResponse& trt__GetVideoSourceConfigurationsResponse);

//gsoap trt service method-action: GetVideoEncoderConfigurations http://www.onvif.org/ver10/media/wsdl/GetVideoEncoderConfigurations
int __trt__GetVideoEncoderConfigurations(
    _trt__GetVideoEncoderConfigurations* trt__GetVideoEncoderConfigurations,
    _trt__GetVideoEncoderConfigurationsResponse& trt__GetVideoEncoderConfigurationsResponse);

//gsoap trt service method-action: GetAudioSourceConfigurations http://www.onvif.org/ver10/media/wsdlGetAudioSourceConfigurations/
int __trt__GetAudioSourceConfigurations(_trt__GetAudioSourceConfigurations* trt__GetAudioSourceConfigurations,
                                        _trt__GetAudioSourceConfigurationsResponse& trt__GetAudioSourceConfigurationsResponse);

//gsoap trt service method-action: GetAudioEncoderConfigurations http://www.onvif.org/ver10/media/wsdl/GetAudioEncoderConfigurations
int __trt__GetAudioEncoderConfigurations(
    _trt__GetAudioEncoderConfigurations* trt__GetAudioEncoderConfigurations,
    _trt__GetAudioEncoderConfigurationsResponse& trt__GetAudioEncoderConfigurationsResponse);

//gsoap trt service method-action: GetVideoAnalyticsConfigurations http://www.onvif.org/ver10/media/wsdl/GetVideoAnalyticsConfigurations
int __trt__GetVideoAnalyticsConfigurations(
    _trt__GetVideoAnalyticsConfigurations* trt__GetVideoAnalyticsConfigurations,
    _trt__GetVideoAnalyticsConfigurationsResponse& trt__GetVideoAnalyticsConfigurationsResponse);

//gsoap trt service method-action: GetMetadataConfigurations http://www.onvif.org/ver10/media/wsdl/GetMetadataConfigurations
int __trt__GetMetadataConfigurations(_trt__GetMetadataConfigurations* trt__GetMetadataConfigurations,
                                     _trt__GetMetadataConfigurationsResponse& trt__GetMetadataConfigurationsResponse);

//gsoap trt service method-action: SetVideoEncoderConfiguration http://www.onvif.org/ver10/media/wsdl/SetVideoEncoderConfiguration
int __trt__SetVideoEncoderConfiguration(_trt__SetVideoEncoderConfiguration* trt__SetVideoEncoderConfiguration,
                                        _trt__SetVideoEncoderConfigurationResponse& trt__SetVideoEncoderConfigurationResponse);

//gsoap trt service method-action: SetAudioEncoderConfiguration http://www.onvif.org/ver10/media/wsdl/SetAudioEncoderConfiguration
int __trt__SetAudioEncoderConfiguration(_trt__SetAudioEncoderConfiguration* trt__SetAudioEncoderConfiguration,
                                        _trt__SetAudioEncoderConfigurationResponse& trt__SetAudioEncoderConfigurationResponse);

//gsoap trt service method-action: GetVideoEncoderConfigurationOptions http://www.onvif.org/ver10/media/wsdl/GetVideoEncoderConfigurationOptions
int __trt__GetVideoEncoderConfigurationOptions(
    _trt__GetVideoEncoderConfigurationOptions* trt__GetVideoEncoderConfigurationOptions,
    _trt__GetVideoEncoderConfigurationOptionsResponse& trt__GetVideoEncoderConfigurationOptionsResponse);

//gsoap trt service method-action: GetAudioEncoderConfigurationOptions http://www.onvif.org/ver10/media/wsdl/GetAudioEncoderConfigurationOptions
int __trt__GetAudioEncoderConfigurationOptions(
    _trt__GetAudioEncoderConfigurationOptions* trt__GetAudioEncoderConfigurationOptions,
    _trt__GetAudioEncoderConfigurationOptionsResponse& trt__GetAudioEncoderConfigurationOptionsResponse);

//gsoap trt service method-action: GetAudioDecoderConfigurationOptions http://www.onvif.org/ver10/media/wsdl/GetAudioDecoderConfigurationOptions
int __trt__GetAudioDecoderConfigurationOptions(
    _trt__GetAudioDecoderConfigurationOptions* trt__GetAudioDecoderConfigurationOptions,
    _trt__GetAudioDecoderConfigurationOptionsResponse& trt__GetAudioDecoderConfigurationOptionsResponse);

//gsoap trt service method-action: GetStreamUri http://www.onvif.org/ver10/media/wsdl/GetStreamUri
int __trt__GetStreamUri(_trt__GetStreamUri* trt__GetStreamUri, _trt__GetStreamUriResponse& trt__GetStreamUriResponse);

//gsoap trt service method-action: SetSynchronizationPoint http://www.onvif.org/ver10/media/wsdl/SetSynchronizationPoint
int __trt__SetSynchronizationPoint(_trt__SetSynchronizationPoint* trt__SetSynchronizationPoint,
                                   _trt__SetSynchronizationPointResponse& trt__SetSynchronizationPointResponse);

//gsoap trt service method-action: GetSnapshotUri http://www.onvif.org/ver10/media/wsdl/GetSnapshotUri
int __trt__GetSnapshotUri(_trt__GetSnapshotUri* trt__GetSnapshotUri, _trt__GetSnapshotUriResponse& trt__GetSnapshotUriResponse);
