/*
 * Helpers over pugixml that find elements and attributes by local name, since each client picks
 * its own namespace prefixes. Lookups return null handles when nothing matches, and these can be
 * passed straight into the next lookup, so a chain such as Child(Child(header, "Security"),
 * "UsernameToken") needs one check at its end. The writing helpers take qualified names as they
 * stand and declare no namespaces themselves.
 */
#include "xml_util.h"

#include <charconv>
#include <cstdlib>
#include <sstream>

namespace quorix::sim::xml {
namespace {

std::string_view AfterColon(std::string_view name) {
  const auto colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

}  // namespace

// The view points into the node's name, so it must not be used after the node is renamed or its
// document destroyed.
std::string_view LocalName(pugi::xml_node node) { return AfterColon(node.name()); }
std::string_view LocalName(pugi::xml_attribute attribute) { return AfterColon(attribute.name()); }

// Looks for the declaration of the node's prefix from the node upwards, so the nearest one wins:
// "tds:GetUsers" searches for "xmlns:tds", a name without a prefix for "xmlns". An undeclared
// prefix gives an empty string.
std::string NamespaceOf(pugi::xml_node node) {
  const std::string_view name = node.name();
  const auto colon = name.find(':');
  const std::string attribute =
      colon == std::string_view::npos ? "xmlns" : "xmlns:" + std::string(name.substr(0, colon));
  for (auto at = node; at && at.type() == pugi::node_element; at = at.parent()) {
    if (const auto declared = at.attribute(attribute.c_str())) return declared.value();
  }
  return {};
}

// Looks at direct children only and takes the first match in document order, whatever its
// namespace.
pugi::xml_node Child(pugi::xml_node parent, std::string_view local) {
  for (auto child : parent.children()) {
    if (child.type() == pugi::node_element && LocalName(child) == local) return child;
  }
  return {};
}

std::vector<pugi::xml_node> Children(pugi::xml_node parent, std::string_view local) {
  std::vector<pugi::xml_node> found;
  for (auto child : parent.children()) {
    if (child.type() == pugi::node_element && LocalName(child) == local) found.push_back(child);
  }
  return found;
}

pugi::xml_node FirstElement(pugi::xml_node parent) {
  for (auto child : parent.children()) {
    if (child.type() == pugi::node_element) return child;
  }
  return {};
}

// A missing child and an empty one both give an empty string; a caller that must tell them apart
// has to use Child.
std::string ChildText(pugi::xml_node parent, std::string_view local) { return Text(Child(parent, local)); }

std::string Text(pugi::xml_node node) {
  // child_value() gives the first text child only; text inside nested elements is not gathered.
  std::string text = node.child_value();
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  // For " a b " first is 1 and the last kept position is 3, so 3 - 1 + 1 = 3 characters remain: "a
  // b". Inner white space stays.
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::optional<double> ChildNumber(pugi::xml_node parent, std::string_view local) {
  const std::string text = ChildText(parent, local);
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // The whole text must be a number: "1.5x" stops strtod at the "x" and gives nothing rather than
  // 1.5.
  if (end == text.c_str() || *end != '\0') return std::nullopt;
  return value;
}

// Takes the four spellings of an XML Schema boolean and is case sensitive, so "True" gives
// nothing, just as a missing child does.
std::optional<bool> ChildBool(pugi::xml_node parent, std::string_view local) {
  const std::string text = ChildText(parent, local);
  if (text == "true" || text == "1") return true;
  if (text == "false" || text == "0") return false;
  return std::nullopt;
}

// The null attribute returned for no match reads as an empty value, so callers may compare value()
// without a check.
pugi::xml_attribute Attribute(pugi::xml_node node, std::string_view local) {
  for (auto attribute : node.attributes()) {
    if (LocalName(attribute) == local) return attribute;
  }
  return {};
}

pugi::xml_node Add(pugi::xml_node parent, const char* qualified_name) {
  return parent.append_child(qualified_name);
}

pugi::xml_node Leaf(pugi::xml_node parent, const char* qualified_name, std::string_view text) {
  auto node = parent.append_child(qualified_name);
  // pugixml wants a terminated string, which a string_view does not promise, hence the temporary;
  // set_value copies it. Characters such as "<" are escaped when the document is saved.
  node.append_child(pugi::node_pcdata).set_value(std::string(text).c_str());
  return node;
}

// Appends without looking for an existing attribute, so each name may be set only once per node.
void SetAttribute(pugi::xml_node node, const char* name, std::string_view value) {
  node.append_attribute(name).set_value(std::string(value).c_str());
}

std::string Number(double value) {
  char buffer[64];
  // Without a precision, to_chars writes the shortest text that reads back as the same double,
  // with a point in any locale: 0.1 gives "0.1". That form fits well within 64 characters, so the
  // result's error code is not consulted.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string ToString(const pugi::xml_document& document) {
  std::ostringstream out;
  // format_raw adds no indentation or line breaks, so the text holds only what the tree holds.
  document.save(out, "", pugi::format_raw, pugi::encoding_utf8);
  return out.str();
}

}  // namespace quorix::sim::xml
