// A folder of recorded answers, SERVICE/OPERATION.xml, played back as they stand.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "camera_clock.h"

namespace quorix::sim {

class ReplayFolder {
 public:
  explicit ReplayFolder(std::filesystem::path folder) : m_folder(std::move(folder)) {}

  // The recorded answer, or nothing when the folder holds none (or the names could leave the folder).
  std::optional<std::string> Answer(std::string_view service, std::string_view operation) const;
  // The UTC time that the recorded GetSystemDateAndTime answer tells.
  std::optional<TimePoint> RecordedTime() const;

 private:
  std::filesystem::path m_folder;
};

// The service folder that a request's namespace belongs to, whatever path it came on.
std::string_view ServiceOfNamespace(std::string_view ns);

}  // namespace quorix::sim
