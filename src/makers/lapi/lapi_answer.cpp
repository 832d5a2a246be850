#include "makers/lapi/lapi_answer.h"

#include <json/reader.h>
#include <json/writer.h>

#include <limits>
#include <memory>

#include "makers/client/json_answer.h"
namespace quorix::makers::lapi {
namespace {

const Json::Value& Null() {
  static const Json::Value null;
  return null;
}

}  // namespace

std::optional<Json::Value> ParseObject(std::string_view text) { return ParseJsonObject(text); }

std::optional<Json::Value> ParseAnswer(std::string_view text) {
  std::optional<Json::Value> root = ParseObject(text);
  if (!root) return std::nullopt;
  const Json::Value& response = Member(*root, "Response");
  if (!AbsentOrObject(response) || !AbsentOrObject(Member(response, "Data"))) return std::nullopt;
  return root;
}

const Json::Value& Member(const Json::Value& object, const char* key) {
  if (!object.isObject()) return Null();
  const Json::Value* found = object.find(key, key + std::char_traits<char>::length(key));
  return found != nullptr ? *found : Null();
}

const Json::Value& DataOf(const Json::Value& answer) { return Member(Member(answer, "Response"), "Data"); }

Json::Value& EditableData(Json::Value& answer) {
  Json::Value& data = answer["Response"]["Data"];
  if (data.isNull()) data = Json::Value(Json::objectValue);
  return data;
}

std::optional<int32_t> IntegerOf(const Json::Value& value) {
  if (value.type() == Json::intValue) {
    const Json::Int64 number = value.asInt64();
    if (number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max()) {
      return static_cast<int32_t>(number);
    }
  } else if (value.type() == Json::uintValue) {
    const Json::UInt64 number = value.asUInt64();
    if (number <= static_cast<Json::UInt64>(std::numeric_limits<int32_t>::max())) {
      return static_cast<int32_t>(number);
    }
  }
  return std::nullopt;
}

bool AbsentOrArray(const Json::Value& value) { return value.isNull() || value.isArray(); }
bool AbsentOrObject(const Json::Value& value) { return value.isNull() || value.isObject(); }
bool AbsentOrInteger(const Json::Value& value) { return value.isNull() || IntegerOf(value).has_value(); }

std::string PutBody(const Json::Value& data) {
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  writer["emitUTF8"] = true;  // names go back as the camera wrote them
  return Json::writeString(writer, data) + "\n";
}

}  // namespace quorix::makers::lapi
