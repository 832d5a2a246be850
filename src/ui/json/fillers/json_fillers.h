// Filling the request of an ONVIF setting from a JSON request's value tree. Every element a filler makes is
// made in `arena` and attached to the request at once, so that whatever was made before a ConversionError
// is still reachable and freed with the arena. Included only by sources that use the generated types.
#pragma once

#include <json/value.h>

#include "ui/json/common/encoder_options_cache.h"

struct soap;
class _trt__SetVideoEncoderConfiguration;
class _trt__SetAudioEncoderConfiguration;
class _timg__SetImagingSettings;
class _tds__SetRelayOutputSettings;

namespace quorix::ui::json {

// Each may throw ConversionError at the first member of a kind its reading does not take, and
// std::bad_alloc when `arena` is null or cannot allocate.
void FillVideoEncoderFromJson(soap* arena, const Json::Value& root,
                              _trt__SetVideoEncoderConfiguration& request,
                              const EncoderOptionsAnswer& options);
void FillAudioEncoderFromJson(soap* arena, const Json::Value& root,
                              _trt__SetAudioEncoderConfiguration& request);
void FillImagingSettingsFromJson(soap* arena, const Json::Value& root, _timg__SetImagingSettings& request);
void FillRelayOutputSettingsFromJson(soap* arena, const Json::Value& root,
                                     _tds__SetRelayOutputSettings& request);
// Reads the names of the members of "Profile" and fills nothing.
void FillProfileFromJson(const Json::Value& root);

}  // namespace quorix::ui::json
