// The camera's JSON answers, read member by member. A member that is missing or null reads as absent; one of
// another kind than the interface gives it makes the whole answer unusable, so that a camera's odd answer
// fails the operation instead of being half used.
#pragma once

#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "makers/client/json_answer.h"

namespace quorix::makers::raysharp {

// The answer's document when it is a JSON object; nothing otherwise.
std::optional<Json::Value> ParseAnswer(std::string_view body);

// "result" is the text "success".
bool Succeeded(const Json::Value& root);
// "result" is there and is anything but the text "success".
bool ReportsFailure(const Json::Value& root);

using makers::CompactJson;

// "CH%d" of a channel counted from 0.
std::string ChannelKey(std::int64_t index);

// Only null reads as absent.
class AnswerReader : public JsonMemberReader {
 public:
  AnswerReader() : JsonMemberReader(NullText::kIsText) {}

  // A stream object: absent also when it is the text "null".
  const Json::Value& StreamObject(const Json::Value& parent, std::string_view name);
  std::string Text(const Json::Value& parent, std::string_view name);
  std::optional<std::int32_t> Whole(const Json::Value& parent, std::string_view name);
  // A whole number from 0 up; 0 when absent.
  std::int32_t Unsigned(const Json::Value& parent, std::string_view name);
  // The texts of an array; every element must be one.
  std::vector<std::string> Texts(const Json::Value& array);
  // The whole numbers of an array, at most `limit` of them.
  std::vector<std::int32_t> Wholes(const Json::Value& array, std::size_t limit);
};

}  // namespace quorix::makers::raysharp
