#include <ctime>

#include "platform/clock.h"

namespace quorix::platform {

bool ToUtc(std::time_t time, std::tm& parts) { return gmtime_s(&parts, &time) == 0; }
bool ToLocal(std::time_t time, std::tm& parts) { return localtime_s(&parts, &time) == 0; }

}  // namespace quorix::platform
