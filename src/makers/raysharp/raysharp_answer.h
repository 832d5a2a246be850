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

namespace quorix::makers::raysharp {

// The answer's document when it is a JSON object; nothing otherwise.
std::optional<Json::Value> ParseAnswer(std::string_view body);

// "result" is the text "success".
bool Succeeded(const Json::Value& root);
// "result" is there and is anything but the text "success".
bool ReportsFailure(const Json::Value& root);

// One line of compact JSON and its line feed, as the camera's own pages write it.
std::string CompactJson(const Json::Value& root);

// "CH%d" of a channel counted from 0.
std::string ChannelKey(std::int64_t index);

class AnswerReader {
 public:
  // The member, or a null value when it is absent (or the parent is).
  const Json::Value& Object(const Json::Value& parent, std::string_view name);
  const Json::Value& Array(const Json::Value& parent, std::string_view name);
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
  // An element of an array that must be an object; null when the array has none there.
  const Json::Value& ObjectAt(const Json::Value& array, Json::ArrayIndex index);

  bool Usable() const { return !m_wrong; }
  void MarkWrong() { m_wrong = true; }

 private:
  const Json::Value* Member(const Json::Value& parent, std::string_view name);
  bool m_wrong = false;
};

}  // namespace quorix::makers::raysharp
