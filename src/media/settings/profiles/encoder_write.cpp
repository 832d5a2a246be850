// The write of one profile-array entry back to the camera as its video encoder configuration.
#include <bit>
#include <cstring>
#include <optional>
#include <string>

#include "camera/camera_link.h"
#include "camera/questions/encoder_commands.h"
#include "camera/questions/media_questions.h"
#include "media/settings/profiles/profile_commands.h"

namespace quorix::media::settings {
namespace {

template <std::size_t N>
bool IsTerminated(const char (&text)[N]) {
  return std::memchr(text, '\0', N) != nullptr;
}

// The encoder of the profile that the host's entry names, as the last listing read it: its token, and the
// camera's own name, use count, multicast and session time-out, which the entry does not carry.
const camera::VideoEncoderModel* KeptEncoderOf(const ProfileState& state, const std::string& token) {
  for (const camera::MediaProfile& profile : state.profiles)
    if (profile.token == token && profile.video_encoder) return &*profile.video_encoder;
  return nullptr;
}

// The configuration as the camera has it beyond the entry's values; the entry's token where no listing
// read it.
template <class Write>
void KeepIdentity(const ProfileEntry& entry, const camera::VideoEncoderModel* kept, Write& write) {
  write.token = kept != nullptr ? kept->token : std::string(entry.token);
  if (kept == nullptr) return;
  write.name = kept->name;
  write.use_count = kept->use_count;
  write.multicast = kept->multicast;
}

// The host's codec names as the Media2 service spells its encodings.
std::optional<std::string> Media2EncodingOf(const std::string& codec) {
  if (codec == "H264" || codec == "JPEG" || codec == "MPEG4" || codec == "H265") return codec;
  return std::nullopt;
}

// The first profile that the options' last block of `encoding` lists.
std::optional<std::string> FirstProfileOf(const camera::EncoderOptions& options,
                                          const std::string& encoding) {
  const camera::EncoderOptionBlock* block = options.LastBlockOf(encoding);
  if (block == nullptr || block->profiles_supported.empty()) return std::nullopt;
  return block->profiles_supported.front();
}

bool WriteMedia2Encoder(camera::CameraLink& link, const ProfileEntry& entry,
                        const camera::EncoderOptions& options, const camera::VideoEncoderModel* kept) {
  camera::Media2EncoderWrite write;
  KeepIdentity(entry, kept, write);
  write.encoding = Media2EncodingOf(entry.codec).value_or("");
  write.resolution = {entry.width, entry.height};
  write.rate_control = camera::Media2EncoderWrite::RateControl{
      .frame_rate_limit = static_cast<float>(entry.frame_rate_limit), .bitrate_limit = entry.bitrate_limit};
  write.quality = std::bit_cast<float>(entry.quality_bits);
  write.gov_length = entry.gov_length;
  // The attribute names one profile: the first that the options list, as the Media service takes it.
  write.profile = FirstProfileOf(options, write.encoding);
  return camera::SetVideoEncoderConfiguration(link, write).Ok();
}

bool WriteMediaEncoder(camera::CameraLink& link, const ProfileEntry& entry,
                       const camera::EncoderOptions& options, const camera::VideoEncoderModel* kept) {
  camera::MediaEncoderWrite write;
  KeepIdentity(entry, kept, write);
  if (kept != nullptr) write.session_timeout_ms = kept->session_timeout_ms;
  const std::string codec = entry.codec;
  write.encoding = codec;
  if (codec == "H264") {
    write.h264 = {.gov_length = entry.gov_length, .profile = FirstProfileOf(options, codec).value_or("")};
  } else if (codec == "MPEG4") {
    write.mpeg4 = {.gov_length = entry.gov_length, .profile = FirstProfileOf(options, codec).value_or("")};
  }
  write.resolution = {entry.width, entry.height};
  write.quality = std::bit_cast<float>(entry.quality_bits);
  write.rate_control = camera::MediaEncoderWrite::RateControl{.frame_rate_limit = entry.frame_rate_limit,
                                                              .encoding_interval = entry.encoding_interval,
                                                              .bitrate_limit = entry.bitrate_limit};
  return camera::SetVideoEncoderConfiguration(link, write).Ok();
}

}  // namespace

bool ProfileCommands::GetEncoderOptionsForHost(const ProfileEntry* entry) {
  if (entry == nullptr || !IsTerminated(entry->token) || !IsTerminated(entry->codec)) return false;
  const camera::VideoEncoderModel* kept = KeptEncoderOf(m_state, entry->token);
  const camera::EncoderOptionsAnswer media2 =
      camera::AskEncoderOptions(m_link, camera::MediaService::kMedia2, std::nullopt, std::nullopt);
  if (media2.outcome.OkOr200()) return WriteMedia2Encoder(m_link, *entry, media2.options, kept);
  const camera::EncoderOptionsAnswer media =
      camera::AskEncoderOptions(m_link, camera::MediaService::kMedia,
                                kept != nullptr ? kept->token : std::string(entry->token), std::nullopt);
  if (!media.outcome.Ok()) return false;
  return WriteMediaEncoder(m_link, *entry, media.options, kept);
}

}  // namespace quorix::media::settings
