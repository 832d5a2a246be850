/*
 * Turns a camera's answers into the host's VS_SETTING3 through three entry points: one for Media2
 * profiles, one for Media profiles and one for the makers' own record. Each starts from a zeroed
 * record, so a field that no step writes reads as 0. On the two profile paths a stream's size and
 * codec come from its encoder; the line flags in the context then pick the rate function and
 * decide which extra requests go out through the callbacks. A failed extra request does not fail
 * the reading, but a profile that lacks what its path requires discards the whole record.
 */
#include "media/settings/stream_read/stream_fill.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/log.h"
#include "media/settings/codes/stream_codes.h"

namespace quorix::media::settings {
namespace {

// FillFromMedia reads no profile past this many, which is also the highest stream_count that it
// reports.
constexpr size_t kMediaStreams = 2;
// The host's scale for a LAPI stream in VBR whose camera names no quality: the lowest.
constexpr int32_t kLapiUnnamedQuality = 5;

struct EncodingCodec {
  std::string_view encoding;
  int32_t codec;
};

// Matching is exact, case included. Both JPEG spellings give kVsCodecJpeg, the code that
// FillMedia2Stream tests before it keeps a GOV length; the Media path writes kVsCodecMotionJpeg
// for its JPEG streams instead.
constexpr EncodingCodec kMedia2Codecs[] = {
    {"H264", kVsCodecH264}, {"H265", kVsCodecH265},   {"MJPEG", kVsCodecJpeg},
    {"JPEG", kVsCodecJpeg}, {"MPEG4", kVsCodecMpeg4},
};

int32_t Media2Codec(const std::string& encoding) {
  for (const EncodingCodec& row : kMedia2Codecs) {
    if (row.encoding == encoding) return row.codec;
  }
  return 0;
}

// The index is not checked here, so callers bound it first, by kVsMaxStreams or kMediaStreams.
VsStreamSetting& Block(VS_SETTING3& settings, size_t index) { return settings.streams[index]; }

// The three forms of a stream's reading in the log: Media2 on the LAPI line, Media2 elsewhere, Media.
enum class StreamLog { kLapiMedia2, kMedia2, kMedia };

void LogStream(StreamLog form, std::string_view address, size_t stream, const VsStreamSetting& b) {
  // A string_view need not end in a zero byte, so the address is copied before it goes to a %s.
  const std::string host(address);
  const auto i = static_cast<int>(stream);
  // The three forms differ only in the word after the tag.
  const char* form_word = form == StreamLog::kLapiMedia2 ? "U "
                          : form == StreamLog::kMedia2   ? " "
                                                         : "Media_1 ";
  Log("<GET_PROFILE> %sIP(%s) Stm(%d) rateControl(%d) vbrBitrate(%d) vbrFps(%d) vbrQuality(%d) cbrBitrate(%d) "
      "cbrFps(%d) \n",
      form_word, host.c_str(), i, b.rate_control, b.vbr_bitrate, b.vbr_frame_rate, b.vbr_quality,
      b.cbr_bitrate, b.cbr_frame_rate);
}

// Media2, the LAPI line: the rate control that its stream listing names.
void LapiMedia2Rates(const camera::VideoEncoderModel& encoder, int32_t mode, VsStreamSetting& block) {
  const auto& rate = encoder.rate_control;
  const int32_t quality = CutToInt(encoder.quality);
  // Only an exact 0 counts as unnamed. The test is on the float before it is cut to a whole
  // number, so 0.4 still counts as named.
  const bool named_quality = encoder.quality != 0.0F;
  if (mode == kLapiConstant || mode == kLapiVariable || mode == kLapiSmart) {
    // Without rate control nothing is written, not even the mode that the listing gave.
    if (!rate) return;
    const int32_t frame_rate = CutToInt(rate->frame_rate_limit);
    if (mode == kLapiConstant) {
      block.rate_control = kVsRateCbr;
      block.cbr_bitrate = rate->bitrate_limit;
      block.cbr_frame_rate = frame_rate;
      // The quality goes to vbr_quality in CBR too. When the camera names none, CBR leaves the
      // field alone, while VBR below takes kLapiUnnamedQuality.
      if (named_quality) block.vbr_quality = OnvifQualityToHost(quality);
      block.vbr_bitrate = rate->bitrate_limit;
    } else if (mode == kLapiVariable) {
      block.rate_control = kVsRateVbr;
      block.vbr_bitrate = rate->bitrate_limit;
      block.vbr_frame_rate = frame_rate;
      block.vbr_quality = named_quality ? OnvifQualityToHost(quality) : kLapiUnnamedQuality;
    } else {
      block.vbr_bitrate = rate->bitrate_limit;
      if (named_quality) block.vbr_quality = OnvifQualityToHost(quality);
      block.rate_control = kVsRateSmart;
      // smart_quality takes the camera's own number, while vbr_quality above gets it on the host's
      // scale. Each smart value is stored twice, so a change to one field has to reach its copy as
      // well.
      block.smart_quality = block.smart_quality_copy = quality;
      block.smart_bitrate = block.smart_bitrate_copy = rate->bitrate_limit;
      block.smart_frame_rate = block.smart_frame_rate_copy = frame_rate;
    }
    return;
  }
  // A mode outside the three known ones brings no bitrates, frame rates or quality, only the
  // default rate control.
  block.rate_control = kVsRateDefault;
}

// Media2, every other camera: CBR or VBR as the camera says, its quality as it gave it.
void OnvifMedia2Rates(const camera::VideoEncoderModel& encoder, VsStreamSetting& block) {
  const auto& rate = encoder.rate_control;
  // Without the camera's constant-bit-rate flag there is no telling CBR from VBR, so the block
  // keeps its zeros and only the dome's answer can still set a mode.
  if (!rate || !rate->constant_bit_rate) return;
  const int32_t frame_rate = CutToInt(rate->frame_rate_limit);
  block.vbr_quality = CutToInt(encoder.quality);
  if (*rate->constant_bit_rate) {
    block.rate_control = kVsRateCbr;
    block.cbr_bitrate = rate->bitrate_limit;
    block.cbr_frame_rate = frame_rate;
    block.vbr_bitrate = rate->bitrate_limit;
  } else {
    block.rate_control = kVsRateVbr;
    block.vbr_bitrate = rate->bitrate_limit;
    block.vbr_frame_rate = frame_rate;
  }
}

// Fills one stream in a fixed order: size, codec, rates, the dome's mode, GOV length. The codec
// has to come before the GOV length, which depends on it. On the LAPI line the mode is asked for
// by stream index; when that request fails, no rates are written and no line is logged.
void FillMedia2Stream(const camera::VideoEncoderModel& encoder, size_t stream,
                      const StreamFillContext& context, VsStreamSetting& block) {
  if (encoder.resolution) {
    block.width = encoder.resolution->width;
    block.height = encoder.resolution->height;
  }
  block.codec = Media2Codec(encoder.encoding);
  const auto index = static_cast<int32_t>(stream);
  if (context.line.lapi_rates) {
    const std::optional<int32_t> mode = context.extras.lapi_rate_mode(index);
    if (mode) {
      LapiMedia2Rates(encoder, *mode, block);
      LogStream(StreamLog::kLapiMedia2, context.camera_address, stream, block);
    }
  } else {
    OnvifMedia2Rates(encoder, block);
    LogStream(StreamLog::kMedia2, context.camera_address, stream, block);
  }
  // Comes after the rates so that the dome's mode replaces theirs; bitrates and frame rates stay
  // as filled. The line logged above carries the mode from before this step.
  if (context.line.dome) {
    if (const std::optional<int32_t> mode = context.extras.dome_rate_control(index))
      block.rate_control = *mode;
  }
  // A JPEG stream has no key-frame interval, though some cameras state one; the LAPI line's is kept.
  const bool keep_gov = context.line.lapi_maker_as_sent || block.codec != kVsCodecJpeg;
  // An H264 stream that states 50 keeps 50. A JPEG stream that states 50 reads as 0, unless
  // lapi_maker_as_sent is set. A stream that states none reads as 0.
  block.gov_length = keep_gov ? encoder.gov_length.value_or(0) : 0;
}

// Media: whether the stream runs at a constant bit rate, and the plus service's word on H.265.
struct MediaRateFacts {
  bool constant = false;
  bool h265 = false;
};

// Takes its facts from one of two sources. Without plus_encoder the encoder alone decides, and a
// missing rate control or an interval other than 1 means not constant. With it, the plus service
// is asked by the encoder's token; a failed or empty answer leaves both facts false, so
// OnvifMediaRates reads the stream as VBR and its codec follows the encoding.
MediaRateFacts MediaRates(const camera::VideoEncoderModel& encoder, const StreamFillContext& context) {
  MediaRateFacts facts;
  if (!context.line.plus_encoder) {
    // These cameras carry the mode in the encoding interval: 1 CBR, 2 VBR.
    facts.constant = encoder.rate_control && encoder.rate_control->encoding_interval == 1;
    return facts;
  }
  const camera::PlusEncoderAnswer plus = context.extras.plus_encoder(encoder.token);
  if (!plus.outcome.Ok()) {
    Log("[ONVIF] plus get video is null\n");
    return facts;
  }
  if (!plus.has_configuration) return facts;
  // The writer names a stream that is not H.265 "SVAC", so only "H265" tells H.265.
  facts.h265 = plus.encoding == "H265";
  if (plus.bitrate_type) {
    // Only the exact text "cbr" is constant; any other type reads as VBR, as a missing one does.
    facts.constant = *plus.bitrate_type == "cbr";
  } else {
    const std::string host(context.camera_address);
    Log("<ONVIF_ERR> IP(%s) Bitratetype is null \n", host.c_str());
  }
  return facts;
}

// With h265 set the encoding is not looked at, so a stream listed as H264 reads as H.265. The GOV
// length of H.265 comes from the H.264 part, the same part that PlanMediaEncoder fills for it.
// JPEG gets no GOV length, and an encoding outside the four leaves both fields untouched.
void MediaCodec(const camera::VideoEncoderModel& encoder, bool h265, VsStreamSetting& block) {
  if (h265 || encoder.encoding == "H265") {
    block.codec = kVsCodecH265;
    block.gov_length = encoder.h264_gov_length.value_or(0);
  } else if (encoder.encoding == "H264") {
    block.codec = kVsCodecH264;
    block.gov_length = encoder.h264_gov_length.value_or(0);
  } else if (encoder.encoding == "JPEG") {
    block.codec = kVsCodecMotionJpeg;
  } else if (encoder.encoding == "MPEG4") {
    block.codec = kVsCodecMpeg4;
    block.gov_length = encoder.mpeg4_gov_length.value_or(0);
  }
}

// An empty mode and an unknown number both end in the default rate control but differ in the
// rates: an empty one fills the VBR and the CBR group, an unknown one fills neither. In the three
// known modes the VBR bitrate and quality are written whichever it is, the quality on the host's
// scale.
void LapiMediaRates(const camera::VideoEncoderModel& encoder, const std::optional<int32_t>& mode,
                    VsStreamSetting& block) {
  const auto& rate = encoder.rate_control;
  if (!rate) return;
  const bool known = !mode || *mode == kLapiConstant || *mode == kLapiVariable || *mode == kLapiSmart;
  if (!known) {
    block.rate_control = kVsRateDefault;
    return;
  }
  const int32_t frame_rate = CutToInt(rate->frame_rate_limit);
  block.vbr_bitrate = rate->bitrate_limit;
  block.vbr_quality = OnvifQualityToHost(CutToInt(encoder.quality));
  if (!mode) {
    // The listing failed: both groups, and the camera's own rate control.
    block.vbr_frame_rate = frame_rate;
    block.cbr_bitrate = rate->bitrate_limit;
    block.cbr_frame_rate = frame_rate;
    block.rate_control = kVsRateDefault;
  } else if (*mode == kLapiConstant) {
    block.rate_control = kVsRateCbr;
    block.cbr_bitrate = rate->bitrate_limit;
    block.cbr_frame_rate = frame_rate;
  } else if (*mode == kLapiVariable) {
    block.rate_control = kVsRateVbr;
    block.vbr_frame_rate = frame_rate;
  } else {
    block.rate_control = kVsRateSmart;
  }
}

// The bitrate and quality go to the VBR fields in both modes, so CBR at 4096 shows 4096 in both
// bitrate fields. The frame rate goes only to the group of the chosen mode. Without rate control
// nothing is written, the mode included.
void OnvifMediaRates(const camera::VideoEncoderModel& encoder, bool constant, VsStreamSetting& block) {
  const auto& rate = encoder.rate_control;
  if (!rate) return;
  const int32_t frame_rate = CutToInt(rate->frame_rate_limit);
  block.vbr_bitrate = rate->bitrate_limit;
  block.vbr_quality = CutToInt(encoder.quality);
  if (constant) {
    block.rate_control = kVsRateCbr;
    block.cbr_bitrate = rate->bitrate_limit;
    block.cbr_frame_rate = frame_rate;
  } else {
    block.rate_control = kVsRateVbr;
    block.vbr_frame_rate = frame_rate;
  }
}

// False means that the profile has no video encoder, and FillFromMedia then gives up the whole
// reading. Failed extra requests only cost the values that they would have brought.
bool FillMediaStream(const camera::MediaProfile& profile, size_t stream, const StreamFillContext& context,
                     VsStreamSetting& block) {
  const std::string host(context.camera_address);
  // Both checks end alike; the log text alone tells whether the plus service's line was being
  // read.
  if (context.line.plus_encoder && !profile.video_encoder) {
    Log("<ONVIF_1> IP(%s) VideoEncoderConfiguration is null \n", host.c_str());
    return false;
  }
  if (!profile.video_encoder) {
    Log("<ONVIF_1> IP(%s) VideoEncoderConfiguration2 is null \n", host.c_str());
    return false;
  }
  const camera::VideoEncoderModel& encoder = *profile.video_encoder;
  // Needed before the codec, which takes h265 from it, and before the ONVIF rates, which take
  // constant. The LAPI line gets its mode from its own listing and does not use constant.
  const MediaRateFacts rates = MediaRates(encoder, context);
  if (encoder.resolution) {
    block.width = encoder.resolution->width;
    block.height = encoder.resolution->height;
  }
  MediaCodec(encoder, rates.h265, block);
  if (context.line.lapi_rates) {
    LapiMediaRates(encoder, context.extras.lapi_rate_mode(static_cast<int32_t>(stream)), block);
  } else {
    OnvifMediaRates(encoder, rates.constant, block);
  }
  LogStream(StreamLog::kMedia, context.camera_address, stream, block);
  return true;
}

// Motion JPEG becomes kVsCodecMotionJpeg, as on the Media path; a kind outside the three reads as
// 0.
int32_t MakerCodec(int32_t kind) {
  switch (kind) {
    case makers::kMakerH264: return kVsCodecH264;
    case makers::kMakerH265: return kVsCodecH265;
    case makers::kMakerMjpeg: return kVsCodecMotionJpeg;
    default: return 0;
  }
}

}  // namespace

std::optional<VS_SETTING3> FillFromMedia2(const std::vector<camera::MediaProfile>& profiles,
                                          const StreamFillContext& context) {
  VS_SETTING3 settings{};
  // Three profiles give 2. An empty list still gives 1, and that one block stays zero because the
  // loop below then runs no round.
  settings.stream_count = profiles.size() > 1 ? 2 : 1;
  const std::string host(context.camera_address);
  if (context.line.lapi_maker_as_sent) {
    if (const std::optional<int32_t> count = context.extras.lapi_stream_count()) {
      // The record holds eight streams, whatever the camera counts.
      settings.stream_count = std::clamp<int32_t>(*count, 0, kVsMaxStreams);
      Log("<GET_PROFILE> Get U StreamCount  IP(%s) StmCount(%d) \n", host.c_str(), settings.stream_count);
    }
  }
  // The least of the three bounds keeps the loop inside both the profile list and the record. With
  // a LAPI count of 3 and two profiles, two blocks are filled while stream_count stays 3 and the
  // third block is zero. The count cannot be negative here, which the cast to size_t relies on.
  const size_t streams = std::min(
      {static_cast<size_t>(settings.stream_count), profiles.size(), static_cast<size_t>(kVsMaxStreams)});
  for (size_t i = 0; i < streams; ++i) {
    const camera::MediaProfile& profile = profiles[i];
    // A missing configuration set drops the streams already filled along with this one. A set
    // without a video encoder only skips its own stream, whose block stays zero.
    if (!profile.has_configurations) {
      Log("<ONVIF_1> IP(%s) Configurations is NULL\n", host.c_str());
      return std::nullopt;
    }
    if (!profile.video_encoder) continue;
    FillMedia2Stream(*profile.video_encoder, i, context, Block(settings, i));
  }
  return settings;
}

std::optional<VS_SETTING3> FillFromMedia(const std::vector<camera::MediaProfile>& profiles,
                                         const StreamFillContext& context) {
  VS_SETTING3 settings{};
  settings.stream_count = profiles.size() > 1 ? 2 : 1;
  const size_t streams = std::min(kMediaStreams, profiles.size());
  for (size_t i = 0; i < streams; ++i) {
    if (!FillMediaStream(profiles[i], i, context, Block(settings, i))) return std::nullopt;
  }
  return settings;
}

VS_SETTING3 FillFromMaker(const makers::MakerStreamSettings& maker, bool lapi_channels,
                          std::string_view camera_address, int32_t host_camera_number) {
  VS_SETTING3 settings{};
  // LAPI channel 5 is camera index 4. Channel 0, which ReadMaker asks for at high indexes, stays 0
  // instead of becoming -1.
  settings.camera_index = lapi_channels ? std::max(maker.channel - 1, 0) : maker.channel;
  // As unsigned, a negative count turns into a huge one and is capped at kVsMaxStreams like any
  // other excess, so the loop index stays inside settings.streams.
  const auto count = static_cast<uint32_t>(maker.stream_count);
  settings.stream_count = static_cast<int32_t>(std::min<uint32_t>(count, kVsMaxStreams));
  const std::string host(camera_address);
  for (int32_t i = 0; i < settings.stream_count; ++i) {
    const makers::MakerStreamBlock& from = maker.streams[static_cast<size_t>(i)];
    VsStreamSetting& block = Block(settings, static_cast<size_t>(i));
    block.width = from.width;
    block.height = from.height;
    block.codec = MakerCodec(from.codec);
    block.gov_length = from.gop;
    // Only the codec is translated on this path; mode, quality and rates pass as the maker gave
    // them, with no change of scale.
    block.rate_control = from.rate_control;
    block.vbr_quality = from.vbr_quality;
    block.vbr_bitrate = from.vbr_bitrate;
    block.vbr_frame_rate = from.vbr_frame_rate;
    // Copies as many values as kept_09 holds, so vbr_extra needs at least that many places. The
    // same goes for kept_15 and cbr_extra below.
    std::copy(from.kept_09.begin(), from.kept_09.end(), block.vbr_extra);
    block.cbr_bitrate = from.cbr_bitrate;
    block.cbr_frame_rate = from.cbr_frame_rate;
    std::copy(from.kept_15.begin(), from.kept_15.end(), block.cbr_extra);
    block.smart_bitrate = block.smart_bitrate_copy = from.smart_bitrate;
    block.smart_frame_rate = block.smart_frame_rate_copy = from.smart_frame_rate;
    Log("<VS_SETTING3> IP(%s) Cam(%d) Stm(%d) Width(%d) Height(%d) RateControl(%d) Codec(%d) VBR_Quality(%d) \n",
        host.c_str(), host_camera_number, i, block.width, block.height, block.rate_control, block.codec,
        block.vbr_quality);
  }
  return settings;
}

}  // namespace quorix::media::settings
