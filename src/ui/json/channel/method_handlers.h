// The handlers of the method table that do more than ask one question and write its reply. Each reads and
// converts all its members before it calls the camera, so that a member of the wrong kind sends nothing.
#pragma once

#include "ui/json/channel/json_methods.h"

namespace quorix::ui::json::handlers {

// Queries.
void JsonGetImagingSettings(JsonMethods& methods, const Json::Value& request, MethodAnswer& answer);
void JsonGetImagingOptions(JsonMethods& methods, const Json::Value& request, MethodAnswer& answer);
void JsonGetProfiles(JsonMethods& methods, const Json::Value& request, MethodAnswer& answer);
void JsonGetVideoSource(JsonMethods& methods, const Json::Value& request, MethodAnswer& answer);
void JsonGetVideoEncoderOptions(JsonMethods& methods, const Json::Value& request, MethodAnswer& answer);
void JsonGetDiscoveryMode(JsonMethods& methods, const Json::Value& request, MethodAnswer& answer);
void JsonGetHostname(JsonMethods& methods, const Json::Value& request, MethodAnswer& answer);
void JsonGetStreamUri(JsonMethods& methods, const Json::Value& request, MethodAnswer& answer);
void Json2TreeOfProfiles(JsonMethods& methods, const Json::Value& request, MethodAnswer& answer);
void ElementJson2Tree(JsonMethods& methods, const Json::Value& request, MethodAnswer& answer);

// Profiles and settings.
void JsonCreateProfile(JsonMethods& methods, const Json::Value& request, MethodAnswer& answer);
void JsonEditProfile(JsonMethods& methods, const Json::Value& request, MethodAnswer& answer);
void JsonDeleteProfile(JsonMethods& methods, const Json::Value& request, MethodAnswer& answer);
void setProfileContant(JsonMethods& methods, const Json::Value& request, MethodAnswer& answer);
void JsonSetImage(JsonMethods& methods, const Json::Value& request, MethodAnswer& answer);
void JsonSetVideoEncoder(JsonMethods& methods, const Json::Value& request, MethodAnswer& answer);
void JsonSetScopes(JsonMethods& methods, const Json::Value& request, MethodAnswer& answer);
void JsonSetRelayOutput(JsonMethods& methods, const Json::Value& request, MethodAnswer& answer);
// The relays where the camera lists them: the device service, else its device-IO service.
void JsonGetRelayOutputs(JsonMethods& methods, const Json::Value& request, MethodAnswer& answer);

}  // namespace quorix::ui::json::handlers
