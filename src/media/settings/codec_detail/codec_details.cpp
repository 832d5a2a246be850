#include "media/settings/codec_detail/codec_details.h"

#include <optional>
#include <string>
#include <vector>

#include "base/log.h"
#include "base/uri_for_log.h"
#include "camera/camera_link.h"
#include "camera/questions/media_questions.h"
#include "media/settings/codec_detail/codec_detail_fill.h"

namespace quorix::media::settings {
namespace {

constexpr uint32_t kLastStream = 5;
// A media2 query fills the records of the first two streams.
constexpr size_t kMedia2Streams = 2;
constexpr uint32_t kCameraIndexes = 256;

std::optional<std::string> EncoderTokenOf(const camera::MediaProfile& profile) {
  return profile.video_encoder ? std::optional<std::string>(profile.video_encoder->token) : std::nullopt;
}

// The profiles whose streams the records describe: the first two, or the first two of the filter's source.
std::vector<const camera::MediaProfile*> StreamProfiles(const std::vector<camera::MediaProfile>& profiles,
                                                        const std::string& source_filter) {
  std::vector<const camera::MediaProfile*> chosen;
  for (const camera::MediaProfile& profile : profiles) {
    if (chosen.size() == kMedia2Streams) break;
    const bool of_source = profile.video_source && profile.video_source->source_token == source_filter;
    if (source_filter.empty() || of_source) chosen.push_back(&profile);
  }
  return chosen;
}

}  // namespace

std::string CodecDetails::Ip() const { return UriForLog(m_connection.link.Addresses().device); }

bool CodecDetails::GetCODEC_DETAIL3(CODEC_DETAIL3* detail) {
  if (detail == nullptr) return false;
  if (detail->stream_number > kLastStream) {
    Log("<ONVIF_1> GetCODEC_DETAIL3 Exceed StreamNum(%d) Fail!!  IP(%s)\n",
        static_cast<int>(detail->stream_number), Ip().c_str());
    return false;
  }
  if (m_connection.media2) {
    if (const CODEC_DETAIL3* kept = m_cache.Find(detail->camera_index, detail->stream_number)) {
      *detail = *kept;
      Log("<ONVIF_1> GetCODEC_DETAIL3 < 5Sec IP(%s)\n", Ip().c_str());
      return true;
    }
  }
  m_cache.BeginQuery(detail->stream_number);
  const std::optional<std::string> camera_time = m_connection.link.GetCameraUtcTime();
  if (!camera_time) {
    Log("<ONVIF_1> GetCODEC_DETAIL3 Fail IP(%s)\n", Ip().c_str());
    return false;
  }
  return m_connection.media2 ? QueryMedia2(*detail, camera_time->c_str())
                             : QueryMedia1(*detail, camera_time->c_str());
}

bool CodecDetails::QueryMedia2(CODEC_DETAIL3& detail, const char* camera_time) {
  camera::CameraLink& link = m_connection.link;
  const camera::ProfilesAnswer profiles =
      camera::AskProfiles(link, camera::MediaService::kMedia2, {.camera_time = camera_time});
  if (!profiles.outcome.OkOr200()) {
    Log("<ONVIF>GetProfiles FAil\n");
    Log("<ONVIF_1> GetCODEC_DETAIL3 GetProfiles Fail IP(%s)\n", Ip().c_str());
    return false;
  }
  if (profiles.profiles.empty()) {
    Log("<ONVIF_1> GetProfiles Fail2\n");
    return false;
  }
  const uint32_t asked_camera = detail.camera_index;
  uint32_t camera_index = asked_camera;
  std::string filter;
  if (camera_index >= 1 && camera_index < kCameraIndexes &&
      camera_index < m_connection.source_tokens.size()) {
    filter = m_connection.source_tokens[camera_index];
  } else if (camera_index >= kCameraIndexes) {
    Log("<ONVIF> GetCODEC_DETAIL3 Cam Index(%d) Fail IP(%s)\n", static_cast<int>(camera_index), Ip().c_str());
  }
  if (m_connection.video_source_count < 1) {
    Log("<ONVIF> GetCODEC_DETAIL3 Cam Index(%d) Fail, m_iTotalVideoSource <1 IP(%s)\n",
        static_cast<int>(camera_index), Ip().c_str());
    camera_index = 0;
    filter.clear();
  }
  const std::vector<const camera::MediaProfile*> streams = StreamProfiles(profiles.profiles, filter);
  for (uint32_t k = 0; k < streams.size(); ++k) {
    const camera::EncoderOptionsAnswer options = camera::AskEncoderOptions(
        link, camera::MediaService::kMedia2, EncoderTokenOf(*streams[k]), streams[k]->token);
    if (!options.outcome.Ok()) {
      Log("<ONVIF> GetCODEC_DETAIL3 Fail!! Cam(%d) Fail!!  IP(%s)\n", static_cast<int>(camera_index),
          Ip().c_str());
      return false;
    }
    FillMedia2Record(options.options, camera_index, k, m_cache.Slot(k));
  }
  const CODEC_DETAIL3& slot = m_cache.Slot(detail.stream_number);
  // A stream that this query did not fill answers a record of zeros.
  detail = slot.entry_count > 0 ? slot : CODEC_DETAIL3{};
  m_cache.OpenPeriod(asked_camera);
  return true;
}

bool CodecDetails::QueryMedia1(CODEC_DETAIL3& detail, const char* camera_time) {
  camera::CameraLink& link = m_connection.link;
  const camera::ProfilesAnswer profiles =
      camera::AskProfiles(link, camera::MediaService::kMedia, {.camera_time = camera_time});
  if (!profiles.outcome.Ok()) {
    Log("<ONVIF_1>GetProfiles FAil\n");
    return false;
  }
  if (profiles.profiles.empty()) {
    Log("<ONVIF_1> GetProfiles Fail4\n");
    return false;
  }
  if (detail.stream_number >= profiles.profiles.size()) return false;
  const camera::MediaProfile& profile = profiles.profiles[detail.stream_number];
  const std::optional<std::string> encoder = EncoderTokenOf(profile);
  detail.entry_count = 0;
  // The maker's plus service names an encoding only where the camera also offers H.265.
  const camera::PlusEncoderAnswer plus =
      camera::AskPlusEncoder(link, encoder.value_or(std::string()), {.endpoint = link.Addresses().device});
  const bool h265 = plus.outcome.Ok() && plus.has_configuration && plus.encoding.has_value();
  const camera::EncoderOptionsAnswer options =
      camera::AskEncoderOptions(link, camera::MediaService::kMedia, encoder, std::nullopt);
  if (!options.outcome.Ok()) {
    Log("<ONVIF_1> GetProfiles Fail5\n");
    return false;
  }
  WriteMedia1Entries(options.options, h265, detail);
  Log("<ONVIF_1> GetProfiles OK\n");
  return true;
}

}  // namespace quorix::media::settings
