// The profile capability text that tells the host each stream's codecs, resolutions and rates: key=value
// lines, each ended by one line feed. One writer for every maker and for the ONVIF builder.
//
//   CapabilityText text;
//   text.Line("nCam", 1);
//   text.Line(StreamKey(0, "CodecType"), "H264,H265");
//   WriteCapabilityRecord(record, text.Text());
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ProfileIniBuffer;

namespace quorix::makers {

class CapabilityText {
 public:
  // Line breaks and zero bytes inside the key or value are dropped: a camera's text cannot add a line.
  void Line(std::string_view key, std::string_view value);
  void Line(std::string_view key, long long value);
  const std::string& Text() const { return m_text; }

 private:
  std::string m_text;
};

// "Stream%02d.<name>", the key of one stream's value.
std::string StreamKey(int stream, std::string_view name);

// The values joined by `separator`.
std::string Joined(const std::vector<std::string>& values, std::string_view separator = ",");

// Writes the needed length (text length + 1) and, when the host's buffer holds that, the text with its zero;
// a null buffer gets only the length. False for a null record.
bool WriteCapabilityRecord(ProfileIniBuffer* record, const std::string& text);

// Frame-rate lists stop at this many entries, whatever a camera states.
inline constexpr std::size_t kMaxFrameRates = 1000;

// "F,F-1,...,L" from `highest` down to `lowest`, at most kMaxFrameRates entries; empty when highest is below
// lowest.
std::string FrameRates(int64_t highest, int64_t lowest = 1);

}  // namespace quorix::makers
