// Feeds any bytes to the tree-view text, and the same bytes as a camera's text through the JSON writer and
// then the tree-view text, as the method channel does with every answer. What holds: the tree text grows with
// its input only; the writer's member, whatever the camera's text, is JSON that gives the text back without
// its double quotes; and the tree text of the writer's document is JSON too.
#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "support/camera_answers.h"
#include "ui/json/tree/json_tree.h"
#include "ui/json/writer/c2json.h"

namespace {

using quorix::fuzz::Check;
using quorix::ui::json::C2Json;
using quorix::ui::json::Json2Tree;

bool ParsesAsJson(const std::string& text, Json::Value* root) {
  Json::CharReaderBuilder builder;
  Json::CharReaderBuilder::strictMode(&builder.settings_);
  builder.settings_["allowSpecialFloats"] = false;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  std::string errors;
  return reader->parse(text.data(), text.data() + text.size(), root, &errors);
}

std::string Tree(std::string_view input) {
  std::string tree;
  Json2Tree(input, tree);
  Check(tree.size() < 64 * (input.size() + 1));
  return tree;
}

void WriterDocument(const std::string& text) {
  float quality = 0;
  std::memcpy(&quality, text.data(), std::min(sizeof(quality), text.size()));
  std::ostringstream out = quorix::ui::json::MakeAnswerStream();
  out << "{\"Profiles\":[{";
  C2Json::WriteStringField(out, {"Name", text});
  C2Json::WriteFloatField(out, {"Quality", quality});
  C2Json::WriteIntField(out, {"UseCount", static_cast<int>(text.size()), quorix::ui::json::kLastMember});
  out << "}]}";
  const std::string document = out.str();

  Json::Value root;
  Check(ParsesAsJson(document, &root));
  std::string unquoted = text;
  std::erase(unquoted, '"');
  Check(root["Profiles"][0]["Name"].asString() == unquoted);

  Json::Value tree;
  Check(ParsesAsJson(Tree(document), &tree));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Tree(text);
  WriterDocument(text);
  return 0;
}
