/*
 * Turns a camera's gathered answers into the key and value text the host reads, and asks the
 * camera nothing itself. WriteCapabilityText sets the order: the header, the stream total, a block
 * per stream, then the bit-rate tail taken from the first stream. The helpers append to one
 * IniLines, so the order of calls is the order of the text. Missing capabilities give a run of
 * zero lines, while a codec without resolutions or an empty bit-rate range drops its lines.
 */
#include "media/settings/capability/capability_lines.h"

#include <algorithm>
#include <string_view>

#include "makers/client/capability_text.h"
#include "media/settings/capability/resolution_names.h"

namespace quorix::media::settings {
namespace {

using makers::Joined;
using makers::StreamKey;

// Lines through the makers' writer, which keeps a camera's text within its line, ended with CR LF.
class IniLines {
 public:
  void Line(std::string_view key, std::string_view value) {
    makers::CapabilityText line;
    line.Line(key, value);
    std::string text = line.Text();
    // Without this the line would end in LF CR LF.
    text.pop_back();  // its line feed
    m_text += text;
    m_text += "\r\n";
  }
  void Line(std::string_view key, long long value) { Line(key, std::to_string(value)); }
  void EmptyLine() { m_text += "\r\n"; }
  std::string Take() { return std::move(m_text); }

 private:
  std::string m_text;
};

constexpr int kMaxIoConnectors = 16;
constexpr char kRateControls[] = "VBR,CBR,SmartStreaming";
constexpr char kFixedVbrList[] = "20000,18000,16000,14000,12000,10000,8000,6000,4000,2000";

// A missing or negative count becomes 0 and a large one stops at the limit: 40 connectors are
// written as 16.
int ConnectorCount(const std::optional<int32_t>& count) {
  return std::clamp(count.value_or(0), 0, kMaxIoConnectors);
}

void WriteHeader(IniLines& lines, const CapabilityHeader& header) {
  lines.Line("Version", "1.00");
  lines.Line("bVideoNTSC", 1);
  lines.Line("bVideoPAL", 0);
  lines.Line("bSystemTimeValid", 1);
  lines.Line("bNeedDeinterlace", 0);
  lines.Line("bHue", 0);
  lines.Line("bHave2WayAudio", header.two_way_audio ? 1 : 0);
  // Without capabilities the rest of the header is zeros and the imaging options are not looked
  // at. bHue and bHave2WayAudio come a second time here, and WriteCapabilityText writes
  // StreamTotal again with the profile count.
  if (!header.capabilities) {
    for (const char* key :
         {"nCam", "bIOControl", "nIOModule", "nInput", "nOutput", "bPTZControl", "bHaveAudio",
          "bHave2WayAudio", "bBrightness", "bContrast", "bSharpness", "bHue", "bSaturation", "StreamTotal"}) {
      lines.Line(key, 0);
    }
    return;
  }
  const camera::CapabilitiesModel& capabilities = *header.capabilities;
  const int inputs = ConnectorCount(capabilities.input_connectors);
  const int outputs = ConnectorCount(capabilities.relay_outputs);
  // One connector of either kind is enough: 0 inputs and 2 outputs give 1 for both bIOControl and
  // nIOModule.
  const int io = inputs > 0 || outputs > 0 ? 1 : 0;
  lines.Line("bIOControl", io);
  lines.Line("nIOModule", io);
  lines.Line("nInput", inputs);
  lines.Line("nOutput", outputs);
  // When the answer holds no device IO, nCam and bHaveAudio are left out, not written as 0; the
  // PTZ line below is likewise written only as 1.
  if (capabilities.device_io) {
    lines.Line("nCam", capabilities.device_io->video_sources);
    lines.Line("bHaveAudio", capabilities.device_io->audio_sources);
  }
  if (capabilities.ptz_address && !capabilities.ptz_address->empty()) lines.Line("bPTZControl", 1);
  if (const auto& options = header.imaging_options) {
    lines.Line("bBrightness", options->brightness ? 1 : 0);
    lines.Line("bContrast", options->contrast ? 1 : 0);
    lines.Line("bSharpness", options->sharpness ? 1 : 0);
    lines.Line("bSaturation", options->color_saturation ? 1 : 0);
  }
}

// The member pointer lets one filter group by ratio or by size class; matches keep the table's
// order and its repeats.
std::vector<std::string> ResolutionsOf(const std::vector<IniKeyValue>& table, std::string IniKeyValue::*field,
                                       const std::string& value) {
  std::vector<std::string> resolutions;
  for (const IniKeyValue& entry : table)
    if (entry.*field == value) resolutions.push_back(entry.resolution);
  return resolutions;
}

struct CodecBlock {
  IniCodec codec;
  const char* name;
  bool rate_control;
};

// This order fixes the order of the blocks in the text, whatever order the camera named its codecs
// in.
constexpr CodecBlock kCodecBlocks[] = {{kIniH264, "H264", true},
                                       {kIniH265, "H265", true},
                                       {kIniMpeg4, "MPEG4", false},
                                       {kIniMjpeg, "MJPEG", false}};

void WriteCodecBlock(IniLines& lines, int index, const IniStreamInfo& stream, const CodecBlock& block) {
  const IniCodecInfo& codec = stream.Codec(block.codec);
  // AddResolution gives a codec a ratio along with its first resolution, so no ratio means no
  // resolutions, and the whole block is left out, rate control included.
  if (codec.ratios.empty()) return;
  const std::string name = block.name;
  lines.Line(StreamKey(index, name + ".Resolution"), Joined(codec.resolutions));
  lines.Line(StreamKey(index, name + ".Resolution.Ratio"), Joined(codec.ratios));
  // H.264, H.265 and MPEG4 share the stream's resolution table; MJPEG has its own. A ratio without
  // a matching row gets no line, as for MJPEG after FillMedia1Stream, which never fills
  // mjpeg_table.
  const std::vector<IniKeyValue>& table =
      block.codec == kIniMjpeg ? stream.mjpeg_table : stream.resolution_table;
  for (const std::string& ratio : codec.ratios) {
    const auto resolutions = ResolutionsOf(table, &IniKeyValue::ratio, ratio);
    if (!resolutions.empty())
      lines.Line(StreamKey(index, name + ".Resolution.Ratio.").append(ratio), Joined(resolutions));
  }
  if (block.codec == kIniH264) {
    // The class list gathers classes from every codec of the stream, but the table may lack rows
    // for some. If H.264 offers 1920x1080 and MJPEG 640x480, the list holds 2M and VGA, and VGA is
    // skipped because no table row has it.
    for (const std::string& size_class : stream.class_list) {
      const auto resolutions = ResolutionsOf(stream.resolution_table, &IniKeyValue::size_class, size_class);
      if (resolutions.empty()) continue;
      lines.Line(StreamKey(index, size_class), Joined(resolutions));
      // Every class takes the H.264 frame rates.
      lines.Line(StreamKey(index, "All." + size_class + ".FPS"), Joined(codec.frame_rates));
    }
    lines.Line(StreamKey(index, "GOP"), codec.gop);
  }
  if (block.rate_control) lines.Line(StreamKey(index, "RateControl." + name), kRateControls);
}

void WriteStream(IniLines& lines, int index, const IniStreamInfo& stream) {
  lines.Line(StreamKey(index, "ResolutionType"), Joined(stream.class_list));
  // A stream without a profile is still written: the ResolutionType of an empty list, an empty
  // line in place of CodecType, and no codec blocks.
  if (stream.filled) {
    lines.Line(StreamKey(index, "CodecType"), Joined(stream.codec_names));
  } else {
    lines.EmptyLine();
  }
  for (const CodecBlock& block : kCodecBlocks) WriteCodecBlock(lines, index, stream, block);
}

// The Bitrate key is written twice, first with the camera's range and last with the fixed list, so
// the order of these lines is part of the output.
void WriteVbr(IniLines& lines, const IniStreamInfo& first, IniCodec codec, const std::string& name) {
  const std::string& range = first.Codec(codec).bitrate;
  if (range.empty()) return;
  lines.Line("VBR." + name + ".Bitrate", range);
  for (const std::string& size_class : first.class_list)
    lines.Line(("VBR." + name + ".Bitrate.Default.").append(size_class), range);
  lines.Line("VBR." + name + ".Bitrate", kFixedVbrList);
}

// The CBR lines hang on the H.264 range alone: a first stream with only an H.265 range gets its
// VBR lines and no CBR ones.
void WriteBitrateTail(IniLines& lines, const IniStreamInfo& first) {
  WriteVbr(lines, first, kIniH265, "H265");
  WriteVbr(lines, first, kIniH264, "H264");
  const std::string& range = first.Codec(kIniH264).bitrate;
  if (range.empty()) return;
  lines.Line("CBR.FPS.LAYER", 30);
  for (const std::string& size_class : first.class_list) {
    lines.Line("CBR." + size_class + "_CUSTOMIZED.Bitrate", range);
    lines.Line("CBR." + size_class + ".30.Bitrate", range);
  }
}

}  // namespace

std::string WriteCapabilityText(const CapabilityHeader& header,
                                std::span<const IniStreamInfo, kCapabilityStreams> streams) {
  IniLines lines;
  WriteHeader(lines, header);
  // Counts the profiles up to the two streams described: 5 profiles give 2, 1 gives 1.
  lines.Line("StreamTotal",
             static_cast<long long>(std::min<std::size_t>(header.profile_count, kCapabilityStreams)));
  for (int index = 0; index < kCapabilityStreams; ++index) WriteStream(lines, index, streams[index]);
  WriteBitrateTail(lines, streams[0]);
  return lines.Take();
}

}  // namespace quorix::media::settings
