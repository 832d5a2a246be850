// The host's capability text of an ABILITY camera, from the capability entry of each stream's image group:
//   root.Image.I0.StreamCapabilities=h264:1920x1080,1280x720;Framerate:h264_max:30,h264_min:1;...
// Both codecs are offered with the H.264 entry's resolutions and ranges.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "makers/ability/ability_cgi.h"
#include "makers/ability/ability_text.h"
#include "makers/client/capability_text.h"

namespace quorix::makers {
namespace {

constexpr const char* kCodecs[] = {"h264", "h265"};
constexpr std::size_t kMaxResolutions = 20;
// The camera groups no resolutions by aspect ratio.
constexpr const char* kRatioName = "0_0";

// The range keys in the order the entry holds them; each is searched from where the one before it was found,
// so a missing key leaves it and every later one at its default.
struct RangeKey {
  const char* key;
  int32_t fallback;
};
constexpr RangeKey kRangeChain[] = {
    {"Framerate:h264_max:", 30}, {"h264_min:", 1},   {"Gop:h264_max:", 120}, {"h264_min:", 1},
    {"Bitrate:h264_max:", 6144}, {"h264_min:", 384},
};
enum RangeIndex { kFpsMax, kFpsMin, kGopMax, kGopMin, kBitrateMax, kBitrateMin, kRangeCount };
static_assert(std::size(kRangeChain) == kRangeCount);

struct StreamCaps {
  std::string resolution_text;  // as the camera wrote it
  std::vector<std::string> resolutions;
  std::array<int32_t, kRangeCount> ranges{};
};

std::vector<std::string> SplitResolutions(std::string_view text) {
  std::vector<std::string> list;
  while (!text.empty() && list.size() < kMaxResolutions) {
    const std::size_t comma = text.find(',');
    const std::string_view piece = text.substr(0, comma);
    if (!piece.empty()) list.emplace_back(piece);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return list;
}

// Nothing when a range holds something other than a number.
std::optional<StreamCaps> ReadStreamCaps(std::string_view listing, int stream) {
  StreamCaps caps;
  for (int i = 0; i < kRangeCount; ++i) caps.ranges[i] = kRangeChain[i].fallback;
  const std::string key = "root.Image.I" + std::to_string(stream) + ".StreamCapabilities=h264:";
  std::size_t at = listing.find(key);
  if (at != std::string_view::npos) {
    // The entry ends at its ";" on the same line; the host's text gets no line from the camera.
    const std::size_t start = at + key.size();
    const std::size_t end = listing.find_first_of(";\r\n", start);
    if (end != std::string_view::npos && listing[end] == ';') {
      caps.resolution_text = std::string(listing.substr(start, end - start));
      caps.resolutions = SplitResolutions(caps.resolution_text);
    }
  }
  for (int i = 0; i < kRangeCount && at != std::string_view::npos; ++i) {
    at = listing.find(kRangeChain[i].key, at);
    if (at == std::string_view::npos) break;
    const std::string_view rest = listing.substr(at + std::string_view(kRangeChain[i].key).size());
    const std::optional<int32_t> value = ability::LeadingNumber(rest.substr(0, rest.find(',')));
    if (!value) return std::nullopt;
    if (*value != 0) caps.ranges[i] = *value;
  }
  return caps;
}

std::string Pair(int32_t first, int32_t second) {
  return std::to_string(first) + "," + std::to_string(second);
}

void WriteStream(CapabilityText& text, int s, const StreamCaps& caps) {
  const std::string resolutions = Joined(caps.resolutions);
  text.Line(StreamKey(s, "CodecType"), "h264,h265");
  text.Line(StreamKey(s, "ResolutionType"), caps.resolution_text);
  for (const std::string& resolution : caps.resolutions) text.Line(StreamKey(s, resolution), resolution);
  for (const char* codec : kCodecs) text.Line(StreamKey(s, std::string(codec) + ".Resolution"), resolutions);
  for (const char* codec : kCodecs) {
    const std::string ratio = std::string(codec) + ".Resolution.Ratio";
    text.Line(StreamKey(s, ratio), kRatioName);
    text.Line(StreamKey(s, ratio + "." + kRatioName), resolutions);
  }
  const std::string rates = FrameRates(caps.ranges[kFpsMax], caps.ranges[kFpsMin]);
  for (const std::string& resolution : caps.resolutions) {
    text.Line(StreamKey(s, "All." + resolution + ".FPS"), rates);
  }
  text.Line(StreamKey(s, "GOP"), Pair(caps.ranges[kGopMin], caps.ranges[kGopMax]));
  for (const char* codec : kCodecs) text.Line(StreamKey(s, std::string("RateControl.") + codec), "VBR,CBR");
  const std::string bitrates = Pair(caps.ranges[kBitrateMin], caps.ranges[kBitrateMax]);
  for (const char* codec : kCodecs) {
    for (const char* mode : {"VBR.", "CBR."}) {
      for (const std::string& resolution : caps.resolutions) {
        text.Line(mode + std::string(codec) + "." + resolution + ".Bitrate", bitrates);
      }
    }
  }
}

std::optional<std::string> CapabilityTextOf(std::string_view listing) {
  const int streams = listing.find(ability::kSecondStreamOn) != std::string_view::npos ? 2 : 1;
  CapabilityText text;
  text.Line("nCam", 1);
  text.Line("StreamTotal", streams);
  for (int s = 0; s < streams; ++s) {
    const std::optional<StreamCaps> caps = ReadStreamCaps(listing, s);
    if (!caps) return std::nullopt;
    WriteStream(text, s, *caps);
  }
  return text.Text();
}

}  // namespace

bool CAbilityCgi::GetStreamCapsIni(ProfileIniBuffer* record) const {
  if (record == nullptr) return false;
  AbilitySession session;
  if (!Login(session)) return false;
  const std::optional<std::string> listing = ListParams(session, "Image.I0,Image.I1");
  if (!listing) return false;
  const std::optional<std::string> text = CapabilityTextOf(*listing);
  return text && WriteCapabilityRecord(record, *text);
}

}  // namespace quorix::makers
