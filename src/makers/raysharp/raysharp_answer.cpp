#include "makers/raysharp/raysharp_answer.h"

#include <memory>

namespace quorix::makers::raysharp {
namespace {

const Json::Value* ResultOf(const Json::Value& root) {
  constexpr std::string_view kResult = "result";
  return root.isObject() ? root.find(kResult.data(), kResult.data() + kResult.size()) : nullptr;
}

}  // namespace

std::optional<Json::Value> ParseAnswer(std::string_view body) { return ParseJsonObject(body); }

bool Succeeded(const Json::Value& root) {
  const Json::Value* result = ResultOf(root);
  return result != nullptr && result->isString() && result->asString() == "success";
}

bool ReportsFailure(const Json::Value& root) { return ResultOf(root) != nullptr && !Succeeded(root); }

std::string ChannelKey(std::int64_t index) { return "CH" + std::to_string(index + 1); }

const Json::Value& AnswerReader::StreamObject(const Json::Value& parent, std::string_view name) {
  const Json::Value* member = Member(parent, name);
  if (member != nullptr && member->isString() && member->asString() == "null")
    return Json::Value::nullSingleton();
  return Object(parent, name);
}

std::string AnswerReader::Text(const Json::Value& parent, std::string_view name) {
  const Json::Value* member = MemberOfKind(parent, name, &Json::Value::isString);
  return member != nullptr ? member->asString() : std::string();
}

std::optional<std::int32_t> AnswerReader::Whole(const Json::Value& parent, std::string_view name) {
  const Json::Value* member = MemberOfKind(parent, name, &Json::Value::isInt);
  if (member == nullptr) return std::nullopt;
  return member->asInt();
}

std::int32_t AnswerReader::Unsigned(const Json::Value& parent, std::string_view name) {
  const std::optional<std::int32_t> value = Whole(parent, name);
  if (value && *value < 0) {
    MarkWrong();
    return 0;
  }
  return value.value_or(0);
}

std::vector<std::string> AnswerReader::Texts(const Json::Value& array) {
  std::vector<std::string> texts;
  if (!array.isArray()) return texts;
  texts.reserve(array.size());
  for (const Json::Value& element : array) {
    if (!element.isString()) {
      MarkWrong();
      return {};
    }
    texts.push_back(element.asString());
  }
  return texts;
}

std::vector<std::int32_t> AnswerReader::Wholes(const Json::Value& array, std::size_t limit) {
  std::vector<std::int32_t> values;
  if (!array.isArray()) return values;
  for (const Json::Value& element : array) {
    if (values.size() == limit) break;
    if (!element.isInt()) {
      MarkWrong();
      return {};
    }
    values.push_back(element.asInt());
  }
  return values;
}

}  // namespace quorix::makers::raysharp
