// The capability text of a TVT camera from its GetStreamCaps document.
#include <string>
#include <string_view>
#include <vector>

#include "makers/client/capability_text.h"
#include "makers/tvt/tvt_answer.h"
#include "makers/tvt/tvt_cgi.h"

namespace quorix::makers {
namespace {

constexpr char kStreamCapsPath[] = "/GetStreamCaps";

// Every camera gets the same group-of-pictures range.
constexpr char kGopRange[] = "5,250";

// The text of a camera with absurd lists could grow with the product of its lists; past this it is no
// capability text that a host could use.
constexpr std::size_t kMaxCapabilityText = kMaxMakerAnswerBytes;

// The bitrate lists by resolution, the same list for the constant- and the variable-rate line.
struct BitrateRow {
  std::vector<std::string_view> resolutions;
  std::string_view h265;
  std::string_view h264;
  std::string_view mjpeg;  // empty: no line
};

const std::vector<BitrateRow>& BitrateRows() {
  static const std::vector<BitrateRow> rows = {
      {{"2592x1944", "2590x1944", "2592x1520", "2560x1440"},
       "1536,2048,3072,5120,7168",
       "2048,3072,4096,6144,8192",
       ""},
      {{"2304x1296"}, "1024,1536,2048,4096,6144", "1024,1536,2048,4096,6144", ""},
      {{"1920x1080"}, "768,1024,1536,3072,4096", "1024,2048,3072,4096,6144", ""},
      {{"1280x720"}, "256,512,1024,1536,2048", "512,1024,1536,2048,4096", "2048,4096,6144,7168,8192"},
      {{"704x480", "640x480", "640x360"},
       "128,256,512,768,1024",
       "256,512,768,1024,2048",
       "1536,2048,4096,6144,8192"},
      {{"352x240", "480x240"}, "64,128,256,512,768", "128,256,512,768,1024", "768,1024,2048,3072,4096"},
  };
  return rows;
}

const BitrateRow* RowOf(std::string_view resolution) {
  for (const BitrateRow& row : BitrateRows()) {
    for (const std::string_view text : row.resolutions) {
      if (text == resolution) return &row;
    }
  }
  return nullptr;
}

// The texts of a list's children that have one, in order.
std::vector<std::string> TextsOf(const CXmlNode& list) {
  std::vector<std::string> texts;
  for (const CXmlNode& child : list.Children()) {
    bool has_text = false;
    const std::string_view text = tvt::TextOf(child, &has_text);
    if (has_text) texts.emplace_back(text);
  }
  return texts;
}

bool IsPlusCodec(std::string_view codec) { return codec == "h264plus" || codec == "h265plus"; }

// The capability text with its size bound: once past it, nothing more is written and the build fails.
class CapsWriter {
 public:
  void Line(std::string_view key, std::string_view value) {
    if (!Full()) m_text.Line(key, value);
  }
  // The bitrate keys stand without a stream number, with a blank on each side of the "=".
  void BitrateLine(std::string_view mode, std::string_view codec, std::string_view resolution,
                   std::string_view list) {
    Line(std::string(mode) + "." + std::string(codec) + "." + std::string(resolution) + ".Bitrate ",
         " " + std::string(list));
  }
  bool Full() const { return m_text.Text().size() > kMaxCapabilityText; }
  const std::string& Text() const { return m_text.Text(); }

