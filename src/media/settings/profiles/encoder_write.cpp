// The write of one profile-array entry back to the camera as its video encoder configuration.
#include <bit>
#include <cstring>
#include <optional>
#include <string>

#include "camera/camera_link.h"
#include "camera/questions/media_questions.h"
#include "media/settings/profiles/profile_commands.h"
#include "soapMedia2BindingProxy.h"
#include "soapMediaBindingProxy.h"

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

struct MulticastRequest {
  tt__IPAddress address;
  std::string text;
  tt__MulticastConfiguration multicast;

  explicit MulticastRequest(const std::optional<camera::MulticastModel>& kept) {
    const camera::MulticastModel model = kept.value_or(camera::MulticastModel{});
    text = model.address.value_or(model.ipv6 ? "::" : "0.0.0.0");
    address.Type = model.ipv6 ? tt__IPType::IPv6 : tt__IPType::IPv4;
    (model.ipv6 ? address.IPv6Address : address.IPv4Address) = &text;
    multicast.Address = &address;
    multicast.Port = model.port;
    multicast.TTL = model.ttl;
    multicast.AutoStart = model.auto_start;
  }
  MulticastRequest(const MulticastRequest&) = delete;
  MulticastRequest& operator=(const MulticastRequest&) = delete;
};

// The host's codec names as the Media2 service spells its encodings.
std::optional<std::string> Media2EncodingOf(const std::string& codec) {
  if (codec == "H264" || codec == "JPEG" || codec == "MPEG4" || codec == "H265") return codec;
  return std::nullopt;
}

bool WriteMedia2Encoder(camera::CameraLink& link, const ProfileEntry& entry,
                        const camera::EncoderOptions& options, const camera::VideoEncoderModel* kept) {
  const std::string token = kept != nullptr ? kept->token : std::string(entry.token);
  const std::string encoding = Media2EncodingOf(entry.codec).value_or("");
  tt__VideoEncoder2Configuration configuration;
  configuration.token = token;
  if (kept != nullptr) {
    configuration.Name = kept->name;
    configuration.UseCount = kept->use_count;
  }
  configuration.Encoding = encoding;
  tt__VideoResolution2 resolution;
  resolution.Width = entry.width;
  resolution.Height = entry.height;
  configuration.Resolution = &resolution;
  tt__VideoRateControl2 rate;
  rate.FrameRateLimit = static_cast<float>(entry.frame_rate_limit);
  rate.BitrateLimit = entry.bitrate_limit;
  configuration.RateControl = &rate;
  std::optional<MulticastRequest> multicast;
  if (kept != nullptr && kept->multicast) {
    multicast.emplace(kept->multicast);
    configuration.Multicast = &multicast->multicast;
  }
  configuration.Quality = std::bit_cast<float>(entry.quality_bits);
  int gov_length = entry.gov_length;
  configuration.GovLength = &gov_length;
  // The attribute names one profile: the first that the options list, as the Media service takes it.
  std::string profile;
  if (const camera::EncoderOptionBlock* block = options.LastBlockOf(encoding);
      block && !block->profiles_supported.empty()) {
    profile = block->profiles_supported.front();
    configuration.Profile = &profile;
  }

  Media2BindingProxy proxy;
  onvif::PrepareSoapContext(proxy.soap);
  const onvif::AnswerScope answer(proxy.soap);
  _tr2__SetVideoEncoderConfiguration request;
  request.Configuration = &configuration;
  tr2__SetConfigurationResponse response;
  const std::string& endpoint = link.Addresses().media2;
  return link
      .Call(proxy.soap, endpoint,
            [&] { return proxy.SetVideoEncoderConfiguration(endpoint.c_str(), nullptr, &request, response); })
      .Ok();
}

bool WriteMediaEncoder(camera::CameraLink& link, const ProfileEntry& entry,
                       const camera::EncoderOptions& options, const camera::VideoEncoderModel* kept) {
  MediaBindingProxy proxy;
  onvif::PrepareSoapContext(proxy.soap);
  const onvif::AnswerScope answer(proxy.soap);
  const std::string codec = entry.codec;

  tt__VideoEncoderConfiguration configuration;
  configuration.token = kept != nullptr ? kept->token : std::string(entry.token);
  if (kept != nullptr) {
    configuration.Name = kept->name;
    configuration.UseCount = kept->use_count;
    configuration.SessionTimeout = kept->session_timeout_ms;
  }
  tt__H264Configuration h264;
  tt__Mpeg4Configuration mpeg4;
  if (codec == "H264") {
    configuration.Encoding = tt__VideoEncoding::H264;
    h264.GovLength = entry.gov_length;
    if (const camera::EncoderOptionBlock* block = options.LastBlockOf("H264");
        block && !block->profiles_supported.empty())
      soap_s2tt__H264Profile(proxy.soap, block->profiles_supported.front().c_str(), &h264.H264Profile);
    configuration.H264 = &h264;
  } else if (codec == "MPEG4") {
    configuration.Encoding = tt__VideoEncoding::MPEG4;
    mpeg4.GovLength = entry.gov_length;
    if (const camera::EncoderOptionBlock* block = options.LastBlockOf("MPEG4");
        block && !block->profiles_supported.empty())
      soap_s2tt__Mpeg4Profile(proxy.soap, block->profiles_supported.front().c_str(), &mpeg4.Mpeg4Profile);
    configuration.MPEG4 = &mpeg4;
  } else {
    configuration.Encoding = tt__VideoEncoding::JPEG;
  }
  tt__VideoResolution resolution;
  resolution.Width = entry.width;
  resolution.Height = entry.height;
  configuration.Resolution = &resolution;
  configuration.Quality = std::bit_cast<float>(entry.quality_bits);
  tt__VideoRateControl rate;
  rate.FrameRateLimit = entry.frame_rate_limit;
  rate.EncodingInterval = entry.encoding_interval;
  rate.BitrateLimit = entry.bitrate_limit;
  configuration.RateControl = &rate;
  // The schema asks for a multicast block: the camera's own, else an empty one.
  MulticastRequest multicast(kept != nullptr ? kept->multicast : std::nullopt);
  configuration.Multicast = &multicast.multicast;

  _trt__SetVideoEncoderConfiguration request;
  request.Configuration = &configuration;
  request.ForcePersistence = true;
  _trt__SetVideoEncoderConfigurationResponse response;
  const std::string& endpoint = link.Addresses().media;
  return link
      .Call(proxy.soap, endpoint,
            [&] { return proxy.SetVideoEncoderConfiguration(endpoint.c_str(), nullptr, &request, response); })
      .Ok();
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
