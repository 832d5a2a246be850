// The host's capability text from the camera's frame-rate table: for each of the two streams the codecs it
// offers, each codec's resolutions and the highest frame rate at each, in the camera's order.
#include <json/json.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "makers/client/capability_text.h"
#include "makers/client/json_answer.h"
#include "makers/milesight/milesight_cgi.h"
#include "quorix/profile_ini.h"

namespace quorix::makers {
namespace {

constexpr char kFrameRatePath[] = "/cgi-bin/operator/operator.cgi?action=get.video.framerate";
constexpr int kStreams = 2;

struct Codec {
  std::string_view name;  // as the text names it
  const char* member;     // as the camera's table names it
};
// The order of every per-codec line; MJPEG only where the stream offers it.
constexpr Codec kCodecs[] = {{"H264", "h264"}, {"H265", "h265"}, {"MJPEG", "mjpeg"}};
constexpr std::size_t kCodecsWithoutMjpeg = 2;

// The bitrate keys carry no stream number; the main stream's list is the long one.
constexpr std::string_view kBitrates[kStreams] = {
    "16,32,64,128,256,512,640,768,1024,1536,2048,3072,4096,5120,6144,7168,8192,10240,12888,14336,16384",
    "16,32,64,128,256,384,512,640,768,1024,1536,2048",
};

// A camera's table can name many resolutions, each giving lines of up to a thousand rates: the text stops
// growing at this size, and such a table is refused.
constexpr std::size_t kMaxTextBytes = kMaxMakerAnswerBytes;

struct Resolution {
  int width = 0;
  int height = 0;
  int frame_rate = 0;  // the highest at this resolution

  std::string Text() const { return std::to_string(width) + "x" + std::to_string(height); }
};
using ResolutionList = std::vector<Resolution>;

// One stream's lists, in codec-table order: two, or three with MJPEG.
using StreamTable = std::vector<ResolutionList>;

// The member of an object, or of null (then absent); null when absent.
const Json::Value& MemberOf(const Json::Value& object, const char* name) {
  static const Json::Value kAbsent;
  const Json::Value* member = object.find(name, name + std::char_traits<char>::length(name));
  return member ? *member : kAbsent;
}

// A whole number: 0 when absent, a fraction cut toward zero; nothing for another kind or a number out of
// range.
std::optional<int> WholeOf(const Json::Value& object, const char* name) {
  const Json::Value& member = MemberOf(object, name);
  if (member.isNull()) return 0;
  if (member.isInt()) return member.asInt();
  if (member.isDouble()) {
    const double cut = std::trunc(member.asDouble());
    if (cut >= std::numeric_limits<int>::min() && cut <= std::numeric_limits<int>::max()) {
      return static_cast<int>(cut);
    }
  }
  return std::nullopt;
}

// A codec's resolutions; an absent codec or list has none. Nothing for members of the wrong kind.
std::optional<ResolutionList> ResolutionsOf(const Json::Value& codec) {
  if (codec.isNull()) return ResolutionList{};
  if (!codec.isObject()) return std::nullopt;
  const Json::Value& list = MemberOf(codec, "resolution");
  if (list.isNull()) return ResolutionList{};
  if (!list.isArray()) return std::nullopt;
  ResolutionList resolutions;
  resolutions.reserve(list.size());
  for (const Json::Value& entry : list) {
    if (!entry.isObject()) return std::nullopt;
    const auto width = WholeOf(entry, "width");
    const auto height = WholeOf(entry, "height");
    const auto frame_rate = WholeOf(entry, "frame_rate");
    if (!width || !height || !frame_rate) return std::nullopt;
    resolutions.push_back({*width, *height, *frame_rate});
  }
  return resolutions;
}

// The camera marks a stream without MJPEG by leaving the member out, or by null, or by the text "null".
bool OffersMjpeg(const Json::Value& mjpeg) {
  return !mjpeg.isNull() && !(mjpeg.isString() && mjpeg.asString() == "null");
}

std::optional<StreamTable> StreamOf(const Json::Value& root, int stream) {
  const Json::Value& member = MemberOf(root, ("stream_" + std::to_string(stream)).c_str());
  if (!member.isNull() && !member.isObject()) return std::nullopt;
  const std::size_t codecs =
      OffersMjpeg(MemberOf(member, "mjpeg")) ? std::size(kCodecs) : kCodecsWithoutMjpeg;
  StreamTable table;
  for (std::size_t c = 0; c < codecs; ++c) {
    // An absent stream reads as an empty object: no codec offers anything.
    auto list = ResolutionsOf(MemberOf(member, kCodecs[c].member));
    if (!list) return std::nullopt;
    table.push_back(std::move(*list));
  }
  return table;
}

std::string Texts(const ResolutionList& list) {
  std::vector<std::string> texts;
  texts.reserve(list.size());
  for (const Resolution& resolution : list) texts.push_back(resolution.Text());
  return Joined(texts);
}

// The camera's ratio names, first match wins; everything else counts as wide.
std::string_view RatioName(const Resolution& resolution) {
  const long long w = resolution.width;
  const long long h = resolution.height;
  if (w == h) return "1_1";
  if (w == 2 * h) return "2_1";
  if (w == 4 * h) return "4_1";
  return "16_9";
}

class CapsWriter {
 public:
  void Stream(int stream, const StreamTable& table);
  // False when the text outgrew its bound.
  std::optional<std::string> Text() const {
    if (Full()) return std::nullopt;
    return m_text.Text();
  }
  void Line(std::string_view key, std::string_view value) {
    if (!Full()) m_text.Line(key, value);
  }

