/*
 * Writes each envelope to a file of its own, or does nothing while no folder is set. Requests and
 * answers share one process-wide counter, so their numbers show the order of writing across both
 * folders.
 */
#include "conformance_dump.h"

#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace quorix::sim {
namespace {

constexpr size_t kMaxNameLength = 64;

std::atomic<unsigned> g_sequence{0};

// The operation is the client's text; only letters, digits and '_' reach a file name.
std::string SafeName(std::string_view name) {
  std::string safe;
  for (const char c : name.substr(0, kMaxNameLength)) {
    safe.push_back(std::isalnum(static_cast<unsigned char>(c)) || c == '_' ? c : '_');
  }
  return safe.empty() ? "unnamed" : safe;
}

}  // namespace

ConformanceDump ConformanceDump::FromEnvironment() {
  ConformanceDump dump;
  // An unset and an empty variable both leave the dump disabled.
  if (const char* folder = std::getenv("QUORIX_CONFORMANCE_DIR"); folder != nullptr && *folder != '\0') {
    dump.m_folder = folder;
  }
  return dump;
}

void ConformanceDump::Request(std::string_view operation, std::string_view envelope) const {
  Write("requests", operation, envelope);
}

void ConformanceDump::Answer(std::string_view operation, std::string_view envelope) const {
  Write("answers", std::string(operation) + "Response", envelope);
}

void ConformanceDump::Write(const char* kind, std::string_view name, std::string_view envelope) const {
  if (!Enabled()) return;
  // Failures are dropped: if the folder cannot be made, the file does not open and the write has
  // no effect.
  std::error_code ignored;
  const auto folder = m_folder / kind;
  std::filesystem::create_directories(folder, ignored);
  char number[32];
  // The process id keeps processes that share a folder apart; process 412 with counter 7 gives
  // "412-000007-".
  std::snprintf(number, sizeof number, "%ld-%06u-", static_cast<long>(getpid()), g_sequence++);
  std::ofstream file(folder / (number + SafeName(name) + ".xml"), std::ios::binary);
  file.write(envelope.data(), static_cast<std::streamsize>(envelope.size()));
}

}  // namespace quorix::sim
