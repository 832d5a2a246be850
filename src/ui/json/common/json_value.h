// Reading the JSON texts of both channels: one parse with a nesting bound, the rule for a member that is
// not given, and the conversions of a member's value with the errors that the fillers and methods meet.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <json/value.h>

namespace quorix::ui::json {

// A member's value is of a kind its reading does not take (a number where a text is read, a text where a
// number is read, a number outside 32 bits, ...). The worker and the web-configuration callback catch it.
class ConversionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Objects and arrays may nest this deep; a deeper text does not parse.
inline constexpr int kMaxNesting = 128;

// The text as one JSON value of any kind; nothing when it does not parse.
std::optional<Json::Value> Parse(std::string_view text);
// The text as a JSON object; nothing for any other text.
std::optional<Json::Value> ParseObject(std::string_view text);

// The member `name` of `object`, or null when `object` is no object or lacks it.
const Json::Value& Member(const Json::Value& object, const char* name);

// Given: the member exists, is not JSON null and is not the text "null" (the writers' absent form).
bool Given(const Json::Value& value);
// An object with at least one member.
bool NonEmptyObject(const Json::Value& value);

// The conversions. Text: a text, "true"/"false" for a bool, "" for null; a number, object or array is an
// error. Int: a whole number within 32 bits, a fraction cut toward zero within them, 1/0 for a bool, 0 for
// null; a text, object or array, or a number outside the range, is an error. Real: any number, 1/0 for a
// bool, 0 for null, stored as a 32-bit float. Bool: a bool, a number not 0, false for null.
std::string AsText(const Json::Value& value);
int32_t AsInt(const Json::Value& value);
float AsReal(const Json::Value& value);
bool AsBool(const Json::Value& value);
// Milliseconds as a 64-bit duration.
int64_t AsDuration(const Json::Value& value);
// The leading decimal number of a text, as the C library reads it: 0 without digits, clamped to 32 bits.
int32_t DecimalOf(std::string_view text);

}  // namespace quorix::ui::json
