// Feeds any bytes to the XML reader, as a hostile camera would, and checks what holds for every input: the
// result code and the tree agree, look-ups, changes and writing stay within the tree, a held child outlives
// its released parent, and entity encoding is undone by decoding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/xml_node.h"

namespace {

using quorix::CXmlNode;
using quorix::XmlParseResult;

void Check(bool condition) {
  if (!condition) std::abort();
}

// Walks the tree depth first, touching every part; answers the deepest node reached.
CXmlNode Walk(const CXmlNode& node, std::size_t& written) {
  CXmlNode deepest = node;
  for (const auto& child : node.Children()) {
    Check(child.Parent().Name() == node.Name());
    Check(!node.ChildByName(child.Name()).IsEmpty());
    const auto below = Walk(child, written);
    if (!below.Children().empty() || deepest.Children().empty()) deepest = below;
  }
  for (const auto& attribute : node.Attributes()) node.AttributeValue(attribute.name);
  written += node.ToXmlText().size();
  return deepest;
}

void CheckEntities(std::string_view text) {
  const std::string encoded = CXmlNode::EncodeEntities(text);
  const auto decoded = CXmlNode::DecodeEntities(encoded);
  Check(decoded.has_value());
  // A character cut short by the end of the text became one '_'; every other byte came back.
  Check(decoded->size() == text.size());
  for (std::size_t i = 0; i < text.size(); ++i) Check((*decoded)[i] == text[i] || (*decoded)[i] == '_');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  XmlParseResult result;
  CXmlNode root = CXmlNode::Parse(text, &result);
  const bool kept = result.error == quorix::kXmlOk || result.error == quorix::kXmlNotClosed ||
                    result.error == quorix::kXmlNoElement;
  Check(kept != root.IsEmpty());
  Check(result.error == 0 ? result.line == 0 && result.column == 0 : result.line >= 1 && result.column >= 1);
  CheckEntities(text.substr(0, 256));
  if (root.IsEmpty()) return 0;

  std::size_t written = 0;
  CXmlNode deepest = Walk(root, written);
  root.ChildByPath(text.substr(0, 64));
  const std::string before = root.ToXmlText();
  deepest.SetText(std::string(text.substr(0, 16)));
  const std::string after = root.ToXmlText();
  XmlParseResult again;
  CXmlNode::Parse(after, &again);

  // The deepest node stays whole when the rest of the tree goes.
  const std::string held = deepest.ToXmlText();
  root.ReleaseNode();
  if (deepest.Parent().IsEmpty()) Check(deepest.ToXmlText() == held);
  return 0;
}
