// The camera's LAPI answers, read member by member. Every answer wraps its content in "Data" of the top-level
// "Response", beside a "StatusCode" that is 0 when the camera did what was asked. A member that is missing,
// null or the text "null" (as the cameras write an empty "Data") reads as absent; one of another kind than
// the interface gives it makes the whole answer unusable, so that an odd answer fails the operation instead
// of being half used.
#pragma once

#include <json/json.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "makers/client/json_answer.h"
#include "makers/client/maker_sender.h"

namespace quorix::makers::uniview {

// The answer's document when it is a JSON object; nothing otherwise.
std::optional<Json::Value> ParseDocument(std::string_view body);

// The "Data" of a 200 answer whose document is an object and whose "Response" does not report a failure;
// a null value when it has none. Nothing for every other answer.
std::optional<Json::Value> AnswerData(const MakerAnswer& answer);

// A 200 answer whose document does not report a failure: a change the camera took.
bool Accepted(const MakerAnswer& answer);

using makers::CompactJson;

// Null and the text "null" read as absent.
class AnswerReader : public JsonMemberReader {
 public:
  AnswerReader() : JsonMemberReader(NullText::kIsAbsent) {}

  // A whole number: 0 when absent, a fraction cut toward zero, a boolean 0 or 1.
  std::int32_t Whole(const Json::Value& parent, std::string_view name);
};

// Absent as the cameras write it: missing, null or the text "null".
bool IsAbsent(const Json::Value& value);

}  // namespace quorix::makers::uniview
