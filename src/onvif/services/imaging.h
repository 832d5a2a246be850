// Imaging service (timg): picture settings and their ranges, focus moves.
//gsoap timg service name: ImagingBinding
//gsoap timg service type: ImagingPort
//gsoap timg service namespace: http://www.onvif.org/ver20/imaging/wsdl
//gsoap timg schema namespace: http://www.onvif.org/ver20/imaging/wsdl
//gsoap timg schema elementForm: qualified
//gsoap timg schema attributeForm: unqualified

enum class tt__BacklightCompensationMode { OFF, ON };
enum class tt__ExposureMode { AUTO, MANUAL };
enum class tt__ExposurePriority { LowNoise, FrameRate };
enum class tt__AutoFocusMode { AUTO, MANUAL };
enum class tt__IrCutFilterMode { ON, OFF, AUTO };
enum class tt__WideDynamicMode { OFF, ON };
enum class tt__WhiteBalanceMode { AUTO, MANUAL };

class tt__Rectangle {
 public:
  @ float* bottom 0;
  @ float* top 0;
  @ float* right 0;
  @ float* left 0;
};

class tt__BacklightCompensation20 {
 public:
  tt__BacklightCompensationMode Mode 1;
  float* Level 0;
};

class tt__Exposure20 {
 public:
  tt__ExposureMode Mode 1;
  tt__ExposurePriority* Priority 0;
  tt__Rectangle* Window 0;
  float* MinExposureTime 0;
  float* MaxExposureTime 0;
  float* MinGain 0;
  float* MaxGain 0;
  float* MinIris 0;
  float* MaxIris 0;
  float* ExposureTime 0;
  float* Gain 0;
  float* Iris 0;
};

class tt__FocusConfiguration20 {
 public:
  tt__AutoFocusMode AutoFocusMode 1;
  float* DefaultSpeed 0;
  float* NearLimit 0;
  float* FarLimit 0;
};

class tt__WideDynamicRange20 {
 public:
  tt__WideDynamicMode Mode 1;
  float* Level 0;
};

class tt__WhiteBalance20 {
 public:
  tt__WhiteBalanceMode Mode 1;
  float* CrGain 0;
  float* CbGain 0;
};

class tt__ImagingSettings20 {
 public:
  tt__BacklightCompensation20* BacklightCompensation 0;
  float* Brightness 0;
  float* ColorSaturation 0;
  float* Contrast 0;
  tt__Exposure20* Exposure 0;
  tt__FocusConfiguration20* Focus 0;
  tt__IrCutFilterMode* IrCutFilter 0;
  float* Sharpness 0;
  tt__WideDynamicRange20* WideDynamicRange 0;
  tt__WhiteBalance20* WhiteBalance 0;
};

class tt__BacklightCompensationOptions20 {
 public:
  std::vector<tt__BacklightCompensationMode> Mode 0;
  tt__FloatRange* Level 0;
};

class tt__ExposureOptions20 {
 public:
  std::vector<tt__ExposureMode> Mode 0;
  std::vector<tt__ExposurePriority> Priority 0;
  tt__FloatRange* MinExposureTime 0;
  tt__FloatRange* MaxExposureTime 0;
  tt__FloatRange* MinGain 0;
  tt__FloatRange* MaxGain 0;
  tt__FloatRange* MinIris 0;
  tt__FloatRange* MaxIris 0;
  tt__FloatRange* ExposureTime 0;
  tt__FloatRange* Gain 0;
  tt__FloatRange* Iris 0;
};

class tt__FocusOptions20 {
 public:
  std::vector<tt__AutoFocusMode> AutoFocusModes 0;
  tt__FloatRange* DefaultSpeed 0;
  tt__FloatRange* NearLimit 0;
  tt__FloatRange* FarLimit 0;
};

class tt__WideDynamicRangeOptions20 {
 public:
  std::vector<tt__WideDynamicMode> Mode 0;
  tt__FloatRange* Level 0;
};

class tt__WhiteBalanceOptions20 {
 public:
  std::vector<tt__WhiteBalanceMode> Mode 0;
  tt__FloatRange* YrGain 0;
  tt__FloatRange* YbGain 0;
};

class tt__ImagingOptions20 {
 public:
  tt__BacklightCompensationOptions20* BacklightCompensation 0;
  tt__FloatRange* Brightness 0;
  tt__FloatRange* ColorSaturation 0;
  tt__FloatRange* Contrast 0;
  tt__ExposureOptions20* Exposure 0;
  tt__FocusOptions20* Focus 0;
  std::vector<tt__IrCutFilterMode> IrCutFilterModes 0;
  tt__FloatRange* Sharpness 0;
  tt__WideDynamicRangeOptions20* WideDynamicRange 0;
  tt__WhiteBalanceOptions20* WhiteBalance 0;
};

class tt__AbsoluteFocus {
 public:
  float Position 1;
  float* Speed 0;
};

class tt__RelativeFocus {
 public:
  float Distance 1;
  float* Speed 0;
};

class tt__ContinuousFocus {
 public:
  float Speed 1;
};

class tt__FocusMove {
 public:
  tt__AbsoluteFocus* Absolute 0;
  tt__RelativeFocus* Relative 0;
  tt__ContinuousFocus* Continuous 0;
};

// --- Messages.

class _timg__GetImagingSettings {
 public:
  tt__ReferenceToken VideoSourceToken 1;
};
class _timg__GetImagingSettingsResponse {
 public:
  tt__ImagingSettings20* ImagingSettings 0;
};

class _timg__SetImagingSettings {
 public:
  tt__ReferenceToken VideoSourceToken 1;
  tt__ImagingSettings20* ImagingSettings 0;
  bool* ForcePersistence 0;
};
class _timg__SetImagingSettingsResponse {};

class _timg__GetOptions {
 public:
  tt__ReferenceToken VideoSourceToken 1;
};
class _timg__GetOptionsResponse {
 public:
  tt__ImagingOptions20* ImagingOptions 0;
};

class _timg__Move {
 public:
  tt__ReferenceToken VideoSourceToken 1;
  tt__FocusMove* Focus 0;
};
class _timg__MoveResponse {};

class _timg__Stop {
 public:
  tt__ReferenceToken VideoSourceToken 1;
};
class _timg__StopResponse {};

// --- Operations. The focus stop's action is named FocusStop.

//gsoap timg service method-action: GetImagingSettings http://www.onvif.org/ver20/imaging/wsdl/GetImagingSettings
int __timg__GetImagingSettings(_timg__GetImagingSettings* timg__GetImagingSettings,
                               _timg__GetImagingSettingsResponse& timg__GetImagingSettingsResponse);

//gsoap timg service method-action: SetImagingSettings http://www.onvif.org/ver20/imaging/wsdl/SetImagingSettings
int __timg__SetImagingSettings(_timg__SetImagingSettings* timg__SetImagingSettings,
                               _timg__SetImagingSettingsResponse& timg__SetImagingSettingsResponse);

//gsoap timg service method-action: GetOptions http://www.onvif.org/ver20/imaging/wsdl/GetOptions
int __timg__GetOptions(_timg__GetOptions* timg__GetOptions, _timg__GetOptionsResponse& timg__GetOptionsResponse);

//gsoap timg service method-action: Move http://www.onvif.org/ver20/imaging/wsdl/Move
int __timg__Move(_timg__Move* timg__Move, _timg__MoveResponse& timg__MoveResponse);

//gsoap timg service method-action: Stop http://www.onvif.org/ver20/imaging/wsdl/FocusStop
int __timg__Stop(_timg__Stop* timg__Stop, _timg__StopResponse& timg__StopResponse);