 private:
  CapabilityText m_text;
};

void WriteBitrates(CapsWriter& text, std::string_view codec, const std::vector<std::string>& resolutions) {
  for (const std::string& resolution : resolutions) {
    if (text.Full()) return;
    const BitrateRow* row = RowOf(resolution);
    if (row == nullptr) continue;
    if (codec == "h265" || codec == "h264") {
      const std::string_view list = codec == "h265" ? row->h265 : row->h264;
      text.BitrateLine("CBR", codec, resolution, list);
      text.BitrateLine("VBR", codec, resolution, list);
    } else if (!row->mjpeg.empty()) {
      text.BitrateLine("VBR", codec, resolution, row->mjpeg);
    }
  }
}

void WriteStream(CapsWriter& text, int s, const CXmlNode& stream) {
  const std::vector<std::string> offered = TextsOf(stream.ChildByName("encodeTypeCaps"));
  std::vector<std::string> codecs;
  bool plus = false;
  for (const std::string& codec : offered) {
    if (IsPlusCodec(codec)) {
      plus = true;
    } else {
      codecs.push_back(codec);
    }
  }
  const CXmlNode resolution_caps = stream.ChildByName("resolutionCaps");
  const std::vector<std::string> resolutions = TextsOf(resolution_caps);
  const std::string resolution_list = Joined(resolutions);

  text.Line(StreamKey(s, "CodecType"), Joined(codecs));
  text.Line(StreamKey(s, "ResolutionType"), resolution_list);
  for (const std::string& resolution : resolutions) {
    if (text.Full()) return;
    text.Line(StreamKey(s, resolution), resolution);
  }
  for (const std::string& codec : codecs) {
    if (text.Full()) return;
    text.Line(StreamKey(s, codec + ".Resolution"), resolution_list);
  }
  for (const std::string& codec : codecs) {
    if (text.Full()) return;
    // The ratio is always named 16_9, whatever the resolutions.
    text.Line(StreamKey(s, codec + ".Resolution.Ratio"), "16_9");
    text.Line(StreamKey(s, codec + ".Resolution.Ratio.16_9"), resolution_list);
  }
  for (const CXmlNode& child : resolution_caps.Children()) {
    if (text.Full()) return;
    bool has_text = false;
    const std::string_view resolution = tvt::TextOf(child, &has_text);
    if (!has_text) continue;
    const std::string* highest = child.AttributeValue("maxFrameRate");
    text.Line(StreamKey(s, "All." + std::string(resolution) + ".FPS"),
              FrameRates(highest != nullptr ? tvt::ReadWhole(*highest) : 0));
  }
  text.Line(StreamKey(s, "GOP"), kGopRange);
  // Rate control and bitrates for every offered name, duplicates too; names in other cases get none.
  for (const std::string& codec : offered) {
    if (text.Full()) return;
    if (codec == "h265" || codec == "h264") {
      text.Line(StreamKey(s, "RateControl." + codec), plus ? "VBR,CBR,SmartStreaming" : "VBR,CBR");
    } else if (codec == "mjpeg") {
      text.Line(StreamKey(s, "RateControl." + codec), "VBR");
    } else {
      continue;
    }
    WriteBitrates(text, codec, resolutions);
  }
}

// False for a document of the wrong kind: a list that came as a text.
bool WrongKind(const CXmlNode& stream_list) {
  if (tvt::IsTextNotList(stream_list)) return true;
  for (const CXmlNode& stream : stream_list.Children()) {
    if (tvt::IsTextNotList(stream) || tvt::IsTextNotList(stream.ChildByName("encodeTypeCaps")) ||
        tvt::IsTextNotList(stream.ChildByName("resolutionCaps"))) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool CTvtCgi::GetStreamCapsIni(ProfileIniBuffer* record) {
  return tvt::Guarded([&] {
    if (record == nullptr) return false;
    const MakerAnswer answer = Post(kStreamCapsPath);
    if (!answer.ok) return false;
    const tvt::TvtDocument document = tvt::ParseTvtAnswer(answer.body);
    if (!document.parsed || tvt::ReportsFailure(document.config)) return false;
    const CXmlNode stream_list = document.config.ChildByName("streamList");
    if (WrongKind(stream_list)) return false;

    CapsWriter text;
    text.Line("nCam", "1");
    text.Line("StreamTotal", std::to_string(stream_list.ChildCount()));
    int s = 0;
    for (const CXmlNode& stream : stream_list.Children()) WriteStream(text, s++, stream);
    if (text.Full()) return false;
    return WriteCapabilityRecord(record, text.Text());
  });
}

}  // namespace quorix::makers
