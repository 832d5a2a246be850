#include <cstdlib>
#include <string_view>

#include "platform/system_language.h"

namespace quorix::platform {
namespace {

// Locale names ("de_DE.UTF-8", "zh_TW", "pt_BR") to Windows language identifiers; the first row whose
// prefix the name starts with decides. A Chinese locale names its region, which picks the sub-language.
struct LocaleRow {
  std::string_view prefix;
  uint16_t id;
};

constexpr LocaleRow kLocales[] = {
    {"zh_TW", 0x0404}, {"zh_HK", 0x0C04}, {"zh_SG", 0x1004}, {"zh", 0x0804}, {"en", 0x0409}, {"fr", 0x040C},
    {"de", 0x0407},    {"ja", 0x0411},    {"pl", 0x0415},    {"pt", 0x0416}, {"ru", 0x0419}, {"es", 0x0C0A},
    {"ko", 0x0412},    {"ar", 0x0401},    {"he", 0x040D},    {"hu", 0x040E}, {"it", 0x0410}, {"cs", 0x0405},
    {"sk", 0x041B},    {"da", 0x0406},    {"th", 0x041E},    {"nl", 0x0413}, {"sr", 0x081A}, {"hr", 0x041A},
    {"bs", 0x141A},    {"fa", 0x0429},
};

constexpr uint16_t kEnglishUnitedStates = 0x0409;

std::string_view LocaleName() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return {};
}

}  // namespace

uint16_t SystemLanguageIdOfSystem() {
  const std::string_view name = LocaleName();
  for (const LocaleRow& row : kLocales) {
    if (name.starts_with(row.prefix)) return row.id;
  }
  return kEnglishUnitedStates;
}

}  // namespace quorix::platform
