// The encoder options of every profile, from the Media2 service when it answers, else from Media.
#include <algorithm>
#include <cstring>

#include "base/log.h"
#include "camera/camera_link.h"
#include "media/settings/profiles/encoder_entry.h"
#include "shell/set_info/set_info_queries.h"

namespace quorix::set_info {

using camera::AskEncoderOptions;
using camera::AskProfiles;
using camera::MediaProfile;
using camera::MediaService;
using media::settings::AbsentValue;

namespace {

constexpr int kEncoderTimeoutSeconds = 15;

}  // namespace

SetInfoQueries::EncoderOptionsRun SetInfoQueries::FillAllEncoderOptions(OnvifEncoderOptionsList* record) {
  EncoderOptionsRun run;
  if (record == nullptr) return run;
  record->entry_count = 0;
  record->media2 = 0;
  MediaService service = MediaService::kMedia2;
  auto profiles = AskProfiles(*m_link, service, Ask(kEncoderTimeoutSeconds));
  if (!profiles.outcome.OkOr200()) {
    service = MediaService::kMedia;
    profiles = AskProfiles(*m_link, service, Ask(kEncoderTimeoutSeconds));
    run.outcome = profiles.outcome;
    if (!profiles.outcome.Ok()) return run;
  }
  run.filled = true;
  const bool media2 = service == MediaService::kMedia2;
  record->media2 = media2 ? 1 : 0;
  const std::size_t count = std::min<std::size_t>(profiles.profiles.size(), kOnvifMaxEncoderOptions);
  record->entry_count = static_cast<int32_t>(count);
  for (std::size_t i = 0; i < count; ++i) {
    const MediaProfile& profile = profiles.profiles[i];
    run.source_tokens.push_back(profile.video_source ? profile.video_source->source_token : std::string());
    std::optional<camera::EncoderOptions> options;
    if (profile.video_encoder) {
      const auto answer = AskEncoderOptions(*m_link, service, profile.video_encoder->token, profile.token,
                                            Ask(kEncoderTimeoutSeconds));
      if (answer.outcome.Ok()) options = answer.options;
    }
    const camera::EncoderOptions* given = options ? &*options : nullptr;
    if (media2) {
      media::settings::FillMedia2EncoderEntry(profile, given, record->entries[i], AbsentValue::kUntouched);
    } else {
      media::settings::FillMediaEncoderEntry(profile, given, record->entries[i], AbsentValue::kUntouched);
    }
  }
  return run;
}

int SetInfoQueries::AllEncoderOptions(OnvifEncoderOptionsList* record, int nRet) {
  const EncoderOptionsRun run = FillAllEncoderOptions(record);
  if (!run.filled) return nRet != 0 ? nRet : run.outcome.code;
  // The imaging service names a picture by its video source, not by the source configuration that the
  // entry holds: each entry's profile gives its source.
  for (const std::string& source : run.source_tokens) {
    if (source.empty()) continue;
    try {
      if (GetImageSetting(source)) std::memcpy(&record->image, &m_query.image, sizeof record->image);
    } catch (...) {
      Log("[ONVIF]ONVIFSetInfo ONVIF_GET_IMAGE_SETTING_NODLG GetImageSetting catch error\n");
    }
  }
  return nRet;
}

}  // namespace quorix::set_info
