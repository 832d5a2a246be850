// The method table: every name the channel serves, its id, and its handler. Queries that ask one question
// of one service and write the reply with one writer are rows of their own; the rest have handlers.
#include <algorithm>
#include <iterator>
#include <ostream>

#include "ui/json/channel/method_handlers.h"
#include "ui/json/channel/method_road.h"

namespace quorix::ui::json {
namespace {

// A question with an empty request, written by `write`.
template <class Request, class Response>
void Ask(JsonMethods& methods, std::ostream& (*write)(std::ostream&, const Response&), MethodAnswer& answer) {
  // Request is named at each call, while Response is deduced from the writer's signature. A writer
  // that cannot take the reply to Request does not compile.
  Request request;
  // Success sets only the text and leaves the id as it came; failure overwrites the id with 33 or
  // 0. A refused GetUsers can thus carry 33 instead of its row's 20.
  AskAndWrite(methods.Camera(), request, write, answer);
}

using handlers::ElementJson2Tree;
using handlers::Json2TreeOfProfiles;
using handlers::JsonCreateProfile;
using handlers::JsonDeleteProfile;
using handlers::JsonEditProfile;
using handlers::JsonGetDiscoveryMode;
using handlers::JsonGetHostname;
using handlers::JsonGetImagingOptions;
using handlers::JsonGetImagingSettings;
using handlers::JsonGetProfiles;
using handlers::JsonGetRelayOutputs;
using handlers::JsonGetStreamUri;
using handlers::JsonGetVideoEncoderOptions;
using handlers::JsonGetVideoSource;
using handlers::JsonSetImage;
using handlers::JsonSetRelayOutput;
using handlers::JsonSetScopes;
using handlers::JsonSetVideoEncoder;
using handlers::setProfileContant;

// "ElementJson2Tree" answers with the request's own "type" as its id.
constexpr int32_t kIdFromRequest = 0;

// Ids are written by hand and may have gaps: 34 follows 29, and 43 follows 39. No row may take 33,
// since JsonFaultAnswer gives it to a refusal and a client could not tell the two apart.
constexpr MethodRow kMethods[] = {
    {"SetImage", 1, JsonSetImage},
    {"GetImagingSettings", 2, JsonGetImagingSettings},
    {"GetImageOption", 3, JsonGetImagingOptions},
    {"GetProfiles", 4, JsonGetProfiles},
    {"GetVideoEncoder", 5,
     [](JsonMethods& m, const Json::Value&, MethodAnswer& a) {
       // The client's request is left unread here and in the other rows that call Ask, so members
       // it sends have no effect. The request type alone tells AskDocument which question to put.
       Ask<_trt__GetVideoEncoderConfigurations>(m, &C2Json::WriteVideoEncoderConfigurations, a);
     }},
    {"GetVideoSource", 6, JsonGetVideoSource},
    {"GetVideoEncoderOptions", 7, JsonGetVideoEncoderOptions},
    {"GetAudioEncoder", 8,
     [](JsonMethods& m, const Json::Value&, MethodAnswer& a) {
       Ask<_trt__GetAudioEncoderConfigurations>(m, &C2Json::WriteAudioEncoderConfigurations, a);
     }},
    {"GetAudioSource", 9,
     [](JsonMethods& m, const Json::Value&, MethodAnswer& a) {
       Ask<_trt__GetAudioSourceConfigurations>(m, &C2Json::WriteAudioSourceConfigurations, a);
     }},
    {"GetAudioEncoderOptions", 10,
     [](JsonMethods& m, const Json::Value&, MethodAnswer& a) {
       // With neither a configuration nor a profile token set, this asks for the options of the
       // device as a whole, not those of one encoder.
       Ask<_trt__GetAudioEncoderConfigurationOptions>(m, &C2Json::WriteAudioEncoderOptions, a);
     }},
    {"CreateProfile", 11, JsonCreateProfile},
    {"EditProfile", 12, JsonEditProfile},
    {"DeleteProfile", 13, JsonDeleteProfile},
    {"SetVideoEncoder", 14, JsonSetVideoEncoder},
    {"GetDeviceInformation", 15,
     [](JsonMethods& m, const Json::Value&, MethodAnswer& a) {
       Ask<_tds__GetDeviceInformation>(m, &C2Json::WriteDeviceInformation, a);
     }},
    {"GetDiscoveryMode", 16, JsonGetDiscoveryMode},
    {"GetNTP", 17,
     [](JsonMethods& m, const Json::Value&, MethodAnswer& a) { Ask<_tds__GetNTP>(m, &C2Json::WriteNTP, a); }},
    {"GetScopes", 18,
     [](JsonMethods& m, const Json::Value&, MethodAnswer& a) {
       Ask<_tds__GetScopes>(m, &C2Json::WriteScopes, a);
     }},
    {"GetSystemDateAndTime", 19,
     [](JsonMethods& m, const Json::Value&, MethodAnswer& a) {
       Ask<_tds__GetSystemDateAndTime>(m, &C2Json::WriteSystemDateAndTime, a);
     }},
    {"GetUsers", 20,
     [](JsonMethods& m, const Json::Value&, MethodAnswer& a) {
       Ask<_tds__GetUsers>(m, &C2Json::WriteUsers, a);
     }},
    {"Json2Tree", 21, Json2TreeOfProfiles},
    {kInitOnvifMethod, kInitOnvifId,
     [](JsonMethods& m, const Json::Value& request, MethodAnswer& a) {
       // The one lambda that reads its request. The result shows in the text alone, with the id
       // left untouched, so a client must compare the text to learn whether it was accepted.
       a.text = m.InitOnvif(request) ? kAccepted : kRefused;
     }},
    {"GetStreamUri", 23, JsonGetStreamUri},
    {"GetNetworkInterfaces", 24,
     [](JsonMethods& m, const Json::Value&, MethodAnswer& a) {
       Ask<_tds__GetNetworkInterfaces>(m, &C2Json::WriteNetworkInterfaces, a);
     }},
    {"GetHostname", 25, JsonGetHostname},
    {"GetNetworkDefaultGateway", 26,
     [](JsonMethods& m, const Json::Value&, MethodAnswer& a) {
       Ask<_tds__GetNetworkDefaultGateway>(m, &C2Json::WriteNetworkDefaultGateway, a);
     }},
    {"GetDNS", 27,
     [](JsonMethods& m, const Json::Value&, MethodAnswer& a) { Ask<_tds__GetDNS>(m, &C2Json::WriteDNS, a); }},
    {"GetNetworkProtocols", 28,
     [](JsonMethods& m, const Json::Value&, MethodAnswer& a) {
       Ask<_tds__GetNetworkProtocols>(m, &C2Json::WriteNetworkProtocols, a);
     }},
    {"GetTimezone", 29, nullptr},
    {"GetRelayOutputs", 34, JsonGetRelayOutputs},
    {"SetScopes", 35, JsonSetScopes},
    {"SetRelayOutput", 36, JsonSetRelayOutput},
    {"GetMetadata", 37,
     [](JsonMethods& m, const Json::Value&, MethodAnswer& a) {
       // Despite the short name, the answer holds the metadata configurations, not metadata
       // itself. GetVideoAnalytics below likewise gives configurations.
       Ask<_trt__GetMetadataConfigurations>(m, &C2Json::WriteMetadataConfigurations, a);
     }},
    {"GetVideoAnalytics", 38,
     [](JsonMethods& m, const Json::Value&, MethodAnswer& a) {
       Ask<_trt__GetVideoAnalyticsConfigurations>(m, &C2Json::WriteVideoAnalyticsConfigurations, a);
     }},
    {"PTZGetConfigurations", 39,
     [](JsonMethods& m, const Json::Value&, MethodAnswer& a) {
       Ask<_tptz__GetConfigurations>(m, &C2Json::WritePTZConfigurations, a);
     }},
    {"setProfileContant", 43, setProfileContant},
    {"ElementJson2Tree", kIdFromRequest, ElementJson2Tree},
};

}  // namespace

// The row belongs to a table that lives as long as the process, so the pointer may be kept and
// must not be freed. A caller has two things to test before calling: the row, and its handler,
// which is null for GetTimezone.
const MethodRow* FindMethod(std::string_view name) {
  // Names match in full and by case, so "getprofiles" finds nothing. The first match wins; a
  // second row of the same name would never be reached.
  const auto* row = std::find_if(std::begin(kMethods), std::end(kMethods),
                                 [&](const MethodRow& candidate) { return candidate.name == name; });
  return row == std::end(kMethods) ? nullptr : row;
}

}  // namespace quorix::ui::json
