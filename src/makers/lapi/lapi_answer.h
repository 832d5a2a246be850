// Reading the LAPI's answers: {"Response":{"Data":{...}}}, where "Response" and "Data" may each be absent
// (an empty object) but nothing else. Accessors never throw, whatever kind a camera put where.
#pragma once

#include <json/value.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorix::makers::lapi {

// The parsed document when it is an object; nothing for a text that does not parse.
std::optional<Json::Value> ParseObject(std::string_view text);
// The parsed answer when its "Response" and "Response"."Data" are objects or absent.
std::optional<Json::Value> ParseAnswer(std::string_view text);

// The member of an object; null when absent or when `object` is no object.
const Json::Value& Member(const Json::Value& object, const char* key);
// "Response"."Data" of a usable answer; null when absent.
const Json::Value& DataOf(const Json::Value& answer);
// The same, made an object where absent, for editing.
Json::Value& EditableData(Json::Value& answer);

// A JSON integer within 32 bits; text, real and boolean values are not.
std::optional<int32_t> IntegerOf(const Json::Value& value);
bool AbsentOrArray(const Json::Value& value);
// What an editor may overwrite: a member the camera keeps as an integer, or none yet.
bool AbsentOrInteger(const Json::Value& value);
bool AbsentOrObject(const Json::Value& value);

// The compact form and one line feed: the body of a LAPI PUT.
std::string PutBody(const Json::Value& data);

}  // namespace quorix::makers::lapi
