/*
 * Plans what a camera's video encoder is to be sent, by laying the host's stream block over the
 * configuration that the camera has. PlanMedia2Encoder and PlanMediaEncoder build and log a write
 * but send nothing. LowerFrameRate and LimitLapiJpegRate work on a finished Media2 write, so they
 * have to follow its plan, while FirstProfilesOf has to come before PlanMediaEncoder, which takes
 * its result. The Media2 plan fills size and rates that the host left at zero; the Media plan
 * takes them as they are and marks whether the write is complete enough to send.
 */
#include "media/settings/stream_write/encoder_writes.h"

#include "base/log.h"
#include "media/settings/codes/stream_codes.h"

namespace quorix::media::settings {
namespace {

// What a camera is given where the host left a value to the camera and the camera has none either.
constexpr int32_t kFallbackGovLength = 60;
constexpr float kFallbackFrameRate = 30.0F;
constexpr int32_t kFallbackVbrBitrate = 2048;
constexpr int32_t kFallbackBitrate = 4096;
// The LAPI line's JPEG streams run no faster.
constexpr float kLapiJpegFrameRate = 5.0F;
// Media cameras of this kind read the rate-control mode from the encoding interval.
constexpr int32_t kCbrInterval = 1;
constexpr int32_t kVbrInterval = 2;
constexpr float kPlusSmoothy = 5.0F;

// Each of these three tests takes two codes. For JPEG the reading side uses both, kVsCodecJpeg on
// Media2 and kVsCodecMotionJpeg on Media, so a block read on either path is recognised when it is
// written back.
bool IsJpeg(int32_t codec) { return codec == kVsCodecMotionJpeg || codec == kVsCodecJpeg; }
bool IsH264(int32_t codec) { return codec == kVsCodecH264 || codec == kVsCodecH264Alias; }
bool IsH265(int32_t codec) { return codec == kVsCodecH265 || codec == kVsCodecH265Alias; }

// A code outside the three families keeps the encoding that the camera already has.
std::string Media2EncodingOf(int32_t codec, const std::string& camera_encoding) {
  if (IsJpeg(codec)) return "JPEG";
  if (IsH264(codec)) return "H264";
  if (IsH265(codec)) return "H265";
  return camera_encoding;
}

// The loop stops at the end of the shorter text and the last line demands that both have ended, so
// neither "JPE" nor "JPEGX" equals "JPEG". Only the letters A to Z are folded.
bool EqualsIgnoringCase(const std::string& text, const char* word) {
  std::size_t i = 0;
  for (; i < text.size() && word[i] != '\0'; ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(text[i]) != lower(word[i])) return false;
  }
  return i == text.size() && word[i] == '\0';
}

// What the configuration is on the camera beyond its settings: the host's block does not carry it.
template <class Write>
void KeepIdentity(const camera::VideoEncoderModel& camera, Write& write) {
  write.token = camera.token;
  write.name = camera.name;
  write.use_count = camera.use_count;
  write.multicast = camera.multicast;
}

camera::Resolution Media2ResolutionOf(const VsStreamSetting& block, const camera::VideoEncoderModel& camera) {
  // The camera's size is used only when the host's width and height are both zero. If the camera
  // states none either, that is logged and the plan goes on with an empty resolution.
  if (block.width != 0 || block.height != 0) return {block.width, block.height};
  if (camera.resolution) return *camera.resolution;
  Log("<ONVIF> Get Profile Resolution Fail\n");
  return {};
}

Media2EncoderWrite::RateControl Media2Vbr(const VsStreamSetting& block,
                                          const camera::VideoEncoderModel& camera, const StreamFacts& facts,
                                          const std::string& encoding) {
  Media2EncoderWrite::RateControl rate;
  // Bitrate and frame rate are settled apart, each in the order host, camera, constant. With a
  // host bitrate of 0 and a camera limit of 3000, 3000 goes out whatever frame rate the host asked
  // for.
  if (block.vbr_bitrate != 0) {
    rate.bitrate_limit = block.vbr_bitrate;
  } else if (camera.rate_control) {
    rate.bitrate_limit = camera.rate_control->bitrate_limit;
  } else {
    rate.bitrate_limit = kFallbackVbrBitrate;
    Log("<SET_PROFILE> Set MaxBitrate zero IP(%s) Stm(%d) BitRate(%d) Codec(%s)\n",
        facts.camera_address.c_str(), facts.stream, rate.bitrate_limit, encoding.c_str());
  }
  if (block.vbr_frame_rate != 0) {
    rate.frame_rate_limit = static_cast<float>(HostFrameRate(block.vbr_frame_rate));
  } else {
    rate.frame_rate_limit = camera.rate_control ? camera.rate_control->frame_rate_limit : kFallbackFrameRate;
  }
  rate.constant_bit_rate = false;
  return rate;
}

// Does not look at the camera's configuration: a zero from the host goes straight to the constant,
// 4096 for the bitrate and 30 for the frame rate.
Media2EncoderWrite::RateControl Media2Cbr(const VsStreamSetting& block) {
  Media2EncoderWrite::RateControl rate;
  rate.bitrate_limit = block.cbr_bitrate != 0 ? block.cbr_bitrate : kFallbackBitrate;
  rate.frame_rate_limit = block.cbr_frame_rate != 0 ? static_cast<float>(HostFrameRate(block.cbr_frame_rate))
                                                    : kFallbackFrameRate;
  rate.constant_bit_rate = true;
  return rate;
}

// The host left the rate control to the camera: what the camera has, with sound values where it has none.
void Media2Default(const camera::VideoEncoderModel& camera, Media2EncoderWrite& write) {
  // The camera's quality stays whatever happens: a zero would ask for the lowest picture.
  if (camera.quality >= 0) write.quality = camera.quality;
  // A camera that states no rate control is sent none.
  if (!camera.rate_control) return;
  const auto& own = *camera.rate_control;
  // A limit of 0 or less counts as missing here, so 0 frames go out as 30 and a bitrate of 0 as
  // 4096. A camera that does not say whether its rate is constant is written as variable.
  write.rate_control = Media2EncoderWrite::RateControl{
      .frame_rate_limit = own.frame_rate_limit > 0 ? own.frame_rate_limit : kFallbackFrameRate,
      .bitrate_limit = own.bitrate_limit > 0 ? own.bitrate_limit : kFallbackBitrate,
      .constant_bit_rate = own.constant_bit_rate.value_or(false)};
}

// Reports the values of the finished write; the host's block only picks the wording. Without rate
// control, bitrate and fps show as 0.
void LogMedia2Rate(const VsStreamSetting& block, const Media2EncoderWrite& write, const StreamFacts& facts) {
  const char* address = facts.camera_address.c_str();
  const int bitrate = write.rate_control ? write.rate_control->bitrate_limit : 0;
  const int fps = write.rate_control ? static_cast<int>(write.rate_control->frame_rate_limit) : 0;
  const int quality = static_cast<int>(write.quality);
  switch (block.rate_control) {
    case kVsRateVbr:
      Log("<SET_PROFILE> Set VBR IP(%s) Stm(%d) BitRate(%d) fps(%d) Quality(%d) Codec(%s)\n", address,
          facts.stream, bitrate, fps, quality, write.encoding.c_str());
      break;
    case kVsRateCbr:
      Log("<SET_PROFILE> Set CBR IP(%s) Stm(%d) BitRate(%d) fps(%d) Quality(%d) Codec(%s) \n", address,
          facts.stream, bitrate, fps, quality, write.encoding.c_str());
      break;
    default:
      Log("<SET_PROFILE> Set Default IP(%s) Stm(%d) IsCBR(%d) Bitrate(%d) fps(%d) Quality(%d) Codec(%s) \n",
          address, facts.stream,
          write.rate_control && write.rate_control->constant_bit_rate.value_or(false) ? 1 : 0, bitrate, fps,
          quality, write.encoding.c_str());
      break;
  }
}

// H.265 goes out as "H264" because PlanMediaEncoder marks it with a flag of its own. Codes outside
// H.264, H.265 and MPEG-4 become "JPEG", so unlike on Media2 the camera's encoding is not kept.
std::string MediaEncodingOf(int32_t codec) {
  if (IsH264(codec) || IsH265(codec)) return "H264";
  if (codec == kVsCodecMpeg4) return "MPEG4";
  return "JPEG";
}

// The host's GOV length; where it left it to the camera, the camera's of that part.
MediaEncoderWrite::CodecPart MediaPart(const VsStreamSetting& block, const std::optional<int32_t>& camera_gov,
                                       const std::optional<std::string>& first_profile,
                                       const std::optional<std::string>& camera_profile,
                                       const char* fallback) {
  MediaEncoderWrite::CodecPart part;
  // A host value of 0 gives the camera's 50 if it has 50, and 60 if it has none.
  part.gov_length = block.gov_length != 0 ? block.gov_length : camera_gov.value_or(kFallbackGovLength);
  // The first profile that the camera's options list goes before the one it uses now; fallback
  // serves only when both are absent.
  part.profile = first_profile ? *first_profile : camera_profile.value_or(fallback);
  return part;
}

}  // namespace