 private:
  bool Full() const { return m_text.Text().size() > kMaxTextBytes; }

  CapabilityText m_text;
  // Set by each resolution walked and kept from stream to stream: the ratio of the last one examined.
  std::string_view m_ratio = "16_9";
};

void CapsWriter::Stream(int stream, const StreamTable& table) {
  const ResolutionList& h264 = table.front();
  const std::span codecs(kCodecs, table.size());
  Line(StreamKey(stream, "CodecType"), table.size() == std::size(kCodecs) ? "H264,H265,MJPEG" : "H264,H265");
  // The stream's resolutions are the H.264 ones, whatever the other codecs offer.
  Line(StreamKey(stream, "ResolutionType"), Texts(h264));
  for (const Resolution& resolution : h264) Line(StreamKey(stream, resolution.Text()), resolution.Text());
  for (std::size_t c = 0; c < codecs.size(); ++c) {
    Line(StreamKey(stream, std::string(codecs[c].name) + ".Resolution"), Texts(table[c]));
    for (const Resolution& resolution : table[c]) m_ratio = RatioName(resolution);
  }
  for (std::size_t c = 0; c < codecs.size(); ++c) {
    const std::string key = std::string(codecs[c].name) + ".Resolution.Ratio";
    Line(StreamKey(stream, key), m_ratio);
    Line(StreamKey(stream, key + "." + std::string(m_ratio)), Texts(table[c]));
  }
  for (const Resolution& resolution : h264) {
    Line(StreamKey(stream, "All." + resolution.Text() + ".FPS"), FrameRates(resolution.frame_rate));
  }
  Line(StreamKey(stream, "GOP"), "1,120");
  for (const Codec& codec : codecs) {
    Line(StreamKey(stream, "RateControl." + std::string(codec.name)), "VBR,CBR,SmartStreaming");
  }
  for (const std::string_view mode : {"VBR.", "CBR."}) {
    for (std::size_t c = 0; c < codecs.size(); ++c) {
      for (const Resolution& resolution : table[c]) {
        Line(std::string(mode) + std::string(codecs[c].name) + "." + resolution.Text() + ".Bitrate",
             kBitrates[stream]);
      }
    }
  }
}

std::optional<std::string> CapabilityTextOf(const std::string& answer) {
  const std::optional<Json::Value> parsed = ParseJsonObject(answer);
  if (!parsed) return std::nullopt;
  const Json::Value& root = *parsed;
  CapsWriter writer;
  writer.Line("nCam", "1");
  writer.Line("StreamTotal", std::to_string(kStreams));
  for (int stream = 0; stream < kStreams; ++stream) {
    const auto table = StreamOf(root, stream);
    if (!table) return std::nullopt;
    writer.Stream(stream, *table);
  }
  return writer.Text();
}

}  // namespace

bool CMilesightCgi::GetStreamCapsIni(ProfileIniBuffer* record) {
  if (record == nullptr || (record->text == nullptr && record->size > 0)) return false;
  const MakerAnswer answer = Send("POST", kFrameRatePath);
  if (!answer.ok) return false;
  const auto text = CapabilityTextOf(answer.body);
  return text && WriteCapabilityRecord(record, *text);
}

}  // namespace quorix::makers
