// Placeholder bodies, to be replaced by the fillers themselves.
#include "ui/json/fillers/json_fillers.h"

namespace quorix::ui::json {

void FillVideoEncoderFromJson(soap*, const Json::Value&, _trt__SetVideoEncoderConfiguration&,
                              const EncoderOptionsAnswer&) {}
void FillAudioEncoderFromJson(soap*, const Json::Value&, _trt__SetAudioEncoderConfiguration&) {}
void FillImagingSettingsFromJson(soap*, const Json::Value&, _timg__SetImagingSettings&) {}
void FillRelayOutputSettingsFromJson(soap*, const Json::Value&, _tds__SetRelayOutputSettings&) {}
void FillProfileFromJson(const Json::Value&) {}

}  // namespace quorix::ui::json
