// The stream settings of an ABILITY camera: read from its image groups' parameters, written back in one
// update between the camera's start and finish triggers.
#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include "makers/ability/ability_cgi.h"
#include "makers/ability/ability_text.h"

namespace quorix::makers {
namespace {

constexpr const char* kEncoderGroups =
    "Image.I0.StreamCapabilities,Image.I0.Appearance,Image.I0.RateControl,Image.I0.Stream"
    ",Image.I1.Enabled,Image.I1.StreamCapabilities,Image.I1.Appearance,Image.I1.RateControl,Image.I1.Stream";

// VBR quality n is the n-th name.
constexpr const char* kQualityNames[] = {"VeryHigh", "High", "Normal", "Low", "VeryLow"};
constexpr const char* kDefaultQuality = "Normal";
constexpr int32_t kDefaultGop = 30;
constexpr std::size_t kMaxCodecWord = 31;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::optional<int32_t> TakeNumber(std::string_view& text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  if (text.empty() || !std::isdigit(static_cast<unsigned char>(text.front()))) return std::nullopt;
  const std::optional<int32_t> number = ability::LeadingNumber(text);
  while (!text.empty() && std::isdigit(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  return number;
}

// "h264,1920X1080": the codec word, then the width and the height, as far as they read. The camera's own
// form joins the two with a capital X; the form that this client writes, "h264,1920,1080", is read too.
void ReadVideoInfo(std::string value, MakerStreamBlock& block) {
  if (value.find(',') == std::string::npos) return;
  std::replace(value.begin(), value.end(), ',', ' ');
  std::string_view text(value);
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  std::size_t word_end = 0;
  while (word_end < text.size() && word_end < kMaxCodecWord && !IsBlank(text[word_end])) ++word_end;
  if (word_end == 0) return;
  block.codec = text.substr(0, word_end) == "h265" ? kMakerH265 : kMakerH264;
  text.remove_prefix(word_end);
  const std::optional<int32_t> width = TakeNumber(text);
  if (!width) return;
  block.width = *width;
  if (text.empty() || (text.front() != 'X' && text.front() != ' ')) return;
  if (text.front() == 'X') text.remove_prefix(1);
  if (const std::optional<int32_t> height = TakeNumber(text)) block.height = *height;
}

// Nothing when one of the stream's numbers is not a number.
bool ReadStream(std::string_view listing, int s, MakerStreamBlock& block) {
  const auto value = [&](std::string_view name) {
    return CAbilityCgi::GetParamValue(listing, ability::StreamParam(s, name));
  };
  const std::optional<int32_t> gop = ability::LeadingNumber(value("Appearance.GOV"));
  const std::optional<int32_t> fps = ability::LeadingNumber(value("Stream.FPS"));
  const std::optional<int32_t> vbr_bitrate = ability::LeadingNumber(value("RateControl.VBRBitrate"));
  const std::optional<int32_t> cbr_bitrate = ability::LeadingNumber(value("RateControl.CBRBitrate"));
  if (!gop || !fps || !vbr_bitrate || !cbr_bitrate) return false;

  ReadVideoInfo(value("Appearance.VideoInfo"), block);
  block.gop = *gop;
  const std::string mode = value("RateControl.Mode");
  if (mode == "vbr") block.rate_control = kRateVbr;
  if (mode == "cbr") block.rate_control = kRateCbr;
  block.vbr_frame_rate = *fps;
  block.vbr_bitrate = *vbr_bitrate;
  const std::string quality = value("RateControl.VideoQuality");
  block.vbr_quality = 0;
  for (int32_t n = 0; n < static_cast<int32_t>(std::size(kQualityNames)); ++n) {
    if (quality == kQualityNames[n]) block.vbr_quality = n + 1;
  }
  block.cbr_frame_rate = *fps;
  block.cbr_bitrate = *cbr_bitrate;
  return true;
}

const char* QualityName(int32_t quality) {
  return quality >= 1 && quality <= static_cast<int32_t>(std::size(kQualityNames))
             ? kQualityNames[quality - 1]
             : kDefaultQuality;
}

// One stream's parameters of the update; smart stream and an unset rate control are written as CBR.
std::string StreamUpdate(int s, const MakerStreamBlock& block) {
  const std::string prefix = "&Image.I" + std::to_string(s) + ".";
  const bool vbr = block.rate_control == kRateVbr;
  std::string text = prefix + "Enabled=yes";
  text += prefix + "Appearance.VideoInfo=" + (block.codec == kMakerH265 ? "h265," : "h264,") +
          std::to_string(block.width) + "," + std::to_string(block.height);
  text += prefix + "Stream.FPS=" + std::to_string(vbr ? block.vbr_frame_rate : block.cbr_frame_rate);
  text += prefix + "Appearance.GOV=" + std::to_string(block.gop == 0 ? kDefaultGop : block.gop);
  text += prefix + (vbr ? "RateControl.Mode=vbr" : "RateControl.Mode=cbr");
  if (vbr) {
    text += prefix + "RateControl.VideoQuality=" + QualityName(block.vbr_quality);
    text += prefix + "RateControl.VBRBitrate=" + std::to_string(block.vbr_bitrate) + "kbps";
  } else {
    text += prefix + "RateControl.CBRBitrate=" + std::to_string(block.cbr_bitrate) + "kbps";
  }
  return text;
}

}  // namespace

bool CAbilityCgi::GetEncoderConfig(MakerStreamSettings* settings) const {
  if (settings == nullptr) return false;
  AbilitySession session;
  if (!Login(session)) return false;
  const std::optional<std::string> listing = ListParams(session, kEncoderGroups);
  if (!listing) return false;
  // The caller's record changes only when the whole listing read.
  MakerStreamSettings read = *settings;
  read.channel = 0;
  read.stream_count = listing->find(ability::kSecondStreamOn) != std::string::npos ? 2 : 1;
  for (int s = 0; s < read.stream_count; ++s) {
    if (!ReadStream(*listing, s, read.streams[s])) return false;
  }
  *settings = read;
  return true;
}

bool CAbilityCgi::SetEncoderConfig(const MakerStreamSettings* settings) const {
  if (settings == nullptr || settings->stream_count <= 0) return false;
  AbilitySession session;
  if (!Login(session)) return false;
  // The camera holds its streams while their settings change; the answer to this is of no matter.
  SendParamRequest(session, "/cgi-bin/param.cgi?action=update&Image.StreamStartTrigger=2", "POST");
  std::string update;
  const int streams = std::min<int>(settings->stream_count, kMaxMakerStreams);
  for (int s = 0; s < streams; ++s) update += StreamUpdate(s, settings->streams[s]);
  if (!ability::SaysOk(SendParamRequest(session, "/cgi-bin/param.cgi?action=update" + update, "POST"))) {
    return false;
  }
  return ability::SaysOk(
      SendParamRequest(session, "/cgi-bin/param.cgi?action=update&Image.SettingFinish", "GET"));
}

}  // namespace quorix::makers
