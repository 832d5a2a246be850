// The encoder settings of a TVT camera: its stream-configuration document read into the makers' record,
// and the record's values laid over that document and posted back.
#include <array>
#include <cctype>
#include <string>
#include <string_view>

#include "makers/tvt/tvt_answer.h"
#include "makers/tvt/tvt_cgi.h"

namespace quorix::makers {
namespace {

constexpr char kGetStreamsPath[] = "/GetVideoStreamConfig";
constexpr char kSetStreamsPath[] = "/SetVideoStreamConfig";
constexpr char kXmlContentType[] = "Content-Type: application/xml; charset=utf-8\r\n";

// VBR quality codes 1 to 5.
constexpr std::array<std::string_view, 5> kQualities = {"highest", "higher", "medium", "lower", "lowest"};

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

int32_t CodecOfText(std::string_view lowered) {
  if (Contains(lowered, "h264plus")) return kMakerH264;
  if (Contains(lowered, "h265plus")) return kMakerH265;
  if (Contains(lowered, "jpg") || Contains(lowered, "jpeg")) return kMakerMjpeg;
  if (Contains(lowered, "h265")) return kMakerH265;
  return kMakerH264;
}

// One "%d" of scanf: blanks, a sign and at least one digit; false when there is no number.
bool ScanWhole(std::string_view& text, int32_t& value) {
  std::size_t at = 0;
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  std::size_t digits = at;
  if (digits < text.size() && (text[digits] == '+' || text[digits] == '-')) ++digits;
  std::size_t end = digits;
  while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
  if (end == digits) return false;
  value = tvt::ReadWhole(text.substr(0, end));
  text.remove_prefix(end);
  return true;
}

// "WxH"; a number that does not match leaves its field as it was.
void ReadResolution(std::string_view text, MakerStreamBlock& block) {
  if (!ScanWhole(text, block.width)) return;
  if (text.empty() || text.front() != 'x') return;
  text.remove_prefix(1);
  ScanWhole(text, block.height);
}

// The element's text when it has one.
bool HasText(const CXmlNode& stream, std::string_view name, std::string_view& text) {
  bool has_text = false;
  text = tvt::TextOf(stream.ChildByName(name), &has_text);
  return has_text;
}

void ReadStream(const CXmlNode& stream, MakerStreamBlock& block) {
  // Each stream starts afresh: one that lacks a value does not take the stream's before it.
  int32_t frame_rate = 0;
  int32_t quality = 0;
  int32_t bitrate = 0;
  std::string codec_text;
  std::string_view text;
  if (HasText(stream, "encodeType", text)) {
    codec_text = tvt::Lowered(text);
    block.codec = CodecOfText(codec_text);
  }
  if (HasText(stream, "resolution", text)) ReadResolution(text, block);
  if (HasText(stream, "GOP", text)) block.gop = tvt::ReadWhole(text);
  if (HasText(stream, "frameRate", text)) frame_rate = tvt::ReadWhole(text);
  if (HasText(stream, "quality", text)) {
    const std::string lowered = tvt::Lowered(text);
    for (std::size_t q = 0; q < kQualities.size(); ++q) {
      if (lowered == kQualities[q]) quality = static_cast<int32_t>(q + 1);
    }
  }
  if (HasText(stream, "maxBitRate", text)) bitrate = tvt::ReadWhole(text);
  if (!HasText(stream, "bitRateType", text)) return;
  const std::string mode = tvt::Lowered(text);
  if (codec_text == "h265plus" || codec_text == "h264plus") {
    block.rate_control = kRateSmart;
    block.smart_bitrate = bitrate;
    block.smart_frame_rate = frame_rate;
  } else if (Contains(mode, "vbr")) {
    block.rate_control = kRateVbr;
    block.vbr_frame_rate = frame_rate;
    block.vbr_quality = quality;
    block.vbr_bitrate = bitrate;
  } else if (Contains(mode, "cbr")) {
    block.rate_control = kRateCbr;
    block.cbr_frame_rate = frame_rate;
    block.cbr_bitrate = bitrate;
  }
}

// Replaces the element's text; an element that is missing or has no text is left alone.
bool Replace(const CXmlNode& stream, std::string_view name, const std::string& value) {
  CXmlNode element = stream.ChildByName(name);
  if (element.FirstText() == nullptr) return false;
  element.SetText(value);
  return true;
}

std::string_view CodecName(const MakerStreamBlock& block) {
  if (block.rate_control == kRateSmart) {
    if (block.codec == kMakerH264) return "h264plus";
    if (block.codec == kMakerH265) return "h265plus";
    return {};
  }
  switch (block.codec) {
    case kMakerH264: return "h264";
    case kMakerH265: return "h265";
    case kMakerMjpeg: return "mjpeg";
    default: return {};
  }
}

int32_t FrameRateOfMode(const MakerStreamBlock& block) {
  switch (block.rate_control) {
    case kRateVbr: return block.vbr_frame_rate;
    case kRateCbr: return block.cbr_frame_rate;
    case kRateSmart: return block.smart_frame_rate;
    default: return 0;
  }
}

void WriteStream(const CXmlNode& stream, const MakerStreamBlock& block) {
  if (const std::string_view codec = CodecName(block); !codec.empty()) {
    Replace(stream, "encodeType", std::string(codec));
  }
  if (block.width != 0 && block.height != 0) {
    Replace(stream, "resolution", std::to_string(block.width) + "x" + std::to_string(block.height));
  }
  int32_t frame_rate = FrameRateOfMode(block);
  if (frame_rate == 0 || !Replace(stream, "frameRate", std::to_string(frame_rate))) frame_rate = 0;
  // A group of pictures shorter than a second's frames is not sent.
  if (block.gop != 0 && block.gop >= frame_rate) Replace(stream, "GOP", std::to_string(block.gop));
  if (block.rate_control == kRateVbr) {
    Replace(stream, "bitRateType", "VBR");
    if (block.vbr_quality >= 1 && block.vbr_quality <= static_cast<int32_t>(kQualities.size())) {
      Replace(stream, "quality", std::string(kQualities[static_cast<std::size_t>(block.vbr_quality - 1)]));
    }
    if (block.vbr_bitrate != 0) Replace(stream, "maxBitRate", std::to_string(block.vbr_bitrate));
  } else if (block.rate_control == kRateCbr) {
    Replace(stream, "bitRateType", "CBR");
    if (block.cbr_bitrate != 0) Replace(stream, "maxBitRate", std::to_string(block.cbr_bitrate));
  }
}

// The streams of a usable document; empty for one that did not parse, reports failure or is of the wrong
// kind.
struct StreamDocument {
  bool usable = false;
  tvt::TvtDocument document;
  CXmlNode streams;
};

StreamDocument StreamsOf(const MakerAnswer& answer) {
  StreamDocument result;
  if (!answer.ok) return result;
  result.document = tvt::ParseTvtAnswer(answer.body);
  if (!result.document.parsed || tvt::ReportsFailure(result.document.config)) return result;
  result.streams = result.document.config.ChildByName("streams");
  if (tvt::IsTextNotList(result.streams)) return result;
  for (const CXmlNode& stream : result.streams.Children()) {
    if (tvt::IsTextNotList(stream)) return result;
  }
  result.usable = true;
  return result;
}

}  // namespace

bool CTvtCgi::GetVideoStreamConfig(MakerStreamSettings* settings) {
  return tvt::Guarded([&] {
    if (settings == nullptr) return false;
    const StreamDocument read = StreamsOf(Post(kGetStreamsPath));
    if (!read.usable) return false;
    const auto streams = read.streams.Children();
    settings->stream_count = static_cast<int32_t>(std::min<std::size_t>(streams.size(), kMaxMakerStreams));
    for (std::size_t i = 0; i < streams.size() && i < kMaxMakerStreams; ++i) {
      ReadStream(streams[i], settings->streams[i]);
    }
    return true;
  });
}

bool CTvtCgi::SetVideoStreamConfig(const MakerStreamSettings* settings) {
  return tvt::Guarded([&] {
    if (settings == nullptr) return false;
    // The camera's own document goes back with only the managed texts replaced.
    const StreamDocument read = StreamsOf(Post(kGetStreamsPath));
    if (!read.usable) return false;
    const auto streams = read.streams.Children();
    for (std::size_t i = 0; i < streams.size() && i < kMaxMakerStreams; ++i) {
      WriteStream(streams[i], settings->streams[i]);
    }
    const MakerAnswer posted = Post(kSetStreamsPath, read.document.root.ToXmlText(), kXmlContentType);
    if (!posted.ok) return false;
    const tvt::TvtDocument verdict = tvt::ParseTvtAnswer(posted.body);
    return verdict.parsed && !tvt::ReportsFailure(verdict.config);
  });
}

}  // namespace quorix::makers
