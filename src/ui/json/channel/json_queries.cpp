// The queries whose request names a token or a stream, that fall back from one service to another, or
// whose answer is the channel's own text.
#include <string>

#include "base/log.h"
#include "camera/questions/media_questions.h"
#include "camera/questions/profile_commands.h"
#include "ui/json/channel/method_handlers.h"
#include "ui/json/channel/method_road.h"
#include "ui/json/common/encoder_options_of.h"
#include "ui/json/common/json_value.h"
#include "ui/json/tree/json_tree.h"

namespace quorix::ui::json::handlers {
namespace {

bool OkOr200(const onvif::SoapOutcome& outcome) { return outcome.OkOr200(); }

// "Image"."VideoSourceToken", or the token that the last "GetProfiles" kept.
std::string VideoSourceTokenOf(MethodCamera& camera, const Json::Value& request) {
  const Json::Value& token = Member(Member(request, "Image"), "VideoSourceToken");
  return Given(token) ? AsText(token) : camera.video_source_token;
}

bool SupportsH265(MethodCamera& camera) {
  const camera::H265Answer answer = camera::AskH265Mark(camera.Link());
  return OkOr200(answer.outcome) && answer.h265;
}

// The maker's plus service names an encoding only for an encoder that runs H.265.
void MarkH265Encoders(MethodCamera& camera, _trt__GetProfilesResponse& profiles) {
  for (tt__Profile* profile : profiles.Profiles) {
    if (profile == nullptr || profile->VideoEncoderConfiguration == nullptr) continue;
    const camera::PlusEncoderAnswer plus =
        camera::AskPlusEncoder(camera.Link(), profile->VideoEncoderConfiguration->token);
    if (plus.outcome.Ok() && plus.encoding)
      profile->VideoEncoderConfiguration->Encoding = tt__VideoEncoding::H265;
  }
}

// Media2 first: a reply whose first profile names its video source answers for itself.
bool AnswerMedia2Profiles(MethodCamera& camera, MethodAnswer& answer) {
  _tr2__GetProfiles request;
  request.Type.emplace_back("All");
  bool answered = false;
  const auto outcome = camera::AskDocument(camera.Link(), request, [&](const auto& document) {
    const _tr2__GetProfilesResponse& response = document.answer;
    if (!OkOr200(document.outcome) || response.Profiles.empty()) return;
    const tr2__MediaProfile* first = response.Profiles.front();
    if (first == nullptr || first->Configurations == nullptr || first->Configurations->VideoSource == nullptr)
      return;
    camera.video_source_token = first->Configurations->VideoSource->SourceToken;
    camera.profile_token = first->token;
    answer.text = Written(response, &C2Json::WriteProfiles2);
    answered = true;
  });
  const auto& settings = camera.Link().Settings();
  Log("[ONVIF] m_MBP2 GetProfile ip:%s, port:%d, username:%s, ret=%d, err:%s\n", settings.host.c_str(),
      settings.port, settings.user.c_str(), outcome.code, outcome.fault.c_str());
  return answered;
}

// The Media profiles, marked for H.265 where the camera says so.
void AnswerMediaProfiles(MethodCamera& camera, bool h265,
                         const camera::Document<_trt__GetProfilesResponse>& document, MethodAnswer& answer) {
  const onvif::SoapOutcome& outcome = document.outcome;
  if (!OkOr200(outcome)) {
    Log("<ONVIF QRX> get profile res=%d, err = %s\n", outcome.code, outcome.fault.c_str());
    JsonFaultAnswer(document.context, outcome, answer);
    return;
  }
  _trt__GetProfilesResponse& response = document.answer;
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

}  // namespace

void JsonGetImagingSettings(JsonMethods& methods, const Json::Value& request, MethodAnswer& answer) {
  MethodCamera& camera = methods.Camera();
  _timg__GetImagingSettings ask;
  ask.VideoSourceToken = VideoSourceTokenOf(camera, request);
  AskAndWrite(camera, ask, &C2Json::WriteImagingSettings, answer);
}

void JsonGetImagingOptions(JsonMethods& methods, const Json::Value& request, MethodAnswer& answer) {
  MethodCamera& camera = methods.Camera();
  _timg__GetOptions ask;
  ask.VideoSourceToken = VideoSourceTokenOf(camera, request);
  AskAndWrite(camera, ask, &C2Json::WriteImagingOptions, answer);
}

void JsonGetProfiles(JsonMethods& methods, const Json::Value&, MethodAnswer& answer) {
  MethodCamera& camera = methods.Camera();
  if (AnswerMedia2Profiles(camera, answer)) return;
  const bool h265 = SupportsH265(camera);
  _trt__GetProfiles request;
  camera::AskDocument(camera.Link(), request,
                      [&](const auto& document) { AnswerMediaProfiles(camera, h265, document, answer); });
}

void JsonGetVideoSource(JsonMethods& methods, const Json::Value&, MethodAnswer& answer) {
  MethodCamera& camera = methods.Camera();
  const auto write = [](std::ostream& out, const auto& reply) {
    C2Json::WriteVideoSourceConfigurations(out, reply);
  };
  tr2__GetConfiguration media2_request;
  const auto outcome = camera::AskDocumentOn(camera.Link(), camera::kMedia2VideoSourceConfigurations,
                                             media2_request, [&](const auto& document) {
                                               if (document.outcome.Ok())
                                                 answer.text = Written(document.answer, write);
                                             });
  if (outcome.Ok()) return;
  _trt__GetVideoSourceConfigurations request;
  AskAndWrite(camera, request, write, answer);
}

void JsonGetVideoEncoderOptions(JsonMethods& methods, const Json::Value&, MethodAnswer& answer) {
  MethodCamera& camera = methods.Camera();
  _trt__GetVideoEncoderConfigurationOptions request;
  camera::AskDocument(camera.Link(), request, [&](const auto& document) {
    if (!document.outcome.Ok()) {
      JsonFaultAnswer(document.context, document.outcome, answer);
      return;
    }
    methods.EncoderOptions().Append(EncoderOptionsOf(document.answer));
    answer.text = Written(document.answer, &C2Json::WriteVideoEncoderOptions);
  });
}

void JsonGetDiscoveryMode(JsonMethods& methods, const Json::Value&, MethodAnswer& answer) {
  _tds__GetDiscoveryMode request;
  AskAndWrite(
      methods.Camera(), request,
      [](std::ostream& out, const _tds__GetDiscoveryModeResponse& reply) {
        out << R"({"GetDiscoveryMode":{)";
        C2Json::WriteIntField(out, {"DiscoveryMode", Code(reply.DiscoveryMode), kLastMember});
        out << "}}";
      },
      answer);
}

void JsonGetHostname(JsonMethods& methods, const Json::Value&, MethodAnswer& answer) {
  _tds__GetHostname request;
  AskAndWrite(
      methods.Camera(), request,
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
  // A refused stream address is answered with nothing; the clients know that silence.
  camera::AskDocument(camera.Link(), ask, [&](const auto& document) {
    if (document.outcome.Ok()) answer.text = Written(document.answer, &C2Json::WriteStreamUri);
  });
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
