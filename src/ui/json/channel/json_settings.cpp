// The methods that change the camera: profiles built, edited and deleted, and the imaging, encoder, scope
// and relay settings. Each answers with its own id, success or not.
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "camera/questions/io_questions.h"
#include "camera/questions/profile_commands.h"
#include "onvif/request_arena.h"
#include "ui/json/channel/method_handlers.h"
#include "ui/json/channel/method_road.h"
#include "ui/json/common/json_value.h"
#include "ui/json/fillers/json_fillers.h"

namespace quorix::ui::json::handlers {
namespace {

// One kind of configuration that a profile takes, by its names in the requests and the answer.
struct KindRow {
  const char* create_member;   // in "CreateProfile"
  const char* content_member;  // in "setProfileContant", whose "d_" twin allows it when editing
  const char* entry;           // in the CreateProfileRet answer
  camera::ConfigurationKind kind;
};

// The order in which "CreateProfile" and "EditProfile" add and answer.
constexpr std::array kCreateOrder = {
    KindRow{"VideoEncoderToken", "VideoEncoder", "VideoEncoder", camera::ConfigurationKind::kVideoEncoder},
    KindRow{"VideoSourceToken", "VideoSource", "VideoSource", camera::ConfigurationKind::kVideoSource},
    KindRow{"AudioEncoderToken", "AudioEncoder", "AudioEncoder", camera::ConfigurationKind::kAudioEncoder},
    KindRow{"AudioSourceToken", "AudioSource", "AudioSource", camera::ConfigurationKind::kAudioSource},
    KindRow{"PTZToken", "PTZ", "PTZ", camera::ConfigurationKind::kPtz},
    KindRow{"VideoAnalyticsToken", "VideoAnalytics", "VideoAnalytics", camera::ConfigurationKind::kAnalytics},
    KindRow{"MetadataToken", "Metadata", "Metadata", camera::ConfigurationKind::kMetadata},
};

onvif::SoapOutcome Add(MethodCamera& camera, const KindRow& row, const std::string& profile,
                       const std::string& configuration) {
  return camera::AddMediaConfiguration(camera.Link(), row.kind, profile, configuration);
}

// The order in which "setProfileContant" adds: the source before its encoder.
constexpr std::array<int, kCreateOrder.size()> kContentOrder = {1, 0, 3, 2, 5, 4, 6};

std::optional<std::string> CreateProfile(MethodCamera& camera, const std::string& name) {
  camera::CreatedProfileAnswer created = camera::CreateProfile(camera.Link(), name);
  if (!created.outcome.Ok()) return std::nullopt;
  return std::move(created.token);
}

void CreateOrEdit(JsonMethods& methods, const Json::Value& request, bool edit, MethodAnswer& answer) {
  const Json::Value& members = Member(request, "CreateProfile");
  const std::string name = AsText(Member(members, "Name"));
  const std::string edited = edit ? AsText(Member(members, "Token")) : std::string();
  std::array<std::string, kCreateOrder.size()> tokens;
  for (std::size_t i = 0; i < kCreateOrder.size(); ++i) {
    tokens[i] = AsText(Member(members, kCreateOrder[i].create_member));
  }

  MethodCamera& camera = methods.Camera();
  std::optional<std::string> profile = edited;
  if (!edit) profile = CreateProfile(camera, name);
  if (!profile) {
    answer.text = R"({"CreateProfileRet":{"CreateProfile":0}})";
    return;
  }
  std::string text = R"({"CreateProfileRet":{"CreateProfile":1)";
  for (std::size_t i = 0; i < kCreateOrder.size(); ++i) {
    if (tokens[i].empty()) continue;
    // A created profile that the camera did not name cannot take a configuration.
    const bool added = !profile->empty() && Add(camera, kCreateOrder[i], *profile, tokens[i]).Ok();
    text += std::string(",\"") + kCreateOrder[i].entry + "\":" + (added ? "1" : "0");
  }
  answer.text = text + "}}";
}

// A text member that setProfileContant requires, or may leave out.
std::optional<std::string> GivenText(const Json::Value& request, const char* name) {
  const Json::Value& value = Member(request, name);
  if (!Given(value)) return std::nullopt;
  return AsText(value);
}

bool SetProfileContent(JsonMethods& methods, const Json::Value& request) {
  const std::optional<std::string> name = GivenText(request, "ProfileName");
  const std::string given_token = GivenText(request, "ProfileToken").value_or("");
  const Json::Value& edit_member = Member(request, "edit");
  std::vector<std::pair<std::size_t, std::string>> additions;
  const bool edit = Given(edit_member) && AsBool(edit_member);
  for (const int index : kContentOrder) {
    const KindRow& kind = kCreateOrder[static_cast<std::size_t>(index)];
    std::optional<std::string> token = GivenText(request, kind.content_member);
    if (!token) continue;
    if (edit && !AsBool(Member(request, (std::string("d_") + kind.content_member).c_str()))) continue;
    additions.emplace_back(static_cast<std::size_t>(index), std::move(*token));
  }
  if (!name || !Given(edit_member)) return false;

  MethodCamera& camera = methods.Camera();
  std::string profile = given_token;
  if (!edit) {
    const std::optional<std::string> created = CreateProfile(camera, *name);
    if (!created) return false;
    profile = *created;
  }
  for (const auto& [index, token] : additions) {
    if (!Add(camera, kCreateOrder[index], profile, token).Ok()) return false;
  }
  return true;
}

// Sends a setting that is filled in: `success` or the fault text, without a change of id, since these
// methods answer with their own id in every case.
template <class Request>
void Send(JsonMethods& methods, Request& request, const char* success, MethodAnswer& answer) {
  const auto outcome = camera::SendDocument(methods.Camera().Link(), request);
  answer.text = outcome.Ok() ? success : FaultText(outcome);
}

}  // namespace

void JsonCreateProfile(JsonMethods& methods, const Json::Value& request, MethodAnswer& answer) {
  CreateOrEdit(methods, request, false, answer);
}

void JsonEditProfile(JsonMethods& methods, const Json::Value& request, MethodAnswer& answer) {
  CreateOrEdit(methods, request, true, answer);
}

void setProfileContant(JsonMethods& methods, const Json::Value& request, MethodAnswer& answer) {
  answer.text = SetProfileContent(methods, request) ? "Set Profile OK!" : "Set Profile Fail!";
}

void JsonDeleteProfile(JsonMethods& methods, const Json::Value& request, MethodAnswer& answer) {
  const Json::Value& token = Member(request, "ProfileToken");
  if (!Given(token)) {
    answer.text = "Delete Profile Fail!";
    return;
  }
  MethodCamera& camera = methods.Camera();
  const bool deleted = camera::DeleteProfile(camera.Link(), AsText(token)).Ok();
  answer.text = deleted ? "Delete Profile OK!" : "Delete Profile Fail!";
}

void JsonSetImage(JsonMethods& methods, const Json::Value& request, MethodAnswer& answer) {
  const onvif::RequestArena arena;
  _timg__SetImagingSettings ask;
  FillImagingSettingsFromJson(arena.Get(), request, ask);
  Send(methods, ask, "Set Image Ok!", answer);
}

void JsonSetVideoEncoder(JsonMethods& methods, const Json::Value& request, MethodAnswer& answer) {
  const onvif::RequestArena arena;
  _trt__SetVideoEncoderConfiguration ask;
  FillVideoEncoderFromJson(arena.Get(), request, ask, methods.EncoderOptions().First());
  ask.ForcePersistence = false;
  Send(methods, ask, "Set VideoEncoder OK!", answer);
}

void JsonSetScopes(JsonMethods& methods, const Json::Value& request, MethodAnswer& answer) {
  // Without its list the request would wipe every scope the camera has; it is refused instead.
  const Json::Value& scopes = Member(Member(request, "SetScopes"), "Scopes");
  if (!scopes.isArray()) {
    answer.text = kUnknownFault;
    return;
  }
  _tds__SetScopes ask;
  for (const Json::Value& scope : scopes) ask.Scopes.push_back(AsText(Member(scope, "ScopeItem")));
  Send(methods, ask, "Set Identification Ok!", answer);
}

void JsonSetRelayOutput(JsonMethods& methods, const Json::Value& request, MethodAnswer& answer) {
  const onvif::RequestArena arena;
  _tds__SetRelayOutputSettings ask;
  FillRelayOutputSettingsFromJson(arena.Get(), request, ask);
  const auto outcome =
      camera::RelayService(methods.Camera().Link()).SetSettings(ask.RelayOutputToken, ask.Properties);
  answer.text = outcome.Ok() ? "Set relayoutput OK!" : FaultText(outcome);
}

void JsonGetRelayOutputs(JsonMethods& methods, const Json::Value&, MethodAnswer& answer) {
  camera::RelayService service(methods.Camera().Link());
  const _tds__GetRelayOutputsResponse* relays = service.List();
  if (relays != nullptr) {
    answer.text = Written(*relays, &C2Json::WriteRelayOutputs);
  } else {
    JsonFaultAnswer(service.LastContext(), service.LastOutcome(), answer);
  }
}

}  // namespace quorix::ui::json::handlers
