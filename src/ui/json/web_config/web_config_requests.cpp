#include "ui/json/web_config/web_config_requests.h"

#include <array>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include "base/log.h"
#include "camera/questions/document_questions.h"
#include "camera/questions/io_questions.h"
#include "camera/questions/media_questions.h"
#include "camera/questions/profile_commands.h"
#include "onvif/request_arena.h"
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
// Room for the stream-type answer with any unsigned word.
constexpr std::size_t kStreamTypeBytes = 40;
// The menu answer is a fixed buffer of the library's, sent whole.
constexpr std::size_t kShowMenuBytes = 64;

// Of a profile, the token and that of its video encoder configuration (empty without one).
struct ProfileTokens {
  std::string token;
  std::string encoder_token;
};

std::vector<ProfileTokens> TokensOf(const std::vector<camera::MediaProfile>& profiles) {
  std::vector<ProfileTokens> tokens;
  tokens.reserve(profiles.size());
  for (const camera::MediaProfile& profile : profiles)
    tokens.push_back({profile.token, profile.video_encoder ? profile.video_encoder->token : std::string()});
  return tokens;
}

std::vector<std::string> TokensOf(const std::vector<camera::VideoEncoderModel>& encoders) {
  std::vector<std::string> tokens;
  tokens.reserve(encoders.size());
  for (const camera::VideoEncoderModel& encoder : encoders) tokens.push_back(encoder.token);
  return tokens;
}

// A setting's request, filled in an arena of its own that is freed after the call, and sent.
template <class Request, class Fill>
onvif::SoapOutcome SendSetting(camera::CameraLink& link, Fill&& fill) {
  onvif::RequestArena arena;
  Request request;
  fill(arena.Get(), request);
  return camera::SendDocument(link, request);
}

template <class Response>
std::string Document(std::ostream& (*write)(std::ostream&, const Response&), const Response& answer) {
  std::ostringstream out = MakeAnswerStream();
  write(out, answer);
  return std::move(out).str();
}

// The document that `write` makes of the answer to `request`; nothing when the camera refused it.
template <class Request>
std::optional<std::string> AskWritten(camera::CameraLink& link, Request& request,
                                      std::ostream& (*write)(std::ostream&,
                                                             const camera::AnswerOf<Request>&)) {
  std::optional<std::string> text;
  camera::AskDocument(link, request, [&](const auto& document) {
    if (document.outcome.Ok()) text = Document(write, document.answer);
  });
  return text;
}

// Asks `request` and, when the camera answered it, hands `read` the answer while it lives.
template <class Request, class Read>
bool AskAnswered(camera::CameraLink& link, Request& request, Read&& read) {
  bool answered = false;
  camera::AskDocument(link, request, [&](const auto& document) {
    if (!document.outcome.Ok()) return;
    answered = true;
    read(document.answer);
  });
  return answered;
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
  camera::CameraLink& link = m_services.link;
  _timg__GetImagingSettings settings_request;
  settings_request.VideoSourceToken = m_services.video_source_token;
  if (const auto text = AskWritten(link, settings_request, &C2Json::WriteImagingSettings))
    Answer(DialogAnswer::kImagingSettings, *text);
  _timg__GetOptions options_request;
  options_request.VideoSourceToken = m_services.video_source_token;
  if (const auto text = AskWritten(link, options_request, &C2Json::WriteImagingOptions))
    Answer(DialogAnswer::kImagingOptions, *text);
}

void WebConfigRequests::DlgSendVideoConfigurations() {
  camera::CameraLink& link = m_services.link;
  _trt__GetVideoSourceConfigurations sources_request;
  if (const auto text = AskWritten(link, sources_request, &C2Json::WriteVideoSourceConfigurations))
    Answer(DialogAnswer::kVideoSourceConfigurations, *text);

  _trt__GetVideoEncoderConfigurations encoders_request;
  std::vector<std::string> tokens;
  const bool listed =
      AskAnswered(link, encoders_request, [&](const _trt__GetVideoEncoderConfigurationsResponse& encoders) {
        Answer(DialogAnswer::kVideoEncoderConfigurations,
               Document(&C2Json::WriteVideoEncoderConfigurations, encoders));
        // The answer is freed before the next calls; its tokens are all that is still needed.
        for (const tt__VideoEncoderConfiguration* configuration : encoders.Configurations)
          if (configuration != nullptr) tokens.push_back(configuration->token);
      });
  if (!listed) return;
  for (std::string& token : tokens) {
    _trt__GetVideoEncoderConfigurationOptions options_request;
    options_request.ConfigurationToken = &token;
    AskAnswered(link, options_request, [&](const _trt__GetVideoEncoderConfigurationOptionsResponse& options) {
      m_services.encoder_options->Append(EncoderOptionsOf(options));
      Answer(DialogAnswer::kVideoEncoderOptions, Document(&C2Json::WriteVideoEncoderOptions, options));
    });
  }
}

