// Placeholder bodies, to be replaced by the channel itself.
#include "ui/json/channel/json_channel.h"

namespace quorix::ui::json {

struct JsonChannel::Core {};

JsonChannel::JsonChannel(JsonChannelServices) : m_core(std::make_shared<Core>()) {}
JsonChannel::~JsonChannel() = default;
void JsonChannel::SetCallback(WebInterfaceCallBack*) {}
bool JsonChannel::Request(const char*, int32_t, int32_t) { return true; }

}  // namespace quorix::ui::json
