#include "ui/localisation/language.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>

#include "base/log.h"
#include "platform/code_page.h"
#include "platform/ini_file.h"
#include "platform/module_path.h"
#include "platform/system_language.h"

namespace quorix::ui {
namespace {

constexpr uint16_t kPrimaryMask = 0x3FF;
constexpr int kSubShift = 10;
constexpr uint16_t kSubMask = 0x3F;
constexpr int kChinese = 0x04;
// A language file larger than this is not a language file.
constexpr std::streamsize kMaxFileBytes = 8 * 1024 * 1024;
constexpr std::size_t kReadBlockBytes = 64 * 1024;
constexpr std::string_view kNoBrandLanguage = "NONE";

// The built-in table: a system's primary language to the code of its texts.
struct SystemLanguage {
  int primary;
  std::string_view code;
};

constexpr SystemLanguage kSystemLanguages[] = {
    {0x0C, "FRA"}, {0x07, "GEM"}, {0x11, "JPN"}, {0x15, "POL"}, {0x16, "PTU"}, {0x19, "RUS"}, {0x0A, "SPN"},
    {0x12, "EN"},  {0x01, "ARB"}, {0x0D, "HEB"}, {0x0E, "HUN"}, {0x10, "ITA"}, {0x05, "CZH"}, {0x1B, "CZH"},
    {0x06, "DAN"}, {0x1E, "TAI"}, {0x13, "NLD"}, {0x1A, "SRL"}, {0x29, "PRS"},
};

struct LanguageId {
  int primary;
  int sub;
};

LanguageId SystemLanguageId() {
  const uint16_t id = platform::SystemDefaultLanguageId();
  return {.primary = id & kPrimaryMask, .sub = (id >> kSubShift) & kSubMask};
}

// Chinese picks its script by sub-language; one the table does not know is English, yet counts as listed.
std::string_view BuiltInCode(LanguageId id, bool* unlisted) {
  *unlisted = false;
  if (id.primary == kChinese) {
    if (id.sub == 2 || id.sub == 4) return "SC";
    if (id.sub == 1 || id.sub == 3) return "TC";
    return "EN";
  }
  for (const SystemLanguage& row : kSystemLanguages) {
    if (row.primary == id.primary) return row.code;
  }
  *unlisted = true;
  return "EN";
}

// The child element of exactly that name; the file's names are matched with their case.
CXmlNode ChildNamed(const CXmlNode& node, std::string_view name) {
  for (const CXmlNode& child : node.Children()) {
    if (child.Name() == name) return child;
  }
  return {};
}

std::string TextOf(const CXmlNode& node) {
  const std::string* text = node.FirstText();
  return text != nullptr ? *text : std::string();
}

// The leading decimal number, as the C library reads it.
int32_t NumberOf(const std::string& text) {
  long value = 0;
  if (std::sscanf(text.c_str(), "%ld", &value) != 1) return 0;
  return static_cast<int32_t>(std::clamp<long>(value, INT32_MIN, INT32_MAX));
}

template <std::size_t N>
void CopyCut(char (&field)[N], const std::string& text) {
  const std::size_t n = std::min(text.size(), N - 1);
  std::copy_n(text.data(), n, field);
  std::fill(field + n, field + N, '\0');
}

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::string content;
  char block[kReadBlockBytes];
  while (file.read(block, sizeof block) || file.gcount() > 0) {
    content.append(block, static_cast<std::size_t>(file.gcount()));
    if (static_cast<std::streamsize>(content.size()) > kMaxFileBytes) return std::nullopt;
  }
  return content;
}

// The document element of a parsed file. The reader hangs what follows an XML declaration below it, and
// gives a document node for a top level of several items.
CXmlNode DocumentElement(const CXmlNode& parsed) {
  if (parsed.IsEmpty() || (!parsed.Name().empty() && !parsed.IsDeclaration())) return parsed;
  for (const CXmlNode& child : parsed.Children()) {
    if (CXmlNode element = DocumentElement(child)) return element;
  }
  return {};
}

// The members of one entry of the file's language table, each an element named by its prefix and the
// entry's number from 1, in the order they are read; an entry ends the table at its first missing member.
struct EntryField {
  const char* prefix;
  void (*store)(LanguageEntry& entry, const std::string& text);
};

constexpr EntryField kEntryFields[] = {
    {"LAN_NAME_", [](LanguageEntry& entry, const std::string& text) { CopyCut(entry.display_name, text); }},
    {"LAN_OS_PRIID_",
     [](LanguageEntry& entry, const std::string& text) { entry.primary_id = NumberOf(text); }},
    {"LAN_OS_SUBID_", [](LanguageEntry& entry, const std::string& text) { entry.sub_id = NumberOf(text); }},
    {"LAN_XMLID_", [](LanguageEntry& entry, const std::string& text) { CopyCut(entry.code, text); }},
    {"LAN_FONT_", [](LanguageEntry& entry, const std::string& text) { CopyCut(entry.font_face, text); }},
    {"LAN_RIGHTLEFT_",
     [](LanguageEntry& entry, const std::string& text) { entry.right_to_left = NumberOf(text); }},
};

std::string BrandLanguage() {
  const std::string folder = platform::SystemFolder();
  if (folder.empty()) return std::string(kNoBrandLanguage);
  const std::string path = folder + platform::PathSeparator() + "KESBRAND.INI";
  std::string language = platform::IniReadString(path, "General", "Lang", kNoBrandLanguage);
  return language.empty() ? std::string(kNoBrandLanguage) : language;
}

}  // namespace

