// PTZ service (tptz): nodes, configurations and their ranges, moves, presets, status.
//gsoap tptz service name: PTZBinding
//gsoap tptz service type: PTZ
//gsoap tptz service namespace: http://www.onvif.org/ver20/ptz/wsdl
//gsoap tptz schema namespace: http://www.onvif.org/ver20/ptz/wsdl
//gsoap tptz schema elementForm: qualified
//gsoap tptz schema attributeForm: unqualified

class tt__PTZSpaces {
 public:
  std::vector<tt__Space2DDescription*> AbsolutePanTiltPositionSpace 0;
  std::vector<tt__Space1DDescription*> AbsoluteZoomPositionSpace 0;
  std::vector<tt__Space2DDescription*> RelativePanTiltTranslationSpace 0;
  std::vector<tt__Space1DDescription*> RelativeZoomTranslationSpace 0;
  std::vector<tt__Space2DDescription*> ContinuousPanTiltVelocitySpace 0;
  std::vector<tt__Space1DDescription*> ContinuousZoomVelocitySpace 0;
  std::vector<tt__Space1DDescription*> PanTiltSpeedSpace 0;
  std::vector<tt__Space1DDescription*> ZoomSpeedSpace 0;
};

class tt__PTZNode : public tt__DeviceEntity {
 public:
  tt__Name* Name 0;
  tt__PTZSpaces* SupportedPTZSpaces 0;
  int MaximumNumberOfPresets 1;
  bool HomeSupported 1;
};

class tt__PTZConfigurationOptions {
 public:
  tt__PTZSpaces* Spaces 0;
};

class tt__PTZPreset {
 public:
  tt__Name* Name 0;
  tt__PTZVector* PTZPosition 0;
  @ tt__ReferenceToken* token 0;
};

class tt__PTZStatus {
 public:
  tt__PTZVector* Position 0;
};

// --- Messages.

class _tptz__GetNodes {};
class _tptz__GetNodesResponse {
 public:
  std::vector<tt__PTZNode*> PTZNode 0;
};

class _tptz__GetConfigurations {};
class _tptz__GetConfigurationsResponse {
 public:
  std::vector<tt__PTZConfiguration*> PTZConfiguration 0;
};

class _tptz__GetConfigurationOptions {
 public:
  tt__ReferenceToken ConfigurationToken 1;
};
class _tptz__GetConfigurationOptionsResponse {
 public:
  tt__PTZConfigurationOptions* PTZConfigurationOptions 0;
};

class _tptz__GetPresets {
 public:
  tt__ReferenceToken ProfileToken 1;
};
class _tptz__GetPresetsResponse {
 public:
  std::vector<tt__PTZPreset*> Preset 0;
};

class _tptz__SetPreset {
 public:
  tt__ReferenceToken ProfileToken 1;
  std::string* PresetName 0;
  tt__ReferenceToken* PresetToken 0;
};
class _tptz__SetPresetResponse {
 public:
  tt__ReferenceToken PresetToken 1;
};

class _tptz__RemovePreset {
 public:
  tt__ReferenceToken ProfileToken 1;
  tt__ReferenceToken PresetToken 1;
};
class _tptz__RemovePresetResponse {};

class _tptz__GotoPreset {
 public:
  tt__ReferenceToken ProfileToken 1;
  tt__ReferenceToken PresetToken 1;
  tt__PTZSpeed* Speed 0;
};
class _tptz__GotoPresetResponse {};

class _tptz__GetStatus {
 public:
  tt__ReferenceToken ProfileToken 1;
};
class _tptz__GetStatusResponse {
 public:
  tt__PTZStatus* PTZStatus 0;
};

class _tptz__GotoHomePosition {
 public:
  tt__ReferenceToken ProfileToken 1;
  tt__PTZSpeed* Speed 0;
};
class _tptz__GotoHomePositionResponse {};

class _tptz__ContinuousMove {
 public:
  tt__ReferenceToken ProfileToken 1;
  tt__PTZSpeed* Velocity 0;
  xsd__duration* Timeout 0;
};
class _tptz__ContinuousMoveResponse {};

