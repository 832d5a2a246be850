#include "media/settings/imaging/picture_attributes.h"

#include <memory>
#include <string_view>
#include <utility>

#include "base/log.h"
#include "camera/brand_rules.h"
#include "camera/camera_link.h"
#include "camera/questions/imaging_questions.h"
#include "camera/questions/media_questions.h"
#include "makers/dome/speed_dome_cgi.h"
#include "makers/maker_lines.h"

namespace quorix::media::settings {
namespace {

// The LAPI command that reads the current rotation.
constexpr int32_t kLapiReadRotation = 60;
// Kinds that the host sends but the camera has no value for.
constexpr int32_t kNoAttribute3 = 3;
constexpr int32_t kNoAttribute20 = 20;

bool Accepted(const onvif::SoapOutcome& outcome, camera::MediaService service) {
  return service == camera::MediaService::kMedia2 ? outcome.OkOr200() : outcome.Ok();
}

std::string SourceTokenOf(const camera::MediaProfile& profile) {
  return profile.video_source ? profile.video_source->source_token : std::string();
}

// The value of the item's kind, when the item carries a number; the rest of the settings is left out.
camera::ImagingSettingsChange ValuesOf(const VideoAttributeItem& item) {
  camera::ImagingSettingsChange values;
  constexpr int32_t kNumberForm = 0;
  if (item.value_form != kNumberForm) return values;
  const auto value = static_cast<float>(item.range.current);
  switch (item.kind) {
    case kAttributeBrightness: values.brightness = value; break;
    case kAttributeSaturation: values.color_saturation = value; break;
    case kAttributeContrast: values.contrast = value; break;
    case kAttributeSharpness: values.sharpness = value; break;
    default: break;
  }
  return values;
}

}  // namespace

PictureAttributes::PictureAttributes(ImagingConnection connection, ImagingCache& cache)
    : m_connection(std::move(connection)),
      m_rules(m_connection.manufacturer, m_connection.model, camera::RuleFolders{}),
      m_cache(cache) {}

bool PictureAttributes::GetCameraAttribute(VIDEO_ATTRIBUTE* attribute, FirstProfileTokens* learnt) {
  Log("[ONVIF]GetCameraAttribute VIDEO_ATTRIBUTE\n");
  if (attribute == nullptr) return false;
  camera::CameraLink& link = m_connection.link;
  // A camera that serves only media2 has no media address to ask.
  const camera::MediaService service =
      link.Addresses().media.empty() ? camera::MediaService::kMedia2 : camera::MediaService::kMedia;
  const camera::ProfilesAnswer profiles = camera::AskProfiles(link, service);
  if (!Accepted(profiles.outcome, service) || profiles.profiles.empty()) return false;
  const camera::MediaProfile& first = profiles.profiles.front();
  if (learnt != nullptr) {
    if (first.video_source) learnt->video_source_token = first.video_source->source_token;
    learnt->audio_decoder_token = first.audio_decoder_token;
    learnt->audio = first.has_audio_source && first.has_audio_encoder;
  }
  const std::string source = SourceTokenOf(first);
  if (source.empty()) return false;
  const camera::ImagingSettingsAnswer settings = camera::AskImagingSettings(link, source);
  if (!settings.outcome.Ok()) return false;
  if (settings.settings) WriteCameraAttribute(*settings.settings, *attribute);
  return true;
}

bool PictureAttributes::SetCameraAttribute(const VIDEO_ATTRIBUTE* attribute) {
  if (attribute == nullptr) return false;
  const ScaledAttributes scaled = ScaleToCamera(*attribute, m_connection.ranges);
  const camera::MediaService service =
      m_connection.media2 ? camera::MediaService::kMedia2 : camera::MediaService::kMedia;
  const camera::ProfilesAnswer profiles = camera::AskProfiles(m_connection.link, service);
  if (!Accepted(profiles.outcome, service) || profiles.profiles.empty()) return false;
  const std::string source = SourceTokenOf(profiles.profiles.front());
  if (source.empty()) return false;
  const camera::ImagingSettingsChange values{.brightness = scaled.brightness,
                                             .color_saturation = scaled.color_saturation,
                                             .contrast = scaled.contrast,
                                             .sharpness = scaled.sharpness};
  if (!camera::SetImagingSettings(m_connection.link, source, values).Ok()) return false;
  m_cache.EndPeriod();
  return true;
}

bool PictureAttributes::GetVideoAttribute(VideoAttributeItem* item) {
  if (item == nullptr || item->kind == kNoAttribute3 || item->kind == kNoAttribute20) return false;
  const int32_t kind = item->kind;
  const int32_t camera_index = item->camera_index;
  const AttributeAnswer* kept = m_cache.Find(kind, camera_index);
  if (kept == nullptr) {
    if (!Refresh(kind, camera_index)) return false;
    kept = m_cache.Find(kind, camera_index);
  }
  if (kept != nullptr) {
    WriteAnswer(*kept, *item);
  } else if (!m_connection.media2) {
    constexpr int32_t kNotSupported = 2;
    item->support = kNotSupported;
  }
  return true;
}

bool PictureAttributes::Refresh(int32_t kind, int32_t camera_index) {
  m_cache.EndPeriod();
  camera::CameraLink& link = m_connection.link;
  if (!link.GetCameraUtcTime()) return false;
  const std::string source = SourceOf(camera_index, m_connection.video_source_token);
  if (source.empty()) return false;
  const camera::ImagingSettingsAnswer settings = camera::AskImagingSettings(link, source);
  if (!settings.outcome.Ok()) return false;
  const camera::ImagingOptionsAnswer options = camera::AskImagingOptions(link, source);
  if (!options.outcome.Ok()) return false;
  RefreshedAttributes items;
  const camera::ImagingSettingsModel no_settings;
  const camera::ImagingOptionsModel no_options;
  for (size_t i = 0; i < kNumberKinds.size(); ++i) {
    items.numbers[i] = NumberAnswer(kNumberKinds[i], settings.settings ? *settings.settings : no_settings,
                                    options.options ? *options.options : no_options);
  }
  // A Media camera reads its rotation only when the host asks for it.
  if (m_connection.media2 || kind == kAttributeRotation) items.rotation = ReadRotation();
  m_cache.Keep(items, camera_index);
  return true;
}

std::optional<AttributeAnswer> PictureAttributes::ReadRotation() {
  AttributeAnswer rotation;
  if (makers::LineOf(m_rules, makers::MakerRequestKind::kRotation) != makers::MakerLine::kNone) {
    InitRotationModes(rotation);
    return rotation;
  }
  int32_t lapi_rotation = 0;
  if (m_rules.IsKestravon2() && m_connection.lapi_command &&
      m_connection.lapi_command(kLapiReadRotation, 0, &lapi_rotation)) {
    // Media2 cameras of the line have always shown their modes unnamed.
    return LapiRotationAnswer(lapi_rotation, !m_connection.media2);
  }
  return UnsupportedAnswer(kAttributeRotation);
}

bool PictureAttributes::SetVideoAttribute(VideoAttributeItem* item) {
  if (item == nullptr) return false;
  if (item->kind == kAttributeRotation &&
      makers::LineOf(m_rules, makers::MakerRequestKind::kRotation) != makers::MakerLine::kNone) {
    const bool set = SetMakerRotation(item->mode_index);
    if (set) m_cache.EndPeriod();
    return set;
  }
  camera::CameraLink& link = m_connection.link;
  const std::optional<std::string> camera_time = link.GetCameraUtcTime();
  if (!camera_time) return false;
  const camera::MediaService service =
      m_connection.media2 ? camera::MediaService::kMedia2 : camera::MediaService::kMedia;
  const camera::ProfilesAnswer profiles =
      camera::AskProfiles(link, service, {.camera_time = camera_time->c_str()});
  if (!Accepted(profiles.outcome, service)) {
    Log("<ONVIF>GetProfiles FAil\n");
    return false;
  }
  std::string own_source = m_connection.video_source_token;
  if (m_connection.media2 && !profiles.profiles.empty() && profiles.profiles.front().video_source)
    own_source = SourceTokenOf(profiles.profiles.front());
  const std::string source = SourceOf(item->camera_index, own_source);
  if (item->kind == kAttributeRotation && !SendRotationCommand(item->mode_index)) return false;
  if (!camera::SetImagingSettings(link, source, ValuesOf(*item)).Ok()) return false;
  m_cache.EndPeriod();
  return true;
}

bool PictureAttributes::SendRotationCommand(int32_t mode_index) {
  const int command = makers::DomeRotationCommand(mode_index);
  if (command == 0) return true;  // no mode of the list: nothing to turn
  if (m_rules.IsKestravon2()) {
    int32_t unused = 0;
    return m_connection.lapi_command && m_connection.lapi_command(command, 0, &unused);
  }
  if (camera::IsKestravon4AsSent(m_connection.manufacturer))
    return m_connection.dome_command && m_connection.dome_command(command);
  return true;
}

bool PictureAttributes::SetMakerRotation(int32_t mode_index) {
  const makers::ImageCode code = makers::ImageCodeOfHostValue(mode_index);
  const makers::MakerLine line = makers::LineOf(m_rules, makers::MakerRequestKind::kRotation);
  bool result = true;
  if (line != makers::MakerLine::kNone) {
    const std::unique_ptr<makers::StreamMaker> client = makers::MakeStreamMaker(line, m_connection.login);
    result = client != nullptr && client->SetRotation(code);
  }
  Log("<ROTATE> IP(%s) InputID(%d) ConvertID(%d) bRet(%d) \n", m_connection.login.host.c_str(), mode_index,
      static_cast<int>(code), result ? 1 : 0);
  return result;
}

std::string PictureAttributes::SourceOf(int32_t camera_index, const std::string& own_source) const {
  const auto index = static_cast<size_t>(camera_index);
  if (camera_index > 0 && index < m_connection.source_tokens.size() &&
      !m_connection.source_tokens[index].empty())
    return m_connection.source_tokens[index];
  return own_source;
}

}  // namespace quorix::media::settings
