// The one reader of the JSON that a camera's maker interface answers. An answer nested deeper than the
// bound, or one that is not JSON, is a failed answer of that call: the reader never throws.
#pragma once

#include <json/value.h>

#include <optional>
#include <string_view>

namespace quorix::makers {

// Deeper than any camera's document; the reader's own recursion stays shallow.
inline constexpr int kMaxAnswerNesting = 64;

// The parsed answer, nothing when it is not JSON or nests deeper than kMaxAnswerNesting.
std::optional<Json::Value> ParseJsonAnswer(std::string_view text);
// The same, and nothing also when the top is not an object.
std::optional<Json::Value> ParseJsonObject(std::string_view text);

}  // namespace quorix::makers
