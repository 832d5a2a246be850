#include "platform/system_language.h"

#include <atomic>

namespace quorix::platform {
namespace {

constexpr int32_t kNoOverride = -1;
std::atomic<int32_t> g_override{kNoOverride};

}  // namespace

uint16_t SystemLanguageIdOfSystem();

uint16_t SystemDefaultLanguageId() {
  const int32_t forced = g_override.load();
  return forced == kNoOverride ? SystemLanguageIdOfSystem() : static_cast<uint16_t>(forced);
}

void SetLanguageIdForTesting(std::optional<uint16_t> id) { g_override = id ? int32_t{*id} : kNoOverride; }

}  // namespace quorix::platform