void WebConfigRequests::DlgSendProfiles() {
  _trt__GetProfiles request;
  AskAnswered(m_services.link, request, [&](const _trt__GetProfilesResponse& profiles) {
    std::ostringstream out = MakeAnswerStream();
    C2Json::WriteProfiles(out, profiles, false);
    Answer(DialogAnswer::kProfiles, out.str());
  });
}

void WebConfigRequests::DlgSendAudioConfigurations() {
  camera::CameraLink& link = m_services.link;
  _trt__GetAudioSourceConfigurations sources_request;
  if (const auto text = AskWritten(link, sources_request, &C2Json::WriteAudioSourceConfigurations))
    Answer(DialogAnswer::kAudioSourceConfigurations, *text);
  _trt__GetAudioEncoderConfigurations encoders_request;
  if (const auto text = AskWritten(link, encoders_request, &C2Json::WriteAudioEncoderConfigurations))
    Answer(DialogAnswer::kAudioEncoderConfigurations, *text);
  _trt__GetAudioEncoderConfigurationOptions options_request;
  if (const auto text = AskWritten(link, options_request, &C2Json::WriteAudioEncoderOptions))
    Answer(DialogAnswer::kAudioEncoderOptions, *text);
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
  std::array<char, kStreamTypeBytes> stream_type{};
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
  camera::RelayService service(m_services.link);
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
  return SendSetting<_timg__SetImagingSettings>(m_services.link,
                                                [&](soap* arena, _timg__SetImagingSettings& request) {
                                                  FillImagingSettingsFromJson(arena, root, request);
                                                })
      .Ok();
}

bool WebConfigRequests::SetRelayOutput(const Json::Value& root) {
  onvif::RequestArena arena;
  _tds__SetRelayOutputSettings request;
  FillRelayOutputSettingsFromJson(arena.Get(), root, request);
  return camera::RelayService(m_services.link).SetSettings(request.RelayOutputToken, request.Properties).Ok();
}

bool WebConfigRequests::SetAudioEncoder(const Json::Value& root) {
  return SendSetting<_trt__SetAudioEncoderConfiguration>(
             m_services.link,
             [&](soap* arena, _trt__SetAudioEncoderConfiguration& request) {
               FillAudioEncoderFromJson(arena, root, request);
             })
      .Ok();
}

bool WebConfigRequests::SetVideoEncoder(const Json::Value& root) {
  const EncoderOptionsAnswer options = m_services.encoder_options->First();
  const onvif::SoapOutcome outcome = SendSetting<_trt__SetVideoEncoderConfiguration>(
      m_services.link, [&](soap* arena, _trt__SetVideoEncoderConfiguration& request) {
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

  camera::CameraLink& link = m_services.link;
  const camera::ProfilesAnswer listed = camera::AskProfiles(link, camera::MediaService::kMedia);
  if (!listed.outcome.Ok()) return AnswerFailure(listed.outcome.fault);
  const std::vector<ProfileTokens> profiles = TokensOf(listed.profiles);
  const std::size_t needed = dual ? 2 : 1;
  if ((m_RetInfo != 0 && m_RetInfo != 1) || profiles.size() < needed)
    return AnswerFailure(listed.outcome.fault);

  const camera::VideoEncoderConfigurationsAnswer encoders_listed =
      camera::AskVideoEncoderConfigurations(link, camera::MediaService::kMedia);
  if (!encoders_listed.outcome.Ok()) return AnswerFailure(encoders_listed.outcome.fault);
  const std::vector<std::string> encoders = TokensOf(encoders_listed.configurations);

  // Each stream's profile gets the encoder of the same place in the camera's list, unless it has it.
  for (std::size_t stream = 0; stream < needed && stream < encoders.size(); ++stream) {
    if (profiles[stream].encoder_token == encoders[stream]) continue;
    const onvif::SoapOutcome outcome = camera::AddMediaConfiguration(
        link, camera::ConfigurationKind::kVideoEncoder, profiles[stream].token, encoders[stream]);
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
