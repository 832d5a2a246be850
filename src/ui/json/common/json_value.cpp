/*
 * Turns client text into a value tree and its members into typed values. Parse runs the reader
 * first and then corrects the reals from the same text. Member and Given pick out what the client
 * supplied, and the As conversions either yield a value or throw ConversionError. Text that does
 * not parse is reported by an empty optional instead.
 */
#include "ui/json/common/json_value.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <system_error>

#include <json/reader.h>

namespace quorix::ui::json {
namespace {

constexpr double kIntMin = static_cast<double>(std::numeric_limits<int32_t>::min());
constexpr double kIntMax = static_cast<double>(std::numeric_limits<int32_t>::max());

[[noreturn]] void Fail(const char* what) { throw ConversionError(what); }

// The reader turns a number with a fraction or an exponent into a double through a stream of the process's
// global locale, which a host may have set to one with a decimal comma ("0.5" would read as 0). Each such
// number is read again from its own characters, whatever the locale. The nesting bound keeps this shallow.
void RereadReals(Json::Value& value, std::string_view text) {
  if (value.isArray() || value.isObject()) {
    for (Json::Value& member : value) RereadReals(member, text);
    return;
  }
  if (value.type() != Json::realValue) return;
  const auto start = value.getOffsetStart();
  const auto limit = value.getOffsetLimit();
  // The offsets count from the start of the parsed text, so `text` must be that very text. A value
  // without a usable span keeps what the reader made of it.
  if (start < 0 || limit <= start || static_cast<std::size_t>(limit) > text.size()) return;
  double number = 0;
  const char* first = text.data() + start;
  const char* last = text.data() + limit;
  const auto [end, error] = std::from_chars(first, last, number);
  // Replaced only when the whole span was read as one number in range; otherwise the reader's
  // value stays.
  if (error == std::errc() && end == last) value = Json::Value(number);
}

}  // namespace

std::optional<Json::Value> Parse(std::string_view text) {
  Json::CharReaderBuilder builder;
  builder["collectComments"] = false;
  builder["stackLimit"] = kMaxNesting;
  try {
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value parsed;
    std::string errors;
    if (!reader->parse(text.data(), text.data() + text.size(), &parsed, &errors)) return std::nullopt;
    RereadReals(parsed, text);
    return parsed;
  } catch (const std::exception&) {
    // The reader throws when the nesting bound is passed.
    return std::nullopt;
  }
}

std::optional<Json::Value> ParseObject(std::string_view text) {
  auto parsed = Parse(text);
  if (!parsed || !parsed->isObject()) return std::nullopt;
  return parsed;
}

const Json::Value& Member(const Json::Value& object, const char* name) {
  if (!object.isObject()) return Json::Value::nullSingleton();
  // The reference points into `object`, so it must not outlive it or a change to it. The kind test
  // above is needed because find accepts only an object or null.
  const Json::Value* found = object.find(name, name + std::char_traits<char>::length(name));
  return found != nullptr ? *found : Json::Value::nullSingleton();
}

bool Given(const Json::Value& value) {
  if (value.isNull()) return false;
  // An empty text counts as given, so a client can use it to blank a field.
  return !(value.isString() && value.asString() == "null");
}

bool NonEmptyObject(const Json::Value& value) { return value.isObject() && !value.empty(); }

std::string AsText(const Json::Value& value) {
  if (value.isNull()) return {};
  if (value.isString()) return value.asString();
  if (value.isBool()) return value.asBool() ? "true" : "false";
  Fail("not convertible to text");
}

int32_t AsInt(const Json::Value& value) {
  if (value.isNull()) return 0;
  if (value.isBool()) return value.asBool() ? 1 : 0;
  if (value.isInt()) return value.asInt();
  if (value.isNumeric()) {
    const double number = value.asDouble();
    // The limits are tested before the cut, because casting a double outside them is undefined.
    // Thus 7.9 gives 7 and -7.9 gives -7, but 2147483647.5 throws although its whole part would
    // fit. The negated form also rejects NaN.
    if (!(number >= kIntMin && number <= kIntMax)) Fail("number outside 32 bits");
    return static_cast<int32_t>(std::trunc(number));
  }
  Fail("not convertible to an integer");
}

float AsReal(const Json::Value& value) {
  if (value.isNull()) return 0.0F;
  if (value.isBool()) return value.asBool() ? 1.0F : 0.0F;
  if (value.isNumeric()) {
    // A number beyond a float would reach the camera as infinity.
    const double number = value.asDouble();
    if (!(std::fabs(number) <= std::numeric_limits<float>::max())) Fail("number outside the range of a real");
    return static_cast<float>(number);
  }
  Fail("not convertible to a real");
}

bool AsBool(const Json::Value& value) {
  if (value.isNull()) return false;
  if (value.isBool()) return value.asBool();
  // No cut toward zero here: 0.5 is true, while AsInt makes it 0.
  if (value.isNumeric()) return value.asDouble() != 0.0;
  Fail("not convertible to a bool");
}

// Only the result is 64 bits wide. AsInt still sets the range, so more than 2147483647 ms, about
// 24.8 days, throws.
int64_t AsDuration(const Json::Value& value) { return AsInt(value); }

int32_t DecimalOf(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])) != 0) ++i;
  bool negative = false;
  // One sign at most is taken: "-12ab" gives -12, and "+-5" gives 0.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int64_t number = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) != 0; ++i) {
    number = number * 10 + (text[i] - '0');
    // Stopping here keeps a long run of digits from overflowing 64 bits. "99999999999" stops after
    // ten digits at 9999999999 and is clamped to 2147483647; with a minus sign it becomes
    // -2147483648.
    if (number > int64_t{1} << 32) break;  // already beyond either limit
  }
  if (negative) number = -number;
  if (number > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (number < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(number);
}

}  // namespace quorix::ui::json
