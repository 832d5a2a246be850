// The log of the whole suite: every test program ran with the library's log on and left a copy of its
// standard error in one folder (tests/support/run-with-log). No line there may hold the canary that the
// tests' camera passwords carry, a private key, or a session id that a simulated maker's camera handed out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "simulator/makers/ability/ability_page.h"
#include "support/canary.h"

namespace quorix::test {
namespace {

// A secret: a text that shows it, and a pattern that the line must then match as well.
struct Secret {
  std::string what;
  std::string text;
  std::optional<std::regex> pattern{};
};

std::vector<Secret> Secrets() {
  return {
      {"the canary of the tests' passwords", kCanary},
      {"a private key", "PRIVATE KEY"},
      {"the parameter line's session id", sim::AbilityPageSettings{}.session_id},
      // The JSON line's camera hands out csrf<n>f00d and session=<1000 + n>.
      {"the JSON line's session token", "f00d", std::regex("csrf[0-9]+f00d")},
      {"the JSON line's session cookie", "session=1", std::regex("session=1[0-9]{3}\\b")},
  };
}

bool Shows(const std::string& line, const Secret& secret) {
  if (line.find(secret.text) == std::string::npos) return false;
  return !secret.pattern || std::regex_search(line, *secret.pattern);
}

TEST(SuiteLog, HoldsNoPasswordKeyOrSessionId) {
  const std::filesystem::path folder(QUORIX_TEST_LOGS);
  ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
  const std::vector<Secret> secrets = Secrets();
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".log") continue;
    ++files;
    std::ifstream file(entry.path());
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
      for (const Secret& secret : secrets) {
        // The line itself is not shown: it holds the secret.
        EXPECT_FALSE(Shows(line, secret))
            << entry.path().filename().string() << ":" << number << " shows " << secret.what;
      }
    }
  }
  EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace quorix::test
