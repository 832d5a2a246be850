// The queries whose request names a token or a stream, that fall back from one service to another, or
// whose answer is the channel's own text.
#include <string>
#include <string_view>

#include "base/log.h"
#include "ui/json/channel/method_handlers.h"
#include "ui/json/channel/method_road.h"
#include "ui/json/common/encoder_options_of.h"
#include "ui/json/common/json_value.h"
#include "ui/json/tree/json_tree.h"

namespace quorix::ui::json::handlers {
namespace {

// The plus service of the maker's line says so when the camera encodes H.265.
constexpr std::string_view kH265Mark = "<tplt:H265>true</tplt:H265>";

bool OkOr200(const onvif::SoapOutcome& outcome) { return outcome.OkOr200(); }

// "Image"."VideoSourceToken", or the token that the last "GetProfiles" kept.
std::string VideoSourceTokenOf(MethodCamera& camera, const Json::Value& request) {
  const Json::Value& token = Member(Member(request, "Image"), "VideoSourceToken");
  return Given(token) ? AsText(token) : camera.video_source_token;
}

bool SupportsH265(MethodCamera& camera) {
  _tds__GetCapabilities request;
  _tds__GetCapabilitiesResponse response;
  const auto outcome = camera.Call(camera.m_DBP, &DeviceBindingProxy::GetCapabilities, request, response);
  if (!OkOr200(outcome) || response.Capabilities == nullptr) return false;
  const tt__CapabilitiesExtension* extension = response.Capabilities->Extension;
  if (extension == nullptr || extension->__any.empty() || extension->__any.front() == nullptr) return false;
  return std::string_view(extension->__any.front()).find(kH265Mark) != std::string_view::npos;
}

// The maker's plus service names an encoding only for an encoder that runs H.265.
void MarkH265Encoders(MethodCamera& camera, _trt__GetProfilesResponse& profiles) {
  camera.m_PlusBP.SetEndpoint(camera.m_MBP.Endpoint());
  for (tt__Profile* profile : profiles.Profiles) {
    if (profile == nullptr || profile->VideoEncoderConfiguration == nullptr) continue;
    _tpl__GetVideoEncoderConfiguration request;
    request.ConfigurationToken = profile->VideoEncoderConfiguration->token;
    _tpl__GetVideoEncoderConfigurationResponse response;
    const auto outcome =
        camera.Call(camera.m_PlusBP, &PlusBindingProxy::GetVideoEncoderConfiguration, request, response);
    if (outcome.Ok() && response.Configuration != nullptr && response.Configuration->Encoding != nullptr) {
      profile->VideoEncoderConfiguration->Encoding = tt__VideoEncoding::H265;
    }
  }
}

// Media2 first: a reply whose first profile names its video source answers for itself.
bool AnswerMedia2Profiles(MethodCamera& camera, MethodAnswer& answer) {
  _tr2__GetProfiles request;
  request.Type.emplace_back("All");
  _tr2__GetProfilesResponse response;
  const auto outcome = camera.Call(camera.m_MBP2, &Media2BindingProxy::GetProfiles, request, response);
  const auto& settings = camera.Link().Settings();
  Log("[ONVIF] m_MBP2 GetProfile ip:%s, port:%d, username:%s, ret=%d, err:%s\n", settings.host.c_str(),
      settings.port, settings.user.c_str(), outcome.code, outcome.fault.c_str());
  if (!OkOr200(outcome) || response.Profiles.empty()) return false;
  const tr2__MediaProfile* first = response.Profiles.front();
  if (first == nullptr || first->Configurations == nullptr || first->Configurations->VideoSource == nullptr) {
    return false;
  }
  camera.video_source_token = first->Configurations->VideoSource->SourceToken;
  camera.profile_token = first->token;
  answer.text = Written(response, &C2Json::WriteProfiles2);
  return true;
}

}  // namespace

void JsonGetImagingSettings(JsonMethods& methods, const Json::Value& request, MethodAnswer& answer) {
  MethodCamera& camera = methods.Camera();
  _timg__GetImagingSettings ask;
  ask.VideoSourceToken = VideoSourceTokenOf(camera, request);
  AskAndWrite(camera, camera.m_IBP, &ImagingBindingProxy::GetImagingSettings, ask,
              &C2Json::WriteImagingSettings, answer);
}

void JsonGetImagingOptions(JsonMethods& methods, const Json::Value& request, MethodAnswer& answer) {
  MethodCamera& camera = methods.Camera();
  _timg__GetOptions ask;
  ask.VideoSourceToken = VideoSourceTokenOf(camera, request);
  AskAndWrite(camera, camera.m_IBP, &ImagingBindingProxy::GetOptions, ask, &C2Json::WriteImagingOptions,
              answer);
}

void JsonGetProfiles(JsonMethods& methods, const Json::Value&, MethodAnswer& answer) {
  MethodCamera& camera = methods.Camera();
  if (AnswerMedia2Profiles(camera, answer)) return;
  const bool h265 = SupportsH265(camera);
  _trt__GetProfiles request;
  _trt__GetProfilesResponse response;
  const auto outcome = camera.Call(camera.m_MBP, &MediaBindingProxy::GetProfiles, request, response);
  if (!OkOr200(outcome)) {
    Log("<ONVIF QRX> get profile res=%d, err = %s\n", outcome.code, outcome.fault.c_str());
    JsonFaultAnswer(camera.m_MBP.Context(), outcome, answer);
    return;
  }
  if (!response.Profiles.empty() && response.Profiles.front() != nullptr) {
    const tt__Profile& first = *response.Profiles.front();
    if (first.VideoSourceConfiguration != nullptr) {
      camera.video_source_token = first.VideoSourceConfiguration->SourceToken;
    }
    camera.profile_token = first.token;
  }
  if (h265) MarkH265Encoders(camera, response);
  Log("[ONVIF] GetProfile isSupport H265=%d\n", h265 ? 1 : 0);
  answer.text = Written(response, [h265](std::ostream& out, const _trt__GetProfilesResponse& profiles) {
    C2Json::WriteProfiles(out, profiles, h265);
  });
}

void JsonGetVideoSource(JsonMethods& methods, const Json::Value&, MethodAnswer& answer) {
  MethodCamera& camera = methods.Camera();
  {
    tr2__GetConfiguration request;
    _tr2__GetVideoSourceConfigurationsResponse response;
    const auto outcome =
        camera.Call(camera.m_MBP2, &Media2BindingProxy::GetVideoSourceConfigurations, request, response);
    if (outcome.Ok()) {
      answer.text =
          Written(response, [](std::ostream& out, const _tr2__GetVideoSourceConfigurationsResponse& r) {
            C2Json::WriteVideoSourceConfigurations(out, r);
          });
      return;
    }
  }
  _trt__GetVideoSourceConfigurations request;
  AskAndWrite(
      camera, camera.m_MBP, &MediaBindingProxy::GetVideoSourceConfigurations, request,
      [](std::ostream& out, const _trt__GetVideoSourceConfigurationsResponse& r) {
        C2Json::WriteVideoSourceConfigurations(out, r);
      },
      answer);
}

void JsonGetVideoEncoderOptions(JsonMethods& methods, const Json::Value&, MethodAnswer& answer) {
  MethodCamera& camera = methods.Camera();
  _trt__GetVideoEncoderConfigurationOptions request;
  _trt__GetVideoEncoderConfigurationOptionsResponse response;
  const auto outcome =
      camera.Call(camera.m_MBP, &MediaBindingProxy::GetVideoEncoderConfigurationOptions, request, response);
  if (!outcome.Ok()) {
    JsonFaultAnswer(camera.m_MBP.Context(), outcome, answer);
    return;
  }
  methods.EncoderOptions().Append(EncoderOptionsOf(response));
  answer.text = Written(response, &C2Json::WriteVideoEncoderOptions);
}

void JsonGetDiscoveryMode(JsonMethods& methods, const Json::Value&, MethodAnswer& answer) {
  MethodCamera& camera = methods.Camera();
  _tds__GetDiscoveryMode request;
  AskAndWrite(
      camera, camera.m_DBP, &DeviceBindingProxy::GetDiscoveryMode, request,
      [](std::ostream& out, const _tds__GetDiscoveryModeResponse& reply) {
        out << R"({"GetDiscoveryMode":{)";
        C2Json::WriteIntField(out, {"DiscoveryMode", Code(reply.DiscoveryMode), kLastMember});
        out << "}}";
      },
      answer);
}

void JsonGetHostname(JsonMethods& methods, const Json::Value&, MethodAnswer& answer) {
  MethodCamera& camera = methods.Camera();
  _tds__GetHostname request;
  AskAndWrite(
      camera, camera.m_DBP, &DeviceBindingProxy::GetHostname, request,
      [](std::ostream& out, const _tds__GetHostnameResponse& reply) {
        out << R"({"GetHostname":)";
        if (const tt__HostnameInformation* information = reply.HostnameInformation) {
          out << R"({"HostnameInformation":{)";
          C2Json::WriteBoolField(out, {"FromDHCP", information->FromDHCP});
          C2Json::WriteStringField(out, {"Name", information->Name, kLastMember});
          out << "}}";
        } else {
          out << R"({"HostnameInformation":"null"})";
        }
        out << "}";
      },
      answer);
}

void JsonGetStreamUri(JsonMethods& methods, const Json::Value& request, MethodAnswer& answer) {
  MethodCamera& camera = methods.Camera();
  const Json::Value& select = Member(request, "SelectProfile");
  const Json::Value& token = Member(select, "token");
  const Json::Value& stream_type = Member(select, "StreamType");
  const Json::Value& transport = Member(select, "Transport");
  tt__Transport protocol;
  tt__StreamSetup setup;
  setup.Transport = &protocol;
  if (Given(stream_type)) {
    setup.Stream = static_cast<tt__StreamType>(AsInt(stream_type));
    if (Given(transport)) protocol.Protocol = static_cast<tt__TransportProtocol>(AsInt(transport));
  }
  _trt__GetStreamUri ask;
  ask.ProfileToken = Given(token) ? AsText(token) : camera.profile_token;
  ask.StreamSetup = &setup;
  _trt__GetStreamUriResponse response;
  // A refused stream address is answered with nothing; the clients know that silence.
  if (!camera.Call(camera.m_MBP, &MediaBindingProxy::GetStreamUri, ask, response).Ok()) return;
  answer.text = Written(response, &C2Json::WriteStreamUri);
}

void Json2TreeOfProfiles(JsonMethods&, const Json::Value& request, MethodAnswer& answer) {
  Json2Tree(AsText(Member(request, "Profiles")), answer.text);
}

void ElementJson2Tree(JsonMethods&, const Json::Value& request, MethodAnswer& answer) {
  const std::string element = AsText(Member(request, "element"));
  answer.id = AsInt(Member(request, "type"));
  Json2Tree(element, answer.text);
}

}  // namespace quorix::ui::json::handlers
