#include "makers/client/json_answer.h"

#include <json/reader.h>

#include <exception>
#include <memory>
#include <string>

namespace quorix::makers {

std::optional<Json::Value> ParseJsonAnswer(std::string_view text) {
  Json::CharReaderBuilder builder;
  builder["collectComments"] = false;
  builder["stackLimit"] = kMaxAnswerNesting;
  try {
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value parsed;
    std::string errors;
    if (!reader->parse(text.data(), text.data() + text.size(), &parsed, &errors)) return std::nullopt;
    return parsed;
  } catch (const std::exception&) {
    // The reader throws when the nesting bound is passed.
    return std::nullopt;
  }
}

std::optional<Json::Value> ParseJsonObject(std::string_view text) {
  std::optional<Json::Value> parsed = ParseJsonAnswer(text);
  if (!parsed || !parsed->isObject()) return std::nullopt;
  return parsed;
}

}  // namespace quorix::makers
