// The dialogs' texts: which language the system, the file's own table and the brand file pick, and the
// fallback to English, over a test file with a second language.
#include "ui/localisation/language.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/log.h"
#include "platform/system_language.h"

namespace quorix::ui {
namespace {

namespace fs = std::filesystem;

// Holds entries for a few languages and a language table of its own, both of which the tests below
// rely on.
const std::string kTwoLanguages = std::string(QUORIX_TEST_DATA) + "/localisation/two_languages.xml";

// A Windows folder of its own, with or without a brand file, and a system language, for one test.
class LanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder.
    // Within one process the path repeats, so TearDown has to empty it, or a brand file would
    // carry over into the next test.
    m_folder = fs::temp_directory_path() / ("quorix-language-" + std::to_string(::getpid()));
    fs::create_directories(m_folder);
    ::setenv("QUORIX_SYSTEM_DIR", m_folder.c_str(), 1);
  }
  void TearDown() override {
    // The language id and the log watcher outlive a single test, so both are reset here. A watcher
    // may refer to a local of the test body and must not be called after it.
    platform::SetLanguageIdForTesting(std::nullopt);
    SetLogWatcher(nullptr);
    fs::remove_all(m_folder);
  }
  // Replaces any earlier brand file. The temporary stream closes at the end of the statement, so
  // the text is on disk before a CLanguage is made.
  void Brand(const std::string& lines) { std::ofstream(m_folder / "KESBRAND.INI") << lines; }
  static std::string CodeFor(uint16_t id) {
    // No file is loaded here, so the result comes from the system language alone.
    platform::SetLanguageIdForTesting(id);
    CLanguage language;
    return language.Code();
  }

  fs::path m_folder;
};

TEST_F(LanguageTest, TheSystemLanguagePicksTheBuiltInCode) {
  struct Case {
    uint16_t id;
    const char* code;
  };
  // The low ten bits of an id are the primary language, the bits above them the sub-language. The
  // ids ending in 04 share primary 4, so the sub-language decides: 2 and 4 give SC, 1 and 3 give
  // TC, and 5 (0x1404) gives EN.
  const std::vector<Case> cases = {
      {0x0407, "GEM"}, {0x040C, "FRA"}, {0x0804, "SC"},  {0x1004, "SC"},  {0x0404, "TC"},  {0x0C04, "TC"},
      {0x1404, "EN"},  {0x0412, "EN"},  {0x041B, "CZH"}, {0x081A, "SRL"}, {0x0429, "PRS"}, {0x0409, "EN"},
  };
  for (const Case& c : cases) EXPECT_EQ(CodeFor(c.id), c.code) << std::hex << c.id;
}

// The lookup tries the chosen language first, then English, then gives an empty string. An empty
// text counts as missing, and lookups never report an error.
TEST_F(LanguageTest, ATextFallsBackToEnglishThenToNothing) {
  platform::SetLanguageIdForTesting(0x0407);  // German
  CLanguage language;
  ASSERT_TRUE(language.Load(kTwoLanguages));
  EXPECT_EQ(language.GetString("IDS_CODEC"), "Kodierung");
  EXPECT_EQ(language.GetString("IDS_OK"), "OK");  // an empty German text
  EXPECT_EQ(language.GetString("IDS_CANCEL"), "Abbrechen");
  EXPECT_EQ(language.GetString("IDS_NONE"), "");   // no such key
  EXPECT_EQ(language.GetString("ids_codec"), "");  // keys keep their case
}

// The code can change during Load: 0x0409 alone gives EN, but with this file it becomes XX, so
// even English is looked up in the file's table.
TEST_F(LanguageTest, AnUnlistedSystemLanguageIsLookedUpInTheFilesTable) {
  platform::SetLanguageIdForTesting(0x0409);  // English: not in the built-in table
  CLanguage english;
  ASSERT_TRUE(english.Load(kTwoLanguages));
  EXPECT_EQ(english.Code(), "XX");
  EXPECT_EQ(english.GetString("IDS_CODEC"), "Codec XX");
  // The third entry lacks its font: two entries count, the third keeps what was read before the gap.
  EXPECT_STREQ(english.Table()[1].code, "YY");
  EXPECT_EQ(english.Table()[1].primary_id, 42);
  EXPECT_EQ(english.Table()[1].right_to_left, 1);
  // The entry can be read from the table although it does not count, with its code set and its
  // font left empty.
  EXPECT_STREQ(english.Table()[2].code, "ZZ");
  EXPECT_STREQ(english.Table()[2].font_face, "");

  platform::SetLanguageIdForTesting(0x0826);  // primary 0x26: unlisted, and in no entry of the file
  CLanguage unmatched;
  ASSERT_TRUE(unmatched.Load(kTwoLanguages));
  EXPECT_EQ(unmatched.Code(), "EN");
  // The table is matched by primary language: 0x082A without its sub-language bits is 0x2A, the 42
  // of entry YY.
  platform::SetLanguageIdForTesting(0x082A);  // primary 0x2A = 42, sub-language 2
  CLanguage second;
  ASSERT_TRUE(second.Load(kTwoLanguages));
  EXPECT_EQ(second.Code(), "YY");
}

