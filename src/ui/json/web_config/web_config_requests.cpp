#include "ui/json/web_config/web_config_requests.h"

#include <array>
#include <cstdio>
#include <utility>
#include <vector>

#include "base/log.h"
#include "camera/service_proxy.h"
#include "control/io/relay_service.h"
#include "onvif/request_arena.h"
#include "soapDeviceBindingProxy.h"
#include "soapImagingBindingProxy.h"
#include "soapMediaBindingProxy.h"
#include "ui/json/common/encoder_options_of.h"
#include "ui/json/common/json_value.h"
#include "ui/json/fillers/json_fillers.h"
#include "ui/json/writer/c2json.h"

namespace quorix::ui::json {

using Handler = bool (WebConfigRequests::*)(const Json::Value& root);

struct WebConfigRequests::RequestRow {
  int32_t number;
  Handler run;
};

// The library's request numbers.
const WebConfigRequests::RequestRow WebConfigRequests::kRequests[] = {
    {.number = 1, .run = &WebConfigRequests::SendConfigurations},
    {.number = 2, .run = &WebConfigRequests::SendSettingsData},
    {.number = 3, .run = &WebConfigRequests::SendRelayOutputs},
    {.number = 4, .run = &WebConfigRequests::SendVideoConfigurationsOnce},
    {.number = 5, .run = &WebConfigRequests::SendAudioConfigurations},
    {.number = 6, .run = &WebConfigRequests::ShowMenu},
    {.number = 7, .run = &WebConfigRequests::TakeProfile},
    {.number = 8, .run = &WebConfigRequests::SetImaging},
    {.number = 9, .run = &WebConfigRequests::SetRelayOutput},
    {.number = 10, .run = &WebConfigRequests::SetVideoEncoder},
    {.number = 11, .run = &WebConfigRequests::SetAudioEncoder},
    {.number = 12, .run = &WebConfigRequests::SetStreamType},
    {.number = 13, .run = &WebConfigRequests::TakeResult},
};

namespace {

constexpr char kSuccess[] = "Success!";
constexpr char kDualStreamOk[] = "Dual Stream Checked Ok!";
constexpr char kSetVideoEncoderError[] = "SetVideoEncoderConfiguration Error.";
// The menu answer is a fixed buffer of the library's, sent whole.
constexpr std::size_t kShowMenuBytes = 64;

using camera::ServiceCall;
using MediaCall = ServiceCall<MediaBindingProxy>;
using ImagingCall = ServiceCall<ImagingBindingProxy>;
using DeviceCall = ServiceCall<DeviceBindingProxy>;

// Of a profile, the token and that of its video encoder configuration (empty without one).
struct ProfileTokens {
  std::string token;
  std::string encoder_token;
};

std::vector<ProfileTokens> TokensOf(const _trt__GetProfilesResponse& answer) {
  std::vector<ProfileTokens> tokens;
  for (const tt__Profile* profile : answer.Profiles) {
    if (profile == nullptr) continue;
    const auto* encoder = profile->VideoEncoderConfiguration;
    tokens.push_back({profile->token, encoder != nullptr ? encoder->token : std::string()});
  }
  return tokens;
}

std::vector<std::string> TokensOf(const _trt__GetVideoEncoderConfigurationsResponse& answer) {
  std::vector<std::string> tokens;
  for (const tt__VideoEncoderConfiguration* configuration : answer.Configurations)
    if (configuration != nullptr) tokens.push_back(configuration->token);
  return tokens;
}

// A setting's request, filled in an arena of its own that is freed after the call, and sent.
template <class Proxy, class Request, class Response, class Fill>
onvif::SoapOutcome SendSettingTo(camera::CameraLink& link, const std::string& endpoint,
                                 int (Proxy::*operation)(const char*, const char*, Request*, Response&),
                                 Fill&& fill) {
  onvif::RequestArena arena;
  Request request;
  fill(arena.Get(), request);
  ServiceCall<Proxy> service(link, endpoint);
  Response answer;
  return service.Call(operation, request, answer);
}

template <class Response>
std::string Document(std::ostream& (*write)(std::ostream&, const Response&), const Response& answer) {
  std::ostringstream out = MakeAnswerStream();
  write(out, answer);
  return std::move(out).str();
}

}  // namespace

WebConfigRequests::WebConfigRequests(WebConfigServices services) : m_services(std::move(services)) {
  if (!m_services.encoder_options) m_services.encoder_options = std::make_shared<EncoderOptionsCache>();
}

bool WebConfigRequests::OnDialogRequest(const char* text, int32_t request) {
  if (text == nullptr) return true;
  const std::optional<Json::Value> root = Parse(text);
  if (!root) return true;
  for (const RequestRow& row : kRequests) {
    if (row.number != request) continue;
    try {
      return (this->*row.run)(*root);
    } catch (const ConversionError& error) {
      Log("<OnvifDlg> request %d: %s\n", static_cast<int>(request), error.what());
      return false;
    }
  }
  return true;
}

void WebConfigRequests::Answer(DialogAnswer code, std::string_view text, int32_t length) {
  if (m_services.answer == nullptr) return;
  // The library takes a writable text; it gets a copy of ours, terminated.
  std::vector<char> buffer(text.begin(), text.end());
  buffer.push_back('\0');
  m_services.answer(buffer.data(), length, static_cast<int32_t>(code), nullptr);
}

void WebConfigRequests::Answer(DialogAnswer code, std::string_view text) {
  Answer(code, text, static_cast<int32_t>(text.size()));
}

bool WebConfigRequests::AnswerFailure(const std::string& fault, std::string_view fallback) {
  Answer(DialogAnswer::kStatus, fault.empty() ? fallback : std::string_view(fault));
  return false;
}

void WebConfigRequests::DlgSendImaging() {
  ImagingCall imaging(m_services.link, m_services.link.Addresses().imaging);
  _timg__GetImagingSettings settings_request;
  settings_request.VideoSourceToken = m_services.video_source_token;
  _timg__GetImagingSettingsResponse settings;
  if (imaging.Call(&ImagingBindingProxy::GetImagingSettings, settings_request, settings).Ok())
    Answer(DialogAnswer::kImagingSettings, Document(&C2Json::WriteImagingSettings, settings));

  _timg__GetOptions options_request;
  options_request.VideoSourceToken = m_services.video_source_token;
  _timg__GetOptionsResponse options;
  if (imaging.Call(&ImagingBindingProxy::GetOptions, options_request, options).Ok())
    Answer(DialogAnswer::kImagingOptions, Document(&C2Json::WriteImagingOptions, options));
}

void WebConfigRequests::DlgSendVideoConfigurations() {
  MediaCall media(m_services.link, m_services.link.Addresses().media);
  _trt__GetVideoSourceConfigurations sources_request;
  _trt__GetVideoSourceConfigurationsResponse sources;
  if (media.Call(&MediaBindingProxy::GetVideoSourceConfigurations, sources_request, sources).Ok()) {
    Answer(DialogAnswer::kVideoSourceConfigurations,
           Document(&C2Json::WriteVideoSourceConfigurations, sources));
  }

  _trt__GetVideoEncoderConfigurations encoders_request;
  _trt__GetVideoEncoderConfigurationsResponse encoders;
  if (!media.Call(&MediaBindingProxy::GetVideoEncoderConfigurations, encoders_request, encoders).Ok()) return;
  Answer(DialogAnswer::kVideoEncoderConfigurations,
         Document(&C2Json::WriteVideoEncoderConfigurations, encoders));
  // The next calls free this answer; its tokens are all that is still needed.
  for (const std::string& token : TokensOf(encoders)) {
    _trt__GetVideoEncoderConfigurationOptions options_request;
    std::string configuration_token = token;
    options_request.ConfigurationToken = &configuration_token;
    _trt__GetVideoEncoderConfigurationOptionsResponse options;
    if (!media.Call(&MediaBindingProxy::GetVideoEncoderConfigurationOptions, options_request, options).Ok())
      continue;
    m_services.encoder_options->Append(EncoderOptionsOf(options));
    Answer(DialogAnswer::kVideoEncoderOptions, Document(&C2Json::WriteVideoEncoderOptions, options));
  }
}

void WebConfigRequests::DlgSendProfiles() {
  MediaCall media(m_services.link, m_services.link.Addresses().media);
  _trt__GetProfiles request;
  _trt__GetProfilesResponse profiles;
  if (!media.Call(&MediaBindingProxy::GetProfiles, request, profiles).Ok()) return;
  std::ostringstream out = MakeAnswerStream();
  C2Json::WriteProfiles(out, profiles, false);
  Answer(DialogAnswer::kProfiles, out.str());
}

void WebConfigRequests::DlgSendAudioConfigurations() {
  MediaCall media(m_services.link, m_services.link.Addresses().media);
  _trt__GetAudioSourceConfigurations sources_request;
  _trt__GetAudioSourceConfigurationsResponse sources;
  if (media.Call(&MediaBindingProxy::GetAudioSourceConfigurations, sources_request, sources).Ok()) {
    Answer(DialogAnswer::kAudioSourceConfigurations,
           Document(&C2Json::WriteAudioSourceConfigurations, sources));
  }
  _trt__GetAudioEncoderConfigurations encoders_request;
  _trt__GetAudioEncoderConfigurationsResponse encoders;
  if (media.Call(&MediaBindingProxy::GetAudioEncoderConfigurations, encoders_request, encoders).Ok()) {
    Answer(DialogAnswer::kAudioEncoderConfigurations,
           Document(&C2Json::WriteAudioEncoderConfigurations, encoders));
  }
  _trt__GetAudioEncoderConfigurationOptions options_request;
  _trt__GetAudioEncoderConfigurationOptionsResponse options;
  if (media.Call(&MediaBindingProxy::GetAudioEncoderConfigurationOptions, options_request, options).Ok())
    Answer(DialogAnswer::kAudioEncoderOptions, Document(&C2Json::WriteAudioEncoderOptions, options));
}

bool WebConfigRequests::SendConfigurations(const Json::Value&) {
  DlgSendVideoConfigurations();
  DlgSendAudioConfigurations();
  DlgSendProfiles();
  Answer(DialogAnswer::kConfigurationsEnd, {}, 0);
  return true;
}

bool WebConfigRequests::SendSettingsData(const Json::Value&) {
  // The stream type goes out as the unsigned word the library reads, last and with the length 0.
  std::array<char, 40> stream_type{};
  std::snprintf(stream_type.data(), stream_type.size(), "{\"SetStreamType\":%u}",
                static_cast<unsigned>(static_cast<uint32_t>(m_services.host_stream_type)));
  DlgSendVideoConfigurations();
  DlgSendImaging();
  DlgSendProfiles();
  Answer(DialogAnswer::kSettingsDataEnd, {}, 0);
  Answer(DialogAnswer::kStreamType, stream_type.data(), 0);
  return true;
}

bool WebConfigRequests::SendRelayOutputs(const Json::Value&) {
  control::RelayService service(m_services.link);
  if (const _tds__GetRelayOutputsResponse* relays = service.List())
    Answer(DialogAnswer::kRelayOutputs, Document(&C2Json::WriteRelayOutputs, *relays));
  Answer(DialogAnswer::kRelayOutputsEnd, {}, 0);
  return true;
}

bool WebConfigRequests::SendVideoConfigurationsOnce(const Json::Value&) {
  if (m_services.encoder_options->Empty()) DlgSendVideoConfigurations();
  Answer(DialogAnswer::kVideoConfigurationsEnd, {}, 0);
  return true;
}

bool WebConfigRequests::SendAudioConfigurations(const Json::Value&) {
  DlgSendAudioConfigurations();
  Answer(DialogAnswer::kAudioConfigurationsEnd, {}, 0);
  return true;
}

bool WebConfigRequests::ShowMenu(const Json::Value&) {
  std::array<char, kShowMenuBytes> menu{};
  std::snprintf(menu.data(), menu.size(), "{ShowMenu:%d}", 0);
  Answer(DialogAnswer::kShowMenu, std::string_view(menu.data(), menu.size()),
         static_cast<int32_t>(menu.size()));
  return true;
}

bool WebConfigRequests::TakeProfile(const Json::Value& root) {
  FillProfileFromJson(root);
  return true;
}

// The three settings whose refusal the library hears as false; nothing is answered.
bool WebConfigRequests::SetImaging(const Json::Value& root) {
  return SendSettingTo(m_services.link, m_services.link.Addresses().imaging,
                       &ImagingBindingProxy::SetImagingSettings,
                       [&](soap* arena, _timg__SetImagingSettings& request) {
                         FillImagingSettingsFromJson(arena, root, request);
                       })
      .Ok();
}

bool WebConfigRequests::SetRelayOutput(const Json::Value& root) {
  onvif::RequestArena arena;
  _tds__SetRelayOutputSettings request;
  FillRelayOutputSettingsFromJson(arena.Get(), root, request);
  return control::RelayService(m_services.link)
      .SetSettings(request.RelayOutputToken, request.Properties)
      .Ok();
}

bool WebConfigRequests::SetAudioEncoder(const Json::Value& root) {
  return SendSettingTo(m_services.link, m_services.link.Addresses().media,
                       &MediaBindingProxy::SetAudioEncoderConfiguration,
                       [&](soap* arena, _trt__SetAudioEncoderConfiguration& request) {
                         FillAudioEncoderFromJson(arena, root, request);
                       })
      .Ok();
}

bool WebConfigRequests::SetVideoEncoder(const Json::Value& root) {
  const EncoderOptionsAnswer options = m_services.encoder_options->First();
  const onvif::SoapOutcome outcome = SendSettingTo(
      m_services.link, m_services.link.Addresses().media, &MediaBindingProxy::SetVideoEncoderConfiguration,
      [&](soap* arena, _trt__SetVideoEncoderConfiguration& request) {
        FillVideoEncoderFromJson(arena, root, request, options);
      });
  if (outcome.Ok()) return true;
  return AnswerFailure(outcome.fault, kSetVideoEncoderError);
}

bool WebConfigRequests::SetStreamType(const Json::Value& root) {
  const std::string word = AsText(Member(root, "StreamType"));
  if (word == "Dual Stream") m_RetInfo = 1;
  if (word == "Single Stream") m_RetInfo = 0;
  const bool dual = m_RetInfo == 1;

  MediaCall media(m_services.link, m_services.link.Addresses().media);
  _trt__GetProfiles profiles_request;
  _trt__GetProfilesResponse profiles_answer;
  const onvif::SoapOutcome listed =
      media.Call(&MediaBindingProxy::GetProfiles, profiles_request, profiles_answer);
  if (!listed.Ok()) return AnswerFailure(listed.fault);
  const std::vector<ProfileTokens> profiles = TokensOf(profiles_answer);
  const std::size_t needed = dual ? 2 : 1;
  if ((m_RetInfo != 0 && m_RetInfo != 1) || profiles.size() < needed) return AnswerFailure(listed.fault);

  _trt__GetVideoEncoderConfigurations encoders_request;
  _trt__GetVideoEncoderConfigurationsResponse encoders_answer;
  const onvif::SoapOutcome encoders_listed =
      media.Call(&MediaBindingProxy::GetVideoEncoderConfigurations, encoders_request, encoders_answer);
  if (!encoders_listed.Ok()) return AnswerFailure(encoders_listed.fault);
  const std::vector<std::string> encoders = TokensOf(encoders_answer);

  // Each stream's profile gets the encoder of the same place in the camera's list, unless it has it.
  for (std::size_t stream = 0; stream < needed && stream < encoders.size(); ++stream) {
    if (profiles[stream].encoder_token == encoders[stream]) continue;
    _trt__AddVideoEncoderConfiguration add;
    add.ProfileToken = profiles[stream].token;
    add.ConfigurationToken = encoders[stream];
    _trt__AddVideoEncoderConfigurationResponse added;
    const onvif::SoapOutcome outcome =
        media.Call(&MediaBindingProxy::AddVideoEncoderConfiguration, add, added);
    if (!outcome.Ok()) return AnswerFailure(outcome.fault);
  }
  if (!dual || AsInt(Member(root, "PreTestCheck")) != 1) {
    Answer(DialogAnswer::kStatus, kSuccess);
    return true;
  }
  if (m_services.run_stream_pre_test && m_services.run_stream_pre_test())
    Answer(DialogAnswer::kStatus, kDualStreamOk);
  return true;
}

bool WebConfigRequests::TakeResult(const Json::Value& root) {
  const std::string result = AsText(Member(root, "result"));
  if (result == "default") m_RetInfo = 0;
  if (result == "cancel") m_RetInfo = -1;
  return true;
}

}  // namespace quorix::ui::json
