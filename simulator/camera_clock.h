// The camera's own clock: the real UTC moved by an offset that tests and SetSystemDateAndTime change.
#pragma once

#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace quorix::sim {

using TimePoint = std::chrono::system_clock::time_point;

class CameraClock {
 public:
  TimePoint Now() const { return std::chrono::system_clock::now() + m_offset; }
  void SetOffset(std::chrono::milliseconds offset) { m_offset = offset; }
  std::chrono::milliseconds Offset() const { return m_offset; }
  void SetTo(TimePoint camera_time);

 private:
  std::chrono::milliseconds m_offset{0};
};

// Broken-down UTC of a time point, as ONVIF's tt:DateTime carries it.
struct CivilTime {
  int year, month, day, hour, minute, second;
};
CivilTime ToCivil(TimePoint time);
std::optional<TimePoint> FromCivil(const CivilTime& civil);

// xs:dateTime as tokens carry it: "2026-01-02T03:04:05Z", with optional fraction and zone offset.
std::optional<TimePoint> ParseXsdDateTime(std::string_view text);
std::string FormatXsdDateTime(TimePoint time);

}  // namespace quorix::sim
