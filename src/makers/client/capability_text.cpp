/*
 * Builds the capability text in memory and copies it to the host's record at the end. Keys and
 * values pass through one filter before they join the text, which keeps each Line call to one
 * line. The free functions shape keys and list values for it.
 */
#include "makers/client/capability_text.h"

#include <cstdio>
#include <cstring>

#include "quorix/profile_ini.h"

namespace quorix::makers {

namespace {

// A camera's names go into the text as they came, bar what would end a line or the text.
void AppendWithinLine(std::string& text, std::string_view part) {
  for (const char c : part) {
    if (c != '\r' && c != '\n' && c != '\0') text.push_back(c);
  }
}

}  // namespace

void CapabilityText::Line(std::string_view key, std::string_view value) {
  AppendWithinLine(m_text, key);
  m_text.push_back('=');
  AppendWithinLine(m_text, value);
  m_text.push_back('\n');
}

void CapabilityText::Line(std::string_view key, long long value) { Line(key, std::to_string(value)); }

std::string StreamKey(int stream, std::string_view name) {
  char prefix[16];
  std::snprintf(prefix, sizeof prefix, "Stream%02d.", stream);
  return prefix + std::string(name);
}

std::string Joined(const std::vector<std::string>& values, std::string_view separator) {
  std::string joined;
  for (std::size_t i = 0; i < values.size(); ++i) {
    // Testing the index and not the joined text keeps the separator after an empty first value: ""
    // and "a" give ",a".
    if (i > 0) joined.append(separator);
    joined.append(values[i]);
  }
  return joined;
}

bool WriteCapabilityRecord(ProfileIniBuffer* record, const std::string& text) {
  if (record == nullptr) return false;
  // Set before the size test and even when the text does not fit, so the host can learn the size
  // it needs. "nCam=1" with its line feed is 7 characters and needs 8.
  record->needed = static_cast<uint32_t>(text.size() + 1);
  if (record->text != nullptr && record->size >= record->needed) {
    std::memcpy(record->text, text.c_str(), text.size() + 1);
  }
  return true;
}

std::string FrameRates(int64_t highest, int64_t lowest) {
  std::string rates;
  std::size_t count = 0;
  // The count bounds the loop when the stated rate is huge: 5000 down to 1 stops after 4001, the
  // thousandth entry.
  for (int64_t rate = highest; rate >= lowest && count < kMaxFrameRates; --rate, ++count) {
    if (!rates.empty()) rates.push_back(',');
    rates.append(std::to_string(rate));
  }
  return rates;
}

}  // namespace quorix::makers