class _tptz__AbsoluteMove {
 public:
  tt__ReferenceToken ProfileToken 1;
  tt__PTZVector* Position 0;
  tt__PTZSpeed* Speed 0;
};
class _tptz__AbsoluteMoveResponse {};

class _tptz__Stop {
 public:
  tt__ReferenceToken ProfileToken 1;
  bool* PanTilt 0;
  bool* Zoom 0;
};
class _tptz__StopResponse {};

// --- Operations.

//gsoap tptz service method-action: GetConfigurations http://www.onvif.org/ver20/ptz/wsdl/GetConfigurations
int __tptz__GetConfigurations(_tptz__GetConfigurations* tptz__GetConfigurations,
                              _tptz__GetConfigurationsResponse& tptz__GetConfigurationsResponse);

//gsoap tptz service method-action: GetPresets http://www.onvif.org/ver20/ptz/wsdl/GetPresets
int __tptz__GetPresets(_tptz__GetPresets* tptz__GetPresets, _tptz__GetPresetsResponse& tptz__GetPresetsResponse);

//gsoap tptz service method-action: SetPreset http://www.onvif.org/ver20/ptz/wsdl/SetPreset
int __tptz__SetPreset(_tptz__SetPreset* tptz__SetPreset, _tptz__SetPresetResponse& tptz__SetPresetResponse);

//gsoap tptz service method-action: RemovePreset http://www.onvif.org/ver20/ptz/wsdl/RemovePreset
int __tptz__RemovePreset(_tptz__RemovePreset* tptz__RemovePreset, _tptz__RemovePresetResponse& tptz__RemovePresetResponse);

//gsoap tptz service method-action: GotoPreset http://www.onvif.org/ver20/ptz/wsdl/GotoPreset
int __tptz__GotoPreset(_tptz__GotoPreset* tptz__GotoPreset, _tptz__GotoPresetResponse& tptz__GotoPresetResponse);

//gsoap tptz service method-action: GetStatus http://www.onvif.org/ver20/ptz/wsdl/GetStatus
int __tptz__GetStatus(_tptz__GetStatus* tptz__GetStatus, _tptz__GetStatusResponse& tptz__GetStatusResponse);

//gsoap tptz service method-action: GetNodes http://www.onvif.org/ver20/ptz/wsdl/GetNodes
int __tptz__GetNodes(_tptz__GetNodes* tptz__GetNodes, _tptz__GetNodesResponse& tptz__GetNodesResponse);

//gsoap tptz service method-action: GetConfigurationOptions http://www.onvif.org/ver20/ptz/wsdl/GetConfigurationOptions
int __tptz__GetConfigurationOptions(_tptz__GetConfigurationOptions* tptz__GetConfigurationOptions,
                                    _tptz__GetConfigurationOptionsResponse& tptz__GetConfigurationOptionsResponse);

//gsoap tptz service method-action: GotoHomePosition http://www.onvif.org/ver20/ptz/wsdl/GotoHomePosition
int __tptz__GotoHomePosition(_tptz__GotoHomePosition* tptz__GotoHomePosition,
                             _tptz__GotoHomePositionResponse& tptz__GotoHomePositionResponse);

//gsoap tptz service method-action: ContinuousMove http://www.onvif.org/ver20/ptz/wsdl/ContinuousMove
int __tptz__ContinuousMove(_tptz__ContinuousMove* tptz__ContinuousMove,
                           _tptz__ContinuousMoveResponse& tptz__ContinuousMoveResponse);

//gsoap tptz service method-action: AbsoluteMove http://www.onvif.org/ver20/ptz/wsdl/AbsoluteMove
int __tptz__AbsoluteMove(_tptz__AbsoluteMove* tptz__AbsoluteMove, _tptz__AbsoluteMoveResponse& tptz__AbsoluteMoveResponse);

//gsoap tptz service method-action: Stop http://www.onvif.org/ver20/ptz/wsdl/Stop
int __tptz__Stop(_tptz__Stop* tptz__Stop, _tptz__StopResponse& tptz__StopResponse);