// Starts from the camera's identity and profile and lays the host's values over them. The encoding
// is settled before the rates because Media2Vbr names it in its log. Frame-rate caps are not part
// of the plan, so the line logged here shows the rate from before LowerFrameRate or
// LimitLapiJpegRate.
Media2EncoderWrite PlanMedia2Encoder(const VsStreamSetting& block, const camera::VideoEncoderModel& camera,
                                     const StreamFacts& facts) {
  Media2EncoderWrite write;
  KeepIdentity(camera, write);
  write.profile = camera.profile;
  write.encoding = Media2EncodingOf(block.codec, camera.encoding);
  write.gov_length =
      block.gov_length != 0 ? block.gov_length : camera.gov_length.value_or(kFallbackGovLength);
  write.resolution = Media2ResolutionOf(block, camera);
  switch (block.rate_control) {
    case kVsRateVbr:
      write.rate_control = Media2Vbr(block, camera, facts, write.encoding);
      // Turns the host's scale back into the camera's. The CBR case reads vbr_quality as well, the
      // field in which the reading side leaves the quality in both modes.
      write.quality = static_cast<float>(HostQualityToOnvif(block.vbr_quality));
      break;
    case kVsRateCbr:
      write.rate_control = Media2Cbr(block);
      write.quality = static_cast<float>(HostQualityToOnvif(block.vbr_quality));
      break;
    default: Media2Default(camera, write); break;
  }
  LogMedia2Rate(block, write, facts);
  return write;
}

