#include "makers/uniview/uniview_answer.h"

#include <cmath>
#include <limits>
#include <memory>

namespace quorix::makers::uniview {
namespace {

constexpr int kStatusOk = 200;

// "Response" of the document, or nothing when it is of another kind or reports a failure.
std::optional<Json::Value> UsableResponse(const Json::Value& document) {
  AnswerReader reader;
  const Json::Value& response = reader.Object(document, "Response");
  const bool failed = reader.Whole(response, "StatusCode") != 0;
  if (!reader.Usable() || failed) return std::nullopt;
  return response;
}

}  // namespace

bool IsAbsent(const Json::Value& value) {
  return value.isNull() || (value.isString() && value.asString() == "null");
}

std::optional<Json::Value> ParseDocument(std::string_view body) { return ParseJsonObject(body); }

std::optional<Json::Value> AnswerData(const MakerAnswer& answer) {
  if (!answer.ok || answer.status != kStatusOk) return std::nullopt;
  const auto document = ParseDocument(answer.body);
  if (!document) return std::nullopt;
  const auto response = UsableResponse(*document);
  if (!response) return std::nullopt;
  AnswerReader reader;
  const Json::Value& data = reader.Object(*response, "Data");
  if (!reader.Usable()) return std::nullopt;
  return data;
}

bool Accepted(const MakerAnswer& answer) {
  if (!answer.ok || answer.status != kStatusOk) return false;
  const auto document = ParseDocument(answer.body);
  return document && UsableResponse(*document).has_value();
}

std::int32_t AnswerReader::Whole(const Json::Value& parent, std::string_view name) {
  const Json::Value* member = Member(parent, name);
  if (member == nullptr) return 0;
  if (member->isBool()) return member->asBool() ? 1 : 0;
  if (member->isInt()) return member->asInt();
  if (member->isDouble()) {
    const double value = std::trunc(member->asDouble());
    if (value >= std::numeric_limits<std::int32_t>::min() &&
        value <= std::numeric_limits<std::int32_t>::max()) {
      return static_cast<std::int32_t>(value);
    }
  }
  MarkWrong();
  return 0;
}

}  // namespace quorix::makers::uniview
