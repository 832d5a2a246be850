// When QUORIX_CONFORMANCE_DIR names a folder, every SOAP request that arrives and every ordinary answer
// goes there, one envelope per file, for validation against the official schemas:
//   requests/PID-NNNNNN-Operation.xml   answers/PID-NNNNNN-OperationResponse.xml
#pragma once

#include <filesystem>
#include <string_view>

namespace quorix::sim {

class ConformanceDump {
 public:
  static ConformanceDump FromEnvironment();

  bool Enabled() const { return !m_folder.empty(); }
  void Request(std::string_view operation, std::string_view envelope) const;
  void Answer(std::string_view operation, std::string_view envelope) const;

 private:
  void Write(const char* kind, std::string_view name, std::string_view envelope) const;

  std::filesystem::path m_folder;
};

}  // namespace quorix::sim
