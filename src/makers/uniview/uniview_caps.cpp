// The capability text of a Uniview channel, from its video capabilities: two streams always, a fixed codec
// list, the main stream's resolutions from the capture modes and the second stream's from its own list, frame
// rates from each stream's highest, and fixed GOP and bitrate ranges.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "makers/client/capability_text.h"
#include "makers/client/cgi_text.h"
#include "makers/uniview/uniview_answer.h"
#include "makers/uniview/uniview_cgi.h"
#include "quorix/profile_ini.h"

namespace quorix::makers {
namespace {

using uniview::AnswerReader;

constexpr char kCapabilities[] = "/Media/Video/Capabilities";
constexpr const char* kCodecs[] = {"H265", "H264", "MJPEG"};
constexpr char kCodecList[] = "H265,H264,MJPEG";
constexpr char kGopRange[] = "5,250";
constexpr char kBitrateRange[] = "128,16384";  // kbit/s
constexpr int kStreams = 2;
// A stream's resolutions stop here, whatever the camera lists.
constexpr std::size_t kMaxResolutions = 20;
constexpr int32_t kDefaultFrameRate = 30;

struct Resolution {
  int32_t width = 0;
  int32_t height = 0;
  bool operator==(const Resolution&) const = default;
};

std::string TextOf(const Resolution& resolution) {
  char text[32];
  std::snprintf(text, sizeof text, "%dx%d", resolution.width, resolution.height);
  return text;
}

// The number of entries to read: the count the camera states, bounded by the entries it sent.
Json::ArrayIndex Bounded(int32_t stated, const Json::Value& list) {
  if (stated <= 0) return 0;
  return std::min(static_cast<Json::ArrayIndex>(stated), list.isArray() ? list.size() : 0U);
}

// The main stream offers the capture modes, a mode that repeats the one before it left out.
std::vector<Resolution> MainResolutions(AnswerReader& reader, const Json::Value& data) {
  const Json::Value& modes = reader.Array(data, "VideoModeInfoList");
  const Json::ArrayIndex count = Bounded(reader.Whole(data, "VideoModeNum"), modes);
  std::vector<Resolution> table;
  Resolution last;
  for (Json::ArrayIndex j = 0; j < count && table.size() < kMaxResolutions; ++j) {
    const Json::Value& size = reader.Object(reader.ObjectAt(modes, j), "Resolution");
    const Resolution resolution{reader.Whole(size, "Width"), reader.Whole(size, "Height")};
    if (resolution == last) continue;
    table.push_back(resolution);
    last = resolution;
  }
  return table;
}

// The other streams offer their own list, taken as it stands.
std::vector<Resolution> StreamResolutions(AnswerReader& reader, const Json::Value& stream) {
  const Json::Value& list = reader.Array(stream, "ResolutionCapabilityList");
  const Json::ArrayIndex count = Bounded(reader.Whole(stream, "ResolutionNum"), list);
  std::vector<Resolution> table;
  for (Json::ArrayIndex k = 0; k < count && table.size() < kMaxResolutions; ++k) {
    const Json::Value& entry = reader.ObjectAt(list, k);
    table.push_back({reader.Whole(entry, "Width"), reader.Whole(entry, "Height")});
  }
  return table;
}

class CapabilityBuilder {
 public:
  void Stream(int s, const std::vector<Resolution>& table, int32_t highest_rate);
  const std::string& Text() const { return m_text.Text(); }

 private:
  CapabilityText m_text;
  // Carried from stream to stream: a stream without resolutions keeps the ratio of the one before.
  std::string m_ratio = "16_9";
};

void CapabilityBuilder::Stream(int s, const std::vector<Resolution>& table, int32_t highest_rate) {
  std::vector<std::string> texts;
  texts.reserve(table.size());
  for (const Resolution& resolution : table) texts.push_back(TextOf(resolution));
  const std::string list = Joined(texts);

  m_text.Line(StreamKey(s, "CodecType"), kCodecList);
  m_text.Line(StreamKey(s, "ResolutionType"), list);
  for (const std::string& text : texts) m_text.Line(StreamKey(s, text), text);
  for (const char* codec : kCodecs) m_text.Line(StreamKey(s, std::string(codec) + ".Resolution"), list);
  // The ratio of every codec is the one of the stream's last resolution.
  if (!texts.empty()) m_ratio = CgiAspectRatioName(texts.back());
  for (const char* codec : kCodecs) {
    m_text.Line(StreamKey(s, std::string(codec) + ".Resolution.Ratio"), m_ratio);
    m_text.Line(StreamKey(s, std::string(codec) + ".Resolution.Ratio." + m_ratio), list);
  }
  const int32_t rate = texts.empty() ? kDefaultFrameRate : highest_rate;
  for (const std::string& text : texts) m_text.Line(StreamKey(s, "All." + text + ".FPS"), FrameRates(rate));
  m_text.Line(StreamKey(s, "GOP"), kGopRange);
  for (const char* codec : kCodecs) {
    const bool mjpeg = std::string_view(codec) == "MJPEG";
    m_text.Line(StreamKey(s, std::string("RateControl.") + codec), mjpeg ? "VBR" : "VBR,CBR,SmartStreaming");
  }
  for (const char* codec : kCodecs) {
    m_text.Line(std::string("VBR.") + codec + ".Bitrate", kBitrateRange);
    for (const std::string& text : texts) {
      m_text.Line(std::string("VBR.") + codec + ".Bitrate.Default." + text, kBitrateRange);
    }
  }
  m_text.Line("CBR.FPS.LAYER", rate);
  for (const std::string& text : texts) {
    m_text.Line("CBR." + text + "." + std::to_string(rate) + ".Bitrate", kBitrateRange);
    m_text.Line("CBR." + text + "_CUSTOMIZED.Bitrate", kBitrateRange);
  }
}

// The text, or nothing when a member of the answer is of the wrong kind.
std::optional<std::string> CapabilityTextOf(const Json::Value& data) {
  AnswerReader reader;
  CapabilityText head;
  head.Line("nCam", 1);
  head.Line("StreamTotal", kStreams);
  CapabilityBuilder builder;
  const Json::Value& streams = reader.Array(data, "StreamCapabilityList");
  for (int s = 0; s < kStreams; ++s) {
    const Json::Value& stream = reader.ObjectAt(streams, static_cast<Json::ArrayIndex>(s));
    const std::vector<Resolution> table =
        s == 0 ? MainResolutions(reader, data) : StreamResolutions(reader, stream);
    builder.Stream(s, table, reader.Whole(stream, "MaxFrameRate"));
  }
  if (!reader.Usable()) return std::nullopt;
  return head.Text() + builder.Text();
}

}  // namespace

bool CUniviewCgi::GetVideoCapabilitiesIni(ProfileIniBuffer* record) {
  if (record == nullptr || (record->text == nullptr && record->size != 0)) return false;
  const auto data = uniview::AnswerData(Get(ChannelPath(record->camera_index, kCapabilities)));
  if (!data) return false;
  const auto text = CapabilityTextOf(*data);
  return text && WriteCapabilityRecord(record, *text);
}

}  // namespace quorix::makers
