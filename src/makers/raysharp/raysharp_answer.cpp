#include "makers/raysharp/raysharp_answer.h"

#include <memory>

#include "makers/client/json_answer.h"

namespace quorix::makers::raysharp {
namespace {

const Json::Value& Absent() { return Json::Value::nullSingleton(); }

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

std::string CompactJson(const Json::Value& root) {
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  return Json::writeString(writer, root) + "\n";
}

std::string ChannelKey(std::int64_t index) { return "CH" + std::to_string(index + 1); }

const Json::Value* AnswerReader::Member(const Json::Value& parent, std::string_view name) {
  if (!parent.isObject()) return nullptr;
  const Json::Value* member = parent.find(name.data(), name.data() + name.size());
  return member == nullptr || member->isNull() ? nullptr : member;
}

const Json::Value& AnswerReader::Object(const Json::Value& parent, std::string_view name) {
  const Json::Value* member = Member(parent, name);
  if (member == nullptr) return Absent();
  if (!member->isObject()) {
    m_wrong = true;
    return Absent();
  }
  return *member;
}

const Json::Value& AnswerReader::Array(const Json::Value& parent, std::string_view name) {
  const Json::Value* member = Member(parent, name);
  if (member == nullptr) return Absent();
  if (!member->isArray()) {
    m_wrong = true;
    return Absent();
  }
  return *member;
}

const Json::Value& AnswerReader::StreamObject(const Json::Value& parent, std::string_view name) {
  const Json::Value* member = Member(parent, name);
  if (member != nullptr && member->isString() && member->asString() == "null") return Absent();
  return Object(parent, name);
}

std::string AnswerReader::Text(const Json::Value& parent, std::string_view name) {
  const Json::Value* member = Member(parent, name);
  if (member == nullptr) return {};
  if (!member->isString()) {
    m_wrong = true;
    return {};
  }
  return member->asString();
}

std::optional<std::int32_t> AnswerReader::Whole(const Json::Value& parent, std::string_view name) {
  const Json::Value* member = Member(parent, name);
  if (member == nullptr) return std::nullopt;
  if (!member->isInt()) {
    m_wrong = true;
    return std::nullopt;
  }
  return member->asInt();
}

std::int32_t AnswerReader::Unsigned(const Json::Value& parent, std::string_view name) {
  const std::optional<std::int32_t> value = Whole(parent, name);
  if (value && *value < 0) {
    m_wrong = true;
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
      m_wrong = true;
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
      m_wrong = true;
      return {};
    }
    values.push_back(element.asInt());
  }
  return values;
}

const Json::Value& AnswerReader::ObjectAt(const Json::Value& array, Json::ArrayIndex index) {
  if (!array.isArray() || index >= array.size()) return Absent();
  const Json::Value& element = array[index];
  if (element.isNull()) return Absent();
  if (!element.isObject()) {
    m_wrong = true;
    return Absent();
  }
  return element;
}

}  // namespace quorix::makers::raysharp
