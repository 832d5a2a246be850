// Placeholder body, to be replaced by the rewrite itself.
#include "ui/json/tree/json_tree.h"

namespace quorix::ui::json {

void Json2Tree(std::string_view, std::string&) {}

}  // namespace quorix::ui::json
