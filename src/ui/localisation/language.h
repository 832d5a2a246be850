// The texts of the configuration dialogs, by "IDS_" key, from the language file ONVIF.XML beside the
// library. The language is the system's, picked from a built-in table; a system language the table lacks
// may be found in the file's own table; a language named in the brand file KESBRAND.INI in the Windows
// folder wins over both. English is every key's fallback.
#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

#include "base/thread_annotations.h"
#include "base/xml_node.h"

namespace quorix::ui {

// One language of the file's own table.
struct LanguageEntry {
  char display_name[16];
  int32_t primary_id;
  int32_t sub_id;  // 0 matches every sub-language
  char code[6];
  char font_face[18];
  int32_t right_to_left;
};

class CLanguage {
 public:
  static constexpr std::size_t kTableEntries = 40;

  CLanguage();
  CLanguage(const CLanguage&) = delete;
  CLanguage& operator=(const CLanguage&) = delete;

  // Parses the file once; true when it is parsed, now or before. A failed parse is tried again next time.
  bool Load(const std::string& path);
  // The key's text in the current language, else its English text, else empty.
  std::string GetString(std::string_view key);

  // For tests, once Load has returned.
  const std::string& Code() const NO_THREAD_SAFETY_ANALYSIS { return m_code; }
  const std::array<LanguageEntry, kTableEntries>& Table() const NO_THREAD_SAFETY_ANALYSIS { return m_table; }

 private:
  std::size_t ReadLanguageTable() REQUIRES(m_lock);
  void ChooseFromTable() REQUIRES(m_lock);
  std::string Lookup(std::string_view key) const REQUIRES(m_lock);

  CXmlNode m_document GUARDED_BY(m_lock);  // the document element
  bool m_loaded GUARDED_BY(m_lock) = false;
  std::string m_code GUARDED_BY(m_lock) = "EN";
  bool m_unlisted GUARDED_BY(m_lock) = false;
  std::array<LanguageEntry, kTableEntries> m_table GUARDED_BY(m_lock){};
  Mutex m_lock;
};

}  // namespace quorix::ui