TEST_F(LanguageTest, TheBrandFileWinsOverTheSystemLanguage) {
  platform::SetLanguageIdForTesting(0x0407);
  // NONE, an empty value or a Lang under another section leaves the system's German in place.
  // Other values are taken as written, with their case, even when the code is unknown.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"[General]\nLang=SPN\n", "SPN"}, {"[General]\nLang=NONE\n", "GEM"}, {"[General]\nLang=\n", "GEM"},
      {"[Other]\nLang=SPN\n", "GEM"},   {"[General]\nLang=spn\n", "spn"},
  };
  for (const auto& [brand, code] : cases) {
    // The brand file has to be written before the object is made and loaded.
    Brand(brand);
    CLanguage language;
    ASSERT_TRUE(language.Load(kTwoLanguages));
    EXPECT_EQ(language.Code(), code) << brand;
  }
  // The loop ended with the lower-case code in the file, so the brand is written again.
  Brand("[General]\nLang=SPN\n");
  CLanguage spanish;
  spanish.Load(kTwoLanguages);
  EXPECT_EQ(spanish.GetString("IDS_CODEC"), "Códec");
  EXPECT_EQ(spanish.GetString("IDS_OK"), "OK");
}

TEST_F(LanguageTest, AFileThatDoesNotParseLogsEachTimeAndGivesNoTexts) {
  const fs::path broken = m_folder / "broken.xml";
  // IDS_CODEC is never closed, so the file breaks after a usable text; the lookup below shows that
  // nothing of it is kept.
  std::ofstream(broken) << "<TEXTS><IDS_CODEC><EN>Codec</EN></TEXTS>";
  std::vector<std::string> lines;
  SetLogWatcher([&](std::string_view line) { lines.emplace_back(line); });
  platform::SetLanguageIdForTesting(0x0411);  // Japanese, which the file lacks
  CLanguage language;
  EXPECT_FALSE(language.Load(broken.string()));
  EXPECT_FALSE(language.Load((m_folder / "missing.xml").string()));
  EXPECT_EQ(language.GetString("IDS_CODEC"), "");
  // One line for each failed load, the broken file and the missing one.
  ASSERT_EQ(lines.size(), 2U);
  // A search that may only match at position 0 tests for a prefix, which leaves the parser's own
  // reason after the colon open.
  EXPECT_EQ(lines[0].rfind("Failed to load(" + broken.string() + ") : ", 0), 0U) << lines[0];
  // Loaded once, a second load changes nothing.
  EXPECT_TRUE(language.Load(kTwoLanguages));
  // The broken file gives true here because a loaded object does not read again, and the earlier
  // texts stay.
  EXPECT_TRUE(language.Load(broken.string()));
  EXPECT_EQ(language.GetString("IDS_CODEC"), "Codec");
}

TEST_F(LanguageTest, TheShippedFileHasAnEnglishTextForEveryKeyTheDialogsAsk) {
  // A key that the file lacks gives an empty string and no error, so a dialog would show a blank.
  // A key newly used by a dialog belongs in this list.
  const char* keys[] = {"IDS_VIDEO_SETTING",
                        "IDS_CODEC",
                        "IDS_RES",
                        "IDS_QUALITY",
                        "IDS_FPS",
                        "IDS_BITRATE",
                        "IDS_OK",
                        "IDS_CANCEL",
                        "IDS_VIDEO_ENCODER",
                        "IDS_ERROR",
                        "IDS_SUCCESS",
                        "IDS_INFORMATION",
                        "IDS_SELECT_PROFILE",
                        "IDS_AUTO_GET_KEYFRAME",
                        "IDS_ADVANCE",
                        "IDS_CHANGE_DEFAULT_PWD",
                        "IDS_PASSWORD_ERROR",
                        "IDS_DUAL_STREAM",
                        "IDS_SINGLE_STREAM",
                        "IDS_STREAM1",
                        "IDS_STREAM2",
                        "IDS_CONNECT_FAIL",
                        "IDS_PROFILE_SETTING",
                        "IDS_METADATA",
                        "IDS_PTZ",
                        "IDS_BITRATE_LIMIT",
                        "IDS_VIDEO_CODEC",
                        "IDS_AUDIO_SOURCE",
                        "IDS_VIDEO_SOURCE",
                        "IDS_VIDEO_ANALYTICS",
                        "IDS_AUDIO_ENCODER",
                        "IDS_SAMPLE_RATE",
                        "IDS_AUDIO_CODEC"};
  platform::SetLanguageIdForTesting(0x0411);  // Japanese: English texts by fallback
  CLanguage language;
  ASSERT_TRUE(language.Load(std::string(QUORIX_STAGE_DIR) + "/Protocol/ONVIF.XML"));
  for (const char* key : keys) EXPECT_FALSE(language.GetString(key).empty()) << key;
}

}  // namespace
}  // namespace quorix::ui
