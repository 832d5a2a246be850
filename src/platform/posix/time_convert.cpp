#include <ctime>

#include "platform/clock.h"

namespace quorix::platform {

bool ToUtc(std::time_t time, std::tm& parts) { return gmtime_r(&time, &parts) != nullptr; }
bool ToLocal(std::time_t time, std::tm& parts) { return localtime_r(&time, &parts) != nullptr; }

}  // namespace quorix::platform
