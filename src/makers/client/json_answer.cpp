/*
 * Parses a camera's JSON under a nesting limit and then reads it member by member. Lookups go
 * through Member or ObjectAt, which sort out absent values, and then through OfKind, which checks
 * the type and records a mismatch. That mark is never cleared, so a caller can read everything
 * first and ask Usable once before it acts on the values.
 */
#include "makers/client/json_answer.h"

#include <json/reader.h>
#include <json/writer.h>

#include <exception>
#include <memory>
#include <string>

namespace quorix::makers {

std::optional<Json::Value> ParseJsonAnswer(std::string_view text) {
  Json::CharReaderBuilder builder;
  builder["collectComments"] = false;
  // Bounds the parser's recursion, so a deeply nested answer ends in an exception caught below and
  // not in an exhausted stack.
  builder["stackLimit"] = kMaxAnswerNesting;
  try {
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value parsed;
    std::string errors;
    if (!reader->parse(text.data(), text.data() + text.size(), &parsed, &errors)) return std::nullopt;
    return parsed;
  } catch (const std::exception&) {
    // The reader throws when the nesting bound is passed.
    return std::nullopt;
  }
}

std::optional<Json::Value> ParseJsonObject(std::string_view text) {
  std::optional<Json::Value> parsed = ParseJsonAnswer(text);
  if (!parsed || !parsed->isObject()) return std::nullopt;
  return parsed;
}

std::string CompactJson(const Json::Value& value) {
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  return Json::writeString(writer, value) + "\n";
}

bool JsonMemberReader::Absent(const Json::Value& value) const {
  // JSON null is absent under either setting; the string "null" only under kIsAbsent, and the
  // comparison is exact, so "NULL" stays text.
  return value.isNull() ||
         (m_null_text == NullText::kIsAbsent && value.isString() && value.asString() == "null");
}

const Json::Value* JsonMemberReader::Member(const Json::Value& parent, std::string_view name) const {
  // Lets lookups be chained: a missing outer object arrives here as a null value, and its members
  // then read as absent without marking the answer.
  if (!parent.isObject()) return nullptr;
  const Json::Value* member = parent.find(name.data(), name.data() + name.size());
  return member == nullptr || Absent(*member) ? nullptr : member;
}

const Json::Value* JsonMemberReader::OfKind(const Json::Value* value, Kind kind) {
  // An absent value passes through as nullptr and leaves the mark alone; only a present value of
  // another kind sets it.
  if (value == nullptr || (value->*kind)()) return value;
  m_wrong = true;
  return nullptr;
}

const Json::Value* JsonMemberReader::MemberOfKind(const Json::Value& parent, std::string_view name,
                                                  Kind kind) {
  return OfKind(Member(parent, name), kind);
}

const Json::Value& JsonMemberReader::Object(const Json::Value& parent, std::string_view name) {
  const Json::Value* member = MemberOfKind(parent, name, &Json::Value::isObject);
  // The shared null value outlives the call, so the returned reference stays valid; a found member
  // lives only as long as the parsed document.
  return member != nullptr ? *member : Json::Value::nullSingleton();
}

const Json::Value& JsonMemberReader::Array(const Json::Value& parent, std::string_view name) {
  const Json::Value* member = MemberOfKind(parent, name, &Json::Value::isArray);
  return member != nullptr ? *member : Json::Value::nullSingleton();
}

const Json::Value& JsonMemberReader::ObjectAt(const Json::Value& array, Json::ArrayIndex index) {
  // An index past the end counts as absent, not wrong. The check also keeps the indexing below on
  // a real array element.
  if (!array.isArray() || index >= array.size()) return Json::Value::nullSingleton();
  const Json::Value& element = array[index];
  const Json::Value* object = OfKind(Absent(element) ? nullptr : &element, &Json::Value::isObject);
  return object != nullptr ? *object : Json::Value::nullSingleton();
}

}  // namespace quorix::makers
