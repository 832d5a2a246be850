// The system's default language, as the Windows language identifier: the primary language in the low 10
// bits, the sub-language in bits 10 to 15. Linux derives it from the locale variables (LC_ALL, LC_MESSAGES,
// LANG). Tests put their own in place.
#pragma once

#include <cstdint>
#include <optional>

namespace quorix::platform {

uint16_t SystemDefaultLanguageId();

// Until reset with nothing, SystemDefaultLanguageId answers `id`.
void SetLanguageIdForTesting(std::optional<uint16_t> id);

}  // namespace quorix::platform
