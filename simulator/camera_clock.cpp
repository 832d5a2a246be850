/*
 * Converts between time points, broken-down UTC and xs:dateTime text, and sets the camera's offset
 * from the real clock. The parser works through a string_view that ReadInt and Expect shorten as
 * they succeed, then lets FromCivil check the ranges and build the time point.
 */
#include "camera_clock.h"

#include <charconv>
#include <cstdio>

namespace quorix::sim {
namespace {

// Takes exactly the given number of digits, so "1:" fails as a two-digit field. On failure the
// text is left as it was.
bool ReadInt(std::string_view& text, size_t digits, int& value) {
  if (text.size() < digits) return false;
  const auto result = std::from_chars(text.data(), text.data() + digits, value);
  if (result.ec != std::errc() || result.ptr != text.data() + digits) return false;
  text.remove_prefix(digits);
  return true;
}

// A mismatch consumes nothing, which lets the parser use this to probe for optional parts.
bool Expect(std::string_view& text, char c) {
  if (text.empty() || text.front() != c) return false;
  text.remove_prefix(1);
  return true;
}

}  // namespace

void CameraClock::SetTo(TimePoint camera_time) {
  // Stores a distance, not a time, so the camera's clock keeps running: setting 10:00:00 at a real
  // 09:58:30 gives 90000 ms.
  m_offset =
      std::chrono::duration_cast<std::chrono::milliseconds>(camera_time - std::chrono::system_clock::now());
}

CivilTime ToCivil(TimePoint time) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec};
}

std::optional<TimePoint> FromCivil(const CivilTime& civil) {
  // The lower bounds matter because ReadInt lets a minus sign through. Day 31 passes for every
  // month, and timegm carries the excess over: 30 February 2026 becomes 2 March.
  if (civil.month < 1 || civil.month > 12 || civil.day < 1 || civil.day > 31 || civil.hour < 0 ||
      civil.hour > 23 || civil.minute < 0 || civil.minute > 59 || civil.second < 0 || civil.second > 60) {
    return std::nullopt;
  }
  std::tm parts{};
  parts.tm_year = civil.year - 1900;
  parts.tm_mon = civil.month - 1;
  parts.tm_mday = civil.day;
  parts.tm_hour = civil.hour;
  parts.tm_min = civil.minute;
  parts.tm_sec = civil.second;
  // timegm reads the fields as UTC, where mktime would apply the machine's own zone.
  return std::chrono::system_clock::from_time_t(timegm(&parts));
}

std::optional<TimePoint> ParseXsdDateTime(std::string_view text) {
  CivilTime civil{};
  if (!ReadInt(text, 4, civil.year) || !Expect(text, '-') || !ReadInt(text, 2, civil.month) ||
      !Expect(text, '-') || !ReadInt(text, 2, civil.day) || !Expect(text, 'T') ||
      !ReadInt(text, 2, civil.hour) || !Expect(text, ':') || !ReadInt(text, 2, civil.minute) ||
      !Expect(text, ':') || !ReadInt(text, 2, civil.second)) {
    return std::nullopt;
  }
  std::chrono::milliseconds fraction{0};
  if (Expect(text, '.')) {
    int scale = 100;
    size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
      // ".25" adds 200 and 50 ms. After three digits the scale is 0, so further digits are
      // consumed but add nothing.
      fraction += std::chrono::milliseconds((text[digits] - '0') * scale);
      scale /= 10;
      ++digits;
    }
    if (digits == 0) return std::nullopt;
    text.remove_prefix(digits);
  }
  std::chrono::minutes zone{0};
  // A missing zone counts as UTC, just like Z.
  if (!Expect(text, 'Z') && !text.empty()) {
    const int sign = text.front() == '-' ? -1 : 1;
    if (text.front() != '+' && text.front() != '-') return std::nullopt;
    text.remove_prefix(1);
    int hours = 0, minutes = 0;
    if (!ReadInt(text, 2, hours) || !Expect(text, ':') || !ReadInt(text, 2, minutes)) return std::nullopt;
    zone = std::chrono::minutes(sign * (hours * 60 + minutes));
  }
  if (!text.empty()) return std::nullopt;
  const auto base = FromCivil(civil);
  if (!base) return std::nullopt;
  // The zone is subtracted to reach UTC: 14:00:00+02:00 is 12:00:00Z.
  return *base + fraction - zone;
}

// Writes whole seconds only, so a parsed fraction is not written back.
std::string FormatXsdDateTime(TimePoint time) {
  const CivilTime c = ToCivil(time);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", c.year, c.month, c.day, c.hour, c.minute,
                c.second);
  return text;
}

}  // namespace quorix::sim
