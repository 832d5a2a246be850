// The tree-view text of a JSON text as the writer makes it: an array of nodes with HTML labels, a leaf flag
// and the children of each branch. It works character by character on the text, without parsing it.
#pragma once

#include <string>
#include <string_view>

namespace quorix::ui::json {

// Appends the tree-view text of `input` to `output`; an empty input appends nothing.
void Json2Tree(std::string_view input, std::string& output);

}  // namespace quorix::ui::json
