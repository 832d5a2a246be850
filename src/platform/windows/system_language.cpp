#include <windows.h>

#include "platform/system_language.h"

namespace quorix::platform {

uint16_t SystemLanguageIdOfSystem() { return GetSystemDefaultLangID(); }

}  // namespace quorix::platform
