// The camera maker's "plus" service (tpl), served at the media address: a video encoder configuration
// whose encoding says H265 or SVAC, with the maker's rate-control words.
//gsoap tpl service name: PlusBinding
//gsoap tpl service type: Plus
//gsoap tpl service namespace: http://www.onvif.org/ver10/plus/wsdl
//gsoap tpl schema namespace: http://www.onvif.org/ver10/plus/wsdl
//gsoap tpl schema elementForm: qualified
//gsoap tpl schema attributeForm: unqualified

//gsoap tplt schema namespace: http://www.onvif.org/ver10/plus/schema
//gsoap tplt schema elementForm: qualified
//gsoap tplt schema attributeForm: unqualified

enum class tplt__VideoEncoding { H265, SVAC };

class tplt__ExtendEncodeMode {
 public:
  std::string ExtendEncodeModeType 1;
};

// Name, UseCount and token as a tt configuration entity; Bitratetype is "vbr" or "cbr".
class tplt__VideoEncoderConfiguration : public tt__ConfigurationEntity {
 public:
  tplt__VideoEncoding* Encoding 0;
  float* Smoothy 0;
  std::string* Bitratetype 0;
  tplt__ExtendEncodeMode* ExtendEncodeMode 0;
};

class _tpl__GetVideoEncoderConfiguration {
 public:
  tt__ReferenceToken ConfigurationToken 1;
};
class _tpl__GetVideoEncoderConfigurationResponse {
 public:
  tplt__VideoEncoderConfiguration* Configuration 0;
};

class _tpl__SetVideoEncoderConfiguration {
 public:
  tplt__VideoEncoderConfiguration* Configuration 0;
};
class _tpl__SetVideoEncoderConfigurationResponse {};

//gsoap tpl service method-action: GetVideoEncoderConfiguration http://www.onvif.org/ver10/plus/wsdl/GetVideoEncoderConfiguration
int __tpl__GetVideoEncoderConfiguration(_tpl__GetVideoEncoderConfiguration* tpl__GetVideoEncoderConfiguration,
                                        _tpl__GetVideoEncoderConfigurationResponse& tpl__GetVideoEncoderConfigurationResponse);

//gsoap tpl service method-action: SetVideoEncoderConfiguration http://www.onvif.org/ver10/plus/wsdl/SetVideoEncoderConfiguration
int __tpl__SetVideoEncoderConfiguration(_tpl__SetVideoEncoderConfiguration* tpl__SetVideoEncoderConfiguration,
                                        _tpl__SetVideoEncoderConfigurationResponse& tpl__SetVideoEncoderConfigurationResponse);
