// The one reader of the JSON that a camera's maker interface answers. An answer nested deeper than the
// bound, or one that is not JSON, is a failed answer of that call: the reader never throws.
#pragma once

#include <json/value.h>

#include <optional>
#include <string>
#include <string_view>

namespace quorix::makers {

// Deeper than any camera's document; the reader's own recursion stays shallow.
inline constexpr int kMaxAnswerNesting = 64;

// The parsed answer, nothing when it is not JSON or nests deeper than kMaxAnswerNesting.
std::optional<Json::Value> ParseJsonAnswer(std::string_view text);
// The same, and nothing also when the top is not an object.
std::optional<Json::Value> ParseJsonObject(std::string_view text);

// One line of compact JSON and its line feed, as the cameras' own pages write a document.
std::string CompactJson(const Json::Value& value);

// Reads a parsed answer member by member. A member that is missing or null reads as absent (for some lines
// the text "null" too); one of another kind than asked makes the whole answer unusable, so that a camera's
// odd answer fails the operation instead of being half used. Each line adds the readers of its values.
class JsonMemberReader {
 public:
  enum class NullText { kIsText, kIsAbsent };
  using Kind = bool (Json::Value::*)() const;  // &Json::Value::isObject, isString, ...
  explicit JsonMemberReader(NullText null_text) : m_null_text(null_text) {}

  // The member, or a null value when it is absent (or the parent is).
  const Json::Value& Object(const Json::Value& parent, std::string_view name);
  const Json::Value& Array(const Json::Value& parent, std::string_view name);
  // An element of an array that must be an object; a null value when the array has none there.
  const Json::Value& ObjectAt(const Json::Value& array, Json::ArrayIndex index);

  bool Usable() const { return !m_wrong; }
  void MarkWrong() { m_wrong = true; }

 protected:
  // The member, nothing when it is absent.
  const Json::Value* Member(const Json::Value& parent, std::string_view name) const;
  // The member when it is of the kind asked; nothing when it is absent or of another kind, which marks the
  // answer.
  const Json::Value* MemberOfKind(const Json::Value& parent, std::string_view name, Kind kind);

 private:
  bool Absent(const Json::Value& value) const;
  const Json::Value* OfKind(const Json::Value* value, Kind kind);

  NullText m_null_text;
  bool m_wrong = false;
};

}  // namespace quorix::makers
