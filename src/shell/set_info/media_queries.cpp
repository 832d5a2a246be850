// The profile, video source and image questions of the module's queries, on the addresses that the common
// part found.
#include <algorithm>
#include <cctype>
#include <cstring>

#include "base/log.h"
#include "camera/camera_link.h"
#include "camera/questions/device_questions.h"
#include "camera/questions/imaging_questions.h"
#include "camera/questions/media_questions.h"
#include "shell/set_info/query_fillers.h"
#include "shell/set_info/set_info_queries.h"
#include "shell/set_info/set_info_text.h"

namespace quorix::set_info {

using camera::AskImagingOptions;
using camera::AskImagingSettings;
using camera::AskProfiles;
using camera::AskVideoSourceConfigurations;
using camera::MediaService;

namespace {

constexpr int kQueryTimeoutSeconds = 30;
constexpr int kShortQueryTimeoutSeconds = 15;
constexpr std::size_t kLogTextLimit = 255;
constexpr int32_t kEntriesOfANegativeCount = 5;  // the host's convention for command 7

// -1 for a refused login, -2 (where the query tells it) for a camera waiting for its first login, else 0.
int FailureOf(const std::string& fault, bool tells_first_login) {
  if (tells_first_login && IsFirstLoginFault(fault)) return -2;
  return IsAuthenticationFault(fault) ? -1 : 0;
}

std::string SourceTokenOfFirst(const std::vector<camera::MediaProfile>& profiles) {
  if (profiles.empty() || !profiles.front().video_source) return {};
  return profiles.front().video_source->source_token;
}

std::string Lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

int32_t SetInfoQueries::GetVideoSourceConfigurations() {
  return CountSourceConfigurations(MediaService::kMedia);
}

int32_t SetInfoQueries::GetVideoSourceConfigurations2() {
  std::string first_profile;
  std::string first_source;
  int32_t profiles = 0;
  GetProfile2ForSources(first_profile, profiles, first_source);
  if (profiles == 0) return 0;
  return CountSourceConfigurations(MediaService::kMedia2);
}

// Media counts a source once however many configurations in a row name it; Media2 counts every one.
int32_t SetInfoQueries::CountSourceConfigurations(MediaService service) {
  const bool media2 = service == MediaService::kMedia2;
  const char* suffix = media2 ? "2" : "";
  try {
    const auto answer = AskVideoSourceConfigurations(*m_link, service, Ask(kQueryTimeoutSeconds));
    if (!answer.outcome.Ok()) {
      const std::string& address = media2 ? m_query.media2_service : m_query.media_service;
      Log("[ONVIF IP] %s GetVideoSourceConfigurations%s Err\n", address.c_str(), suffix);
      return 0;
    }
    return media2 ? static_cast<int32_t>(answer.configurations.size())
                  : CountVideoSources(answer.configurations);
  } catch (...) {
    Log("[ONVIF IP]GetVideoSourceConfigurations%s catch error\n", suffix);
    return 0;
  }
}

int SetInfoQueries::GetProfile2ForSources(std::string& first_profile, int32_t& count,
                                          std::string& first_source) {
  try {
    const auto answer = AskProfiles(*m_link, MediaService::kMedia2, Ask(kQueryTimeoutSeconds));
    if (!answer.outcome.OkOr200()) {
      Log("[ONVIF QRX] GetProfiles err = %s\n", answer.outcome.fault.c_str());
      return FailureOf(answer.outcome.fault, false);
    }
    count = static_cast<int32_t>(answer.profiles.size());
    if (!answer.profiles.empty()) {
      first_profile = answer.profiles.front().token;
      first_source = SourceTokenOfFirst(answer.profiles);
    }
    return 1;
  } catch (...) {
    Log("[ONVIF IP]GetProfile2 catch error\n");
    return 0;
  }
}

int SetInfoQueries::GetProfile(char* names, int32_t slots, int32_t slotSize, int32_t* count,
                               const void* specific_profile) {
  try {
    if (specific_profile != nullptr) {
      // The profile that the host names is not read: the camera is asked with an empty token.
      const auto outcome = camera::AskMediaProfileOfToken(*m_link, {}, Ask(kQueryTimeoutSeconds));
      if (outcome.OkOr200()) return 1;
      Log("[ONVIF IP] Named GetProfile res=%d, err = %s\n", outcome.code, outcome.fault.c_str());
      return FailureOf(outcome.fault, false);
    }
    const auto answer = AskProfiles(*m_link, MediaService::kMedia, Ask(kQueryTimeoutSeconds));
    if (!answer.outcome.OkOr200()) {
      Log("[ONVIF IP] GetProfiles res=%d, err = %s\n", answer.outcome.code, answer.outcome.fault.c_str());
      return FailureOf(answer.outcome.fault, false);
    }
    const NameSlots name_slots{.names = names, .slots = slots, .slot_size = slotSize};
    const int32_t all = WriteProfileNames(name_slots, answer.profiles);
    const auto written =
        std::min<std::size_t>(answer.profiles.size(), static_cast<std::size_t>(std::max(slots, 0)));
    for (std::size_t i = 0; i < written; ++i) {
      Log("[ONVIF IP]IP=%s token=%s\n", m_query.media_service.c_str(), answer.profiles[i].token.c_str());
    }
    if (count != nullptr) *count = all;
    return 1;
  } catch (...) {
    return 0;
  }
}

int SetInfoQueries::GetProfile2(char* names, int32_t slots, int32_t slotSize, int32_t* count) {
  try {
    const auto answer = AskProfiles(*m_link, MediaService::kMedia2, Ask(kQueryTimeoutSeconds));
    if (!answer.outcome.OkOr200()) {
      Log("[ONVIF IP] GetProfiles res=%d, err = %s\n", answer.outcome.code, answer.outcome.fault.c_str());
      return FailureOf(answer.outcome.fault, true);
    }
    const int32_t written = WriteOpenProfileNames(
        NameSlots{.names = names, .slots = slots, .slot_size = slotSize}, answer.profiles);
    if (count != nullptr) *count = written;
    return 1;
  } catch (...) {
    Log("[ONVIF IP]GetProfile2 catch error\n");
    return 0;
  }
}

int SetInfoQueries::GetProfiles(OnvifProfileInfo* entries, int32_t n, int32_t* count,
                                std::vector<std::string>& tokens) {
  const auto answer = AskProfiles(*m_link, MediaService::kMedia, Ask(kQueryTimeoutSeconds));
  if (!answer.outcome.Ok()) {
    Log("<ONVIF QRX> GetProfiles err = %s\n", answer.outcome.fault.c_str());
    return FailureOf(answer.outcome.fault, false);
  }
  auto fill = FillProfileInfos(entries, n, answer.profiles, MediaService::kMedia);
  if (count != nullptr) *count = fill.count;
  tokens = std::move(fill.source_tokens);
  return 1;
}

int SetInfoQueries::GetProfiles2(OnvifProfileInfo* entries, int32_t n, int32_t* count,
                                 std::vector<std::string>& tokens) {
  try {
    const auto answer = AskProfiles(*m_link, MediaService::kMedia2, Ask(kShortQueryTimeoutSeconds));
    if (!answer.outcome.Ok()) {
      Log("[ONVIF QRX]ip(%s) GetProfiles2 err!! = %s\n", m_query.device_service.c_str(),
          answer.outcome.fault.c_str());
      return FailureOf(answer.outcome.fault, false);
    }
    auto fill = FillProfileInfos(entries, n, answer.profiles, MediaService::kMedia2);
    if (count != nullptr) *count = fill.count;
    tokens = std::move(fill.source_tokens);
    return 1;
  } catch (...) {
    Log("[ONVIF IP]GetProfile2 catch error\n");
    return 0;
  }
}

std::string SetInfoQueries::GetVideoSourceToken() {
  const auto answer = AskProfiles(*m_link, MediaService::kMedia, Ask(kQueryTimeoutSeconds));
  if (!answer.outcome.Ok()) {
    Log("[ONVIF IP] GetVideoSourceToken Err\n");
    return {};
  }
  return SourceTokenOfFirst(answer.profiles);
}

std::string SetInfoQueries::GetVideoSourceToken2() {
  try {
    const auto answer = AskProfiles(*m_link, MediaService::kMedia2, Ask(kQueryTimeoutSeconds));
    if (!answer.outcome.Ok()) {
      Log("[ONVIF IP] GetVideoSourceToken2 Err");
      return {};
    }
    return SourceTokenOfFirst(answer.profiles);
  } catch (...) {
    Log("[ONVIF IP]GetVideoSourceToken2 catch error\n");
    return {};
  }
}

bool SetInfoQueries::GetImageSetting(const std::string& token) {
  const auto settings = AskImagingSettings(*m_link, token, Ask(kQueryTimeoutSeconds));
  if (!settings.outcome.Ok()) {
    Log("[ONVIF IP] GetImageSetting Err\n");
    return false;
  }
  const auto options = AskImagingOptions(*m_link, token, Ask(kQueryTimeoutSeconds));
  if (!options.outcome.Ok() || !settings.settings) return false;
  // The groups that this camera does not send keep what the cache holds of this camera, never another's.
  m_query.image = m_caches.ImageOf(m_query.camera);
  FillImageSetting(m_query.image, *settings.settings,
                   options.options.value_or(camera::ImagingOptionsModel{}));
  m_caches.StoreImage(m_query.image, m_query.camera);
  return true;
}

int SetInfoQueries::GetProfileAndImage(OnvifProfileInfo* entries, int32_t n, int32_t* count, bool media2) {
  if (n <= 0) n = kEntriesOfANegativeCount;
  const auto information = camera::AskDeviceInformation(*m_link, Ask(kShortQueryTimeoutSeconds));
  if (!information.outcome.Ok()) {
    char text[kLogTextLimit + 1];
    std::snprintf(text, sizeof text, "ONVIF GetDevice Info err = %s\n", information.outcome.fault.c_str());
    Log("%s", text);
    const std::string lowered = Lowered(text);
    if (HoldsAny(lowered, {"firstlogin"})) return -2;
    return HoldsAny(lowered, {"author", "authen"}) ? -1 : 0;
  }
  std::vector<std::string> tokens;
  const int result =
      media2 ? GetProfiles2(entries, n, count, tokens) : GetProfiles(entries, n, count, tokens);
  if (result == 0 || *count == 0) return 0;

  try {
    const auto looked_at =
        std::min<std::size_t>(tokens.size(), static_cast<std::size_t>(std::min(*count, n)));
    for (std::size_t i = 0; i < looked_at; ++i) {
      if (!tokens[i].empty() && GetImageSetting(tokens[i])) {
        std::memcpy(&entries[0].image, &m_query.image, sizeof m_query.image);
      }
    }
  } catch (...) {
    Log("[ONVIF IP]ONVIFSetInfo ONVIF_GET_IMAGE_SETTING_NODLG GetImageSetting catch error\n");
    return 0;
  }

  const std::string maker_model = MakerModelText(information.manufacturer, information.model);
  if (!maker_model.empty()) {
    std::memset(entries[0].maker_model, 0, sizeof entries[0].maker_model);
    CopyToField(entries[0].maker_model, maker_model);
    if (n >= 2 && *count > 1) CopyToField(entries[1].maker_model, maker_model);
  }
  return 1;
}

}  // namespace quorix::set_info
