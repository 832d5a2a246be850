#include "ui/dialogs/profile_dialog.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "camera/questions/media_questions.h"
#include "ui/dialogs/dialog_camera.h"
#include "ui/dialogs/dialog_texts.h"
#include "ui/dialogs/encoder_dialog.h"

namespace quorix::ui::dialogs {
namespace {

using camera::VideoEncoderModel;
using platform::ControlEvent;
using platform::DialogWindow;

constexpr int kApply = IDC_DIALOG_OK;
constexpr int kClose = IDC_DIALOG_CANCEL;
constexpr int kProfileList = IDC_PROFILE_LIST;
constexpr int kVideoEncoderList = IDC_PROFILE_VIDEO_ENCODER_LIST;
constexpr int kVideoEncoderButton = IDC_PROFILE_VIDEO_ENCODER_BUTTON;
constexpr int kFillBothStreams = 2;
constexpr char kSuccessCaption[] = "Profile";

// The seven kinds in the order in which Apply sends them.
struct KindRow {
  ConfigurationKind kind;
  int list;
  const char* media2_type;
  const char* failure_caption;
};

constexpr KindRow kKindRows[] = {
    {ConfigurationKind::kVideoSource, IDC_PROFILE_VIDEO_SOURCE_LIST, "VideoSource", "VideoSource"},
    {ConfigurationKind::kVideoEncoder, kVideoEncoderList, "VideoEncoder", "VideoEncoder"},
    {ConfigurationKind::kAudioSource, IDC_PROFILE_AUDIO_SOURCE_LIST, "AudioSource", "AudioSource"},
    {ConfigurationKind::kAudioEncoder, IDC_PROFILE_AUDIO_ENCODER_LIST, "AudioEncoder", "AudioEncoder"},
    {ConfigurationKind::kAnalytics, IDC_PROFILE_ANALYTICS_LIST, "Analytics", "VideoAnalytics"},
    {ConfigurationKind::kPtz, IDC_PROFILE_PTZ_LIST, "PTZ", "PTZ"},
    {ConfigurationKind::kMetadata, IDC_PROFILE_METADATA_LIST, "Metadata", "Metadata"},
};

// The order in which the lists are read at start.
constexpr ConfigurationKind kLoadOrder[] = {
    ConfigurationKind::kVideoSource,  ConfigurationKind::kVideoEncoder, ConfigurationKind::kAudioSource,
    ConfigurationKind::kAudioEncoder, ConfigurationKind::kMetadata,     ConfigurationKind::kAnalytics,
    ConfigurationKind::kPtz,
};

const KindRow& RowOf(ConfigurationKind kind) { return kKindRows[static_cast<std::size_t>(kind)]; }

constexpr LocalText kTexts[] = {
    {IDC_PROFILE_VIDEO_SOURCE_LABEL, "IDS_VIDEO_SOURCE", ""},
    {IDC_PROFILE_VIDEO_ENCODER_LABEL, "IDS_VIDEO_ENCODER", ""},
    {IDC_PROFILE_AUDIO_SOURCE_LABEL, "IDS_AUDIO_SOURCE", ""},
    {IDC_PROFILE_AUDIO_ENCODER_LABEL, "IDS_AUDIO_ENCODER", ""},
    {IDC_PROFILE_ANALYTICS_LABEL, "IDS_VIDEO_ANALYTICS", ""},
    {IDC_PROFILE_PTZ_LABEL, "IDS_PTZ", ""},
    {IDC_PROFILE_METADATA_LABEL, "IDS_METADATA", ""},
    {IDC_PROFILE_INFORMATION, "IDS_INFORMATION", " :"},
    {IDC_PROFILE_CODEC_LABEL, "IDS_VIDEO_CODEC", " :"},
    {IDC_PROFILE_RESOLUTION_LABEL, "IDS_RES", " :"},
    {IDC_PROFILE_QUALITY_LABEL, "IDS_QUALITY", " :"},
    {IDC_PROFILE_FRAME_RATE_LABEL, "IDS_FPS", " :"},
    {IDC_PROFILE_BITRATE_LABEL, "IDS_BITRATE_LIMIT", " :"},
    {IDC_PROFILE_AUDIO_CODEC_LABEL, "IDS_AUDIO_CODEC", " :"},
    {IDC_PROFILE_AUDIO_BITRATE_LABEL, "IDS_BITRATE", " :"},
    {IDC_PROFILE_SAMPLE_RATE_LABEL, "IDS_SAMPLE_RATE", " :"},
    {kApply, "IDS_OK", ""},
    {kClose, "IDS_CANCEL", ""},
};

// The statics of the nine information texts, in the order of the texts.
constexpr int kInformationStatics[] = {
    IDC_PROFILE_CODEC,       IDC_PROFILE_RESOLUTION,    IDC_PROFILE_GOV,
    IDC_PROFILE_QUALITY,     IDC_PROFILE_FRAME_RATE,    IDC_PROFILE_BITRATE,
    IDC_PROFILE_AUDIO_CODEC, IDC_PROFILE_AUDIO_BITRATE, IDC_PROFILE_SAMPLE_RATE};
enum Information {
  kVideoCodec,
  kResolution,
  kGov,
  kQuality,
  kFrameRate,
  kBitrateLimit,
  kAudioCodec,
  kAudioBitrate,
  kSampleRate
};

std::string Number(int value) { return std::to_string(value); }

std::string Decimal(double value) {
  char text[48];
  std::snprintf(text, sizeof text, "%3.1f", value);
  return text;
}

ConfigurationLists& ListsOf(DialogStores& stores, bool media2) {
  return media2 ? stores.media2 : stores.media;
}

template <class Model>
std::vector<std::string> TokensOf(const std::vector<Model>& models) {
  std::vector<std::string> tokens;
  tokens.reserve(models.size());
  for (const Model& model : models) tokens.push_back(model.token);
  return tokens;
}

std::vector<std::string> StoredTokens(DialogStores& stores, bool media2, ConfigurationKind kind) {
  const ConfigurationLists& lists = ListsOf(stores, media2);
  switch (kind) {
    case ConfigurationKind::kVideoSource: return TokensOf(lists.video_sources);
    case ConfigurationKind::kVideoEncoder: return TokensOf(lists.video_encoders);
    case ConfigurationKind::kAudioSource: return lists.audio_sources;
    case ConfigurationKind::kAudioEncoder: return TokensOf(lists.audio_encoders);
    case ConfigurationKind::kAnalytics: return lists.analytics;
    case ConfigurationKind::kPtz: return stores.ptz_configurations;
    case ConfigurationKind::kMetadata: return lists.metadata;
  }
  return {};
}

// The token of the profile's configuration of that kind; empty when it holds none.
std::string ProfileToken(const camera::MediaProfile& profile, ConfigurationKind kind) {
  switch (kind) {
    case ConfigurationKind::kVideoSource: return profile.video_source ? profile.video_source->token : "";
    case ConfigurationKind::kVideoEncoder: return profile.video_encoder ? profile.video_encoder->token : "";
    case ConfigurationKind::kAudioSource: return profile.audio_source_token.value_or("");
    case ConfigurationKind::kAudioEncoder: return profile.audio_encoder ? profile.audio_encoder->token : "";
    case ConfigurationKind::kAnalytics: return profile.analytics_token.value_or("");
    case ConfigurationKind::kPtz: return profile.ptz_token.value_or("");
    case ConfigurationKind::kMetadata: return profile.metadata_token.value_or("");
  }
  return {};
}

bool MediaVideoCodec(const std::string& encoding) {
  return encoding == "JPEG" || encoding == "MPEG4" || encoding == "H264";
}

bool MediaAudioCodec(const std::string& encoding) {
  return encoding == "G711" || encoding == "G726" || encoding == "AAC";
}

}  // namespace

ProfileDlg::ProfileDlg(DialogCamera& parent) : m_parent(parent), m_media2(parent.Media2()) {
  m_language.Load(parent.LanguageFile());
}

int ProfileDlg::DoModal(DialogWindow* parent) { return m_parent.Runner()(kTemplate, *this, parent); }

bool ProfileDlg::OnInit(DialogWindow& window) {
  ShowInformation(window);
  SetLocalCaption(window, m_language, "IDS_PROFILE_SETTING");
  SetLocalTexts(window, m_language, kTexts);
  for (const KindRow& row : kKindRows) window.SetEditReadOnly(row.list);
  LoadConfigurations(window);
  ShowProfile(window);
  return true;
}

void ProfileDlg::OnControl(DialogWindow& window, int id, ControlEvent event) {
  if (event == ControlEvent::kSelectionChanged) {
    if (id == kProfileList) {
      OnSelChangeProfile(window);
      return;
    }
    for (const KindRow& row : kKindRows)
      if (row.list == id) m_changed[static_cast<std::size_t>(row.kind)] = true;
    if (id == kVideoEncoderList) OnSelChangeVideoEncoder(window);
    return;
  }
  if (event != ControlEvent::kClicked) return;
  if (id == kVideoEncoderButton) {
    OnVideoEncoderSetting(window);
  } else if (id == kApply) {
    ApplyProfileConfigurations(window);
  } else if (id == kClose) {
    window.End(kClose);
  }
}

void ProfileDlg::LoadConfigurations(DialogWindow& window) {
  for (const ConfigurationKind kind : kLoadOrder)
    if (!LoadKind(kind)) window.Enable(RowOf(kind).list, false);
}

// Reads one kind's list into the parent's store; false when it failed or holds nothing.
bool ProfileDlg::LoadKind(ConfigurationKind kind) {
  DialogStores& stores = m_parent.Stores();
  ConfigurationLists& lists = ListsOf(stores, m_media2);
  camera::CameraLink& link = m_parent.Link();
  const camera::MediaService service =
      m_media2 ? camera::MediaService::kMedia2 : camera::MediaService::kMedia;
  const RequestTime time(m_parent);
  const camera::AskOptions options = time.Options();
  const auto take = [](auto answer, auto& store, bool& read) {
    read = answer.outcome.OkOr200();
    store = std::move(answer.configurations);
    return read && !store.empty();
  };
  switch (kind) {
    case ConfigurationKind::kVideoSource:
      return take(camera::AskVideoSourceConfigurations(link, service, options), lists.video_sources,
                  lists.video_sources_read);
    case ConfigurationKind::kVideoEncoder:
      return take(camera::AskVideoEncoderConfigurations(link, service, options), lists.video_encoders,
                  lists.video_encoders_read);
    case ConfigurationKind::kAudioSource:
      return take(camera::AskAudioSourceTokens(link, service, options), lists.audio_sources,
                  lists.audio_sources_read);
    case ConfigurationKind::kAudioEncoder:
      return take(camera::AskAudioEncoderConfigurations(link, service, options), lists.audio_encoders,
                  lists.audio_encoders_read);
    case ConfigurationKind::kAnalytics:
      return take(camera::AskAnalyticsTokens(link, service, options), lists.analytics, lists.analytics_read);
    case ConfigurationKind::kPtz:
      return take(camera::AskPtzConfigurationTokens(link, options), stores.ptz_configurations,
                  stores.ptz_configurations_read);
    case ConfigurationKind::kMetadata:
      return take(camera::AskMetadataTokens(link, service, options), lists.metadata, lists.metadata_read);
  }
  return false;
}

const camera::MediaProfile* ProfileDlg::SelectedProfile(DialogWindow& window) {
  const auto& profiles = m_media2 ? m_parent.Stores().media2_profiles : m_parent.Stores().media_profiles;
  const int row = window.Selection(kProfileList);
  return row >= 0 && row < static_cast<int>(profiles.size()) ? &profiles[static_cast<std::size_t>(row)]
                                                             : nullptr;
}

void ProfileDlg::ShowProfile(DialogWindow& window) {
  const int row = std::max(window.Selection(kProfileList), 0);
  window.ClearItems(kProfileList);
  for (const KindRow& kind : kKindRows) window.ClearItems(kind.list);
  const auto& profiles = m_media2 ? m_parent.Stores().media2_profiles : m_parent.Stores().media_profiles;
  for (const camera::MediaProfile& profile : profiles) window.AddItem(kProfileList, profile.token);
  window.Select(kProfileList, row < static_cast<int>(profiles.size()) ? row : -1);
  const camera::MediaProfile* profile = SelectedProfile(window);
  if (profile != nullptr) ShowEncoderInfo(*profile);
  for (const KindRow& kind : kKindRows)
    for (const std::string& token : StoredTokens(m_parent.Stores(), m_media2, kind.kind))
      window.AddItem(kind.list, token);
  if (profile != nullptr) ShowProfileConfigurations(window, *profile);
  ShowInformation(window);
}

void ProfileDlg::OnSelChangeProfile(DialogWindow& window) {
  if (const camera::MediaProfile* profile = SelectedProfile(window)) {
    ShowEncoderInfo(*profile);
    ShowProfileConfigurations(window, *profile);
  }
  m_changed.fill(false);
  ShowInformation(window);
}

void ProfileDlg::ShowProfileConfigurations(DialogWindow& window, const camera::MediaProfile& profile) {
  // A Media2 profile without a configuration set leaves the fields as they are.
  if (!profile.has_configurations) return;
  for (const KindRow& kind : kKindRows) {
    window.Select(kind.list, -1);
    window.SetText(kind.list, ProfileToken(profile, kind.kind));
  }
}

void ProfileDlg::ShowEncoderInfo(const camera::MediaProfile& profile) {
  if (!profile.has_configurations || !profile.video_encoder) return;
  ShowVideoEncoderInfo(*profile.video_encoder, m_media2);
  if (!profile.audio_encoder) return;
  const camera::AudioEncoderModel& audio = *profile.audio_encoder;
  if (m_media2 || MediaAudioCodec(audio.encoding)) m_information[kAudioCodec] = audio.encoding;
  m_information[kAudioBitrate] = Number(audio.bitrate);
  m_information[kSampleRate] = Number(audio.sample_rate);
}

// Writes the video texts that the configuration has values for; the others keep what they showed.
void ProfileDlg::ShowVideoEncoderInfo(const camera::VideoEncoderModel& encoder, bool media2) {
  if (media2) {
    m_information[kVideoCodec] = encoder.encoding;
  } else {
    if (MediaVideoCodec(encoder.encoding)) m_information[kVideoCodec] = encoder.encoding;
    std::string plus_encoding;
    if (m_parent.GetPlusVideoEncoder(encoder.token, &plus_encoding) && plus_encoding == "H265")
      m_information[kVideoCodec] = "H265";
  }
  if (encoder.resolution && encoder.resolution->width != 0 && encoder.resolution->height != 0) {
    m_information[kResolution] =
        Number(encoder.resolution->width) + " * " + Number(encoder.resolution->height);
  }
  if (encoder.encoding == "JPEG") {
    m_information[kGov] = "null";
  } else if (media2) {
    m_information[kGov] = encoder.gov_length ? Number(*encoder.gov_length) : "null";
  } else {
    const std::optional<int32_t>& part =
        encoder.encoding == "MPEG4" ? encoder.mpeg4_gov_length : encoder.h264_gov_length;
    if (MediaVideoCodec(encoder.encoding) && part) m_information[kGov] = Number(*part);
  }
  m_information[kQuality] = Decimal(encoder.quality);
  if (encoder.rate_control) {
    const float limit = encoder.rate_control->frame_rate_limit;
    m_information[kFrameRate] = media2 ? Decimal(limit) : Number(static_cast<int>(limit));
    m_information[kBitrateLimit] = Number(encoder.rate_control->bitrate_limit);
  }
}

void ProfileDlg::OnSelChangeVideoEncoder(DialogWindow& window) {
  const std::string picked = window.Text(kVideoEncoderList);
  const DialogStores& stores = m_parent.Stores();
  // Which list is searched goes by what the Media2 list holds, not by the service the dialog uses.
  const bool media2 = !stores.media2.video_encoders.empty();
  const auto& encoders = media2 ? stores.media2.video_encoders : stores.media.video_encoders;
  for (const camera::VideoEncoderModel& encoder : encoders) {
    if (encoder.token == picked) {
      ShowVideoEncoderInfo(encoder, media2);
      break;
    }
  }
  ShowInformation(window);
}

void ProfileDlg::OnVideoEncoderSetting(DialogWindow& window) {
  const std::string picked = window.Text(kVideoEncoderList);
  const DialogStores& stores = m_parent.Stores();
  if (m_media2) {
    for (const camera::MediaProfile& profile : stores.media2_profiles) {
      if (profile.has_configurations && profile.video_encoder && profile.video_encoder->token == picked) {
        EncoderDlg dialog(m_parent, profile, "");
        dialog.DoModal(&window);
        return;
      }
    }
    return;
  }
  for (const camera::VideoEncoderModel& encoder : stores.media.video_encoders) {
    if (encoder.token == picked) {
      EncoderDlg dialog(m_parent, encoder, "");
      dialog.DoModal(&window);
      return;
    }
  }
}

void ProfileDlg::ApplyProfileConfigurations(DialogWindow& window) {
  m_allSucceeded = true;
  const int row = window.Selection(kProfileList);
  if (row < 0) return;
  const std::string profile = window.ItemText(kProfileList, row);
  for (const KindRow& kind : kKindRows) {
    if (!m_changed[static_cast<std::size_t>(kind.kind)]) continue;
    if (!AddConfiguration(kind.kind, profile, window.Text(kind.list))) {
      m_allSucceeded = false;
      window.ShowMessage(m_language.GetString("IDS_ERROR"), kind.failure_caption);
    }
  }
  m_changed.fill(false);
  if (!ReadProfiles()) return;
  ShowProfile(window);
  m_parent.FillStreamCombos(kFillBothStreams);
  if (m_allSucceeded) window.ShowMessage(m_language.GetString("IDS_SUCCESS"), kSuccessCaption);
  window.End(kApply);
}

bool ProfileDlg::AddConfiguration(ConfigurationKind kind, const std::string& profile_token,
                                  const std::string& configuration_token) {
  const RequestTime time(m_parent);
  if (m_media2) {
    return camera::AddMedia2Configuration(m_parent.Link(), profile_token, configuration_token,
                                          RowOf(kind).media2_type, time.Options())
        .Ok();
  }
  return camera::AddMediaConfiguration(m_parent.Link(), kind, profile_token, configuration_token,
                                       time.Options())
      .Ok();
}

// The profiles again, into the parent's store: Media2 takes a result of 200 as well, Media only 0.
bool ProfileDlg::ReadProfiles() {
  const RequestTime time(m_parent);
  const camera::MediaService service =
      m_media2 ? camera::MediaService::kMedia2 : camera::MediaService::kMedia;
  auto answer = camera::AskProfiles(m_parent.Link(), service, time.Options());
  if (m_media2 ? !answer.outcome.OkOr200() : !answer.outcome.Ok()) return false;
  (m_media2 ? m_parent.Stores().media2_profiles : m_parent.Stores().media_profiles) =
      std::move(answer.profiles);
  return true;
}

void ProfileDlg::ShowInformation(DialogWindow& window) {
  for (std::size_t i = 0; i < kInformationTexts; ++i)
    window.SetText(kInformationStatics[i], m_information[i]);
}

}  // namespace quorix::ui::dialogs
