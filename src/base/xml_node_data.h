// The node record behind `CXmlNode`, and what the reader's parts share. Not for use outside the reader.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/xml_node.h"

namespace quorix {

struct XmlNodeData : std::enable_shared_from_this<XmlNodeData> {
  XmlNodeData() = default;
  XmlNodeData(const XmlNodeData&) = delete;
  XmlNodeData& operator=(const XmlNodeData&) = delete;
  // The children outlive their parent only as detached trees.
  ~XmlNodeData() {
    for (auto& child : children) Of(child).parent = nullptr;
  }

  // Every handle that a node holds, and every handle that the reader's parts pass around, is non-empty.
  static XmlNodeData& Of(const CXmlNode& node) { return *node.m_data; }
  static CXmlNode Handle(std::shared_ptr<XmlNodeData> data) { return CXmlNode(std::move(data)); }

  std::string name;
  bool declaration = false;
  XmlNodeData* parent = nullptr;
  std::vector<CXmlNode> children;
  std::vector<std::string> texts;
  std::vector<XmlClear> clears;
  std::vector<XmlAttribute> attributes;
  std::vector<XmlItem> order;
};

// The raw sections, in the order the parser tries their opening markers.
struct XmlClearKind {
  std::string_view opening;
  std::string_view closing;
};
inline constexpr XmlClearKind kXmlCData{"<![CDATA[", "]]>"};
inline constexpr XmlClearKind kXmlDoctype{"<!DOCTYPE", ">"};
inline constexpr XmlClearKind kXmlComment{"<!--", "-->"};
inline constexpr XmlClearKind kXmlPre{"<PRE>", "</PRE>"};
inline constexpr XmlClearKind kXmlClearKinds[] = {kXmlCData, kXmlDoctype, kXmlComment, kXmlPre};
// A DOCTYPE with an internal subset ends here instead.
inline constexpr std::string_view kXmlDoctypeSubsetEnd = "]>";

// The decoding of `CXmlNode::DecodeEntities` with the reason and place of a failure.
struct XmlDecoded {
  std::string text;
  XmlError error = kXmlOk;
  std::size_t errorAt = 0;  // offset of the '&' that failed
};
XmlDecoded DecodeXmlEntities(std::string_view text);

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);

}  // namespace quorix
