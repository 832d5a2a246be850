// Device-IO service (tmd): the digital inputs, and the relay outputs through the device service's messages
// (their settings through a message of its own).
//gsoap tmd service name: DeviceIOBinding
//gsoap tmd service type: DeviceIOPort
//gsoap tmd service namespace: http://www.onvif.org/ver10/deviceIO/wsdl
//gsoap tmd schema namespace: http://www.onvif.org/ver10/deviceIO/wsdl
//gsoap tmd schema elementForm: qualified
//gsoap tmd schema attributeForm: unqualified

enum class tt__DigitalIdleState { closed, open };

class tt__DigitalInput : public tt__DeviceEntity {
 public:
  @ tt__DigitalIdleState* IdleState 0;
};

class _tmd__GetDigitalInputs {};
class _tmd__GetDigitalInputsResponse {
 public:
  std::vector<tt__DigitalInput*> DigitalInputs 0;
};

// The relay settings as the device-IO service takes them: the whole relay output, its token and Properties.
class _tmd__SetRelayOutputSettings {
 public:
  tt__RelayOutput* RelayOutput 1;
};
class _tmd__SetRelayOutputSettingsResponse {};

//gsoap tmd service method-action: GetRelayOutputs http://www.onvif.org/ver10/deviceio/wsdl/GetRelayOutputs
int __tmd__GetRelayOutputs(_tds__GetRelayOutputs* tds__GetRelayOutputs,
                           _tds__GetRelayOutputsResponse& tds__GetRelayOutputsResponse);

//gsoap tmd service method-action: GetDigitalInputs http://www.onvif.org/ver10/deviceio/wsdl/GetDigitalInputs
int __tmd__GetDigitalInputs(_tmd__GetDigitalInputs* tmd__GetDigitalInputs,
                            _tmd__GetDigitalInputsResponse& tmd__GetDigitalInputsResponse);

//gsoap tmd service method-action: SetRelayOutputState http://www.onvif.org/ver10/deviceio/wsdl/SetRelayOutputState
int __tmd__SetRelayOutputState(_tds__SetRelayOutputState* tds__SetRelayOutputState,
                               _tds__SetRelayOutputStateResponse& tds__SetRelayOutputStateResponse);

//gsoap tmd service method-action: SetRelayOutputSettings http://www.onvif.org/ver10/deviceio/wsdl/SetRelayOutputSettings
int __tmd__SetRelayOutputSettings(_tmd__SetRelayOutputSettings* tmd__SetRelayOutputSettings,
                                  _tmd__SetRelayOutputSettingsResponse& tmd__SetRelayOutputSettingsResponse);
