// Small functions over pugixml: reading requests by local name, whatever prefixes the client chose, and
// writing answers with the fixed prefixes of namespaces.h.
#pragma once

#include <pugixml.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorix::sim::xml {

std::string_view LocalName(pugi::xml_node node);
std::string_view LocalName(pugi::xml_attribute attribute);

// The namespace URI of an element, resolved through the xmlns declarations of it and its ancestors.
std::string NamespaceOf(pugi::xml_node node);

// First child element with this local name, or an empty node.
pugi::xml_node Child(pugi::xml_node parent, std::string_view local);
std::vector<pugi::xml_node> Children(pugi::xml_node parent, std::string_view local);
// First element child, whatever its name.
pugi::xml_node FirstElement(pugi::xml_node parent);
// An element's text without surrounding white space.
std::string Text(pugi::xml_node node);
// Text of the first child with this local name; empty when there is none.
std::string ChildText(pugi::xml_node parent, std::string_view local);
std::optional<double> ChildNumber(pugi::xml_node parent, std::string_view local);
std::optional<bool> ChildBool(pugi::xml_node parent, std::string_view local);
pugi::xml_attribute Attribute(pugi::xml_node node, std::string_view local);

pugi::xml_node Add(pugi::xml_node parent, const char* qualified_name);
pugi::xml_node Leaf(pugi::xml_node parent, const char* qualified_name, std::string_view text);
void SetAttribute(pugi::xml_node node, const char* name, std::string_view value);

std::string Number(double value);
inline std::string Number(int value) { return std::to_string(value); }
inline const char* Bool(bool value) { return value ? "true" : "false"; }

std::string ToString(const pugi::xml_document& document);

}  // namespace quorix::sim::xml