CLanguage::CLanguage() { m_code = BuiltInCode(SystemLanguageId(), &m_unlisted); }

bool CLanguage::Load(const std::string& path) {
  const LockGuard lock(m_lock);
  if (m_loaded) return true;
  bool parsed = false;
  const auto content = ReadFile(path);
  XmlParseResult result;
  CXmlNode document;
  if (content) document = DocumentElement(CXmlNode::Parse(std::string_view(*content), &result));
  if (!content) {
    Log("Failed to load(%s) : %s\n", path.c_str(), "the file cannot be read");
  } else if (result.error != kXmlOk || document.IsEmpty()) {
    char reason[96];
    std::snprintf(reason, sizeof reason, "error %d at line %d, column %d", static_cast<int>(result.error),
                  static_cast<int>(result.line), static_cast<int>(result.column));
    Log("Failed to load(%s) : %s\n", path.c_str(), reason);
  } else {
    m_document = document;
    if (m_unlisted && ReadLanguageTable() > 0) ChooseFromTable();
    m_loaded = parsed = true;
  }
  const std::string brand = BrandLanguage();
  if (brand != kNoBrandLanguage) m_code = brand;
  return parsed;
}

std::size_t CLanguage::ReadLanguageTable() {
  const CXmlNode table = ChildNamed(m_document, "IDS_NEW_LANGUAGE");
  if (table.IsEmpty()) return 0;
  std::size_t complete = 0;
  for (std::size_t n = 1; n <= kTableEntries; ++n) {
    for (const EntryField& field : kEntryFields) {
      const CXmlNode element = ChildNamed(table, std::string(field.prefix) + std::to_string(n));
      if (element.IsEmpty()) return complete;
      field.store(m_table[n - 1], TextOf(element));
    }
    complete = n;
  }
  return complete;
}

void CLanguage::ChooseFromTable() {
  const LanguageId id = SystemLanguageId();
  const auto match = std::find_if(m_table.begin(), m_table.end(), [&](const LanguageEntry& entry) {
    return entry.primary_id == id.primary && (entry.sub_id == 0 || entry.sub_id == id.sub);
  });
  m_code = match != m_table.end() ? std::string(match->code) : "EN";
}

std::string CLanguage::GetString(std::string_view key) {
  const LockGuard lock(m_lock);
  return platform::Utf8ToAnsi(Lookup(key));
}

std::string CLanguage::Lookup(std::string_view key) const {
  if (!m_loaded) return {};
  const CXmlNode entry = ChildNamed(m_document, key);
  if (entry.IsEmpty()) return {};
  std::string text = TextOf(ChildNamed(entry, m_code));
  if (!text.empty()) return text;
  return TextOf(ChildNamed(entry, "EN"));
}

}  // namespace quorix::ui