// Only lowers: with a limit of 15, a rate of 30 becomes 15 and 10 stays. A write without rate
// control is not given one.
void LowerFrameRate(Media2EncoderWrite& write, float limit) {
  if (write.rate_control && write.rate_control->frame_rate_limit > limit)
    write.rate_control->frame_rate_limit = limit;
}

void LimitLapiJpegRate(Media2EncoderWrite& write) {
  // Goes by the write's encoding, which may be text taken from the camera, hence the comparison
  // that ignores case.
  if (EqualsIgnoringCase(write.encoding, "JPEG")) LowerFrameRate(write, kLapiJpegFrameRate);
}

FirstProfiles FirstProfilesOf(const camera::EncoderOptions& options) {
  FirstProfiles first;
  // Gives nothing when the options have no block for the encoding or the block lists no profile;
  // MediaPart then goes on to the camera's current profile.
  const auto first_of = [&](const char* encoding) -> std::optional<std::string> {
    const camera::EncoderOptionBlock* block = options.LastBlockOf(encoding);
    if (block == nullptr || block->profiles_supported.empty()) return std::nullopt;
    return block->profiles_supported.front();
  };
  first.h264 = first_of("H264");
  first.mpeg4 = first_of("MPEG4");
  return first;
}

// Quality and session timeout stay the camera's, while size, bitrate and frame rate come from the
// host with no fallback to the camera. The caller has to look at sendable, since a write is
// returned even when the host's block is incomplete.
MediaEncoderWrite PlanMediaEncoder(const VsStreamSetting& block, const camera::VideoEncoderModel& camera,
                                   const FirstProfiles& profiles, const StreamFacts& facts) {
  MediaEncoderWrite write;
  // Only what the host asked for changes; the rest is the camera's own.
  KeepIdentity(camera, write);
  write.quality = camera.quality;
  write.session_timeout_ms = camera.session_timeout_ms;
  write.encoding = MediaEncodingOf(block.codec);
  // The camera's profile belongs to its current encoding, so it is offered only to the part of
  // that encoding. When an MPEG4 camera is switched to H264, its old profile does not end up in
  // the H264 part.
  const bool camera_h264 = camera.encoding == "H264";
  const bool camera_mpeg4 = camera.encoding == "MPEG4";
  if (write.encoding == "H264") {
    write.h264 = MediaPart(block, camera.h264_gov_length, profiles.h264,
                           camera_h264 ? camera.profile : std::nullopt, "Baseline");
    // With the encoding reading "H264" for both, this flag is what tells H.265 apart in the write.
    write.h265 = IsH265(block.codec);
  } else if (write.encoding == "MPEG4") {
    write.mpeg4 = MediaPart(block, camera.mpeg4_gov_length, profiles.mpeg4,
                            camera_mpeg4 ? camera.profile : std::nullopt, "SP");
  }
  write.resolution = {block.width, block.height};
  const char* address = facts.camera_address.c_str();
  // The mode travels in the encoding interval, 2 for VBR and 1 for CBR, and MediaRates reads 1
  // back as constant. In any other mode the write carries no rate control at all.
  if (block.rate_control == kVsRateVbr) {
    write.rate_control =
        MediaEncoderWrite::RateControl{.frame_rate_limit = HostFrameRate(block.vbr_frame_rate),
                                       .encoding_interval = kVbrInterval,
                                       .bitrate_limit = block.vbr_bitrate};
    write.vbr = true;
    Log("<SET_PROFILE> Media_1 Set VBR IP(%s) Strm(%d) BitRate(%d) FPS(%d) \n", address, facts.stream,
        block.vbr_bitrate, write.rate_control->frame_rate_limit);
  } else if (block.rate_control == kVsRateCbr) {
    write.rate_control =
        MediaEncoderWrite::RateControl{.frame_rate_limit = HostFrameRate(block.cbr_frame_rate),
                                       .encoding_interval = kCbrInterval,
                                       .bitrate_limit = block.cbr_bitrate};
    Log("<SET_PROFILE> Media_1 Set CBR IP(%s) Strm(%d) BitRate(%d) FPS(%d) \n", address, facts.stream,
        block.cbr_bitrate, write.rate_control->frame_rate_limit);
  } else {
    Log("<SET_PROFILE> Media_1 Use Default RateControl  IP(%s) Strm(%d)  \n", address, facts.stream);
  }
  // Width, height and mode must each be non-zero: 1920 by 1080 with a mode of 0 is not sendable.
  write.sendable = block.width != 0 && block.height != 0 && block.rate_control != 0;
  return write;
}

// The token doubles as the name. The encoding and the lower-case bitrate types are the words that
// MediaRates compares with when it reads the plus service's answer.
PlusEncoderWrite PlanPlusEncoder(bool h265, bool vbr, const std::string& token) {
  return {.token = token,
          .name = token,
          .use_count = 1,
          .encoding = h265 ? "H265" : "SVAC",
          .smoothy = kPlusSmoothy,
          .bitrate_type = vbr ? "vbr" : "cbr",
          .extend_encode_mode = "NORMAL"};
}

}  // namespace quorix::media::settings
