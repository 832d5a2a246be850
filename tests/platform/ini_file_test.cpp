// One INI file, the same answers on both systems.
#include "platform/ini_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace quorix::platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFile =
    "; a comment line\r\n"
    "[Debug]\r\n"
    "WSGetTime=0\r\n"
    "  Spaced Key  =  spaced value  \r\n"
    "Quoted=\"in quotes\"\r\n"
    "Number=12abc\r\n"
    "Word=abc\r\n"
    "Negative=-5\r\n"
    "Hex=0x10\r\n"
    "Empty=\r\n"
    "Twice=first\r\n"
    "Twice=second\r\n"
    "[other]\r\n"
    "Only=here\r\n"
    "[debug]\r\n"
    "Late=later section of the same name\r\n";

class IniFileTest : public testing::Test {
 protected:
  void SetUp() override {
    m_path = (fs::temp_directory_path() /
              ("quorix-ini-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".ini"))
                 .string();
    std::ofstream(m_path, std::ios::binary) << kFile;
  }
  void TearDown() override { fs::remove(m_path); }
  std::string m_path;
};

TEST_F(IniFileTest, ReadsTextsByTheSystemsRules) {
  struct Case {
    const char* section;
    const char* key;
    const char* expected;
  };
  const Case cases[] = {
      {"Debug", "WSGetTime", "0"},
      {"DEBUG", "wsgettime", "0"},
      {"Debug", "Spaced Key", "spaced value"},
      {"Debug", "Quoted", "in quotes"},
      {"Debug", "Empty", ""},
      {"Debug", "Twice", "first"},
      {"Debug", "Only", "fallback"},
      {"other", "Only", "here"},
      {"Debug", "Missing", "fallback"},
      {"Missing", "WSGetTime", "fallback"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IniReadString(m_path, c.section, c.key, "fallback"), c.expected) << c.section << "/" << c.key;
  }
}

TEST_F(IniFileTest, ReadsNumbersByTheSystemsRules) {
  struct Case {
    const char* key;
    int expected;
  };
  const Case cases[] = {{"WSGetTime", 0}, {"Number", 12}, {"Word", 0},   {"Negative", -5},
                        {"Hex", 16},      {"Empty", 7},   {"Missing", 7}};
  for (const auto& c : cases) EXPECT_EQ(IniReadInt(m_path, "Debug", c.key, 7), c.expected) << c.key;
  EXPECT_EQ(IniReadInt(m_path + ".absent", "Debug", "WSGetTime", 1), 1);
}

TEST_F(IniFileTest, WritesAKeyThatReadsBackAndKeepsTheRest) {
  ASSERT_TRUE(IniWriteString(m_path, "other", "Only", "changed"));
  ASSERT_TRUE(IniWriteString(m_path, "other", "Added", "new"));
  ASSERT_TRUE(IniWriteString(m_path, "Fresh", "Key", "value"));
  EXPECT_EQ(IniReadString(m_path, "other", "Only", ""), "changed");
  EXPECT_EQ(IniReadString(m_path, "other", "Added", ""), "new");
  EXPECT_EQ(IniReadString(m_path, "Fresh", "Key", ""), "value");
  EXPECT_EQ(IniReadString(m_path, "Debug", "Quoted", ""), "in quotes");
}

}  // namespace
}  // namespace quorix::platform
