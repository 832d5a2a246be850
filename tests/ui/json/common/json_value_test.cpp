// Reading a request's members: which JSON kinds each conversion takes, the absent forms, the nesting bound
// and the leading number of a text.
#include <gtest/gtest.h>

#include <locale>
#include <optional>
#include <string>
#include <string_view>

#include "ui/json/common/json_value.h"

namespace quorix::ui::json {
namespace {

// The member "v" of {"v":<value>}.
Json::Value ValueOf(std::string_view value) {
  // The value is pasted in as raw JSON, so a text needs its own quotes: 7 makes a number member
  // and "7" with its quotes a text member.
  auto parsed = ParseObject(R"({"v":)" + std::string(value) + "}");
  EXPECT_TRUE(parsed.has_value()) << value;
  return parsed ? Member(*parsed, "v") : Json::Value();
}

// Turns a refusal into an empty optional, so one table can list results and refusals side by side.
// Just ConversionError is caught; another exception escapes and fails the test. The result type
// comes from an unevaluated call on a null value.
template <class Conversion>
auto Converted(Conversion convert, std::string_view value)
    -> std::optional<decltype(convert(Json::Value()))> {
  try {
    return convert(ValueOf(value));
  } catch (const ConversionError&) {
    return std::nullopt;
  }
}

TEST(JsonValueTest, ConversionsTakeTheKindsTheirTableNames) {
  const std::pair<std::string_view, std::optional<std::string>> texts[] = {
      {R"("abc")", "abc"}, {"true", "true"},      {"false", "false"},   {"null", ""},
      {"5", std::nullopt}, {"5.5", std::nullopt}, {"{}", std::nullopt}, {"[]", std::nullopt},
  };
  for (const auto& [value, text] : texts) EXPECT_EQ(Converted(AsText, value), text) << value;

  // Both int32 limits pass and one step beyond either is refused, not wrapped. Reals lose their
  // fraction toward zero, so -2.9 gives -2, and 1e3 is taken because 1000 fits while 1e10 does
  // not.
  const std::pair<std::string_view, std::optional<int32_t>> ints[] = {
      {"7", 7},
      {"-2147483648", -2147483648},
      {"2147483647", 2147483647},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"18446744073709551615", std::nullopt},
      {"2.9", 2},
      {"-2.9", -2},
      {"1e3", 1000},
      {"1e10", std::nullopt},
      {"true", 1},
      {"null", 0},
      {R"("7")", std::nullopt},
      {R"("null")", std::nullopt},
      {"[1]", std::nullopt},
  };
  for (const auto& [value, number] : ints) EXPECT_EQ(Converted(AsInt, value), number) << value;

  // 1e39 is a valid double but lies above the largest float, about 3.4e38, so it must be refused
  // instead of becoming infinity.
  const std::pair<std::string_view, std::optional<float>> reals[] = {
      {"0.5", 0.5F},          {"3", 3.0F},
      {"-1e3", -1000.0F},     {"false", 0.0F},
      {"null", 0.0F},         {R"("0.5")", std::nullopt},
      {"1e39", std::nullopt}, {"-1e39", std::nullopt},
  };
  for (const auto& [value, number] : reals) EXPECT_EQ(Converted(AsReal, value), number) << value;

  EXPECT_EQ(Converted(AsDuration, "60000"), 60000);
  EXPECT_EQ(Converted(AsDuration, R"("PT60S")"), std::nullopt);
}

TEST(JsonValueTest, NotGivenIsAbsentNullOrTheTextNull) {
  const auto object = ParseObject(R"({"a":null, "b":"null", "c":"Null", "d":0, "e":{}, "f":{"x":1}})");
  ASSERT_TRUE(object.has_value());
  EXPECT_FALSE(Given(Member(*object, "missing")));
  EXPECT_FALSE(Given(Member(*object, "a")));
  EXPECT_FALSE(Given(Member(*object, "b")));
  // The text form of null is matched by exact case, so "Null" counts as an ordinary given text.
  EXPECT_TRUE(Given(Member(*object, "c")));
  EXPECT_TRUE(Given(Member(*object, "d")));
  EXPECT_FALSE(NonEmptyObject(Member(*object, "e")));
  EXPECT_TRUE(NonEmptyObject(Member(*object, "f")));
  // Looking up a member in something that is not an object, here the number 0, yields null instead
  // of throwing.
  EXPECT_TRUE(Member(Member(*object, "d"), "x").isNull());
}

TEST(JsonValueTest, ParseBoundsNestingAndTakesOnlyObjectsWhereAsked) {
  // The bound is approached from below with kMaxNesting - 1 arrays; 100,000 levels must come back
  // as a failed parse, not exhaust the stack.
  EXPECT_TRUE(Parse(std::string(kMaxNesting - 1, '[') + std::string(kMaxNesting - 1, ']')).has_value());
  EXPECT_FALSE(Parse(std::string(100'000, '[') + std::string(100'000, ']')).has_value());
  EXPECT_FALSE(Parse(R"({"a":)").has_value());
  EXPECT_TRUE(Parse("[1]").has_value());
  EXPECT_FALSE(ParseObject("[1]").has_value());
  EXPECT_FALSE(ParseObject("").has_value());
}

// A host that sets a decimal-comma locale for its whole process does not change how reals are read.
TEST(JsonValueTest, RealsReadTheSameUnderADecimalCommaLocale) {
  struct Comma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
  };
  // The new locale owns the facet and deletes it, so there is no delete here. The call returns the
  // previous global locale, kept for the restore.
  const std::locale before = std::locale::global(std::locale(std::locale::classic(), new Comma));
  const auto parsed = ParseObject(R"({"v":0.5,"w":[-1.25e2,{"x":3.75}]})");
  // Restored before the first assertion, since a failing ASSERT returns at once and would leave
  // the comma locale set for the tests that follow.
  std::locale::global(before);
  ASSERT_TRUE(parsed.has_value());
  EXPECT_DOUBLE_EQ(Member(*parsed, "v").asDouble(), 0.5);
  EXPECT_DOUBLE_EQ((*parsed)["w"][0].asDouble(), -125.0);
  EXPECT_DOUBLE_EQ(Member((*parsed)["w"][1], "x").asDouble(), 3.75);
}

TEST(JsonValueTest, DecimalOfReadsTheLeadingNumber) {
  // Leading blanks and a sign are accepted and reading stops at the first character that is not a
  // digit, so "0x10" gives 0. No digits also gives 0, and values beyond int32 stick at the nearer
  // limit.
  const std::pair<std::string_view, int32_t> cases[] = {
      {"64", 64},
      {" \t+8000Hz", 8000},
      {"-12x", -12},
      {"kbps", 0},
      {"", 0},
      {"-", 0},
      {"99999999999", 2147483647},
      {"-99999999999", -2147483648},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483648},
      {"1 2", 1},
      {"0x10", 0},
  };
  for (const auto& [text, number] : cases) EXPECT_EQ(DecimalOf(text), number) << text;
}

}  // namespace
}  // namespace quorix::ui::json
